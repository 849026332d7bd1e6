// The promotion through the built `mendora` binary: the house-icons strip over the game scenes
// when the service's banner chain holds the house network, the loading scene, and the privacy
// notice across two runs on one data folder.
//
// The service's answer is the game's cached one in the data folder and its icons are already
// there, so that every run reads the same answer; the icons' own addresses are a closed port
// on this machine.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"
#include "MendoraProcess.h"

namespace desktop {
namespace {

using test::RunResult;
using test::ScratchDir;

// Counts lines, not occurrences: a line that holds the text twice still adds one.
std::size_t countContaining(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

// Builds the part of a log line that records an analytics call, to be searched for as plain text.
// Nothing is escaped, so the action and label must hold no quotes or backslashes. The order of the
// fields has to match the log exactly.
std::string event(const std::string& action, const std::string& label) {
    return R"("method":"GASendEvent","sig":"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V","args":["CrossPromoX",")" +
           action + R"(",")" + label + R"("])";
}

// The same kind of search text for a link being opened; the closing bracket keeps a longer address
// that starts the same from matching.
std::string opened(const std::string& url) {
    return R"("method":"openURL","sig":"(Ljava/lang/String;)V","args":[")" + url + R"("])";
}

// Each test gets its own fixture object and so its own scratch folder. A test prepares a data
// folder, calls play once or more with a script, and then judges the exit status, the error text
// and the log lines.
class PromotionEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_binary = test::mendoraBinary();
        // A fatal failure in SetUp keeps the test body from running, so a binary that was not
        // built gives this one message instead of a row of failed runs.
        ASSERT_TRUE(std::filesystem::is_regular_file(m_binary)) << "no mendora binary at " << m_binary;
    }

    // A data folder whose cached answer puts the house network first in the banner chain and
    // promotes Game1 .. Game6, with their icons in place.
    std::string dataWithSixGames(const std::string& name) {
        const std::string dir = m_scratch.file(name);
        std::string games;
        // The numbers run from 1 so that the priority, the game's name and its package agree: k =
        // 3 gives priority 3, Game3 and com.example.game3.
        for (int k = 1; k <= 6; ++k) {
            const std::string game = "Game" + std::to_string(k);
            // Wrapping the comma in std::string makes the following + join strings; with a bare
            // literal it would be applied to two character pointers and not compile. The comma
            // stands before every game but the first, which keeps the list valid JSON.
            games += std::string(k > 1 ? "," : "") + R"({"priority":)" + std::to_string(k) +
                     R"(,"gameImpl":{"gameImplementationName":")" + game + R"(","icon":"http://127.0.0.1:9/)" + game +
                     R"(.png","link":"market://details?id=com.example.game)" + std::to_string(k) +
                     R"(","gameImplementationKey":"","packageName":"com.example.game)" + std::to_string(k) + R"("}})";
            // All six games share one real picture, stored under the name that the icon address
            // ends in. The strip can then show each under its own file name, which is what the
            // script taps.
            const std::string icon = ScratchDir::read(std::string(MENDORA_RESOURCE_DIR) + "/Images/CrossPromoX/Icon-BB.png");
            m_scratch.write(name + "/" + game + ".png", icon);
        }
        // The house network has priority 1 and the other network 2, which puts the house banner at
        // the head of the chain. The games written above are placed in the same answer.
        m_scratch.write(name + "/ads.data",
                        R"({"adPlacementPriorities":[{"adPlacementTag":"at_launch","adPriorities":[)"
                        R"({"adNetworkName":"HOUSE_AD","adTypeTag":"Banner","priority":1},)"
                        R"({"adNetworkName":"ADMOB","adTypeTag":"Banner","priority":2}]}],)"
                        R"("crossPromo":{"crossPromoDetails":[)" + games + "]}}");
        return dir;
    }

    struct Run {
        RunResult result;
        std::vector<std::string> log;
    };
    // Runs the binary once and gathers what it left. The name makes both the script file and the
    // log file, so runs within one test need different names; the data folder is passed apart from
    // it, so that two runs can share one.
    Run play(const std::string& script, const std::string& dataDir, const std::string& name,
             const std::vector<std::string>& extra = {}) {
        const std::string scriptPath = m_scratch.write(name + ".txt", script);
        const std::string log = m_scratch.file(name + ".jsonl");
        // The size and the seed are fixed so that every run starts from the same window and the
        // same random sequence.
        std::vector<std::string> argv = {m_binary, "--headless", "--script", scriptPath, "--log", log,
                                         "--data-dir", dataDir, "--size", "1024x768", "--seed", "1"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        Run run{test::runProcess(argv, m_scratch), {}};
        // The log is read after the process has handed back its result, when its lines have been
        // written.
        run.log = ScratchDir::readLines(log);
        return run;
    }

    std::string m_binary;
    ScratchDir m_scratch;
};

