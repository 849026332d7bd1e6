#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "loom/platform/HttpClient.h"
#include "common/LoopbackServer.h"
#include "service/PindleGRPServer.h"
#include "service/ServiceAnswers.h"
#include "service/ServiceTestSupport.h"
#include "shell/BuildSettings.h"

namespace servicetest {

using namespace testcommon;
namespace {

class ServiceRequestTest : public ServiceTest {};

bool holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool anyStartsWith(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.size() >= prefix.size() && strncasecmp(l.c_str(), prefix.c_str(), prefix.size()) == 0;
    });
}

TEST_F(ServiceRequestTest, TheKeyTravelsInThePathWithoutATokenAndInAHeaderWithOne) {
    LoopbackServer server([](const ReceivedRequest&) { return Reply{200, "OK", {}, "{}"}; });
    const std::string token = "ya29.token-value";
    struct Case {
        const char* name;
        std::string email;
        std::string token;
        std::string target;
        std::vector<std::string> headerLines;  // must be there, as written
        const char* logLine;
    };
    const std::vector<Case> cases = {
        {.name = "not signed in",
         .email = "",
         .token = "",
         .target = std::string("/rest/game/impl/") + kGameKey,
         .headerLines = {},
         .logLine = "SDK::User not signed in"},
        {.name = "signed in",
         .email = "parent@example.com",
         .token = token,
         .target = "/rest/game/impl",
         .headerLines = {"Authorization:" + token, std::string("GIK:") + kGameKey},
         .logLine = "SDK::Game Center Singned In "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loom::HttpClient::destroyInstance();
        transfers->started.clear();
        loom::RefPtr<PindleHTTPServiceX> client = makeClient(server.url("/"));  // the slash is dropped
        const std::size_t before = server.received().size();
        client->makeGameImplementationCall(kGameKey, c.email, c.token);
        ASSERT_TRUE(pumpUntil([&] { return logged("SDK::Http Response Game Implementation"); }));
        logLines.clear();
        EXPECT_TRUE(pumpUntilIdle());

        const auto received = server.received();
        ASSERT_EQ(received.size(), before + 1);
        const ReceivedRequest& request = received.back();
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.target, c.target);
        EXPECT_TRUE(request.body.empty());
        for (const auto& line : c.headerLines) {
            EXPECT_TRUE(holds(request.headerLines, line)) << line << " in " << ::testing::PrintToString(request.headerLines);
        }
        if (c.headerLines.empty()) {
            EXPECT_FALSE(anyStartsWith(request.headerLines, "Authorization"));
            EXPECT_FALSE(anyStartsWith(request.headerLines, "GIK"));
        }
        ASSERT_FALSE(transfers->started.empty());
        EXPECT_EQ(transfers->started.front().connectTimeout, std::chrono::seconds(60));
        // Every service transfer is bounded, whatever the server does.
        EXPECT_EQ(transfers->started.front().transferTimeout, std::chrono::seconds(buildsettings::kServiceTransferTimeoutSeconds));
        EXPECT_EQ(transfers->started.front().stallLimit,
                  (loom::HttpStallLimit{buildsettings::kServiceStallBytesPerSecond,
                                        std::chrono::seconds(buildsettings::kServiceStallSeconds)}));
        EXPECT_EQ(transfers->started.front().maxBodyBytes, static_cast<std::size_t>(buildsettings::kServiceAnswerMaxBytes));
        EXPECT_EQ(loom::HttpClient::getInstance()->getTimeoutForConnect(), 60);
        logLines.clear();
    }
}

TEST_F(ServiceRequestTest, NothingSecretReachesTheLogOrStandardErrorWhateverTheServerEchoes) {
    const std::string email = "parent@example.com";
    const std::string token = "ya29.secret-token";
    const std::string echoing = rootObject(
        {R"("crossPromoMode":true)",
         R"("adPlacementPriorities":[)" + placement(token, network(email, kGameKey, 1)) + "]",
         R"("crossPromo":)" + crossPromo({gameEntry("Echo", 1, "http://127.0.0.1:1/" + std::string(kGameKey), kGameKey),
                                         gameEntry(token, 2, "http://127.0.0.1:1/" + email)})});
    const std::vector<std::string> bodies = {
        echoing,
        // The parser's message quotes the text near the fault.
        std::string("{\"") + kGameKey + "\": " + token + "}",
        std::string("[\"") + email + "\"]",
    };
    std::string errors;
    for (const auto& body : bodies) {
        LoopbackServer server([&body](const ReceivedRequest&) { return Reply{200, "OK", {}, body}; });
        writeCache(body);
        loom::RefPtr<PindleHTTPServiceX> client = makeClient(server.url(""));
        ::testing::internal::CaptureStderr();
        client->makeGameImplementationCall(kGameKey, email, token);
        EXPECT_TRUE(pumpUntil([&] { return logged("SDK::Http Response Game Implementation"); }));
        EXPECT_TRUE(pumpUntilIdle());
        errors += ::testing::internal::GetCapturedStderr();
    }
    // The echoing answer was logged whole, masked, when it was saved.
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& line) {
        return line.rfind("SDK::Saving Server Response : ", 0) == 0 && line.find("<hidden>") != std::string::npos;
    }));
    EXPECT_NE(errors.find("error: on line"), std::string::npos);
    for (const std::string& secret : {std::string(kGameKey), token, email}) {
        EXPECT_EQ(errors.find(secret), std::string::npos) << secret << " in " << errors;
        for (const auto& line : logLines) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

TEST_F(ServiceRequestTest, TheFacadeForwardsToItsOneClient) {
    EXPECT_NE(PindleGRPServer::instance(), nullptr);
    EXPECT_EQ(PindleGRPServer::instance(), PindleGRPServer::instance());

    makeClient();  // installs the test transport
    loom::RefPtr<PindleGRPServer> server = PindleGRPServer::create();
    PindleHTTPServiceX* client = server->getClient();
    ASSERT_NE(client, nullptr);
    server->setAdDelegate(&delegate);
    EXPECT_EQ(client->getDelegate(), &delegate);
    EXPECT_FALSE(server->isDevMode());
    server->setProductionBaseUrl("http://127.0.0.1:9/");
    EXPECT_EQ(client->getURL(), "http://127.0.0.1:9");
    server->setDevMode(true);
    EXPECT_TRUE(server->isDevMode());
    EXPECT_NE(client->getURL(), "http://127.0.0.1:9");
    server->setDevMode(false);

    writeCache(rootObject({R"("crossPromoMode":true)", kGoodPlacements,
                           R"("crossPromo":)" + crossPromo({gameEntry("Solo", 3, "")})}));
    setNetworkStatus(0);
    server->gameImplementationAPI(kGameKey, "", "");
    EXPECT_TRUE(pumpUntilIdle());
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{kGoodAds, "games(true):Solo/3"}));
    EXPECT_TRUE(server->isSuperCrossPromoMode());
    EXPECT_EQ(RecordingDelegate::describe(server->getAdPlacementData()), kGoodAds);
    EXPECT_EQ(RecordingDelegate::describe(server->getCrossPromoData(), true), "games(true):Solo/3");
}

}  // namespace
}  // namespace servicetest
