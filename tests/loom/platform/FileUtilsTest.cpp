/*
 * Exercises FileUtils against real files in a scratch directory: name lookup, whole and bounded
 * reads, failure notices, the writable path, atomic writes and the defaults taken from the
 * environment. Most tests write a file through m_scratch, which returns its full path, and then
 * ask the FileUtils singleton for it by short name or by that path. Log lines and message boxes
 * are caught by capture objects that live for one scope. The last two tests change process-wide
 * environment variables and depend on ScopedEnvironment to put them back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "PlatformTestSupport.h"
#include "loom/platform/FileUtils.h"

namespace {

using loom::FileUtils;
using loom::testing::LogCapture;
using loom::testing::MessageBoxCapture;

class FileUtilsTest : public loom::testing::PlatformTest {};

TEST_F(FileUtilsTest, ResourceDirectoryIsSearchedBeforeTheRoot) {
    // The same name exists in both places with different text, so the content read shows which
    // copy won.
    const std::string inDirectory = m_scratch.write("resources/Images/both.png", std::string("from Images"));
    m_scratch.write("resources/both.png", std::string("from root"));
    // This one has no counterpart under Images, so the lookup has to fall through to the root.
    const std::string rootOnly = m_scratch.write("resources/Sounds/click.wav", std::string("click"));
    auto& files = FileUtils::getInstance();
    files.setResourceDirectory("Images");

    EXPECT_EQ(files.fullPathForFilename("both.png"), inDirectory);
    EXPECT_EQ(files.getStringFromFile("both.png"), "from Images");
    EXPECT_EQ(files.fullPathForFilename("Sounds/click.wav"), rootOnly);
    EXPECT_TRUE(files.isFileExist("Sounds/click.wav"));

    files.setResourceDirectory("");
    // The name was already looked up above, so an answer remembered from the earlier directory
    // would fail here.
    EXPECT_EQ(files.getStringFromFile("both.png"), "from root");
}

TEST_F(FileUtilsTest, MissingNamesDirectoriesAndAbsolutePaths) {
    m_scratch.write("resources/Images/x.txt", std::string("x"));
    auto& files = FileUtils::getInstance();
    files.setResourceDirectory("Images");

    // A name that isn't found gives an empty string, so callers must test for that before using
    // the path.
    EXPECT_EQ(files.fullPathForFilename("nowhere.png"), "");
    EXPECT_EQ(files.fullPathForFilename(""), "");
    EXPECT_FALSE(files.isFileExist("nowhere.png"));
    // A folder is not a file.
    EXPECT_EQ(files.fullPathForFilename("Images"), "");

    // The file lies outside the resources folder, so it can be reached only if an absolute path
    // bypasses the search.
    const std::string absolute = m_scratch.write("elsewhere/a.bin", std::string("abs"));
    EXPECT_EQ(files.fullPathForFilename(absolute), absolute);
    EXPECT_TRUE(files.isFileExist(absolute));
    EXPECT_FALSE(files.isFileExist(m_scratch.file("elsewhere/b.bin")));
    EXPECT_EQ(files.getStringFromFile(absolute), "abs");
}

TEST_F(FileUtilsTest, WholeFileReadKeepsEveryByte) {
    std::string bytes;
    for (int i = 0; i < 200000; ++i) {
        // 7 shares no factor with 256, so every run of 256 bytes holds each byte value once, zero
        // and line ends included. A read that stopped at a zero byte or translated line ends would
        // show up.
        bytes.push_back(static_cast<char>(i * 7 % 256));
    }
    const std::string path = m_scratch.write("resources/blob.bin", bytes);
    const auto data = FileUtils::getInstance().getFileData("blob.bin");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);

    m_scratch.write("resources/empty.txt", std::string());
    // An empty file is a successful read with an empty value, distinct from the empty optional
    // that a failed read returns.
    const auto empty = FileUtils::getInstance().getStringFromFile("empty.txt");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, "");
}

TEST_F(FileUtilsTest, ABoundedReadTakesUpToItsLimitAndRefusesMore) {
    const std::string path = m_scratch.write("data/answer.txt", std::string(100000, 'x'));
    // The limit is inclusive: 100000 bytes pass a limit of 100000, while a limit of 99999 refuses
    // the same file instead of cutting it short.
    EXPECT_EQ(FileUtils::readPathQuietly(path, nullptr, nullptr, 100000)->size(), 100000u);
    std::string detail;
    int errorNumber = 0;
    EXPECT_FALSE(FileUtils::readPathQuietly(path, &detail, &errorNumber, 99999).has_value());
    EXPECT_EQ(detail, "it is larger than 99999 bytes");
    EXPECT_EQ(errorNumber, EFBIG);
    // A regular file whose size says 0 but whose reading gives more is stopped as it is read.
    struct stat info {};
    ASSERT_EQ(::stat("/proc/self/status", &info), 0);
    // This confirms the premise of the next check: a test of the reported size alone, 0 against
    // 16, would let the file through.
    ASSERT_EQ(info.st_size, 0);
    EXPECT_FALSE(FileUtils::readPathQuietly("/proc/self/status", &detail, &errorNumber, 16).has_value());
    EXPECT_EQ(errorNumber, EFBIG);
    EXPECT_TRUE(FileUtils::readPathQuietly("/proc/self/status").has_value());
}

TEST_F(FileUtilsTest, FailedReadShowsTheNoticeOnlyWhileItIsOn) {
    auto& files = FileUtils::getInstance();
    EXPECT_TRUE(files.isPopupNotify());
    {
        // The captures end with their block, so the second block counts its boxes and log lines
        // from zero.
        MessageBoxCapture boxes;
        LogCapture log;
        EXPECT_FALSE(files.getFileData("Images/missing.png").has_value());
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_NE(boxes.boxes()[0].message.find("Images/missing.png"), std::string::npos);
        EXPECT_EQ(log.countContaining("Images/missing.png"), 1u);
    }
    {
        MessageBoxCapture boxes;
        LogCapture log;
        // Switching the notice off silences the box only; each failed read below must still leave
        // its one log line.
        files.setPopupNotify(false);
        EXPECT_FALSE(files.getStringFromFile("Images/missing.png").has_value());
        EXPECT_FALSE(files.getFileData(m_scratch.file("data/ads.data")).has_value());
        EXPECT_TRUE(boxes.boxes().empty());
        EXPECT_EQ(log.countContaining("missing.png"), 1u);
        EXPECT_EQ(log.countContaining("ads.data"), 1u);
    }
}

TEST_F(FileUtilsTest, UnreadableDirectoryAsFileIsAFailedRead) {
    MessageBoxCapture boxes;
    // On Linux a directory can be opened for reading and fails only at the read itself, so a
    // successful open is not enough to call the read good.
    std::filesystem::create_directories(m_scratch.file("dir"));
    EXPECT_FALSE(FileUtils::getInstance().getFileData(m_scratch.file("dir")).has_value());
    EXPECT_EQ(boxes.boxes().size(), 1u);
}

TEST_F(FileUtilsTest, WritablePathEndsInSlashAndIsCreated) {
    auto& files = FileUtils::getInstance();
    // None of the three levels is created here, so the missing parents have to be made too.
    const std::string target = m_scratch.file("deep/er/data");
    files.setWritablePath(target);
    const std::string path = files.getWritablePath();
    // The closing slash is part of the contract, since callers append a file name directly, as the
    // next test does.
    EXPECT_EQ(path, target + "/");
    EXPECT_TRUE(std::filesystem::is_directory(target));
}

TEST_F(FileUtilsTest, ARelativeWritablePathIsMadeAbsoluteSoItsFilesReadBack) {
    auto& files = FileUtils::getInstance();
    // The current directory belongs to the whole process, so it is saved here and put back before
    // the path is used.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(m_scratch.file(""));
    files.setWritablePath("relative-data");
    std::filesystem::current_path(previous);  // the process moves on; the path must not depend on it
    const std::string path = files.getWritablePath();
    EXPECT_TRUE(std::filesystem::path(path).is_absolute()) << path;
    ASSERT_TRUE(files.writeStringAtomically(path + "ads.data", "cached"));
    // The read goes through the normal lookup. A relative path would be searched for among the
    // resources, not in the directory that was written to.
    const auto text = files.getStringFromFile(path + "ads.data");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "cached");
}

TEST_F(FileUtilsTest, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    auto& files = FileUtils::getInstance();
    const std::string path = m_scratch.write("data/ads.data", std::string("old"));
    EXPECT_TRUE(files.writeStringAtomically(path, "new content"));
    EXPECT_EQ(loom::testing::readBytes(path), "new content");
    // Listing the whole directory would reveal a temporary file left beside the target under
    // whatever name.
    EXPECT_EQ(loom::testing::directoryEntries(m_scratch.file("data")), std::vector<std::string>{"ads.data"});

    LogCapture log;
    // A write does not create missing parent directories; it returns false and logs once.
    EXPECT_FALSE(files.writeStringAtomically(m_scratch.file("no/such/dir/file"), "x"));
    EXPECT_EQ(log.countContaining("no/such/dir"), 1u);
}

// Environment variables are process-wide: each case sets and restores what it touches.
class ScopedEnvironment {
public:
    // A null value unsets the variable for the scope.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied into a string before the change, because the pointer from getenv
        // may stop being valid once the variable is set again.
        m_saved.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // Undoing in reverse matters when a name is set twice. With a value going from a to b to
        // c, the saved entries are a and b; restoring b and then a ends at the original.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            // An empty optional means the variable did not exist, so it is removed again and not
            // left behind as an empty one.
            if (it->second) {
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                ::unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST(FileUtilsDefaults, WritablePathFollowsTheEnvironmentInOrder) {
    struct Case {
        const char* writableDir;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // The first variable is used as it stands, with a slash added, while the other two get a
    // subfolder: /xdg becomes /xdg/mendora/ and the home directory gains .local/share/mendora/. A
    // slash already at the end is not doubled.
    const Case cases[] = {
        {.writableDir = "/srv/game-data", .xdgDataHome = "/xdg", .home = "/home/kid", .expected = "/srv/game-data/"},
        {.writableDir = nullptr, .xdgDataHome = "/xdg/", .home = "/home/kid", .expected = "/xdg/mendora/"},
        {.writableDir = "", .xdgDataHome = "/xdg", .home = "/home/kid", .expected = "/xdg/mendora/"},
        {.writableDir = nullptr,
         .xdgDataHome = nullptr,
         .home = "/home/kid",
         .expected = "/home/kid/.local/share/mendora/"},
        // A relative XDG value is not valid and is ignored.
        {.writableDir = nullptr,
         .xdgDataHome = "relative",
         .home = "/home/kid/",
         .expected = "/home/kid/.local/share/mendora/"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so each case is undone before the next one starts.
        ScopedEnvironment env;
        env.set("LOOM_WRITABLE_DIR", c.writableDir);
        env.set("XDG_DATA_HOME", c.xdgDataHome);
        env.set("HOME", c.home);
        EXPECT_EQ(FileUtils::defaultWritablePath(), c.expected) << "case expecting " << c.expected;
    }
}

TEST(FileUtilsDefaults, ResourceRootFromEnvironmentElseBesideTheBinary) {
    {
        ScopedEnvironment env;
        env.set("LOOM_RESOURCE_ROOT", "/opt/res");
        EXPECT_EQ(FileUtils::defaultResourceRoot(), "/opt/res/");
    }
    ScopedEnvironment env;
    // A value inherited from the shell running the tests would take precedence over the location
    // beside the binary, so it is cleared first.
    env.set("LOOM_RESOURCE_ROOT", nullptr);
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    // The first parent_path drops the file name and the second the folder holding it, so a binary
    // at /a/bin/tests expects /a/resources/.
    const std::string expected = (exe.parent_path().parent_path() / "resources").string() + "/";
    EXPECT_EQ(FileUtils::defaultResourceRoot(), expected);
}

}  // namespace
