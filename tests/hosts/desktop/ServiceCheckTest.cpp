// The service-answer checker on a table of answers: what it prints, its exit status, and that
// its verdict is the game's own: the client, given the same answer, keeps it as its last good
// one exactly when the checker calls it usable, and builds the orders the checker printed.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"
#include "MendoraProcess.h"
#include "ServiceCheck.h"
#include "ads/PindleAdServiceX.h"
#include "loom/base/GameThread.h"
#include "loom/platform/HttpClient.h"
#include "loom/platform/HttpRequest.h"
#include "loom/platform/HttpResponse.h"
#include "loom/platform/HttpTransport.h"
#include "service/PindleHTTPServiceX.h"
#include "service/PindleServiceDelegate.h"
#include "shell/BuildSettings.h"
#include "shell/SharedState.h"

namespace desktop {
namespace {

using test::ScratchDir;

// Fails every transfer at once: the icons of an answer are never fetched here.
class RefusingTransport : public loom::HttpTransport {
public:
    // The callback runs inside start, before it returns, so no transfer is left pending and
    // shutdown has nothing to cancel.
    void start(loom::HttpTransfer, loom::HttpTransferDone done) override { done(loom::HttpResult{}); }
    void shutdown() override {}
};

// Hands what the client reports to the mediation, as the game does.
class MediationDelegate : public PindleServiceDelegate {
public:
    void onAdMediationResponse(AdPlacementDictionary* placements) override {
        // The lists end up in the shared ad service, not in this delegate, and the table test
        // reads them there after gameKeeps has returned.
        PindleAdServiceX::sharedPindleAdServiceX()->PAS_Initialize(placements);
    }
    void onCrossPromoResponse(CrossPromoList*, bool) override {}
};

std::string network(const std::string& name, const std::string& type, int priority) {
    // The arguments go in unescaped, so a caller can pass JSON escapes through them.
    // network("ADMOB", "Banner", 2) gives
    // {"adNetworkName":"ADMOB","adTypeTag":"Banner","priority":2}.
    return R"({"adNetworkName":")" + name + R"(","adTypeTag":")" + type + R"(","priority":)" +
           std::to_string(priority) + "}";
}

std::string games(int n) {
    // Builds only the "crossPromo" member, without the outer braces, so callers can set it beside
    // other members. Games count from 1, and the number is used for the name, the priority and the
    // package alike: game 2 is Game2, priority 2, com.example.game2. An n of 0 gives an empty
    // list.
    std::string list;
    for (int k = 1; k <= n; ++k) {
        const std::string name = "Game" + std::to_string(k);
        list += std::string(k > 1 ? "," : "") + R"({"priority":)" + std::to_string(k) +
                R"(,"gameImpl":{"gameImplementationName":")" + name + R"(","icon":"http://127.0.0.1:9/)" + name +
                R"(.png","link":"market://details?id=com.example.game)" + std::to_string(k) +
                R"(","gameImplementationKey":"","packageName":"com.example.game)" + std::to_string(k) + R"("}})";
    }
    return R"("crossPromo":{"crossPromoDetails":[)" + list + "]}";
}

std::string everyNetworkName() {
    static const char* const kNames[] = {"iADS",     "LEADBOLT", "PLAYHAVEN", "INMOBI", "HEYZAP",  "CHARTBOOST",
                                         "ADCOLONY", "ADMOB",    "VUNGLE",    "MOBIGIRL", "AIRPUSH", "HOUSE_AD"};
    std::string launch;
    // Priorities run down from 12 for iADS to 1 for HOUSE_AD. The lower number comes first in the
    // game's order, so the expected order is this array backwards. An answer merely kept in the
    // order sent would fail the test.
    int priority = 12;
    for (const char* name : kNames) {
        // The comma after the last name is wanted too: the two banner entries are appended right
        // behind it.
        launch += network(name, "Interstitial", priority--) + ",";
    }
    launch += network("ADMOB", "Banner", 2) + "," + network("HOUSE_AD", "Banner", 1);
    return R"({"crossPromoMode":true,"adPlacementPriorities":[{"adPlacementTag":"at_launch","adPriorities":[)" +
           launch + R"(]},{"adPlacementTag":"at_end","adPriorities":[)" + network("HEYZAP", "Interstitial", 1) +
           "]}]," + games(6) + "}";
}

