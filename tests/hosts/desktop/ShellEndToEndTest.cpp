// The game's shell through the built `mendora` binary: the host's lifecycle calls and a
// re-created surface, and the first-session event across runs on one data directory.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"
#include "MendoraProcess.h"
#include "shell/BuildSettings.h"

namespace desktop {
namespace {

using test::RunResult;
using test::ScratchDir;
using test::musicOps;

constexpr const char* kFirstSessionLine =
    R"("method":"GASendEvent","sig":"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",)"
    R"("args":["Game_Play","BootUp","FirstSession"])";

std::size_t countContaining(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

// A port on 127.0.0.1 that was free a moment ago and has nothing listening; 0 when none was had.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return port;
}

class ShellEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_binary = test::mendoraBinary();
        ASSERT_TRUE(std::filesystem::is_regular_file(m_binary)) << "no mendora binary at " << m_binary;
    }

    // One headless run of `script` on `dataDir`; answers the event log's lines.
    std::vector<std::string> run(const std::string& script, const std::string& dataDir, const std::string& name,
                                 const std::vector<std::string>& extra = {}) {
        const std::string scriptPath = m_scratch.write(name + ".txt", script);
        const std::string log = m_scratch.file(name + ".jsonl");
        std::vector<std::string> argv = {m_binary, "--headless", "--script", scriptPath, "--log", log,
                                         "--data-dir", dataDir, "--seed", "3"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        const RunResult r = test::runProcess(argv, m_scratch);
        EXPECT_EQ(r.status, 0) << name << ": " << r.errors;
        return ScratchDir::readLines(log);
    }

    std::string m_binary;
    ScratchDir m_scratch;
};

TEST_F(ShellEndToEndTest, TheMusicComesBackAfterTheBackgroundEvenWithTheSoundOffAndNothingStartsTwice) {
    // Into a game scene, fold out the base buttons, switch the sound off; then the host's
    // lifecycle calls and a re-created surface.
    const std::vector<std::string> lines = run("wait 0.5\n"
                                               "tap Images/0_MainScene/button_play.png\n"
                                               "wait 1.5\n"
                                               "expect-scene CharacterSelection\n"
                                               "tap Images/BaseScene/button_menu.png\n"
                                               "wait 0.6\n"
                                               "tap Images/BaseScene/button_sound.png\n"
                                               "wait 0.2\n"
                                               "background\n"
                                               "wait 0.2\n"
                                               "foreground\n"
                                               "wait 0.2\n"
                                               "surface-lost\n"
                                               "wait 0.3\n"
                                               "expect-scene CharacterSelection\n",
                                               m_scratch.file("data"), "lifecycle");
    ASSERT_FALSE(lines.empty());
    // Started once (stop, play); the sound button pauses it, the background pauses it, the
    // foreground resumes it; the re-created surface leaves it alone.
    EXPECT_EQ(musicOps(lines), (std::vector<std::string>{"stop-music", "music", "pause", "pause", "resume"}));
    EXPECT_EQ(countContaining(lines, R"("kind":"scene","name":"MainScene")"), 1u);
    EXPECT_EQ(countContaining(lines, R"("method":"GAStartServices")"), 1u);
    EXPECT_EQ(countContaining(lines, R"("kind":"scene","name":"CharacterSelection")"), 1u);
}

TEST_F(ShellEndToEndTest, TheFirstSessionEventIsSentOncePerInstallationAndAgainAfterACorruptSettingsFile) {
    const std::string script = "wait 0.2\nexpect-scene MainScene\n";
    const std::string data = m_scratch.file("data");
    const std::vector<std::string> first = run(script, data, "first");
    EXPECT_EQ(countContaining(first, kFirstSessionLine), 1u);
    EXPECT_EQ(countContaining(first, R"("kind":"settings","key":"isAfterFirstSession","value":true})"), 1u);
    EXPECT_EQ(countContaining(run(script, data, "second"), kFirstSessionLine), 0u);

    struct Corrupt {
        const char* what;
        std::string content;
        bool unreadable;  // kept aside as settings.json.corrupt, not overwritten
    };
    const std::vector<Corrupt> corrupt = {
        {.what = "cut short", .content = R"({"isAfterFirstSession": tr)", .unreadable = true},
        {.what = "empty", .content = "", .unreadable = true},
        {.what = "not text", .content = std::string("\x00\xff\xfe{\x01", 5), .unreadable = true},
        {.what = "not an object", .content = "[true]", .unreadable = true},
        {.what = "the key of another type", .content = R"({"isAfterFirstSession": "yes"})", .unreadable = false},
    };
    for (std::size_t i = 0; i < corrupt.size(); ++i) {
        SCOPED_TRACE(corrupt[i].what);
        const std::string dir = m_scratch.file("corrupt" + std::to_string(i));
        m_scratch.write("corrupt" + std::to_string(i) + "/settings.json", corrupt[i].content);
        const std::vector<std::string> lines = run(script, dir, "corrupt-a" + std::to_string(i));
        EXPECT_EQ(countContaining(lines, kFirstSessionLine), 1u);
        const std::string aside = dir + "/settings.json.corrupt";
        EXPECT_EQ(std::filesystem::exists(aside), corrupt[i].unreadable);
        if (corrupt[i].unreadable) {
            EXPECT_EQ(ScratchDir::read(aside), corrupt[i].content);
            EXPECT_EQ(countContaining(lines, "is kept as " + aside), 1u);
        }
        // The marker was written anew: the next run is a later session.
        EXPECT_EQ(countContaining(run(script, dir, "corrupt-b" + std::to_string(i)), kFirstSessionLine), 0u);
    }
}

// Not signed in, the game key travels in the request's path; a request that fails must not
// show it.
TEST_F(ShellEndToEndTest, AServiceRequestThatFailsLeavesNoGameKeyInTheEventLog) {
    const int port = closedPort();
    ASSERT_NE(port, 0);
    const std::string local = "http://127.0.0.1:" + std::to_string(port);
    // The failed request falls back to the cached answer; its one icon is on this machine too,
    // and the loopback mode would refuse any other.
    m_scratch.write("data/ads.data",
                    R"({"crossPromoMode":false,"adPlacementPriorities":[],"crossPromo":{"crossPromoDetails":[)"
                    R"({"priority":1,"gameImpl":{"gameImplementationName":"Local","icon":")" + local +
                        R"(/local.png","link":"market://details?id=com.example.local","gameImplementationKey":"",)"
                        R"("packageName":"com.example.local"}}]}})");
    const std::vector<std::string> lines = run("wait 0.2\nstart-service\nwait 1\n", m_scratch.file("data"),
                                               "service", {"--network", "loopback", "--service-url", local});
    EXPECT_EQ(countContaining(lines, "SDK::Game implementation request failed: "), 1u);
    EXPECT_EQ(countContaining(lines, "SDK::cPromoObj Name : Local"), 1u);
    EXPECT_EQ(countContaining(lines, "SDK::TEST::initiatePindleGRPSDK()"), 1u);
    EXPECT_GT(countContaining(lines, R"("kind":"log","text":"SDK::)"), 1u);
    EXPECT_EQ(countContaining(lines, buildsettings::kServiceGameId), 0u);
}

// The default: the service started offline reads the answer shipped with the game, whose
// icons are on other hosts, and every download fails at once without reaching the network.
TEST_F(ShellEndToEndTest, WithTheNetworkOffTheStartedServiceSendsNothing) {
    const std::vector<std::string> lines =
        run("wait 0.2\nstart-service\nwait 0.2\n", m_scratch.file("offline"), "offline");
    EXPECT_EQ(countContaining(lines, "SDK::TEST::initiatePindleGRPSDK()"), 1u);
    EXPECT_EQ(countContaining(lines, "SDK::Http Response Game Implementation"), 0u);
    EXPECT_EQ(countContaining(lines, "gameName == "), 5u);
    EXPECT_EQ(countContaining(lines, "error buffer: refused: the host allows no network transfer (the network is off)"),
              5u);
}

}  // namespace
}  // namespace desktop