TEST_F(PromotionEndToEndTest, TheHouseBannerPutsTheStripOverEveryGameSceneAndItsIconsOpenTheirGames) {
    struct Case {
        const char* name;
        std::vector<std::string> installed;
        std::string tap;       // in every game scene
        std::string action;    // what analytics hears
        std::string label;
        std::string url;       // what opens
        std::string notShown;  // a picture the strip does not show
    };
    const std::vector<Case> cases = {
        {.name = "six games show the first four",
         .installed = {},
         .tap = "Game4.png",
         .action = "Banner>MarketAppURL",
         .label = "com.example.game4",
         .url = "market://details?id=com.example.game4",
         .notShown = "Game5.png"},
        {.name = "an installed game is skipped, the next keeps its own record",
         .installed = {"com.example.game1"},
         .tap = "Game2.png",
         .action = "Banner>MarketAppURL",
         .label = "com.example.game2",
         .url = "market://details?id=com.example.game2",
         .notShown = "Game1.png"},
        {.name = "all installed shows the publisher",
         .installed = {"com.example.game1", "com.example.game2", "com.example.game3", "com.example.game4",
                       "com.example.game5", "com.example.game6"},
         .tap = "CrossPromoX/cpx_banner_pindleapps_landscape.png",
         .action = "Banner>MarketPubURL",
         .label = "Pindle Apps",
         .url = "market://search?q=pub:Pindle Apps",
         .notShown = "Game6.png"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = dataWithSixGames("data" + std::to_string(n));
        // The publisher's picture is a resource of the game and is named by its resource path,
        // while game icons lie in this case's data folder and need its path in front. rfind with
        // position 0 is a test for the prefix.
        const std::string target = c.tap.rfind("CrossPromoX/", 0) == 0 ? c.tap : data + "/" + c.tap;
        std::vector<std::string> extra;
        for (const std::string& package : c.installed) {
            // The option is repeated once for each package, so six installed games add twelve
            // arguments.
            extra.insert(extra.end(), {"--installed", package});
        }
        // The last tap is on a picture the strip leaves out: it fails the script.
        const Run run = play("wait 0.3\nstart-service\ntap Images/0_MainScene/button_play.png\nwait 1.5\n"
                             "expect-scene CharacterSelection\ntap " + target + "\n"
                             "tap Images/CharacterSelection/girl.png\nwait 3.5\nexpect-scene ClotheSelection\n"
                             "tap " + target + "\ntap " + data + "/" + c.notShown + "\n",
                             data, "strip" + std::to_string(n), extra);
        // Failure is the expected end here, because the script's last line taps a picture that
        // must not be there.
        EXPECT_EQ(run.result.status, 1);
        EXPECT_NE(run.result.errors.find(":11: no visible node shows '" + data + "/" + c.notShown + "'"),
                  std::string::npos)
            << run.result.errors;
        // The strip is tapped once in CharacterSelection and once in ClotheSelection, hence two
        // events and, below, two opened links.
        EXPECT_EQ(countContaining(run.log, event(c.action, c.label)), 2u);
        EXPECT_EQ(countContaining(run.log, opened(c.url)), 2u);
        // The counter keeps the data folder, script and log of one case apart from the next.
        ++n;
    }
}

TEST_F(PromotionEndToEndTest, TheLoadingSceneStartsTheServiceOnceAndGoesOnToTheMainMenu) {
    struct Case {
        const char* name;
        std::string before;
        std::string logged;
    };
    // Both cases run the same script but for one line in front of show-loading; what the log says
    // shows which way the loading scene went.
    for (const Case& c :
         std::vector<Case>{{.name = "first start", .before = "", .logged = "GPS>> moveWithoutLoadComplete"},
                           {.name = "service started before",
                           .before = "start-service\n",
                           .logged = "GPS>> service started before"}}) {
        SCOPED_TRACE(c.name);
        // The waits bracket how long the scene stays: it must still run 1 second after
        // show-loading and be gone after 3.8 seconds.
        const Run run = play("wait 0.3\n" + c.before + "show-loading\nwait 1\nexpect-scene LoadingScene\n"
                             "wait 2.8\nexpect-scene MainScene\n",
                             dataWithSixGames(std::string("loading-") + (c.before.empty() ? "a" : "b")),
                             std::string("loading-") + (c.before.empty() ? "a" : "b"));
        ASSERT_EQ(run.result.status, 0) << run.result.errors;
        // The start call must be logged once in both cases, also when the script has started the
        // service already.
        EXPECT_EQ(countContaining(run.log, R"x("text":"SDK::TEST::initiatePindleGRPSDK()")x"), 1u);
        EXPECT_EQ(countContaining(run.log, R"("text":")" + c.logged + "\""), 1u);
        std::vector<std::string> scenes;
        for (const std::string& line : run.log) {
            if (line.find(R"("kind":"scene")") != std::string::npos) {
                // Cuts each scene line down to its tail from the name on, which leaves out the
                // fields in front of it. The name is the last field, so the closing brace belongs
                // to the expected text.
                scenes.push_back(line.substr(line.find(R"("name":)")));
            }
        }
        // Comparing the whole list also rules out extra scene changes, such as the main menu being
        // entered twice.
        EXPECT_EQ(scenes, (std::vector<std::string>{R"("name":"MainScene"})", R"("name":"LoadingScene"})",
                                                    R"("name":"MainScene"})"}));
    }
}