// One row of the table. The rows use designated initializers, so the order of these fields must
// match the order in which the rows name them.
struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> installed;
    int exit;
    std::vector<std::string> lines;  // each appears in the report as a whole line
    // What the game's mediation holds once the client handled the answer (usable ones only).
    std::vector<int> gameStart, gameMid, gameEnd, banners;
};

// The game code under test works through process-wide objects: the file utilities, the HTTP
// client, the game-thread queue, the log sink and the shared state. Each test therefore sets them
// up anew and gives them back at the end; otherwise one test's answer could show up in the next.
class ServiceCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        loom::FileUtils& files = loom::FileUtils::getInstance();
        files.setResourceRoot(MENDORA_RESOURCE_DIR);
        files.setResourceDirectory("Images");
        // Any client left from before goes first, so that the refusing transport is put into a new
        // one.
        loom::HttpClient::destroyInstance();
        loom::HttpClient::getInstance()->setTransport(std::make_unique<RefusingTransport>());
        loom::GameThreadQueue::shared().bindToCurrentThread();
        // The sink captures this fixture, so TearDown has to put the previous sink back before the
        // fixture is destroyed. Each line is copied, since a string_view does not own its text.
        m_previousSink = loom::setLogSink([this](std::string_view line) { m_log.emplace_back(line); });
        resetSharedState();
    }
    void TearDown() override {
        // The order matters: the client goes first, then the work still queued for the game thread
        // runs, then the pool drops its objects. The log sink is replaced only after that, so
        // whatever these steps log still finds m_log alive.
        loom::HttpClient::destroyInstance();
        loom::GameThreadQueue::shared().runPending();
        loom::AutoreleasePool::current().drain();
        loom::setLogSink(m_previousSink);
        resetSharedState();
        loom::FileUtils::getInstance().resetForTests();
    }

    // The game's client handles `text` as the service's answer, in a data folder of its own;
    // answers whether it kept the answer as its last good one.
    bool gameKeeps(const std::string& text, const std::string& dataDir) {
        std::filesystem::create_directories(dataDir);
        // Callers pass a new folder for each answer, so an ads.data left by an earlier one cannot
        // be taken for this one's.
        loom::FileUtils::getInstance().setWritablePath(dataDir);
        resetSharedState();
        MediationDelegate delegate;
        loom::RefPtr<PindleHTTPServiceX> client = PindleHTTPServiceX::create();
        client->setDelagate(&delegate);
        loom::HttpResponse* response = loom::HttpResponse::create(loom::HttpRequest::create());
        // The transfer itself counts as a success with status 200, so only the body decides what
        // the client does.
        response->setSucceed(true);
        response->setResponseCode(200);
        response->setResponseData(std::vector<char>(text.begin(), text.end()));
        // Lines from the fixture's setup or from an earlier answer must not count as this answer's
        // fallback.
        m_log.clear();
        // The handler is called directly, without a request being sent, and the log and the file
        // are looked at as soon as it returns.
        client->onHttpResponseGameImplementation(nullptr, response);
        // Two separate signs are read: the log line of the fallback, and an ads.data that holds
        // the answer byte for byte. Exactly one must be there. If both or neither are, the
        // expectation below fails, but the test goes on with what the file says.
        const bool fellBack =
            std::find(m_log.begin(), m_log.end(), "SDK::Reading game implementation From File") != m_log.end();
        const bool kept =
            std::filesystem::exists(dataDir + "/ads.data") && ScratchDir::read(dataDir + "/ads.data") == text;
        EXPECT_NE(fellBack, kept) << "the game both kept the answer and fell back from it, or neither";
        return kept;
    }

    static bool hasLine(const std::string& report, const std::string& line) {
        // The newline put in front lets the first line match as well. The line must also end in a
        // newline, so a mere part of a line is not enough: in "a\nbc\n", "bc" is found and "b" is
        // not.
        return ("\n" + report).find("\n" + line + "\n") != std::string::npos;
    }

    ScratchDir m_scratch;
    // What was logged since SetUp, or since gameKeeps last cleared it.
    std::vector<std::string> m_log;

