// Every scene of the line through the built `mendora` binary, as the phone treats it: the app
// goes to the background, the drawing surface is lost and made anew again and again, and the app
// comes back. The picture after each loss is the one before, and the music is paused while
// away and resumed after, never started again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"
#include "MendoraLine.h"
#include "MendoraProcess.h"
#include "loom/platform/Image.h"

namespace desktop {
namespace {

using test::RunResult;
using test::ScratchDir;
using test::musicOps;

// Small, so that the pictures stay cheap; a texture that comes back wrong shows at any size.
constexpr const char* kSize = "640x360";

// Empty when the two pictures are the same pixel for pixel, else what differs.
std::string difference(const loom::Image& a, const loom::Image& b) {
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight()) {
        return "sizes differ";
    }
    const std::size_t bytes = static_cast<std::size_t>(a.getWidth()) * a.getHeight() * 4;
    std::size_t differing = 0;
    std::size_t first = bytes;
    for (std::size_t i = 0; i < bytes; i += 4) {
        bool same = true;
        for (std::size_t c = 0; c < 4; ++c) {
            same = same && a.getData()[i + c] == b.getData()[i + c];
        }
        if (!same) {
            ++differing;
            first = std::min(first, i / 4);
        }
    }
    if (differing == 0) {
        return {};
    }
    return std::to_string(differing) + " pixels differ, the first at x=" + std::to_string(first % a.getWidth()) +
           " y=" + std::to_string(first / a.getWidth());
}

// Losses at each look: 3 in the everyday run; MENDORA_SURFACE_LOSSES=50 for the long one (each
// loss reloads every picture the run has cached so far, so a long one takes minutes).
int lossesAScene() {
    const char* value = std::getenv("MENDORA_SURFACE_LOSSES");
    const int losses = value != nullptr ? std::atoi(value) : 0;
    return losses > 0 ? losses : 3;
}

// The first few, every tenth and the last are looked at; the surface is lost every time.
bool shotAfter(int loss, int losses) { return loss <= 2 || loss % 10 == 0 || loss == losses; }

TEST(LifecycleEndToEndTest, EveryScenesPictureSurvivesSurfaceLossesAndItsMusicComesBackOnce) {
#if defined(__SANITIZE_ADDRESS__)
    // Most of its time is the walk down the line, several times dearer here; under the
    // sanitizers tools/monkey and the monkey's short run lose surfaces in every scene instead.
    GTEST_SKIP() << "the pictures are compared in the plain build";
#endif
    const std::string binary = test::mendoraBinary();
    ASSERT_TRUE(std::filesystem::is_regular_file(binary));
    const std::vector<LineStation> line = mendoraLine();
    const int losses = lossesAScene();
    // The whole line in one run. Each scene is looked at twice: as it opens, and once its work
    // is done (the chalk drawn, the pieces cut, the seams sewn, the child dressed), just before
    // the tap that leaves it. Each time the app goes away, where the director stands still, so
    // every picture from then on shows the same moment; it loses its surface again and again,
    // then comes back.
    std::vector<std::string> moments;
    std::string script;
    const auto lookAt = [&](const std::string& moment) {
        moments.push_back(moment);
        script += "background\nshot " + moment + "-before.png\n";
        for (int loss = 1; loss <= losses; ++loss) {
            script += "surface-lost\n";
            if (shotAfter(loss, losses)) {
                script += "shot " + moment + "-" + std::to_string(loss) + ".png\n";
            }
        }
        script += "foreground\n";
    };
    const std::string leave = "tap Images/BaseScene/button_next.png\n";
    for (std::size_t i = 0; i < line.size(); ++i) {
        const std::string& way = line[i].script;
        const std::size_t last = way.rfind(leave);
        if (i > 0 && last != std::string::npos && way.find(leave, last + 1) == std::string::npos && last > 0) {
            script += way.substr(0, last) + "expect-scene " + line[i - 1].scene + "\n";
            lookAt(line[i - 1].scene + "-done");
            script += way.substr(last);
        } else {
            script += way;
        }
        script += "expect-scene " + line[i].scene + "\n";
        lookAt(line[i].scene);
        script += "wait 0.3\nexpect-scene " + line[i].scene + "\n";
    }

    ScratchDir scratch;
    const std::string path = scratch.write("lifecycle.txt", script);
    const std::string log = scratch.file("log.jsonl");
    const RunResult r = test::waitForProcess(
        test::spawnProcess({binary, "--headless", "--script", path, "--log", log, "--shots", scratch.file("shots"),
                            "--data-dir", scratch.file("data"), "--seed", "5", "--size", kSize},
                           scratch),
        std::max(100, losses * 20));
    ASSERT_EQ(r.status, 0) << r.errors;

    for (const std::string& moment : moments) {
        SCOPED_TRACE(moment);
        loom::Image before;
        ASSERT_TRUE(before.initWithImageFile(scratch.file("shots/" + moment + "-before.png")));
        for (int loss = 1; loss <= losses; ++loss) {
            if (!shotAfter(loss, losses)) {
                continue;
            }
            loom::Image after;
            ASSERT_TRUE(after.initWithImageFile(scratch.file("shots/" + moment + "-" + std::to_string(loss) + ".png")));
            EXPECT_EQ(difference(before, after), "") << "after surface loss " << loss;
        }
    }
    EXPECT_GT(moments.size(), line.size() + 6) << "the scenes with work in them are looked at done too";
    // Started once by the home screen; at each look paused once away and resumed once back.
    std::vector<std::string> music = {"stop-music", "music"};
    for (std::size_t i = 0; i < moments.size(); ++i) {
        music.insert(music.end(), {"pause", "resume"});
    }
    EXPECT_EQ(musicOps(ScratchDir::readLines(log)), music);
}

}  // namespace
}  // namespace desktop
