/*
 * Checks that the static bridge wrappers turn C++ calls into the right host calls, and host
 * answers into plain return values. The fixture swaps a recorder in for the shared host backend,
 * so each call can be inspected afterwards. A table covers the outgoing side: class path, method,
 * signature and arguments. The other two tests cover the way back, by making the recorder find no
 * methods or give prepared answers.
 */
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
        // setBackend returns the backend it replaces, which is kept for TearDown.
        previous = loom::HostCalls::shared().setBackend(recorder);
    }
    // The host calls are shared by the whole process, so a recorder left in place would also take
    // the calls of later tests.
    void TearDown() override { loom::HostCalls::shared().setBackend(previous); }

    std::shared_ptr<loom::HostCallRecorder> recorder;
    std::shared_ptr<loom::HostCallBackend> previous;
};

struct CallCase {
    const char* name;
    // Held as a function so that the wrapper runs inside the loop, after the record has been
    // cleared, and not while the table is being built.
    std::function<void()> call;
    const char* classPath;
    const char* method;
    // Written in JNI notation: (Ljava/lang/String;J)V takes a string and a 64-bit integer and
    // returns nothing.
    const char* signature;
    // Values are compared together with their type, so std::int32_t{3} does not match
    // std::int64_t{3}. That is why the table spells out the integer widths.
    std::vector<HostArg> args;
};

// Class paths are in JNI form, with slashes in place of dots.
const char* kAds = "com/pindleapps/AdNetworks/AdsHandler";
const char* kGames = "com/android/googleplayservices/GameCenter";