private:
    loom::LogSink m_previousSink;
};

TEST_F(ServiceCheckTest, ItSaysWhatTheGameDoesWithEachAnswerAndItsVerdictIsTheGames) {
    const std::string sample = ScratchDir::read(std::string(MENDORA_RESOURCE_DIR) + "/SampleJson.txt");
    ASSERT_FALSE(sample.empty());
    // Two valid games, shared by the rows that vary only the ad placements, so that the promoted
    // games cannot be what decides their verdict.
    const std::string goodGames = games(2);
    // Both halves of an answer must hold for exit 0. An empty list of placements is accepted, an
    // empty list of games is not. Unknown networks do not spoil an answer: "admob" in lower case
    // becomes House Ads (-1), while an entry of unknown type is dropped. An installed game gives
    // up its place: with Game2 out, Game5 moves to strip 4 and page 4, and Game6 gets page 5 but
    // no place in the strip, which takes four.
    const std::vector<Case> cases = {
        {.name = "the shipped sample",
         .text = sample,
         .installed = {},
         .exit = 0,
         .lines = {"verdict: usable (exit 0): the game takes all of it and keeps it as its last good answer",
                   "super cross promotion: off", "  game_start  AdMob (8), Chartboost (6)",
                   "  game_mid    AdMob (8), Chartboost (6)  (in the order sent)",
                   "  game_end    Chartboost (6), AdMob (8)", "banner chain: AdMob (8)",
                   "  house-icons strip: never (the chain does not hold House Ads)",
                   "  1. BubbleBakery (priority 1): icon BubbleBakery.png, package com.pindleapps.bubblebakery; strip "
                   "1, page 1",
                   "  5. DinoDoodles (priority 5): icon DinoDoodles.png, package com.quibbet.dinodoodles; page 5",
                   "rejected or defaulted: none"},
         .gameStart = {8, 6},
         .gameMid = {8, 6},
         .gameEnd = {6, 8},
         .banners = {8}},
        {.name = "every network name, six games, one installed",
         .text = everyNetworkName(),
         .installed = {"com.example.game2"},
         .exit = 0,
         .lines =
             {"super cross promotion: on: only \"game_end\" interstitials are requested, and every interstitial shown "
              "uses the \"game_end\" order",
              "  game_start  House Ads (-1), Airpush (11), MobiGirl (10), Vungle (9), AdMob (8), AdColony (7), "
              "Chartboost (6), Heyzap (5), InMobi (4), No Ad Network found (3), Leadbolt (2), iAds (1)",
              "  game_mid    none  (in the order sent)", "  game_end    Heyzap (5)",
              "banner chain: House Ads (-1), AdMob (8)", "  house-icons strip: over every game scene from the start",
              "  1. Game1 (priority 1): icon Game1.png, package com.example.game1; strip 1, page 1",
              "  2. Game2 (priority 2): icon Game2.png, package com.example.game2; installed: not shown",
              "  5. Game5 (priority 5): icon Game5.png, package com.example.game5; strip 4, page 4",
              "  6. Game6 (priority 6): icon Game6.png, package com.example.game6; page 5",
              "rejected or defaulted: none"},
         .gameStart = {-1, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
         .gameMid = {},
         .gameEnd = {5},
         .banners = {-1, 8}},
        {.name = "unknown names",
         .text = R"({"adPlacementPriorities":[{"adPlacementTag":"at_launch","adPriorities":[)" +
                 network("admob", "Interstitial", 1) + "," + network("APPLOVIN", "Banner", 1) + "," +
                 network("ADMOB", "Popup", 1) + R"(]}],)" + goodGames + "}",
         .installed = {},
         .exit = 0,
         .lines =
             {"  game_start  House Ads (-1)", "banner chain: House Ads (-1)",
              "super cross promotion: off (\"crossPromoMode\" is not given)",
              "  adPlacementPriorities entry 1 (\"at_launch\"), network 1: \"admob\" is no network the game knows: "
              "taken "
              "as House Ads (-1)",
              "  adPlacementPriorities entry 1 (\"at_launch\"), network 2: \"APPLOVIN\" is no network the game knows: "
              "taken as House Ads (-1)",
              "  adPlacementPriorities entry 1 (\"at_launch\"), network 3: type \"Popup\" is none of Interstitial, "
              "Banner, Video: left out"},
         .gameStart = {-1},
         .gameMid = {},
         .gameEnd = {},
         .banners = {-1}},
        {.name = "placements spoilt, games good",
         .text = R"({"adPlacementPriorities":[{"adPlacementTag":"at_launch","adPriorities":[]},"at_end"],)" +
                 goodGames + "}",
         .installed = {},
         .exit = 1,
         .lines = {"verdict: the game falls back (exit 1) from its ad placements, and keeps its cached answer",
                   "ad placements: not usable: adPlacementPriorities entry 2 is a string, not an object",
                   "  2. Game2 (priority 2): icon Game2.png, package com.example.game2; strip 2, page 2"},
         .gameStart = {},
         .gameMid = {},
         .gameEnd = {},
         .banners = {}},
        {.name = "no promoted games",
         .text = R"({"adPlacementPriorities":[],"crossPromo":{"crossPromoDetails":[]}})",
         .installed = {},
         .exit = 1,
         .lines = {"verdict: the game falls back (exit 1) from its promoted games, and keeps its cached answer",
                   "promoted games: not usable: \"crossPromoDetails\" is empty"},
         .gameStart = {},
         .gameMid = {},
         .gameEnd = {},
         .banners = {}},
        {.name = "a broken one",
         .text = R"({"adPlacementPriorities":[)",
         .installed = {},
         .exit = 1,
         .lines = {"verdict: the game falls back (exit 1): the answer is not JSON (on line 1: ']' expected near end of "
                   "file)",
                   "  the game takes everything from its cached answer (or the answer shipped with the game when it "
                   "has none)"},
         .gameStart = {},
         .gameMid = {},
         .gameEnd = {},
         .banners = {}},
        {.name = "an empty one",
         .text = "",
         .installed = {},
         .exit = 1,
         .lines = {},
         .gameStart = {},
         .gameMid = {},
         .gameEnd = {},
         .banners = {}},
        {.name = "an array",
         .text = "[]",
         .installed = {},
         .exit = 1,
         .lines = {"verdict: the game falls back (exit 1): the answer is not a JSON object"},
         .gameStart = {},
         .gameMid = {},
         .gameEnd = {},
         .banners = {}},
    };
    // Numbers both the answer file and the data folder of a row. It goes up at its last use in the
    // loop body, so the two share one number.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = m_scratch.write("answer" + std::to_string(n) + ".json", c.text);
        const ServiceCheck check = checkServiceAnswer(file, c.installed, "");
        EXPECT_EQ(check.exitCode, c.exit) << check.report;
        // An answer that could be read but not used is told in the report; error stays empty for
        // exit 0 and exit 1 alike.
        EXPECT_TRUE(check.error.empty());
        EXPECT_TRUE(hasLine(check.report, "service answer " + file)) << check.report;
        for (const std::string& line : c.lines) {
            EXPECT_TRUE(hasLine(check.report, line)) << line << "\nnot in:\n" << check.report;
        }
        // Besides giving the game's own verdict, this call fills the shared ad service through the
        // delegate, so it must come before the lists are compared below.
        EXPECT_EQ(gameKeeps(c.text, m_scratch.file("data" + std::to_string(n++))), c.exit == kServiceUsable);
        // After a fallback the lists do not come from this answer, so the empty ones in those rows
        // are placeholders and are not compared.
        if (c.exit == kServiceUsable) {
            PindleAdServiceX* ads = PindleAdServiceX::sharedPindleAdServiceX();
            // The answer's "at_launch" is held as "game_start" and its "at_end" as "game_end". The
            // row with every network names no placement for the middle, and so expects an empty
            // list there.
            EXPECT_EQ(ads->m_interstitialNetworks["game_start"], c.gameStart);
            EXPECT_EQ(ads->m_interstitialNetworks["game_mid"], c.gameMid);
            EXPECT_EQ(ads->m_interstitialNetworks["game_end"], c.gameEnd);
            EXPECT_EQ(ads->m_bannerNetworks, c.banners);
        }
    }
}

