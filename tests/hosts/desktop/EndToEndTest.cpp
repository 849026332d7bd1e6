// The built `mendora` binary, run as a user would: headless twice with one seed, and in a
// window under a virtual X server.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"
#include "loom/platform/Image.h"

extern char** environ;

namespace desktop {
namespace {

using test::ScratchDir;

// Beside this test binary, as the build puts every executable in one folder.
std::string mendoraBinary() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : (self.parent_path() / "mendora").string();
}

struct RunResult {
    int status = -1;  // exit status, or -1 when it did not exit in time
    std::string errors;
};

// Runs `argv` with its standard error in a file; gives up (and kills it) after a minute.
RunResult runProcess(const std::vector<std::string>& argv, const ScratchDir& scratch) {
    const std::string errorsPath = scratch.file("stderr-" + std::to_string(::getpid()) + ".txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    RunResult result;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.errors = "cannot start " + argv[0];
        return result;
    }
    int status = 0;
    for (int waited = 0;; ++waited) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            break;
        }
        if (waited >= 6000) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            result.errors = "timed out";
            return result;
        }
        const timespec tick{0, 10'000'000};
        ::nanosleep(&tick, nullptr);
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.errors = ScratchDir::read(errorsPath);
    return result;
}

std::array<std::uint8_t, 3> pixelAt(const loom::Image& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * image.getWidth() + x) * 4;
    return {image.getData()[i], image.getData()[i + 1], image.getData()[i + 2]};
}

// The empty scene: a sky-blue backdrop with a yellow panel over the middle ninth.
void expectEmptyScenePicture(const std::string& path, int width, int height) {
    loom::Image picture;
    ASSERT_TRUE(picture.initWithImageFile(path)) << path;
    ASSERT_EQ(picture.getWidth(), width);
    ASSERT_EQ(picture.getHeight(), height);
    const auto corner = pixelAt(picture, 2, 2);
    const auto centre = pixelAt(picture, width / 2, height / 2);
    EXPECT_EQ(corner, (std::array<std::uint8_t, 3>{92, 184, 232}));
    EXPECT_EQ(centre, (std::array<std::uint8_t, 3>{255, 214, 92}));
}

class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_binary = mendoraBinary();
        ASSERT_TRUE(std::filesystem::is_regular_file(m_binary)) << "no mendora binary at " << m_binary;
    }
    std::string m_binary;
    ScratchDir m_scratch;
};

TEST_F(EndToEndTest, TwoHeadlessRunsWithOneSeedAreIdentical) {
    const std::string script = m_scratch.write(
        "s.txt", "wait 0.25\nexpect-scene BootScene\nshot first.png\ntap 0.5,0.5\nsurface-lost\nwait 0.1\n"
                 "shot after/second.png\n");
    std::vector<std::string> logs;
    std::vector<std::string> shots;
    for (int run = 0; run < 2; ++run) {
        const std::string dir = m_scratch.file("run" + std::to_string(run));
        const RunResult r = runProcess({m_binary, "--headless", "--script", script, "--log", dir + "/log.jsonl",
                                        "--shots", dir + "/shots", "--data-dir", dir + "/data", "--seed", "7",
                                        "--size", "640x480"},
                                       m_scratch);
        // The log's folder is the run's own: made by --data-dir below it.
        ASSERT_EQ(r.status, 0) << r.errors;
        logs.push_back(ScratchDir::read(dir + "/log.jsonl"));
        shots.push_back(ScratchDir::read(dir + "/shots/first.png") + ScratchDir::read(dir + "/shots/after/second.png"));
        expectEmptyScenePicture(dir + "/shots/first.png", 640, 480);
        expectEmptyScenePicture(dir + "/shots/after/second.png", 640, 480);
        EXPECT_TRUE(std::filesystem::is_directory(dir + "/data"));
    }
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_NE(logs[0].find(R"({"t":0.0167,"kind":"scene","name":"BootScene"})"), std::string::npos) << logs[0];
    EXPECT_TRUE(shots[0] == shots[1]) << "the pictures differ between the two runs";
}

TEST_F(EndToEndTest, ExitStatusesAndTheirMessages) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const std::string bad = m_scratch.write("bad.txt", "wait 0.1\n\ntapp 0.5,0.5\n");
    const std::string missing = m_scratch.write("missing.txt", "wait 0.1\ntap Images/none.png\n");
    const std::string wrongScene = m_scratch.write("scene.txt", "wait 0.1\nexpect-scene MainScene\n");
    const std::vector<Case> cases = {
        {{"--foo"}, 2, "mendora: unknown option --foo"},
        {{"--size", "big"}, 2, "mendora: bad value for --size: 'big'"},
        {{"--headless", "--script", bad}, 2, bad + ":3: unknown command 'tapp'"},
        {{"--headless", "--script", missing}, 1, missing + ":2: no picture file 'Images/none.png' in the resources"},
        {{"--headless", "--script", wrongScene}, 1, wrongScene + ":2: expected scene 'MainScene', running 'BootScene'"},
        {{"--headless", "--script", m_scratch.file("absent.txt")}, 1, "mendora: cannot read script"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {m_binary};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const RunResult r = runProcess(argv, m_scratch);
        EXPECT_EQ(r.status, c.status) << c.message << "\n" << r.errors;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
    }
    const RunResult help = runProcess({m_binary, "--help"}, m_scratch);
    EXPECT_EQ(help.status, 0);
}

TEST_F(EndToEndTest, TheDemoWritesItsPicturesAndContactSheet) {
    const std::string dir = m_scratch.file("demo");
    const RunResult r = runProcess({m_binary, "--demo", dir, "--size", "400x300"}, m_scratch);
    ASSERT_EQ(r.status, 0) << r.errors;
    expectEmptyScenePicture(dir + "/01_BootScene.png", 400, 300);
    loom::Image sheet;
    EXPECT_TRUE(sheet.initWithImageFile(dir + "/contact_sheet.png"));
}

TEST_F(EndToEndTest, AWindowOpensUnderAVirtualDisplayAndShowsTheScene) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
    }
    const std::string script = m_scratch.write("w.txt", "wait 0.3\nexpect-scene BootScene\nshot window.png\n");
    const std::string dir = m_scratch.file("window");
    const RunResult r = runProcess({"xvfb-run", "-a", "-s", "-screen 0 1400x900x24", m_binary, "--script", script,
                                    "--shots", dir, "--log", m_scratch.file("window.jsonl")},
                                   m_scratch);
    ASSERT_EQ(r.status, 0) << r.errors;
    expectEmptyScenePicture(dir + "/window.png", 1366, 768);
    EXPECT_EQ(ScratchDir::readLines(m_scratch.file("window.jsonl")).front(),
              R"({"t":0.0167,"kind":"scene","name":"BootScene"})");
}

}  // namespace
}  // namespace desktop
