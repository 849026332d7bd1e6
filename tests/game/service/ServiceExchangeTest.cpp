/*
 * Runs whole exchanges between the service client and small servers on the local machine, and
 * checks what is reported, logged, requested and saved. An answer has two halves, placements and
 * games; what the client can't take from the answer it takes from the cache, and only an answer
 * good in both halves replaces the cache. The large table covers the forms an answer can take; the
 * later tests cover no network, no server, a silent server, size caps and a missing delegate. A
 * test writes its cache before the call and pumps until idle before it looks at the outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "service/FileOperation.h"
#include "common/LoopbackServer.h"
#include "service/ServiceAnswers.h"
#include "service/ServiceTestSupport.h"

namespace servicetest {

using namespace testcommon;
namespace {

// A line ending in '*' matches every line that starts with the rest.
bool matches(const std::string& pattern, const std::string& line) {
    // The emptiness check comes first because back() on an empty string is undefined. Searching
    // backwards from position 0 can match only at the very start, so rfind() == 0 means "starts
    // with".
    if (!pattern.empty() && pattern.back() == '*') {
        return line.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0;
    }
    return pattern == line;
}

// Empty when `wanted` appears in `lines` in this order; else the first line not found.
std::string firstMissingInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
    // The position only moves forward, which is what enforces the order. For the lines a, b, c the
    // wanted list {a, c} is found, while {c, a} returns a.
    std::size_t at = 0;
    for (const auto& pattern : wanted) {
        // Lines that match nothing wanted are skipped, so other log output may stand between two
        // expected lines.
        while (at < lines.size() && !matches(pattern, lines[at])) {
            ++at;
        }
        if (at == lines.size()) {
            return pattern;
        }
        // A matched line is used up. A pattern listed twice therefore needs two lines, as the good
        // answer does with "SDK::Done Sending Delegate".
        ++at;
    }
    return {};
}

// One answer of the server and everything it must lead to. Every row starts from the same cache, a
// single placement at_mid and the game CachedGame, so any of these in the expected calls shows
// that half came from the file.
struct AnswerCase {
    const char* name;
    // Only a 2xx status lets the body count: 500 and 404 carry the good body and are still not
    // used, while 204 goes on to the parser and fails there as empty text.
    int status;
    std::string body;
    // Set to true where the row must prove that the answer left the mode alone or switched it off;
    // from false, neither could be seen.
    bool presetMode;  // the super-cross-promotion mode before the answer
    // Two callbacks in every row, placements before games, wherever each half came from.
    std::vector<std::string> calls;
    std::vector<std::string> errors;  // standard error, line by line
    std::vector<std::string> logInOrder;
    // Patterns as in logInOrder, but none of them may match any line of the exchange.
    std::vector<std::string> logNever;
    // When true, the cache file must equal the body byte for byte; when false, it must still hold
    // what the row began with.
    bool cacheReplaced;
};

class ServiceExchangeTest : public ServiceTest {
protected:
    // Runs one exchange against a server answering `status` and `body`; answers the log lines
    // up to the end of the answer's handling (icon downloads finish later, in any order).
    std::vector<std::string> runExchange(const loom::RefPtr<PindleHTTPServiceX>& client) {
        client->makeGameImplementationCall(kGameKey, "", "");
        std::size_t exchangeEnd = 0;
        // The length is taken on each poll before the log is searched, so at the poll that finds
        // the response line it marks how far the log had grown by then.
        const bool answered = pumpUntil([&] {
            exchangeEnd = logLines.size();
            return logged("SDK::Http Response Game Implementation");
        });
        EXPECT_TRUE(answered);
        // Lets the icon transfers finish while the caller's servers are still alive.
        EXPECT_TRUE(pumpUntilIdle());
        // Returns a copy of the first lines only. A timeout is reported without leaving the
        // function, so the caller still gets the lines so far and can print them.
        return {logLines.begin(), logLines.begin() + static_cast<std::ptrdiff_t>(exchangeEnd)};
    }
};

TEST_F(ServiceExchangeTest, EachAnswerReportsFallsBackAndCachesAsItShould) {
    // The icons are all answered with 404. The games are expected in the results anyway, so a
    // failed icon costs a game nothing.
    LoopbackServer icons([](const ReceivedRequest&) { return Reply{404, "Not Found", {}, "no icon"}; });
    ASSERT_TRUE(icons.isListening());
    const std::string iconBase = icons.url("");
    const std::string alpha = gameEntry("Alpha", 1, iconBase + "/icons/Alpha", kAlphaKey);
    const std::string beta = gameEntry("Beta", 2, iconBase + "/icons/Beta", kBetaKey);
    // Beta stands first here although its priority is 2, so the order Alpha, Beta in the expected
    // calls can come only from sorting.
    const std::string goodGames = R"("crossPromo":)" + crossPromo({beta, alpha});
    const std::string good = rootObject({R"("crossPromoMode":true)", kGoodPlacements, goodGames});
    // The cached answer has no crossPromoMode, so the flag in the brackets is whatever the client
    // held at the time. In the row with an empty crossPromoDetails the answer has just set it, and
    // the cached game is reported with true.
    const std::string cachedGames = "games(false):CachedGame/7";
    const std::string netGames = "games(true):Alpha/1,Beta/2";
    const std::string fallback0 = "SDK::Reading game implementation From File";

    // The halves fall back one by one. Where the second placement is a string, at_launch has
    // already been taken and stays, and at_mid is added from the cache. Where a network inside
    // at_end is bad, that placement isn't kept at all, so only the cached one is reported. A body
    // that can't be parsed, or a refused status, takes both halves from the cache. Equal
    // priorities keep the order of the answer: 3, 1, 2, 1 gives OneA, OneB, Two, Three.
    const std::vector<AnswerCase> cases = {
        {.name = "good answer",
         .status = 200,
         .body = good,
         .presetMode = false,
         .calls = {kGoodAds, netGames},
         .errors = {},
         .logInOrder = {"SDK::Http Response Game Implementation", "crossPromoMode = TRUE", "SDK::ADMEDIATION PARSING",
                        "SDK::Done Parsing Ad Mediation", "SDK::TEST::Sending Ad Mediation Delegate",
                        "SDK::CROSS PROMO PARSING", "SDK::cross promo array size 2", "SDK::coss Promo Games Array 2",
                        "SDK::Going to send delegate", "SDK::TEST::Sending Delegate",
                        "SDK::Sending Empty Array in Delegate", "SDK::Done Sending Delegate",
                        "SDK::Done Sending Delegate", "SDK::Saving Server Response : *"},
         .logNever = {fallback0},
         .cacheReplaced = true},
        {.name = "no crossPromoMode leaves the mode false",
         .status = 200,
         .body = rootObject({kGoodPlacements, goodGames}),
         .presetMode = false,
         .calls = {kGoodAds, "games(false):Alpha/1,Beta/2"},
         .errors = {},
         .logInOrder = {"SDK::Saving Server Response : *"},
         .logNever = {"crossPromoMode = TRUE", "crossPromoMode = FALSE"},
         .cacheReplaced = true},
        {.name = "crossPromoMode 1 leaves the mode unchanged",
         .status = 200,
         .body = rootObject({R"("crossPromoMode":1)", kGoodPlacements, goodGames}),
         .presetMode = true,
         .calls = {kGoodAds, netGames},
         .errors = {},
         .logInOrder = {},
         .logNever = {"crossPromoMode = TRUE", "crossPromoMode = FALSE"},
         .cacheReplaced = true},
        {.name = "false sets the mode",
         .status = 200,
         .body = rootObject({R"("crossPromoMode":false)", kGoodPlacements, goodGames}),
         .presetMode = true,
         .calls = {kGoodAds, "games(false):Alpha/1,Beta/2"},
         .errors = {},
         .logInOrder = {"crossPromoMode = FALSE"},
         .logNever = {},
         .cacheReplaced = true},
        {.name = "second placement is a string",
         .status = 200,
         .body = rootObject({R"("crossPromoMode":true)",
                             R"("adPlacementPriorities":[)" + kLaunchPlacement + R"(,"oops"])", goodGames}),
         .presetMode = false,
         .calls = {std::string("ads:") + kLaunchAds + ";at_mid=[CACHED#0/1/Interstitial]", netGames},
         .errors = {"error: commit data 2 is not an object"},
         .logInOrder = {"SDK::id: 0, Placement Tag: at_launch", "SDK::adPlacementPriorities data not find 1", fallback0,
                        "SDK::Done Parsing Ad Mediation", "SDK::CROSS PROMO PARSING", "SDK::coss Promo Games Array 2"},
         .logNever = {"SDK::Saving Server Response : *"},
         .cacheReplaced = false},
        {.name = "a network that is not an object",
         .status = 200,
         .body =
             rootObject({R"("adPlacementPriorities":[)" + placement("at_end", network("A", "Banner", 1) + ",[]") + "]",
                         goodGames}),
         .presetMode = false,
         .calls = {kCachedAds, "games(false):Alpha/1,Beta/2"},
         .errors = {"error: commit data 2 is not an object"},
         .logInOrder = {"SDK::Network id: 0 | Name: A | Priority : 1 | Type: Banner", fallback0},
         .logNever = {},
         .cacheReplaced = false},
        {.name = "adPriorities that is not an array",
         .status = 200,
         .body = rootObject({R"("adPlacementPriorities":[{"adPlacementTag":"at_end","adPriorities":{}}])", goodGames}),
         .presetMode = false,
         .calls = {kCachedAds, "games(false):Alpha/1,Beta/2"},
         .errors = {"error: Ad Network Priorities is not a valid JSON Array"},
         .logInOrder = {"SDK::adNetworks data not find", fallback0},
         .logNever = {},
         .cacheReplaced = false},
        {.name = "two placements with one tag: the later wins",
         .status = 200,
         .body = rootObject({R"("adPlacementPriorities":[)" + kLaunchPlacement + "," +
                                 placement("at_launch", network("VUNGLE", "Video", 4)) + "]",
                             goodGames}),
         .presetMode = false,
         .calls = {"ads:at_launch=[VUNGLE#0/4/Video]", "games(false):Alpha/1,Beta/2"},
         .errors = {},
         .logInOrder = {},
         .logNever = {fallback0},
         .cacheReplaced = true},
        {.name = "crossPromoDetails empty",
         .status = 200,
         .body = rootObject({R"("crossPromoMode":true)", kGoodPlacements, R"("crossPromo":{"crossPromoDetails":[]})"}),
         .presetMode = false,
         .calls = {kGoodAds, "games(true):CachedGame/7"},
         .errors = {},
         .logInOrder = {"SDK::CROSS PROMO PARSING", fallback0},
         .logNever = {"SDK::cross promo array size 0", "SDK::cross Promo Details tag empty"},
         .cacheReplaced = false},
        {.name = "crossPromoDetails not an array",
         .status = 200,
         .body = rootObject({kGoodPlacements, R"("crossPromo":{"crossPromoDetails":{}})"}),
         .presetMode = false,
         .calls = {kGoodAds, cachedGames},
         .errors = {"error: Cross Promo Details is not a valid JSON Array"},
         .logInOrder = {"SDK::cross Promo Details tag empty", fallback0},
         .logNever = {},
         .cacheReplaced = false},
        {.name = "a promotion entry without gameImpl",
         .status = 200,
         .body = rootObject({kGoodPlacements, R"("crossPromo":)" + crossPromo({alpha, R"({"priority":1})"})}),
         .presetMode = false,
         .calls = {kGoodAds, cachedGames},
         .errors = {"error: commit data 2 is not an object"},
         .logInOrder = {"SDK::Game Implementation Details object empty == 1", fallback0},
         .logNever = {},
         .cacheReplaced = false},
        {.name = "promotion priorities 3, 1, 2, 1",
         .status = 200,
         .body = rootObject(
             {kGoodPlacements,
              R"("crossPromo":)" +
                  crossPromo({gameEntry("Three", 3, iconBase + "/i/3"), gameEntry("OneA", 1, iconBase + "/i/1a"),
                              gameEntry("Two", 2, iconBase + "/i/2"), gameEntry("OneB", 1, iconBase + "/i/1b")})}),
         .presetMode = false,
         .calls = {kGoodAds, "games(false):OneA/1,OneB/1,Two/2,Three/3"},
         .errors = {},
         .logInOrder = {"SDK::coss Promo Games Array 4"},
         .logNever = {},
         .cacheReplaced = true},
        {.name = "no adPlacementPriorities",
         .status = 200,
         .body = rootObject({R"("crossPromoMode":true)", goodGames}),
         .presetMode = false,
         .calls = {kCachedAds, netGames},
         .errors = {"error: Ad Placement Priorities is not a valid JSON Array"},
         .logInOrder = {"SDK::ADMEDIATION PARSING", "SDK::adPlacementPriorities data not find", fallback0,
                        "SDK::CROSS PROMO PARSING"},
         .logNever = {},
         .cacheReplaced = false},
        {.name = "no crossPromo",
         .status = 200,
         .body = rootObject({kGoodPlacements}),
         .presetMode = false,
         .calls = {kGoodAds, cachedGames},
         .errors = {},
         .logInOrder = {"SDK::CROSS PROMO PARSING", fallback0},
         .logNever = {},
         .cacheReplaced = false},
        {.name = "a body that is not JSON",
         .status = 200,
         .body = "this is not JSON",
         .presetMode = false,
         .calls = {kCachedAds, cachedGames},
         .errors = {"error: on line 1: *"},
         .logInOrder = {"SDK::Http Response Game Implementation", fallback0},
         .logNever = {"SDK::ADMEDIATION PARSING"},
         .cacheReplaced = false},
        {.name = "a root that is an array",
         .status = 200,
         .body = R"([{"crossPromoMode":true}])",
         .presetMode = false,
         .calls = {kCachedAds, cachedGames},
         .errors = {"error: root is not a valid JSON object"},
         .logInOrder = {fallback0},
         .logNever = {"SDK::ADMEDIATION PARSING"},
         .cacheReplaced = false},
        {.name = "HTTP 500 with a good body is not an answer",
         .status = 500,
         .body = good,
         .presetMode = false,
         .calls = {kCachedAds, cachedGames},
         .errors = {},
         .logInOrder = {"SDK::Http Response Game Implementation",
                        "SDK::Game implementation request answered HTTP status 500; the answer is not used", fallback0},
         .logNever = {"SDK::ADMEDIATION PARSING", "SDK::Saving Server Response : *"},
         .cacheReplaced = false},
        {.name = "HTTP 404 likewise",
         .status = 404,
         .body = good,
         .presetMode = false,
         .calls = {kCachedAds, cachedGames},
         .errors = {},
         .logInOrder = {"SDK::Game implementation request answered HTTP status 404; the answer is not used", fallback0},
         .logNever = {"SDK::ADMEDIATION PARSING"},
         .cacheReplaced = false},
        {.name = "HTTP 204 with no body is an empty answer",
         .status = 204,
         .body = "",
         .presetMode = false,
         .calls = {kCachedAds, cachedGames},
         .errors = {"error: on line *"},
         .logInOrder = {fallback0},
         .logNever = {"SDK::ADMEDIATION PARSING"},
         .cacheReplaced = false},
        {.name = "an empty body",
         .status = 200,
         .body = "",
         .presetMode = false,
         .calls = {kCachedAds, cachedGames},
         .errors = {"error: on line *"},
         .logInOrder = {fallback0},
         .logNever = {"SDK::ADMEDIATION PARSING"},
         .cacheReplaced = false},
    };

    const std::string cache = cachedAnswer(iconBase);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each row, because a good answer in the row before has replaced the
        // file.
        writeCache(cache);
        // The delegate and the log belong to the fixture and would otherwise still hold the
        // previous row's entries.
        delegate.calls.clear();
        logLines.clear();
        // A new server for each row, so the request count checked at the end covers this row
        // alone. It refers to the row rather than copying it, which works because it is gone
        // before the loop moves on.
        LoopbackServer server([&c](const ReceivedRequest&) { return Reply{c.status, "Answer", {}, c.body}; });
        ASSERT_TRUE(server.isListening());
        loom::RefPtr<PindleHTTPServiceX> client = makeClient(server.url(""));
        // Has to be set before the exchange, since the answer is what may change it.
        client->setSuperCrossPromoMode(c.presetMode);

        ::testing::internal::CaptureStderr();
        const std::vector<std::string> exchange = runExchange(client);
        const std::vector<std::string> errors = splitLines(::testing::internal::GetCapturedStderr());

        EXPECT_EQ(delegate.calls, c.calls);
        // Fatal, because the loop below indexes the expected errors by the position of the actual
        // ones.
        ASSERT_EQ(errors.size(), c.errors.size()) << ::testing::PrintToString(errors);
        for (std::size_t i = 0; i < errors.size(); ++i) {
            EXPECT_TRUE(matches(c.errors[i], errors[i])) << errors[i];
        }
        const std::string missing = firstMissingInOrder(exchange, c.logInOrder);
        EXPECT_TRUE(missing.empty()) << "not logged in order: " << missing << "\n"
                                     << ::testing::PrintToString(exchange);
        for (const auto& never : c.logNever) {
            // With a single pattern the helper returns that pattern exactly when no line matches
            // it, so equality here means "not logged".
            EXPECT_TRUE(firstMissingInOrder(exchange, {never}) == never) << "logged: " << never;
        }
        // Compares the raw text, so the client must save the answer as it was received and not a
        // rewritten form of it.
        EXPECT_EQ(readCache(), c.cacheReplaced ? c.body : cache);
        // Goes through the whole log, icon transfers included, and not just the exchange. The good
        // answer is logged as it is saved and contains Alpha's key, so the key has to be taken out
        // on the way to the log.
        for (const auto& line : logLines) {
            EXPECT_EQ(line.find(kGameKey), std::string::npos) << line;
            EXPECT_EQ(line.find(kAlphaKey), std::string::npos) << line;
        }
        // Exactly one request: neither an error status nor a bad body leads to a second try.
        // Fatal, as element 0 is read next.
        ASSERT_EQ(server.received().size(), 1u);
        // The game's own key does travel in the request path; it is only the log that must not
        // show it.
        EXPECT_EQ(server.received()[0].target, std::string("/rest/game/impl/") + kGameKey);
    }
}

TEST_F(ServiceExchangeTest, WithoutNetworkTheCacheAnswersAndNothingIsSent) {
    LoopbackServer server([](const ReceivedRequest&) { return Reply{200, "OK", {}, "{}"}; });
    // The cached icon points at this same server, so a request can arrive even though the service
    // itself is never asked.
    writeCache(cachedAnswer(server.url("")));
    setNetworkStatus(0);
    loom::RefPtr<PindleHTTPServiceX> client = makeClient(server.url(""));
    ::testing::internal::CaptureStderr();
    client->makeGameImplementationCall(kGameKey, "", "");
    // Waits for idle instead of using runExchange(), which would wait for a response line that
    // must not appear in this test.
    EXPECT_TRUE(pumpUntilIdle());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{kCachedAds, "games(false):CachedGame/7"}));
    // Only the cached game's icon was asked for.
    for (const auto& request : server.received()) {
        EXPECT_EQ(request.target, "/icons/CachedGame");
    }
    EXPECT_FALSE(logged("SDK::Http Response Game Implementation"));
}

TEST_F(ServiceExchangeTest, WithNoServerListeningTheCacheAnswers) {
    // The cached icon uses the same closed port, so its download fails as well and the test needs
    // no server at all.
    const std::string base = "http://127.0.0.1:" + std::to_string(closedPort());
    writeCache(cachedAnswer(base));
    loom::RefPtr<PindleHTTPServiceX> client = makeClient(base);
    ::testing::internal::CaptureStderr();
    const std::vector<std::string> exchange = runExchange(client);
    // The failed transfer is said as such, not parsed as an empty answer.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // The response line is logged for a failed transfer too. The reason follows it, and only then
    // is the file read.
    const std::string missing = firstMissingInOrder(
        exchange, {"SDK::Http Response Game Implementation", "SDK::Game implementation request failed: *",
                   "SDK::Reading game implementation From File"});
    EXPECT_TRUE(missing.empty()) << missing << " in " << ::testing::PrintToString(exchange);
    // The missing first letter lets the check accept both "Connect" and "connect" in the transfer
    // error.
    EXPECT_TRUE(std::any_of(exchange.begin(), exchange.end(), [](const std::string& line) {
        return line.rfind("SDK::Game implementation request failed: ", 0) == 0 && line.find("onnect") != std::string::npos;
    })) << ::testing::PrintToString(exchange);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{kCachedAds, "games(false):CachedGame/7"}));
    // A failed transfer must not touch the saved answer.
    EXPECT_EQ(readCache(), cachedAnswer(base));
}

TEST_F(ServiceExchangeTest, AServerThatTookTheConnectionAndWentSilentIsGivenUpOn) {
    SilentListener silent;
    const std::string base = silent.url("");
    // The icon address is a closed port and not the silent listener, so the cached game's icon
    // fails by itself instead of waiting for an answer that never comes.
    const std::string cache = cachedAnswer("http://127.0.0.1:" + std::to_string(closedPort()));
    writeCache(cache);
    loom::RefPtr<PindleHTTPServiceX> client = makeClient(base);
    // Starts from the client's current limits and changes one of them, so the size caps stay as
    // they were.
    ServiceTransferLimits limits = client->getTransferLimits();
    // Short enough to keep the test quick; the connection itself is accepted, so it is this limit
    // that ends the wait.
    limits.timeout = std::chrono::milliseconds(200);
    client->setTransferLimits(limits);
    const std::vector<std::string> exchange = runExchange(client);
    EXPECT_TRUE(firstMissingInOrder(exchange, {"SDK::Http Response Game Implementation",
                                               "SDK::Game implementation request failed: *",
                                               "SDK::Reading game implementation From File"})
                    .empty())
        << ::testing::PrintToString(exchange);
    // Without its first letter, the text matches "Timed out" and "timed out" alike.
    EXPECT_TRUE(std::any_of(exchange.begin(), exchange.end(), [](const std::string& line) {
        return line.find("imed out") != std::string::npos;
    })) << ::testing::PrintToString(exchange);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{kCachedAds, "games(false):CachedGame/7"}));
    EXPECT_EQ(readCache(), cache);
}

TEST_F(ServiceExchangeTest, AnAnswerOrAnIconPastItsCapIsRefusedAndWhatWasSavedStays) {
    const std::string png = pngBytes(3, 2, root / "scratch.png");
    ASSERT_FALSE(png.empty());
    const std::string bulky(4096, 'i');
    // Every path other than /icons/Small gets the bulky body, and that includes the icon of the
    // cached game.
    LoopbackServer icons([&](const ReceivedRequest& request) {
        return Reply{200, "OK", {}, request.target == "/icons/Small" ? png : bulky};
    });
    const std::string games =
        R"("crossPromo":)" + crossPromo({gameEntry("Small", 1, icons.url("/icons/Small")),
                                          gameEntry("Bulky", 2, icons.url("/icons/Bulky"))});
    const std::string answer = rootObject({kGoodPlacements, games});
    // Trailing spaces keep the text valid, so a refusal can only be due to its length.
    const std::string tooLong = answer + std::string(8192, ' ');  // good JSON all the same
    std::string body = tooLong;
    // The server refers to the body variable and doesn't copy it, so assigning to it later changes
    // what the second client receives.
    LoopbackServer service([&body](const ReceivedRequest&) { return Reply{200, "OK", {}, body}; });
    { std::ofstream(writable / "Bulky.png") << "old icon"; }
    const std::string cache = cachedAnswer(icons.url(""));
    writeCache(cache);

    ServiceTransferLimits limits = ServiceTransferLimits::fromBuildSettings();
    // The answer itself fits with 100 bytes to spare, while the padded one is 8192 bytes longer
    // and doesn't.
    limits.answerMaxBytes = answer.size() + 100;
    // The bulky icon has 4096 bytes, so a cap of 4095 refuses it by a single byte.
    limits.iconMaxBytes = bulky.size() - 1;
    // If the small picture didn't fit under the cap as well, both icons would be refused and the
    // single saved image expected below could not come about.
    ASSERT_GT(limits.iconMaxBytes, png.size());

    loom::RefPtr<PindleHTTPServiceX> first = makeClient(service.url(""));
    first->setTransferLimits(limits);
    std::vector<std::string> exchange = runExchange(first);
    // The log must give the cap itself, which tells this refusal apart from other transfer
    // failures.
    EXPECT_TRUE(std::find(exchange.begin(), exchange.end(),
                          "SDK::Game implementation request failed: the answer is larger than " +
                              std::to_string(limits.answerMaxBytes) + " bytes") != exchange.end())
        << ::testing::PrintToString(exchange);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{kCachedAds, "games(false):CachedGame/7"}));
    EXPECT_EQ(readCache(), cache);

    // Within the cap the answer is taken; only the icon past its own cap is refused.
    body = answer;
    // The first exchange has gone idle, so no late line or callback of it can land in the lists
    // cleared here.
    delegate.calls.clear();
    logLines.clear();
    loom::RefPtr<PindleHTTPServiceX> second = makeClient(service.url(""));
    // Limits belong to a client, so the second one has to be given them too.
    second->setTransferLimits(limits);
    runExchange(second);
    // Bulky is still reported although its icon is refused: the icon cap has no say over the list
    // of games.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{kGoodAds, "games(false):Small/1,Bulky/2"}));
    EXPECT_EQ(readCache(), answer);
    EXPECT_TRUE(logged("error buffer: the answer is larger than " + std::to_string(limits.iconMaxBytes) + " bytes"));
    // One saved image, the small one. The first client's lines are gone from the log by now.
    EXPECT_EQ(countLogged("Image saved successfully"), 1u);
    std::ifstream old(writable / "Bulky.png");
    // The icon file from before keeps its content, so a refused download neither empties nor
    // replaces it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>()), "old icon");
}

TEST_F(ServiceExchangeTest, WithoutADelegateResultsAreKeptAndNothingIsReported) {
    LoopbackServer server([](const ReceivedRequest&) {
        return Reply{200, "OK", {}, rootObject({kGoodPlacements, R"("crossPromo":)" + crossPromo({gameEntry("Solo", 1, "")})})};
    });
    loom::RefPtr<PindleHTTPServiceX> client = makeClient(server.url(""));
    client->setDelagate(nullptr);  // refused; the old one stays
    EXPECT_TRUE(logged("SDK::TEST::delegate not fine"));
    // makeClient() hands out a client that already has the fixture's delegate, and the refused
    // nullptr must leave that one in place.
    EXPECT_EQ(client->getDelegate(), &delegate);

    // Created directly and not through makeClient(), because this client must have no delegate.
    // Its base address therefore has to be set by hand.
    loom::RefPtr<PindleHTTPServiceX> lonely = PindleHTTPServiceX::create();
    lonely->setProductionBaseUrl(server.url(""));
    lonely->makeGameImplementationCall(kGameKey, "", "");
    // Fatal, as nothing below can hold if the answer never arrived.
    ASSERT_TRUE(pumpUntil([&] { return logged("SDK::Http Response Game Implementation"); }));
    EXPECT_TRUE(pumpUntilIdle());
    // The fixture's delegate belongs to the other client, so a call recorded here would have gone
    // to the wrong one.
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_TRUE(logged("SDK::TEST::Null delegate returning"));
    EXPECT_FALSE(logged("SDK::TEST::Sending Delegate"));
    // The results are read from the client's own getters and put into the same text form the
    // delegate records, so they compare with the constants used for callbacks.
    EXPECT_EQ(RecordingDelegate::describe(lonely->getAdPlacementDictionay()), kGoodAds);
    EXPECT_EQ(RecordingDelegate::describe(lonely->getCrossPromoList(), false), "games(false):Solo/1");
    // Saving the answer doesn't depend on a delegate being there.
    EXPECT_TRUE(readCache().has_value());
}

}  // namespace
}  // namespace servicetest