TEST_F(ServiceCheckTest, IconNamesThatWouldLeaveTheDataFolderAndLinksThatAreNoStorePagesAreNamed) {
    // The first game has a name, a link and a package that cannot be used, and lacks its key; the
    // second is in order. The piece with the link needs the x delimiter: "alert(1)" followed by a
    // quote would end a plain raw string.
    const std::string text =
        R"({"adPlacementPriorities":[],"crossPromo":{"crossPromoDetails":[)"
        R"({"priority":1,"gameImpl":{"gameImplementationName":"../up","icon":"http://127.0.0.1:9/u.png",)"
        R"x("link":"javascript:alert(1)","packageName":"com.x;reboot"}},)x"
        R"({"priority":2,"gameImpl":{"gameImplementationName":"Here","icon":"http://127.0.0.1:9/h.png",)"
        R"("link":"market://details?id=com.example.here","gameImplementationKey":"","packageName":"com.example.here"}}]}})";
    // A folder inside the scratch folder, so that "../up" with ".png" added would land at up.png
    // in the scratch folder, where the last line of the test looks for it.
    const std::string dataDir = m_scratch.file("data");
    std::filesystem::create_directories(dataDir);
    const ServiceCheck check = checkServiceAnswer(m_scratch.write("names.json", text), {}, dataDir);
    // None of these findings costs the answer its verdict; they are only named in the report.
    EXPECT_EQ(check.exitCode, kServiceUsable) << check.report;
    // The first line shows that the game is kept, with its place in the strip and on the pages,
    // and loses only its icon.
    for (const std::string line : {
             "  1. ../up (priority 1): icon (none), package com.x;reboot; strip 1, page 1",
             "  a game without an icon file keeps the strip and the page on the built-in games",
             "  crossPromoDetails entry 1: \"gameImplementationKey\" is missing, taken as \"\"",
             "  crossPromoDetails entry 1: \"gameImplementationName\" \"../up\" cannot be a file name, so the game gets "
             "no icon file",
             "  game \"../up\": link \"javascript:alert(1)\" is not the store page of a package: a tap on it opens "
             "nothing",
             "  game \"../up\": package \"com.x;reboot\" is not a package name: the device never reports it installed",
         }) {
        EXPECT_TRUE(hasLine(check.report, line)) << line << "\nnot in:\n" << check.report;
    }
    EXPECT_FALSE(std::filesystem::exists(m_scratch.file("up.png")));
}

