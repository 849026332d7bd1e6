// Stop signals to the built `mendora` binary: the first ends the game as the game itself would,
// a second one ends the process at once.

#include <gtest/gtest.h>

#include <signal.h>
#include <time.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"
#include "MendoraProcess.h"

namespace desktop {
namespace {

using test::RunResult;
using test::ScratchDir;
using test::SpawnedProcess;

constexpr const char* kEndLine = R"("kind":"end"})";

// Waits until the file at `path` holds `text`; the game runs in another process, on its own
// clock, so this one can only look now and then.
bool waitForText(const std::string& path, const std::string& text) {
    for (int tries = 0; tries < 3000; ++tries) {
        if (ScratchDir::read(path).find(text) != std::string::npos) {
            return true;
        }
        const timespec tick{0, 10'000'000};
        ::nanosleep(&tick, nullptr);
    }
    return false;
}

class StopSignalTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_binary = test::mendoraBinary();
        ASSERT_TRUE(std::filesystem::is_regular_file(m_binary)) << "no mendora binary at " << m_binary;
    }

    // A headless run of two hours of play, once its first scene runs.
    SpawnedProcess startLongRun(const std::string& name) {
        const std::string script = m_scratch.write("long.txt", "wait 3600\nwait 3600\n");
        const std::string log = m_scratch.file(name + ".jsonl");
        SpawnedProcess run = test::spawnProcess(
            {m_binary, "--headless", "--script", script, "--log", log, "--data-dir", m_scratch.file(name)}, m_scratch);
        EXPECT_TRUE(waitForText(log, R"("kind":"scene","name":"MainScene")")) << name << " did not start";
        return run;
    }

    std::string m_binary;
    ScratchDir m_scratch;
};

TEST_F(StopSignalTest, TheFirstSignalEndsTheGameWithItsEndLineAndExitStatusZero) {
    for (int signal : {SIGTERM, SIGINT}) {
        const std::string name = std::string("run-") + ::sigabbrev_np(signal);
        SCOPED_TRACE(name);
        const SpawnedProcess run = startLongRun(name);
        ASSERT_GT(run.pid, 0);
        ASSERT_EQ(::kill(run.pid, signal), 0);
        const RunResult result = test::waitForProcess(run);
        EXPECT_EQ(result.status, 0) << result.errors;
        EXPECT_NE(result.errors.find("mendora: asked to stop; ending the game"), std::string::npos) << result.errors;
        const std::vector<std::string> lines = ScratchDir::readLines(m_scratch.file(name + ".jsonl"));
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find(kEndLine), std::string::npos) << lines.back();
    }
}

TEST_F(StopSignalTest, ASecondSignalEndsTheProcessAtOnce) {
    const SpawnedProcess run = startLongRun("twice");
    ASSERT_GT(run.pid, 0);
    // Both arrive before the game can run another frame: held while the process is stopped,
    // they are delivered together when it goes on.
    ASSERT_EQ(::kill(run.pid, SIGSTOP), 0);
    ASSERT_EQ(::kill(run.pid, SIGTERM), 0);
    ASSERT_EQ(::kill(run.pid, SIGINT), 0);
    ASSERT_EQ(::kill(run.pid, SIGCONT), 0);
    const RunResult result = test::waitForProcess(run);
    // The second to be delivered gives the status; which one that is is the kernel's choice.
    EXPECT_TRUE(result.status == 128 + SIGTERM || result.status == 128 + SIGINT) << result.status << result.errors;
    EXPECT_NE(result.errors.find("mendora: stopped at once"), std::string::npos) << result.errors;
    EXPECT_EQ(ScratchDir::read(m_scratch.file("twice.jsonl")).find(kEndLine), std::string::npos);
}

}  // namespace
}  // namespace desktop
