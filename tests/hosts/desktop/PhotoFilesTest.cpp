// Photos are written off the game thread, each under a name of its own: games saving into one
// folder at the same moment keep every photo, and nothing is written over.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "PhotoFiles.h"
#include "PhotoWriter.h"
#include "loom/platform/Image.h"

namespace {

namespace fs = std::filesystem;

// Saves real pictures under a temporary folder and reads the results back from disk. The save
// function is called directly, first from several threads at once and then against taken names and
// an unusable folder; the last test goes through the writer, which reports by callback. Each frame
// carries its game and photo numbers in its first pixel, so a file's content can be checked as
// well as its name.
class PhotoFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("mendora-photos-" + std::to_string(::getpid()));
        // Process ids are reused, so a run that died before TearDown could have left files here
        // that would shift the numbering.
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }

    // A small frame whose pixels say which game took it and when.
    static loom::Image frameOf(int game, int photo) {
        // Four bytes a pixel, all 255 at first: the marked pixel stays opaque, with only its red
        // and green changed.
        std::vector<std::uint8_t> rgba(8 * 6 * 4, 255);
        rgba[0] = static_cast<std::uint8_t>(game);
        rgba[1] = static_cast<std::uint8_t>(photo);
        loom::Image image;
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(image.initWithRawRGBA(8, 6, rgba));
        return image;
    }

    // Every file in the folder, and whether each is a photo that decodes.
    std::vector<std::string> filesIn(const fs::path& folder) const {
        std::vector<std::string> names;
        // The iterator skips only "." and "..", so hidden leftovers are counted too.
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path m_root;
};

TEST_F(PhotoFilesTest, FourGamesSavingAtOnceIntoOneFolderKeepEveryPhoto) {
    const fs::path pictures = m_root / "Pictures" / "Mendora";
    const fs::path gallery = m_root / "data" / "gallery";
    constexpr int kGames = 4;
    constexpr int kPhotosEach = 6;
    // Sized before the threads start, so each one appends only to its own inner vector and no lock
    // is needed.
    std::vector<std::vector<desktop::PhotoOutcome>> outcomes(kGames);
    std::vector<std::thread> games;
    for (int g = 0; g < kGames; ++g) {
        // The game number is captured by value because the loop changes it while threads run; the
        // rest may be references, as the threads are joined before those go away.
        games.emplace_back([&, g] {
            for (int p = 0; p < kPhotosEach; ++p) {
                outcomes[g].push_back(desktop::savePhoto(frameOf(g, p), {pictures.string(), gallery.string()}, "mendora"));
            }
        });
    }
    for (std::thread& game : games) {
        game.join();
    }
    std::set<std::string> paths;
    std::set<std::pair<int, int>> photos;  // (game, photo) read back from each file
    for (const auto& game : outcomes) {
        for (const desktop::PhotoOutcome& outcome : game) {
            // The message is evaluated only on failure, when there is a first line to show.
            EXPECT_TRUE(outcome.lines.empty()) << outcome.lines.front();
            EXPECT_EQ(fs::path(outcome.path).parent_path(), pictures);
            paths.insert(outcome.path);
            loom::Image saved;
            ASSERT_TRUE(saved.initWithImageFile(outcome.path)) << outcome.path;
            photos.insert({saved.getData()[0], saved.getData()[1]});
        }
    }
    EXPECT_EQ(paths.size(), static_cast<std::size_t>(kGames * kPhotosEach));
    // 24 distinct pairs mean no photo was replaced by another's pixels, which distinct paths alone
    // would not show.
    EXPECT_EQ(photos.size(), static_cast<std::size_t>(kGames * kPhotosEach));
    // Named 1 to 24, no hidden half-written file left behind.
    EXPECT_EQ(filesIn(pictures).size(), static_cast<std::size_t>(kGames * kPhotosEach));
    for (int n = 1; n <= kGames * kPhotosEach; ++n) {
        EXPECT_TRUE(fs::is_regular_file(pictures / ("mendora-" + std::to_string(n) + ".png"))) << n;
    }
}

TEST_F(PhotoFilesTest, ANameTakenIsNeverWrittenOverAndAFolderThatCannotBeMadeFallsBack) {
    const fs::path gallery = m_root / "gallery";
    fs::create_directories(gallery);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // save.
    std::ofstream(gallery / "mendora-1.png") << "someone else's";
    fs::create_symlink(m_root / "elsewhere.png", gallery / "mendora-2.png");  // dangling: still a name taken
    std::ofstream(m_root / "Pictures") << "a file where a folder should be";

    // The first folder can't be made because its parent is a file, so the gallery is used; 1 and 2
    // are taken there, which leaves 3.
    const desktop::PhotoOutcome outcome =
        desktop::savePhoto(frameOf(1, 1), {(m_root / "Pictures" / "Mendora").string(), gallery.string()}, "../mendora");
    EXPECT_EQ(outcome.path, (gallery / "mendora-3.png").string());
    ASSERT_EQ(outcome.lines.size(), 1u);
    EXPECT_EQ(outcome.lines[0].rfind("gallery: cannot make the folder " + (m_root / "Pictures" / "Mendora").string(), 0),
              0u)
        << outcome.lines[0];
    std::ifstream kept(gallery / "mendora-1.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "someone else's");
    // Writing through the dangling link would have created its target.
    EXPECT_FALSE(fs::exists(m_root / "elsewhere.png"));
    EXPECT_FALSE(fs::exists(m_root / "mendora-1.png"));  // the stem cannot leave the folder
}

TEST_F(PhotoFilesTest, TheWriterTellsOnTheCallersThreadWhenAskedAndFinishesEveryPhotoItWasGiven) {
    const fs::path gallery = m_root / "gallery";
    std::vector<std::string> told;
    const std::thread::id caller = std::this_thread::get_id();
    {
        desktop::PhotoWriter writer;
        for (int p = 0; p < 3; ++p) {
            writer.save(frameOf(0, p), {gallery.string()}, "mendora", [&](const desktop::PhotoOutcome& outcome) {
                EXPECT_EQ(std::this_thread::get_id(), caller);
                told.push_back(outcome.path);
            });
        }
        writer.finishAll();
        // The list needs no lock, since the callbacks run on this thread; its order shows the
        // photos were numbered as handed over.
        EXPECT_EQ(told, (std::vector<std::string>{(gallery / "mendora-1.png").string(), (gallery / "mendora-2.png").string(),
                                                  (gallery / "mendora-3.png").string()}));
        // Handed over and never waited for: written all the same before the writer goes.
        writer.save(frameOf(0, 9), {gallery.string()}, "late", {});
    }
    // Checked after the block because the writer's destruction is what guarantees the file.
    EXPECT_TRUE(fs::is_regular_file(gallery / "late-1.png"));
    EXPECT_EQ(told.size(), 3u);
}

}  // namespace