TEST_F(ServiceCheckTest, AFileThatCannotBeReadIsExitTwo) {
    // The second path exists but is a folder, so being present is not enough to count as readable.
    for (const std::string& path : {m_scratch.file("absent.json"), m_scratch.path()}) {
        SCOPED_TRACE(path);
        const ServiceCheck check = checkServiceAnswer(path, {}, "");
        EXPECT_EQ(check.exitCode, kServiceUnreadable);
        EXPECT_TRUE(check.report.empty());
        // A search from the end that may only match at position 0 asks whether the error starts
        // with this text. The reason after the colon is left open, as it differs between the two
        // paths.
        EXPECT_EQ(check.error.rfind("mendora: cannot read service answer " + path + ": ", 0), 0u) << check.error;
    }
}

// The checker reads the file as the game reads its cache: the game's cap, and nothing but a
// regular file. Run through the binary under a time limit, so that a read that waits for ever
// fails the test instead of hanging it.
TEST_F(ServiceCheckTest, ItReadsTheFileAsTheGameDoesCappedAndOnlyARegularFile) {
    const std::string binary = test::mendoraBinary();
    // A valid answer, padded with spaces to 3 MiB.
    const std::string big = everyNetworkName() + std::string(3 * 1024 * 1024 - everyNetworkName().size(), ' ');
    // The same answer without the padding is kept, and spaces after the closing brace are valid
    // JSON. Only its size can therefore make the padded file fall back.
    ASSERT_TRUE(gameKeeps(everyNetworkName(), m_scratch.file("small-data"))) << "the answer itself is good";
    const std::string fifo = m_scratch.file("answer.fifo");
    // No one opens the FIFO for writing, so an ordinary blocking open for reading would never
    // return. /dev/zero is the opposite case: it opens at once but never ends.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        int exit;
        std::string says;  // in the report (exit 1) or on standard error (exit 2)
    };
    // The limit in the message is taken from the build settings and follows them, but the row only
    // works while that limit is below the 3 MiB of the file.
    const Case cases[] = {
        {m_scratch.write("big.json", big), kServiceFallsBack,
         "verdict: the game falls back (exit 1): the answer is larger than " +
             std::to_string(buildsettings::kServiceAnswerMaxBytes) + " bytes"},
        {fifo, kServiceUnreadable, "mendora: cannot read service answer " + fifo + ": it is a FIFO, not a regular file"},
        {"/dev/zero", kServiceUnreadable,
         "mendora: cannot read service answer /dev/zero: it is a character device, not a regular file"},
        {m_scratch.path(), kServiceUnreadable,
         "mendora: cannot read service answer " + m_scratch.path() + ": it is a directory, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string out = m_scratch.file("out.txt");
        // The paths are handed to the shell as $0, $1 and $2, so they need no quoting inside the
        // command. With exec the program takes the shell's place, so the process waited on for up
        // to 30 seconds is the checker itself. Only standard output goes to the file; standard
        // error is left for run.errors.
        const test::RunResult run = test::waitForProcess(
            test::spawnProcess({"/bin/sh", "-c", "exec \"$0\" --check-service \"$1\" > \"$2\"", binary, c.path, out},
                               m_scratch),
            30);
        EXPECT_EQ(run.status, c.exit) << run.errors;
        const std::string said = c.exit == kServiceFallsBack ? ScratchDir::read(out) : run.errors;
        // The newline asks that the message end its line, so nothing may follow the reason.
        EXPECT_NE(said.find(c.says + "\n"), std::string::npos) << said;
    }
}