TEST_F(PromotionEndToEndTest, ThePrivacyNoticeOnceAcceptedNeverShowsAgainOnThatDataFolder) {
    // One folder serves the first two runs, since the acceptance has to be carried from one
    // process to the next through it.
    const std::string data = m_scratch.file("privacy");
    const std::string accept = "tap PindleParentalControls/ppx_accept.png\n";
    // The tap succeeds only if the notice is on screen after 3.5 seconds, so status 0 shows both
    // that it appeared and that it could be accepted.
    const Run first = play("wait 3.5\n" + accept + "wait 2\n", data, "privacy-a", {"--show-privacy"});
    ASSERT_EQ(first.result.status, 0) << first.result.errors;
    EXPECT_EQ(countContaining(first.log, R"("kind":"settings","key":"PindlePrivacyPolicy","value":true})"), 1u);
    // The notice left: the main menu under it plays on.
    const Run second = play("wait 3.5\n" + accept, data, "privacy-b", {"--show-privacy"});
    // The same tap at the same time now has to fail, which is how the script language can show
    // that something is absent.
    EXPECT_EQ(second.result.status, 1);
    EXPECT_NE(second.result.errors.find("no visible node shows 'PindleParentalControls/ppx_accept.png'"),
              std::string::npos)
        << second.result.errors;
    // Without the option no scene shows it.
    const Run plain = play("wait 3.5\n" + accept, m_scratch.file("privacy-plain"), "privacy-c");
    EXPECT_EQ(plain.result.status, 1);
}

}  // namespace
}  // namespace desktop
