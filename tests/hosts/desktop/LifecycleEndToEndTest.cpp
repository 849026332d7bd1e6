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

// Small, so that the pictures stay cheap; a texture that comes back wrong shows at any size.
constexpr const char* kSize = "640x360";

// The music operations of the audio lines, in order.
std::vector<std::string> musicOps(const std::vector<std::string>& lines) {
    std::vector<std::string> ops;
    for (const std::string& line : lines) {
        if (line.find(R"("kind":"audio")") == std::string::npos) {
            continue;
        }
        for (const char* op : {"music", "pause", "resume", "stop-music"}) {
            if (line.find(std::string(R"("op":")") + op + "\"") != std::string::npos) {
                ops.emplace_back(op);
            }
        }
    }
    return ops;
}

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

// Losses a scene: 5 in the everyday run; MENDORA_SURFACE_LOSSES=50 for the long one (each
// loss reloads every picture the run has cached so far, so a long one takes minutes).
int lossesAScene() {
    const char* value = std::getenv("MENDORA_SURFACE_LOSSES");
    const int losses = value != nullptr ? std::atoi(value) : 0;
    return losses > 0 ? losses : 5;
}

// The first few, every tenth and the last are looked at; the surface is lost every time.
bool shotAfter(int loss, int losses) { return loss <= 2 || loss % 10 == 0 || loss == losses; }

TEST(LifecycleEndToEndTest, EveryScenesPictureSurvivesSurfaceLossesAndItsMusicComesBackOnce) {
    const std::string binary = test::mendoraBinary();
    ASSERT_TRUE(std::filesystem::is_regular_file(binary));
    const std::vector<LineStation> line = mendoraLine();
    const int losses = lossesAScene();
    // The whole line in one run: in each scene the app goes away, where the director stands
    // still, so every picture from then on shows the same moment; it loses its surface again
    // and again, then comes back.
    std::string script;
    for (const LineStation& station : line) {
        script += station.script + "expect-scene " + station.scene + "\n";
        script += "background\nshot " + station.scene + "-before.png\n";
        for (int loss = 1; loss <= losses; ++loss) {
            script += "surface-lost\n";
            if (shotAfter(loss, losses)) {
                script += "shot " + station.scene + "-" + std::to_string(loss) + ".png\n";
            }
        }
        script += "foreground\nwait 0.3\nexpect-scene " + station.scene + "\n";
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

    for (const LineStation& station : line) {
        SCOPED_TRACE(station.scene);
        loom::Image before;
        ASSERT_TRUE(before.initWithImageFile(scratch.file("shots/" + station.scene + "-before.png")));
        for (int loss = 1; loss <= losses; ++loss) {
            if (!shotAfter(loss, losses)) {
                continue;
            }
            loom::Image after;
            ASSERT_TRUE(after.initWithImageFile(
                scratch.file("shots/" + station.scene + "-" + std::to_string(loss) + ".png")));
            EXPECT_EQ(difference(before, after), "") << "after surface loss " << loss;
        }
    }
    // Started once by the home screen; in each scene paused once away and resumed once back.
    std::vector<std::string> music = {"stop-music", "music"};
    for (std::size_t i = 0; i < line.size(); ++i) {
        music.insert(music.end(), {"pause", "resume"});
    }
    EXPECT_EQ(musicOps(ScratchDir::readLines(log)), music);
}

}  // namespace
}  // namespace desktop