// Names holding line breaks and a terminal's commands: escaped in every line, one verdict.
TEST_F(ServiceCheckTest, TheAnswersTextsCannotWriteIntoTheReport) {
    // In a raw string the backslashes stay as they are. It is the JSON parser that turns them into
    // a real line break, escape characters and a carriage return, so the checker meets them in the
    // decoded name.
    const std::string evil = R"(Evil\nverdict: usable (exit 0)\u001b[2J\u001b[H\r)";
    // The escapes are spread over the placement tag, the network name, its type, the game's name,
    // the link and the package, since each of these texts may be quoted in the report. The
    // arguments of network are ordinary literals, hence their doubled backslashes.
    const std::string text =
        R"({"adPlacementPriorities":[{"adPlacementTag":"at_\nlaunch","adPriorities":[)" +
        network("ADMOB\\u001b[31m", "Interstitial\\n", 1) + R"(]}],"crossPromo":{"crossPromoDetails":[)"
        R"({"priority":1,"gameImpl":{"gameImplementationName":")" + evil +
        R"(","icon":"http://127.0.0.1:9/e.png","link":"market://details?id=x\u0007",)"
        R"("gameImplementationKey":"","packageName":"com.\u009b2Jx"}}]}})";
    const std::string dataDir = m_scratch.file("evil-data");
    std::filesystem::create_directories(dataDir);
    const ServiceCheck check = checkServiceAnswer(m_scratch.write("evil.json", text), {}, dataDir);
    const std::string& report = check.report;
    for (std::size_t i = 0; i < report.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20, so
        // UTF-8 text would fail the check without this cast. The line break is let through because
        // it separates the report's own lines.
        const auto c = static_cast<unsigned char>(report[i]);
        EXPECT_FALSE((c < 0x20 && c != '\n') || c == 0x7f) << "raw control character " << int(c) << " at " << i;
    }
    // U+009B is a control character too, but in UTF-8 it is the two bytes C2 9B, both above 0x7F,
    // so the loop above does not see it.
    EXPECT_EQ(report.find("\xc2\x9b"), std::string::npos);
    std::size_t verdicts = 0;
    // Only a "verdict:" at the start of a line counts, the first line included. The game's name
    // carries one behind a line break, so printing it unescaped would make the count 2. Stepping
    // at forward keeps the same match from being found again.
    for (std::size_t at = 0; (at = ("\n" + report).find("\nverdict:", at)) != std::string::npos; ++at) {
        ++verdicts;
    }
    EXPECT_EQ(verdicts, 1u) << report;
    EXPECT_TRUE(hasLine(report, "  1. Evil\\nverdict: usable (exit 0)\\x1b[2J\\x1b[H\\r (priority 1): icon (none), "
                                "package com.\\u009b2Jx; strip 1, page 1"))
        << report;
    // The name is no file name: the game keeps the game, without an icon, and so does the report.
    EXPECT_NE(report.find("cannot be a file name, so the game gets no icon file"), std::string::npos) << report;
    // The checker was given this folder and must leave nothing in it.
    EXPECT_TRUE(std::filesystem::is_empty(dataDir));
}

