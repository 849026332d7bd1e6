// A signed-in user: the service is started from the game state with the account's e-mail and
// token, against a server on 127.0.0.1 that echoes them back everywhere it can. Neither they
// nor the game key may reach a log line, standard error or a host call's arguments (the
// desktop event log is made of those three).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/PindleAdServiceX.h"
#include "loom/platform/HttpClient.h"
#include "promo/CrossPromoX.h"
#include "common/LoopbackServer.h"
#include "service/PindleGRPServer.h"
#include "service/ServiceAnswers.h"
#include "service/ServiceTestSupport.h"
#include "shell/BuildSettings.h"
#include "shell/GameManager.h"

namespace servicetest {

using namespace testcommon;
namespace {

constexpr const char* kEmail = "kid@example.org";
constexpr const char* kToken = "tok-123";
constexpr const char* kGames = "com/android/googleplayservices/GameCenter";

class SignedInSecretsTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        recorder->setAnswer(kGames, "isSignedIn", "()Z", loom::HostBoolean{1});
        recorder->setAnswer(kGames, "getUserEmailAddress", "()Ljava/lang/String;", std::string(kEmail));
        recorder->setAnswer(kGames, "getUserGPAuthToken", "()Ljava/lang/String;", std::string(kToken));
        GameManager::sharedGameManager()->m_gamesServiceDisabled = false;
        loom::HttpClient::getInstance()->setTransport(std::make_unique<LoopbackOnlyTransport>(transfers, true));
    }
};

// What the server saw of the account, echoed into every text field of a well-formed answer.
std::string echoingAnswer(const std::string& seen) {
    const std::string icon = "http://127.0.0.1:" + std::to_string(closedPort()) + "/" + seen + ".png";
    return rootObject({R"("crossPromoMode":true)",
                       R"("adPlacementPriorities":[)" + placement("at_end", network(seen, "Interstitial", 1)) + "," +
                           placement(seen, network("ADMOB", seen, 2)) + "]",
                       R"("crossPromo":)" + crossPromo({gameEntry(seen, 1, icon, seen), gameEntry("Beta", 2, icon)})});
}

TEST_F(SignedInSecretsTest, TheAccountAndTheGameKeyReachTheServerButNoLogOrHostCall) {
    LoopbackServer server([](const ReceivedRequest& request) {
        std::string seen = request.target;
        for (const std::string& line : request.headerLines) {
            seen += " " + line;
        }
        // Whatever JSON cannot carry as it is would only break the answer, not test the masking.
        for (char& c : seen) {
            c = (c == '"' || c == '\\' || c == '\r' || c == '\n') ? ' ' : c;
        }
        return Reply{200, "OK", {}, echoingAnswer(seen)};
    });
    ASSERT_TRUE(server.isListening());
    PindleGRPServer::instance()->setProductionBaseUrl(server.url(""));

    ::testing::internal::CaptureStderr();
    GameManager::sharedGameManager()->initiatePindleGRPSDK();
    const bool answered = pumpUntil([&] { return logged("GRPSDK::Delegate Received"); });
    const bool idle = pumpUntilIdle();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(answered) << ::testing::PrintToString(logLines);
    EXPECT_TRUE(idle);

    // The account was asked for and went out with the request: the check below is not empty-handed.
    EXPECT_EQ(recorder->callsTo("isSignedIn").size(), 1u);
    EXPECT_EQ(recorder->callsTo("getUserGPAuthToken").size(), 1u);
    const std::vector<ReceivedRequest> received = server.received();
    ASSERT_EQ(received.size(), 1u);
    std::string request = received[0].target;
    for (const std::string& line : received[0].headerLines) {
        request += "\n" + line;
    }
    EXPECT_NE(request.find(kToken), std::string::npos) << request;
    EXPECT_NE(request.find(buildsettings::kServiceGameId), std::string::npos) << request;
    EXPECT_TRUE(logged("SDK::TEST::initiatePindleGRPSDK()"));
    EXPECT_TRUE(logged("SDK::Ad Mediation Dictionary Received"));

    for (const std::string secret : {kEmail, kToken, buildsettings::kServiceGameId}) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(errors.find(secret), std::string::npos) << errors;
        for (const std::string& line : logLines) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
        for (const loom::HostCallRecord& call : recorder->calls()) {
            for (const loom::HostArg& arg : call.args) {
                const std::string* text = std::get_if<std::string>(&arg);
                EXPECT_TRUE(text == nullptr || text->find(secret) == std::string::npos)
                    << call.method << ": " << *text;
            }
        }
    }
}

}  // namespace
}  // namespace servicetest
