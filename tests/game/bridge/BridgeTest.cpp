#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "bridge/AdNetworkBridges.h"
#include "bridge/AppBridges.h"
#include "loom/platform/HostCallRecorder.h"

namespace {

using loom::HostArg;

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        recorder = std::make_shared<loom::HostCallRecorder>();
        previous = loom::HostCalls::shared().setBackend(recorder);
    }
    void TearDown() override { loom::HostCalls::shared().setBackend(previous); }

    std::shared_ptr<loom::HostCallRecorder> recorder;
    std::shared_ptr<loom::HostCallBackend> previous;
};

struct CallCase {
    const char* name;
    std::function<void()> call;
    const char* classPath;
    const char* method;
    const char* signature;
    std::vector<HostArg> args;
};

const char* kAds = "com/pindleapps/AdNetworks/AdsHandler";
const char* kGames = "com/android/googleplayservices/GameCenter";

TEST_F(BridgeTest, EachWrapperCallsItsHostMethodWithTheArgumentsItsSignatureCarries) {
    const std::vector<CallCase> cases = {
        {"adcolony drops the zone", [] { AdColonyX::initialize("a", "b"); }, kAds, "adcolonyInitialize",
         "(Ljava/lang/String;)V", {std::string("a")}},
        {"playhaven passes only the placement", [] { PlayHavenX::PH_Initalize("a", "b", "c"); }, kAds,
         "initializePHInterstial", "(Ljava/lang/String;)V", {std::string("c")}},
        {"admob banner drops the integer", [] { AdMobX::AM_initBanner("unit", 5); }, kAds, "adMobInitializeBanner",
         "(Ljava/lang/String;)V", {std::string("unit")}},
        {"inmobi banner widens a negative id", [] { InMobiX::IM_initBanenr("app", -7); }, kAds, "IM_InitBanner",
         "(Ljava/lang/String;J)V", {std::string("app"), std::int64_t{-7}}},
        {"inmobi interstitial keeps 64 bits", [] { InMobiX::IM_initInterstitial("app", 1LL << 40); }, kAds,
         "IM_InitInterstitial", "(Ljava/lang/String;J)V", {std::string("app"), std::int64_t{1LL << 40}}},
        {"heyzap tag and number", [] { HeyZapX::HZ_InitInterstitial("tag", 3); }, kAds, "initHZInterstitial",
         "(Ljava/lang/String;I)V", {std::string("tag"), std::int32_t{3}}},
        {"flurry removal keeps its host name", [] { FlurryX::removeAdsForSapce("space"); }, kAds,
         "flurryAdsForSpaceJNI", "(Ljava/lang/String;)V", {std::string("space")}},
        {"revmob app of the day", [] { RevMobX::RM_appOfTheDay(); }, kAds, "showAppOfTheDay", "()V", {}},
        {"screenshot passes only the name", [] { ScreenshotX::saveScreenshotToGallery("mendora", 1366, 768); },
         kAds, "saveScreenshotToGallery", "(Ljava/lang/String;)V", {std::string("mendora")}},
        {"analytics event in order", [] { GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", "Home"); }, kAds,
         "GASendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {std::string("Engagement"), std::string("Button"), std::string("Home")}},
        {"notifications", [] { PindleNotificationsX::PN_setupLocalNotifications("1", "2", "3", "4", "5", 6); }, kAds,
         "PN_setupLocalNotifications",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
         {std::string("1"), std::string("2"), std::string("3"), std::string("4"), std::string("5"), std::int32_t{6}}},
        {"tapjoy on the activity class", [] { TapjoyX::requestTapjoyConnect("id", "secret"); },
         "com/pindleapps/velmora/Velmora", "requestTapjoy", "(Ljava/lang/String;Ljava/lang/String;)V",
         {std::string("id"), std::string("secret")}},
        {"games service score", [] { GameCenter::postScore("board", 42); }, kGames, "postScore",
         "(Ljava/lang/String;I)V", {std::string("board"), std::int32_t{42}}},
        {"games service installed query", [] { GameCenter::isGameInstalled("org.example.app"); }, kGames,
         "isApplicationInstalled", "(Ljava/lang/String;)Z", {std::string("org.example.app")}},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->clearCalls();
        c.call();
        ASSERT_EQ(recorder->calls().size(), 1u);
        const loom::HostCallRecord& call = recorder->calls().front();
        EXPECT_EQ(call.classPath, c.classPath);
        EXPECT_EQ(call.method, c.method);
        EXPECT_EQ(call.signature, c.signature);
        EXPECT_EQ(call.args, c.args);
    }
}

TEST_F(BridgeTest, AHostWithoutMethodsGivesNeutralResults) {
    recorder->setFindsUnconfigured(false);
    EXPECT_EQ(PindleReachabilityX::ReturnNetworkStatus(), 0);
    EXPECT_FALSE(GameCenter::showScores());
    EXPECT_FALSE(GameCenter::isGameInstalled("org.example.app"));
    EXPECT_STREQ(GameCenter::getUserEmailAddress(), " ");
    EXPECT_STREQ(GameCenter::getUserGPAuthToken(), " ");
    AdMobX::AM_presentInterstial();  // a void call to nowhere is a silent no-op
    EXPECT_FALSE(recorder->calls().back().found);
}

TEST_F(BridgeTest, AnswersAreReadAsTheHostGivesThem) {
    recorder->setAnswer(kAds, "NetworkIsPresent", "()I", std::int32_t{2});
    recorder->setAnswer(kGames, "showScores", "()Z", loom::HostBoolean{2});  // not exactly 1: false
    recorder->setAnswer(kGames, "getUserEmailAddress", "()Ljava/lang/String;", std::string("kid@example.org"));
    EXPECT_EQ(PindleReachabilityX::ReturnNetworkStatus(), 2);
    EXPECT_FALSE(GameCenter::showScores());
    EXPECT_STREQ(GameCenter::getUserEmailAddress(), "kid@example.org");
    recorder->setMissing(kGames, "getUserEmailAddress", "()Ljava/lang/String;");
    EXPECT_STREQ(GameCenter::getUserEmailAddress(), " ");  // no answer: back to a space
}

}  // namespace