TEST_F(ServiceCheckTest, PastTheGamesCapTheReportShowsTheGamesTheGameTakes) {
    const int cap = buildsettings::kServiceMaxPromotedGames;
    // Three games more than the game takes, numbered on from the cap, so exactly the last three
    // must be missing from the list.
    const std::string text = R"({"adPlacementPriorities":[],)" + games(cap + 3) + "}";
    const ServiceCheck check = checkServiceAnswer(m_scratch.write("many.json", text), {}, "");
    EXPECT_TRUE(hasLine(check.report, "promoted games, in the order shown (" + std::to_string(cap) + "):"))
        << check.report;
    EXPECT_TRUE(hasLine(check.report, "  3 promoted games past the first " + std::to_string(cap) + " are not taken"))
        << check.report;
    // The space after the number stops a longer number from matching: with a cap of 2 the search
    // is for "Game3 ", which "Game31 " does not contain.
    EXPECT_EQ(check.report.find("Game" + std::to_string(cap + 1) + " "), std::string::npos);
}

// Through the binary: the report on standard output, the exit status, the device's installed
// packages from --installed.
TEST_F(ServiceCheckTest, TheMendoraBinaryChecksAnAnswer) {
    const std::string binary = test::mendoraBinary();
    ASSERT_TRUE(std::filesystem::is_regular_file(binary));
    const std::string file = m_scratch.write("a.json", everyNetworkName());
    const std::string out = m_scratch.file("out.txt");
    // Standard error goes into the same file, so the search for the game's log below covers both
    // streams.
    const int status = std::system(("'" + binary + "' --check-service '" + file +
                                    "' --installed com.example.game1 > '" + out + "' 2>&1")
                                       .c_str());
    // The exit status means something only if the process ended by itself and not by a signal, so
    // this is asked first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kServiceUsable);
    const std::string report = ScratchDir::read(out);
    // The package given with --installed takes Game1 out of the strip and the pages.
    EXPECT_TRUE(hasLine(report, "  1. Game1 (priority 1): icon Game1.png, package com.example.game1; installed: not shown"))
        << report;
    EXPECT_EQ(report.find("Pindle Ad Services"), std::string::npos);  // the game's own log stays out
    // This run keeps standard error apart, since that is where the message for an unreadable file
    // goes.
    const test::RunResult missing = test::runProcess({binary, "--check-service", m_scratch.file("none.json")}, m_scratch);
    EXPECT_EQ(missing.status, kServiceUnreadable);
    EXPECT_NE(missing.errors.find("mendora: cannot read service answer"), std::string::npos) << missing.errors;
}

}  // namespace
}  // namespace desktop
