// The built `mendora` binary on a data folder whose settings file and service cache are not
// regular files: each run finishes at once (a FIFO without a writer used to hold the game
// thread in `open` for good) and says what it found.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"
#include "MendoraProcess.h"
#include "common/OddFiles.h"

namespace desktop {
namespace {

using test::RunResult;
using test::ScratchDir;

using testcommon::makeDirectory;
using testcommon::makeFifo;
using testcommon::makeSocket;

bool makeLinkToFifo(const std::string& path) { return testcommon::makeLinkTo(path, makeFifo); }

class OddDataFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_binary = test::mendoraBinary();
        ASSERT_TRUE(std::filesystem::is_regular_file(m_binary)) << "no mendora binary at " << m_binary;
        // The built resources, but with a FIFO for the answer shipped with the game: the
        // service then has no answer at all, so no icon is asked for off this machine.
        std::filesystem::create_directories(m_scratch.file("resources"));
        for (const auto& entry : std::filesystem::directory_iterator(MENDORA_RESOURCE_DIR)) {
            const std::string name = entry.path().filename().string();
            if (name != "SampleJson.txt") {
                std::filesystem::create_symlink(entry.path(), m_scratch.file("resources/" + name));
            }
        }
        ASSERT_TRUE(makeFifo(m_scratch.file("resources/SampleJson.txt")));
    }

    // A run that hangs is killed well within the test's own time limit, and says so.
    RunResult run(const std::string& script, const std::string& dataDir, const std::string& log) {
        return test::waitForProcess(
            test::spawnProcess({m_binary, "--headless", "--script", script, "--log", log, "--data-dir", dataDir,
                                "--seed", "1"},
                               m_scratch, {"LOOM_RESOURCE_ROOT=" + m_scratch.file("resources")}),
            30);
    }

    std::string m_binary;
    ScratchDir m_scratch;
};

TEST_F(OddDataFilesTest, TheSettingsFileAndTheServiceCacheAsOddEntriesAreNamedAndPassedOver) {
    struct Kind {
        const char* name;  // as the lines name it
        std::function<bool(const std::string&)> make;
    };
    const Kind kinds[] = {
        {.name = "a FIFO", .make = makeFifo},
        {.name = "a directory", .make = makeDirectory},
        {.name = "a socket", .make = makeSocket},
        {.name = "a FIFO", .make = makeLinkToFifo},
    };
    const std::string script =
        m_scratch.write("service.txt", "wait 0.1\nexpect-scene MainScene\nstart-service\nwait 0.3\n");
    int index = 0;
    for (const Kind& kind : kinds) {
        const std::string data = m_scratch.file("data" + std::to_string(index));
        const std::string log = m_scratch.file("log" + std::to_string(index++) + ".jsonl");
        SCOPED_TRACE(data + " holding " + kind.name);
        std::filesystem::create_directories(data);
        ASSERT_TRUE(kind.make(data + "/settings.json")) << std::strerror(errno);
        ASSERT_TRUE(kind.make(data + "/ads.data")) << std::strerror(errno);

        const RunResult result = run(script, data, log);
        EXPECT_EQ(result.status, 0) << result.errors;
        const std::string lines = ScratchDir::read(log);
        const std::string what = std::string("it is ") + kind.name + ", not a regular file";
        EXPECT_NE(lines.find("Settings: cannot read " + data + "/settings.json (" + what + ")"), std::string::npos)
            << lines;
        EXPECT_NE(lines.find("FileUtils: cannot read " + data + "/ads.data: " + what), std::string::npos);
        EXPECT_NE(lines.find("FileUtils: cannot read " + m_scratch.file("resources/SampleJson.txt") +
                             ": it is a FIFO, not a regular file"),
                  std::string::npos);
        EXPECT_EQ(lines.find("gameName =="), std::string::npos) << "an icon was asked for";
    }
}

}  // namespace
}  // namespace desktop