// Some wrappers take more than they pass on: AdColonyX::initialize("a", "b") must arrive with "a"
// alone, as its signature has room for one string. The wide integers are chosen to expose
// truncation: 1LL << 40 is 1099511627776, whose low 32 bits are all zero, so a 32-bit step on the
// way would deliver 0. Method names are matched as exact text and often differ from the wrapper's,
// so renaming a wrapper must leave the host name alone.
TEST_F(BridgeTest, EachWrapperCallsItsHostMethodWithTheArgumentsItsSignatureCarries) {
    const std::vector<CallCase> cases = {
        {.name = "adcolony drops the zone",
         .call = [] { AdColonyX::initialize("a", "b"); },
         .classPath = kAds,
         .method = "adcolonyInitialize",
         .signature = "(Ljava/lang/String;)V",
         .args = {std::string("a")}},
        {.name = "playhaven passes only the placement",
         .call = [] { PlayHavenX::PH_Initalize("a", "b", "c"); },
         .classPath = kAds,
         .method = "initializePHInterstial",
         .signature = "(Ljava/lang/String;)V",
         .args = {std::string("c")}},
        {.name = "admob banner drops the integer",
         .call = [] { AdMobX::AM_initBanner("unit", 5); },
         .classPath = kAds,
         .method = "adMobInitializeBanner",
         .signature = "(Ljava/lang/String;)V",
         .args = {std::string("unit")}},
        {.name = "inmobi banner widens a negative id",
         .call = [] { InMobiX::IM_initBanenr("app", -7); },
         .classPath = kAds,
         .method = "IM_InitBanner",
         .signature = "(Ljava/lang/String;J)V",
         .args = {std::string("app"), std::int64_t{-7}}},
        {.name = "inmobi interstitial keeps 64 bits",
         .call = [] { InMobiX::IM_initInterstitial("app", 1LL << 40); },
         .classPath = kAds,
         .method = "IM_InitInterstitial",
         .signature = "(Ljava/lang/String;J)V",
         .args = {std::string("app"), std::int64_t{1LL << 40}}},
        {.name = "heyzap tag and number",
         .call = [] { HeyZapX::HZ_InitInterstitial("tag", 3); },
         .classPath = kAds,
         .method = "initHZInterstitial",
         .signature = "(Ljava/lang/String;I)V",
         .args = {std::string("tag"), std::int32_t{3}}},
        {.name = "flurry removal keeps its host name",
         .call = [] { FlurryX::removeAdsForSapce("space"); },
         .classPath = kAds,
         .method = "flurryAdsForSpaceJNI",
         .signature = "(Ljava/lang/String;)V",
         .args = {std::string("space")}},
        {.name = "revmob app of the day",
         .call = [] { RevMobX::RM_appOfTheDay(); },
         .classPath = kAds,
         .method = "showAppOfTheDay",
         .signature = "()V",
         .args = {}},
        {.name = "screenshot passes only the name",
         .call = [] { ScreenshotX::saveScreenshotToGallery("mendora", 1366, 768); },
         .classPath = kAds,
         .method = "saveScreenshotToGallery",
         .signature = "(Ljava/lang/String;)V",
         .args = {std::string("mendora")}},
        {.name = "analytics event in order",
         .call = [] { GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", "Home"); },
         .classPath = kAds,
         .method = "GASendEvent",
         .signature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         .args = {std::string("Engagement"), std::string("Button"), std::string("Home")}},
        {.name = "notifications",
         .call = [] { PindleNotificationsX::PN_setupLocalNotifications("1", "2", "3", "4", "5", 6); },
         .classPath = kAds,
         .method = "PN_setupLocalNotifications",
         .signature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
         .args = {std::string("1"), std::string("2"), std::string("3"), std::string("4"), std::string("5"),
                  std::int32_t{6}}},
        {.name = "tapjoy on the activity class",
         .call = [] { TapjoyX::requestTapjoyConnect("id", "secret"); },
         .classPath = "com/pindleapps/velmora/Velmora",
         .method = "requestTapjoy",
         .signature = "(Ljava/lang/String;Ljava/lang/String;)V",
         .args = {std::string("id"), std::string("secret")}},
        {.name = "games service score",
         .call = [] { GameCenter::postScore("board", 42); },
         .classPath = kGames,
         .method = "postScore",
         .signature = "(Ljava/lang/String;I)V",
         .args = {std::string("board"), std::int32_t{42}}},
        {.name = "games service installed query",
         .call = [] { GameCenter::isGameInstalled("org.example.app"); },
         .classPath = kGames,
         .method = "isApplicationInstalled",
         .signature = "(Ljava/lang/String;)Z",
         .args = {std::string("org.example.app")}},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->clearCalls();
        c.call();
        // Exactly one call is required, which rules out extra ones. As an ASSERT it also ends the
        // test before front() could be used on an empty list.
        ASSERT_EQ(recorder->calls().size(), 1u);
        const loom::HostCallRecord& call = recorder->calls().front();
        EXPECT_EQ(call.classPath, c.classPath);
        EXPECT_EQ(call.method, c.method);
        EXPECT_EQ(call.signature, c.signature);
        EXPECT_EQ(call.args, c.args);
    }
}

TEST_F(BridgeTest, AHostWithoutMethodsGivesNeutralResults) {
    // From here on, a method that was given no answer counts as missing on the host.
    recorder->setFindsUnconfigured(false);
    EXPECT_EQ(PindleReachabilityX::ReturnNetworkStatus(), 0);
    EXPECT_FALSE(GameCenter::showScores());
    EXPECT_FALSE(GameCenter::isGameInstalled("org.example.app"));
    // The fallback for text is a single space, neither null nor an empty string, so a caller that
    // tests for emptiness will not detect it.
    EXPECT_STREQ(GameCenter::getUserEmailAddress(), " ");
    EXPECT_STREQ(GameCenter::getUserGPAuthToken(), " ");
    AdMobX::AM_presentInterstial();  // a void call to nowhere is a silent no-op
    // A call that finds no method is still recorded, with found set to false.
    EXPECT_FALSE(recorder->calls().back().found);
}

TEST_F(BridgeTest, AnswersAreReadAsTheHostGivesThem) {
    // An answer is tied to class, method and signature together, so reading back 2 also confirms
    // that the wrapper asks with exactly these three.
    recorder->setAnswer(kAds, "NetworkIsPresent", "()I", std::int32_t{2});
    recorder->setAnswer(kGames, "showScores", "()Z", loom::HostBoolean{2});  // not exactly 1: false
    recorder->setAnswer(kGames, "getUserEmailAddress", "()Ljava/lang/String;", std::string("kid@example.org"));
    EXPECT_EQ(PindleReachabilityX::ReturnNetworkStatus(), 2);
    EXPECT_FALSE(GameCenter::showScores());
    EXPECT_STREQ(GameCenter::getUserEmailAddress(), "kid@example.org");
    // The address was read successfully just before, so the space that follows shows that the
    // wrapper does not fall back on its earlier answer.
    recorder->setMissing(kGames, "getUserEmailAddress", "()Ljava/lang/String;");
    EXPECT_STREQ(GameCenter::getUserEmailAddress(), " ");  // no answer: back to a space
}

}  // namespace
