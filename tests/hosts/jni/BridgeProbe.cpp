// The test library behind org.loom.test.bridge.BridgeProbe: every outbound wrapper of the
// game's host bridge as one row (the C++ call, and the host method and arguments Java must
// see), and a look at the game state the host's callbacks change. It links against
// libmendora.so, so the wrappers, the seam and the game state are the library's own.

#include <jni.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "JniEnvironment.h"
#include "JniStrings.h"
#include "ads/ChartboostX.h"
#include "ads/PindleAdServiceX.h"
#include "bridge/AdNetworkBridges.h"
#include "bridge/AppBridges.h"
#include "loom/base/Log.h"
#include "loom/platform/HostCall.h"
#include "loom/platform/HttpClient.h"
#include "promo/CrossPromoX.h"
#include "shell/GameManager.h"

namespace {

using loom::jni::LocalRef;

// Expected class paths are written out here in the slash form that JNI class lookup uses. Apart
// from the Chartboost constant they are literals of the test itself, so a path changed in the
// library shows up as a mismatch instead of changing both sides at once.
constexpr const char* kAds = "com/pindleapps/AdNetworks/AdsHandler";
// This class and kAds both have an isApplicationInstalled method with the same signature. Only the
// class path tells the GameCenter::isGameInstalled row from the PAS_isApplicationInstalled row, so
// the two constants must not be swapped.
constexpr const char* kGames = "com/android/googleplayservices/GameCenter";
// Used by the TapjoyX row alone, whose call goes to this class and not to the handler class in
// kAds.
constexpr const char* kVelmora = "com/pindleapps/velmora/Velmora";
// JNI descriptor for one String in and nothing back. The rows that share it differ only in class,
// method and argument.
constexpr const char* kText = "(Ljava/lang/String;)V";
// The return type is part of a JNI method lookup, so a method that returns boolean is not found
// under this descriptor. That is why the rows with an answer spell out "()Z" or "()I" instead.
constexpr const char* kNone = "()V";
// The descriptor cannot show a swapped argument, because all three parameters have the same type.
// Rows that use it therefore pass three different texts, such as "v1", "v2" and "v3", so that a
// wrong order is visible in the values.
constexpr const char* kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// What a wrapper answers: nothing, a bool, an int or a text.
using Result = std::variant<std::monostate, bool, int, std::string>;
using Arg = std::variant<std::string, std::int32_t, std::int64_t>;

// One expectation, addressed by its index in rows(). Java reads the descriptive fields through
// row() and runs the call through invoke() with the same index, then can compare what came back
// and what its host classes received with what the row promises.
struct Row {
    const char* name;
    // Takes no parameters: the arguments are fixed inside the lambda. They must be kept in step by
    // hand with `args`, which lists what should arrive after the wrapper has dropped, widened or
    // passed on its inputs. AdColonyX::initialize("a", "b"), for example, has only "a" in `args`.
    std::function<Result()> call;
    // Null: the wrapper must not reach the host at all.
    const char* classPath;
    // Null exactly where classPath is null, and signature with it. textOrNull() turns all three
    // into Java nulls, which marks a row that expects no host call.
    const char* method;
    const char* signature;
    std::vector<Arg> args;  // as the Java method receives them
    // For a wrapper that returns a value, this has to equal what the Java test's host class
    // answers, for example 2 from NetworkIsPresent. Changing one side means changing the other.
    Result hostAnswer;      // what the wrapper answers with the test's host classes present
    // The wrapper's own fallback: false, 0, or a single space for the two text getters, not an
    // empty string. Rows that never reach the host carry the same value here as in hostAnswer,
    // since the host cannot influence them.
    Result neutral;         // and with every host method missing
};

// Gives void wrappers a value of the same type as the others. toJava() turns it into a Java null.
Result none() { return std::monostate{}; }

// Adapts a lambda that returns void to the signature Row::call needs. Rows whose wrapper returns
// something build their Result themselves and do not go through here.
template <class F>
std::function<Result()> voidCall(F f) {
    // Captured by copy, because the lambda passed in is a temporary that is gone once the table is
    // built, while the stored function is called much later.
    return [f] {
        f();
        return none();
    };
}

// Used by the row that calls through this object, by gameState() and by setBannerChain(). All of
// them therefore work on the one shared instance, and what one writes the other can read.
PindleAdServiceX* mediation() { return PindleAdServiceX::sharedPindleAdServiceX(); }

// Runs `f` with the games service switched on or off, as the game state keeps it.
Result withGamesService(bool disabled, const std::function<bool()>& f) {
    // The flag lives in the shared game object, so a change made here is visible to the whole
    // process until it is put back.
    GameManager* game = GameManager::sharedGameManager();
    // Remembered so that the row leaves the game state as it found it and the result of later rows
    // does not depend on whether this one ran.
    const bool before = game->m_gamesServiceDisabled;
    // Both isSignedIn rows come through here. With `disabled` true the row expects false and no
    // host call at all; with `disabled` false it expects the host's isSignedIn to be asked and its
    // true to come back.
    game->m_gamesServiceDisabled = disabled;
    // The answer is stored first because the flag has to keep the forced value while `f` runs.
    // Returning f() directly would leave no place to restore it.
    const bool answer = f();
    game->m_gamesServiceDisabled = before;
    return answer;
}

// The position of a row is its identity for Java: rowCount(), row() and invoke() all index this
// one table. It is const and never rebuilt, so an index means the same row for the life of the
// process.
const std::vector<Row>& rows() {
    // Built once, on first use. Building it only stores the lambdas and calls no wrapper. The
    // named fields must follow the order in which Row declares them, and a field left out is
    // value-initialised: a forgotten classPath would be null and would turn the row into one that
    // expects no host call.
    static const std::vector<Row> table = {
        {.name = "AdColonyX::initialize drops the zone",
         .call = voidCall([] { AdColonyX::initialize("a", "b"); }),
         .classPath = kAds,
         .method = "adcolonyInitialize",
         .signature = kText,
         .args = {"a"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "AdColonyX::playVideoAd",
         .call = voidCall([] { AdColonyX::playVideoAd("zone-1"); }),
         .classPath = kAds,
         .method = "adcolonyPlayVideo",
         .signature = kText,
         .args = {"zone-1"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "AdMobX::AM_initInterstial",
         .call = voidCall([] { AdMobX::AM_initInterstial("unit-i"); }),
         .classPath = kAds,
         .method = "adMobInitializeInterstaial",
         .signature = kText,
         .args = {"unit-i"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "AdMobX::AM_presentInterstial",
         .call = voidCall([] { AdMobX::AM_presentInterstial(); }),
         .classPath = kAds,
         .method = "adMobPresentInterstaial",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "AdMobX::AM_initBanner drops the integer",
         .call = voidCall([] { AdMobX::AM_initBanner("unit-b", 5); }),
         .classPath = kAds,
         .method = "adMobInitializeBanner",
         .signature = kText,
         .args = {"unit-b"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "AdMobX::AM_hideBanner",
         .call = voidCall([] { AdMobX::AM_hideBanner(); }),
         .classPath = kAds,
         .method = "adMobHideBanner",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "Airpush::startAirpushSmartAds",
         .call = voidCall([] { Airpush::startAirpushSmartAds(); }),
         .classPath = kAds,
         .method = "startAirPushSmartAds",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "Airpush::startAirpushAllAds",
         .call = voidCall([] { Airpush::startAirpushAllAds(); }),
         .classPath = kAds,
         .method = "startAirPushAllAds",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "AppNextX::AN_initInterstial",
         .call = voidCall([] { AppNextX::AN_initInterstial(); }),
         .classPath = kAds,
         .method = "initAppNextInterstitial",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "AppNextX::AN_presentInterstial",
         .call = voidCall([] { AppNextX::AN_presentInterstial(); }),
         .classPath = kAds,
         .method = "showAppNextInterstitial",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "FacebookX::FB_postWithLatestImage",
         .call = voidCall([] { FacebookX::FB_postWithLatestImage("My new shirt \xe2\x9c\x82"); }),
         .classPath = kAds,
         .method = "postFBStory",
         .signature = kText,
         .args = {"My new shirt \xe2\x9c\x82"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "FlurryX::startSession",
         .call = voidCall([] { FlurryX::startSession("flurry-key"); }),
         .classPath = kAds,
         .method = "flurryStartSession",
         .signature = kText,
         .args = {"flurry-key"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "FlurryX::logEvent",
         .call = voidCall([] { FlurryX::logEvent("event"); }),
         .classPath = kAds,
         .method = "flurryLogEvent",
         .signature = kText,
         .args = {"event"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "FlurryX::initializeAds",
         .call = voidCall([] { FlurryX::initializeAds(); }),
         .classPath = kAds,
         .method = "flurryAdsInitializeAds",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "FlurryX::fetchAdsForSpace",
         .call = voidCall([] { FlurryX::fetchAdsForSpace("space-f"); }),
         .classPath = kAds,
         .method = "flurryAdsFetchAdsForSpace",
         .signature = kText,
         .args = {"space-f"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "FlurryX::displayAdsForSpace",
         .call = voidCall([] { FlurryX::displayAdsForSpace("space-d"); }),
         .classPath = kAds,
         .method = "flurryAdsDisplayAdsForSpace",
         .signature = kText,
         .args = {"space-d"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "FlurryX::removeAdsForSapce",
         .call = voidCall([] { FlurryX::removeAdsForSapce("space-r"); }),
         .classPath = kAds,
         .method = "flurryAdsForSpaceJNI",
         .signature = kText,
         .args = {"space-r"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "GameCenter::login",
         .call = voidCall([] { GameCenter::login(); }),
         .classPath = kGames,
         .method = "login",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "GameCenter::showAchievements",
         .call = [] { return Result(GameCenter::showAchievements()); },
         .classPath = kGames,
         .method = "showAchievements",
         .signature = "()Z",
         .args = {},
         .hostAnswer = true,
         .neutral = false},
        {.name = "GameCenter::getUserEmailAddress",
         .call = [] { return Result(std::string(GameCenter::getUserEmailAddress())); },
         .classPath = kGames,
         .method = "getUserEmailAddress",
         .signature = "()Ljava/lang/String;",
         .args = {},
         .hostAnswer = std::string("kid@example.org"),
         .neutral = std::string(" ")},
        {.name = "GameCenter::getUserGPAuthToken",
         .call = [] { return Result(std::string(GameCenter::getUserGPAuthToken())); },
         .classPath = kGames,
         .method = "getUserGPAuthToken",
         .signature = "()Ljava/lang/String;",
         .args = {},
         .hostAnswer = std::string("tok-123"),
         .neutral = std::string(" ")},
        {.name = "GameCenter::postAchievement",
         .call = voidCall([] { GameCenter::postAchievement("ach-1", -7); }),
         .classPath = kGames,
         .method = "postAchievement",
         .signature = "(Ljava/lang/String;I)V",
         .args = {"ach-1", std::int32_t{-7}},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "GameCenter::clearAllAchievements",
         .call = voidCall([] { GameCenter::clearAllAchievements(); }),
         .classPath = kGames,
         .method = "clearAllAchievements",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "GameCenter::showScores",
         .call = [] { return Result(GameCenter::showScores()); },
         .classPath = kGames,
         .method = "showScores",
         .signature = "()Z",
         .args = {},
         .hostAnswer = true,
         .neutral = false},
        {.name = "GameCenter::postScore",
         .call = voidCall([] { GameCenter::postScore("board", 2147483647); }),
         .classPath = kGames,
         .method = "postScore",
         .signature = "(Ljava/lang/String;I)V",
         .args = {"board", std::int32_t{2147483647}},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "GameCenter::clearAllScores",
         .call = voidCall([] { GameCenter::clearAllScores(); }),
         .classPath = kGames,
         .method = "clearAllScores",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "GameCenter::signIn",
         .call = voidCall([] { GameCenter::signIn(); }),
         .classPath = kGames,
         .method = "signIn",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "GameCenter::signOut",
         .call = voidCall([] { GameCenter::signOut(); }),
         .classPath = kGames,
         .method = "signOut",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "GameCenter::isSignedIn while the games service is disabled",
         .call = [] { return withGamesService(true, [] { return GameCenter::isSignedIn(); }); },
         .classPath = nullptr,
         .method = nullptr,
         .signature = nullptr,
         .args = {},
         .hostAnswer = false,
         .neutral = false},
        {.name = "GameCenter::isSignedIn",
         .call = [] { return withGamesService(false, [] { return GameCenter::isSignedIn(); }); },
         .classPath = kGames,
         .method = "isSignedIn",
         .signature = "()Z",
         .args = {},
         .hostAnswer = true,
         .neutral = false},
        {.name = "GameCenter::isGameInstalled",
         .call = [] { return Result(GameCenter::isGameInstalled("com.example.game")); },
         .classPath = kGames,
         .method = "isApplicationInstalled",
         .signature = "(Ljava/lang/String;)Z",
         .args = {"com.example.game"},
         .hostAnswer = true,
         .neutral = false},
        {.name = "GoogleAnalyticsX::GA_initServices",
         .call = voidCall([] { GoogleAnalyticsX::GA_initServices("MX-12345678-01"); }),
         .classPath = kAds,
         .method = "GAStartServices",
         .signature = kText,
         .args = {"MX-12345678-01"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "GoogleAnalyticsX::GA_sendScreenMeasurement",
         .call = voidCall([] { GoogleAnalyticsX::GA_sendScreenMeasurement("Home Screen"); }),
         .classPath = kAds,
         .method = "GASendScreenMeasure",
         .signature = kText,
         .args = {"Home Screen"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "GoogleAnalyticsX::GA_sendEvent keeps the order",
         .call = voidCall([] { GoogleAnalyticsX::GA_sendEvent("Game_Play", "BootUp", "FirstSession"); }),
         .classPath = kAds,
         .method = "GASendEvent",
         .signature = kThreeTexts,
         .args = {"Game_Play", "BootUp", "FirstSession"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "HeyZapX::HZ_InitInterstitial",
         .call = voidCall([] { HeyZapX::HZ_InitInterstitial("tag", -3); }),
         .classPath = kAds,
         .method = "initHZInterstitial",
         .signature = "(Ljava/lang/String;I)V",
         .args = {"tag", std::int32_t{-3}},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "HeyZapX::HZ_ShowInterstitial",
         .call = voidCall([] { HeyZapX::HZ_ShowInterstitial("tag"); }),
         .classPath = kAds,
         .method = "showHZInterstitial",
         .signature = kText,
         .args = {"tag"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "HeyZapX::HZ_InitIncentiveAd",
         .call = voidCall([] { HeyZapX::HZ_InitIncentiveAd(); }),
         .classPath = kAds,
         .method = "initHZIncentivizedAd",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "HeyZapX::HZ_ShowIncentiveAd",
         .call = voidCall([] { HeyZapX::HZ_ShowIncentiveAd(); }),
         .classPath = kAds,
         .method = "showHZIncentivizedAd",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "InMobiX::IM_initInterstitial widens a negative slot",
         .call = voidCall([] { InMobiX::IM_initInterstitial("im-app", -5000000000LL); }),
         .classPath = kAds,
         .method = "IM_InitInterstitial",
         .signature = "(Ljava/lang/String;J)V",
         .args = {"im-app", std::int64_t{-5000000000LL}},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "InMobiX::IM_showInterstitial",
         .call = voidCall([] { InMobiX::IM_showInterstitial(); }),
         .classPath = kAds,
         .method = "IM_ShowInterstitial",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "InMobiX::IM_refreshInterstitial",
         .call = voidCall([] { InMobiX::IM_refreshInterstitial(); }),
         .classPath = kAds,
         .method = "IM_RefreshInterstitial",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "InMobiX::IM_initBanenr widens the slot",
         .call = voidCall([] { InMobiX::IM_initBanenr("im-app", -1); }),
         .classPath = kAds,
         .method = "IM_InitBanner",
         .signature = "(Ljava/lang/String;J)V",
         .args = {"im-app", std::int64_t{-1}},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "LeadboltX::sharedLeadboltX is one instance",
         .call = [] {
             // The wrapper under test here is plain C++, so no host method is involved and both
             // expected answers are true. The check needs the null test as well, because two null
             // pointers would also compare equal.
             return Result(LeadboltX::sharedLeadboltX() != nullptr &&
                           LeadboltX::sharedLeadboltX() == LeadboltX::sharedLeadboltX());
         },
         .classPath = nullptr,
         .method = nullptr,
         .signature = nullptr,
         .args = {},
         .hostAnswer = true,
         .neutral = true},
        {.name = "LeadboltX::startAds",
         .call = voidCall([] { LeadboltX::startAds("s1"); }),
         .classPath = kAds,
         .method = "startLeadBoltServices",
         .signature = kText,
         .args = {"s1"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "LeadboltX::startNotificationAds",
         .call = voidCall([] { LeadboltX::startNotificationAds("s2"); }),
         .classPath = kAds,
         .method = "startLeadBoltPushServices",
         .signature = kText,
         .args = {"s2"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "LeadboltX::pauseNotificationAds",
         .call = voidCall([] { LeadboltX::pauseNotificationAds("s3"); }),
         .classPath = kAds,
         .method = "pauseLeadBoltPushServices",
         .signature = kText,
         .args = {"s3"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "LeadboltX::resumeNotificationAds",
         .call = voidCall([] { LeadboltX::resumeNotificationAds("s4"); }),
         .classPath = kAds,
         .method = "resumeLeadBoltPushServices",
         .signature = kText,
         .args = {"s4"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "LeadboltX::startAppWallAds",
         .call = voidCall([] { LeadboltX::startAppWallAds("s5"); }),
         .classPath = kAds,
         .method = "startLeadBoltAppWallServices",
         .signature = kText,
         .args = {"s5"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "LeadboltX::hideBannerAds",
         .call = voidCall([] { LeadboltX::hideBannerAds(); }),
         .classPath = kAds,
         .method = "hideLeadBoltBannerAd",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "MobileCoreX::MC_showStickeez",
         .call = voidCall([] { MobileCoreX::MC_showStickeez(); }),
         .classPath = kAds,
         .method = "showMobileCoreStickeez",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "MobileCoreX::MC_presentInterstial",
         .call = voidCall([] { MobileCoreX::MC_presentInterstial(); }),
         .classPath = kAds,
         .method = "showMobileCoreInterstitial",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "PindleAdServiceX::PAS_isApplicationInstalled",
         .call = [] { return Result(mediation()->PAS_isApplicationInstalled("com.pindleapps.other")); },
         .classPath = kAds,
         .method = "isApplicationInstalled",
         .signature = "(Ljava/lang/String;)Z",
         .args = {"com.pindleapps.other"},
         .hostAnswer = true,
         .neutral = false},
        {.name = "PindleNotificationsX::PN_setupLocalNotifications",
         .call = voidCall([] { PindleNotificationsX::PN_setupLocalNotifications("t1", "t2", "", "t4", "t5", 86400); }),
         .classPath = kAds,
         .method = "PN_setupLocalNotifications",
         .signature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
         .args = {"t1", "t2", "", "t4", "t5", std::int32_t{86400}},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "PindleReachabilityX::ReturnNetworkStatus",
         .call = [] { return Result(PindleReachabilityX::ReturnNetworkStatus()); },
         .classPath = kAds,
         .method = "NetworkIsPresent",
         .signature = "()I",
         .args = {},
         .hostAnswer = 2,
         .neutral = 0},
        {.name = "PlayHavenX::PH_Initalize passes only the placement",
         .call = voidCall([] { PlayHavenX::PH_Initalize("a", "b", "c"); }),
         .classPath = kAds,
         .method = "initializePHInterstial",
         .signature = kText,
         .args = {"c"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "PlayHavenX::PM_ShowInterstial",
         .call = voidCall([] { PlayHavenX::PM_ShowInterstial("place"); }),
         .classPath = kAds,
         .method = "showPMInterstial",
         .signature = kText,
         .args = {"place"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "RateX::rateApp",
         .call = voidCall([] { RateX::rateApp(""); }),
         .classPath = kAds,
         .method = "rateApp",
         .signature = kText,
         .args = {""},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "RateX::autoRateApp",
         .call = voidCall([] { RateX::autoRateApp("rate"); }),
         .classPath = kAds,
         .method = "autoRateApp",
         .signature = kText,
         .args = {"rate"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "RevMobX::RM_initInterstial",
         .call = voidCall([] { RevMobX::RM_initInterstial(); }),
         .classPath = kAds,
         .method = "initRevMobInterstitial",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "RevMobX::RM_presentInterstial",
         .call = voidCall([] { RevMobX::RM_presentInterstial(); }),
         .classPath = kAds,
         .method = "showRevMobInterstitial",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "RevMobX::RM_appOfTheDay",
         .call = voidCall([] { RevMobX::RM_appOfTheDay(); }),
         .classPath = kAds,
         .method = "showAppOfTheDay",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "ScreenshotX::saveScreenshotToGallery drops the size",
         .call = voidCall([] { ScreenshotX::saveScreenshotToGallery("mendora_photo", 1024, 768); }),
         .classPath = kAds,
         .method = "saveScreenshotToGallery",
         .signature = kText,
         .args = {"mendora_photo"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "StartAppX::SA_initInterstial",
         .call = voidCall([] { StartAppX::SA_initInterstial(); }),
         .classPath = kAds,
         .method = "initStartAppInterstitial",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "StartAppX::SA_presentInterstial",
         .call = voidCall([] { StartAppX::SA_presentInterstial(); }),
         .classPath = kAds,
         .method = "showStartAppInterstitial",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "TapjoyX::requestTapjoyConnect",
         .call = voidCall([] { TapjoyX::requestTapjoyConnect("tj-app", "tj-secret"); }),
         .classPath = kVelmora,
         .method = "requestTapjoy",
         .signature = "(Ljava/lang/String;Ljava/lang/String;)V",
         .args = {"tj-app", "tj-secret"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "ViralX::viralShare",
         .call = voidCall([] { ViralX::viralShare("v1", "v2", "v3"); }),
         .classPath = kAds,
         .method = "viralShare",
         .signature = kThreeTexts,
         .args = {"v1", "v2", "v3"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "ViralX::viralNewsletter",
         .call = voidCall([] { ViralX::viralNewsletter(); }),
         .classPath = kAds,
         .method = "viralNewsletter",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "VungleX::initialize",
         .call = voidCall([] { VungleX::initialize("vungle-app"); }),
         .classPath = kAds,
         .method = "initializeVungle",
         .signature = kText,
         .args = {"vungle-app"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "VungleX::stop",
         .call = voidCall([] { VungleX::stop(); }),
         .classPath = kAds,
         .method = "stopVungleAd",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "VungleX::playVideoAd",
         .call = voidCall([] { VungleX::playVideoAd(); }),
         .classPath = kAds,
         .method = "playVungleAd",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "VungleX::playIncentivizedVungleAd",
         .call = voidCall([] { VungleX::playIncentivizedVungleAd(); }),
         .classPath = kAds,
         .method = "playIncentivizedVungleAd",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        // The Chartboost layer's host class is the game's own (see ChartboostX.h).
        {.name = "ChartboostX::setAppID",
         .call = voidCall([] { ChartboostX::sharedChartboostX()->setAppID("0123456789abcdef01234567"); }),
         .classPath = kChartboostBridgeClass,
         .method = "setAppId",
         .signature = kText,
         .args = {"0123456789abcdef01234567"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "ChartboostX::setAppSignature",
         .call = voidCall(
             [] { ChartboostX::sharedChartboostX()->setAppSignature("0123456789abcdef0123456789abcdef01234567"); }),
         .classPath = kChartboostBridgeClass,
         .method = "setAppSignature",
         .signature = kText,
         .args = {"0123456789abcdef0123456789abcdef01234567"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "ChartboostX::startSession",
         .call = voidCall([] { ChartboostX::sharedChartboostX()->startSession(); }),
         .classPath = kChartboostBridgeClass,
         .method = "startSession",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "ChartboostX::cacheInterstitial",
         .call = voidCall([] { ChartboostX::sharedChartboostX()->cacheInterstitial("game_end"); }),
         .classPath = kChartboostBridgeClass,
         .method = "cacheInterstitial",
         .signature = kText,
         .args = {"game_end"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "ChartboostX::showInterstitial",
         .call = voidCall([] { ChartboostX::sharedChartboostX()->showInterstitial("game_start"); }),
         .classPath = kChartboostBridgeClass,
         .method = "showInterstitial",
         .signature = kText,
         .args = {"game_start"},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "ChartboostX::cacheMoreApps",
         .call = voidCall([] { ChartboostX::sharedChartboostX()->cacheMoreApps(); }),
         .classPath = kChartboostBridgeClass,
         .method = "cacheMoreApps",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
        {.name = "ChartboostX::showMoreApps",
         .call = voidCall([] { ChartboostX::sharedChartboostX()->showMoreApps(); }),
         .classPath = kChartboostBridgeClass,
         .method = "showMoreApps",
         .signature = kNone,
         .args = {},
         .hostAnswer = none(),
         .neutral = none()},
    };
    // Returned by reference to a static object, so a reference to a single row, as row() keeps
    // one, stays valid.
    return table;
}

// What the callbacks installed by observe() collect and the take methods hand out. The callbacks
// only append; a take empties its own list and leaves the other alone.
struct ProbeState {
    // Guards both lists. Hold it only for the list operation itself, since the host calls and log
    // lines of other threads wait on it.
    std::mutex mutex;
    // Kept as whole records and turned into text only when taken, which keeps the work inside the
    // observer small.
    std::vector<loom::HostCallRecord> observed;
    // Owned copies of the text. The sink is given a string_view, which does not keep its
    // characters alive.
    std::vector<std::string> logLines;
};

// Never freed: the engine may still log while the process runs its exit handlers.
ProbeState& state() {
    // A static object would have its destructor run at exit, and a late callback would then lock a
    // destroyed mutex. A static pointer has no destructor to run, so the object behind it stays
    // usable to the end.
    static ProbeState* probe = new ProbeState();
    return *probe;
}

// Boxes a primitive through the static valueOf method of its wrapper class. The caller must fill
// the member of `value` that matches the parameter letter in `signature`: z for Z, i for I, j for
// J. The result is a local reference which the caller hands to put() or returns to Java.
jobject box(JNIEnv* env, const char* className, const char* signature, jvalue value) {
    LocalRef<jclass> type(env, env->FindClass(className));
    // The "A" form of the call reads its arguments from an array of jvalue. valueOf takes exactly
    // one, so the address of a single jvalue is enough.
    jobject boxed = env->CallStaticObjectMethodA(type.get(), env->GetStaticMethodID(type.get(), "valueOf", signature),
                                                 &value);
    // ExceptionCheck only looks and does not clear. After a failed valueOf the caller gets null
    // and the exception stays pending, to be raised in Java when the native method returns.
    return env->ExceptionCheck() ? nullptr : boxed;
}

// Exists because jvalue has no C++ bool: the flag has to become a jboolean in the z member before
// box() can pass it on.
jobject boxBool(JNIEnv* env, bool flag) {
    jvalue value{};
    value.z = flag ? JNI_TRUE : JNI_FALSE;
    return box(env, "java/lang/Boolean", "(Z)Ljava/lang/Boolean;", value);
}

// The alternative held decides the Java type: Boolean, Integer, String or null. Expected answers
// in row() and real answers in invoke() both pass through here, so equal values arrive as the same
// Java type and can be compared with equals(). ReturnNetworkStatus answering 2 gives Integer 2 on
// both sides.
jobject toJava(JNIEnv* env, const Result& result) {
    // get_if gives null when another alternative is held, so the tests can be tried one after
    // another without an exception.
    if (const bool* flag = std::get_if<bool>(&result)) {
        return boxBool(env, *flag);
    }
    if (const int* number = std::get_if<int>(&result)) {
        jvalue value{};
        value.i = *number;
        return box(env, "java/lang/Integer", "(I)Ljava/lang/Integer;", value);
    }
    if (const std::string* text = std::get_if<std::string>(&result)) {
        return loom::jni::newJavaString(env, *text);
    }
    // Only the empty alternative is left here, meaning a wrapper that returns nothing.
    return nullptr;
}

// The overload for arguments differs from the one for results in its 64-bit case and in having no
// empty value. An argument that is an empty text, as in the RateX::rateApp row, stays an empty
// Java String and does not become null.
jobject toJava(JNIEnv* env, const Arg& arg) {
    jvalue value{};
    if (const std::string* text = std::get_if<std::string>(&arg)) {
        return loom::jni::newJavaString(env, *text);
    }
    if (const std::int32_t* number = std::get_if<std::int32_t>(&arg)) {
        value.i = *number;
        return box(env, "java/lang/Integer", "(I)Ljava/lang/Integer;", value);
    }
    // With text and 32-bit ruled out, std::get finds the 64-bit value. Its width matters: the slot
    // -5000000000 does not fit 32 bits and would be cut to -705032704, so a wrapper that narrowed
    // it would show up as a different Long.
    value.j = std::get<std::int64_t>(arg);
    return box(env, "java/lang/Long", "(J)Ljava/lang/Long;", value);
}

// The element type is Object so that one array can mix String, Boolean, Integer, Long and a nested
// array. The slots start out as null, and a count of 0 gives an empty array, not null.
jobjectArray objectArray(JNIEnv* env, jsize count) {
    LocalRef<jclass> objectClass(env, env->FindClass("java/lang/Object"));
    return env->NewObjectArray(count, objectClass.get(), nullptr);
}

// Stores the item and then releases the caller's local reference. The array keeps the object alive
// from then on, so `item` must not be used after this call. Without the release, a loop over many
// items would fill the table of local references.
void put(JNIEnv* env, jobjectArray array, jsize index, jobject item) {
    env->SetObjectArrayElement(array, index, item);
    // Null is an ordinary item here: the slot holds null and there is no reference to release.
    if (item != nullptr) {
        env->DeleteLocalRef(item);
    }
}

// Keeps a null pointer away from the string conversion, and lets Java tell "no host call expected"
// from a text that happens to be empty.
jstring textOrNull(JNIEnv* env, const char* text) {
    return text != nullptr ? loom::jni::newJavaString(env, text) : nullptr;
}

// The element class is String, not Object as in objectArray(), so Java can receive the result as a
// String[]. No lines give an array of length 0, so the Java side need not test for null.
jobjectArray stringArray(JNIEnv* env, const std::vector<std::string>& lines) {
    LocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    jobjectArray result = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass.get(), nullptr);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // put() drops each string's local reference in the same step, so the number of live
        // references stays constant however many log lines were collected.
        put(env, result, static_cast<jsize>(i), loom::jni::newJavaString(env, lines[i]));
    }
    return result;
}

}  // namespace

extern "C" {

// Lets Java walk the table without knowing its size. Valid indexes for row() and invoke() run from
// 0 to this value minus one.
JNIEXPORT jint JNICALL Java_org_loom_test_bridge_BridgeProbe_rowCount(JNIEnv*, jclass) {
    return static_cast<jint>(rows().size());
}

// {name, class path or null, method or null, signature or null, Object[] args, host answer, neutral}
JNIEXPORT jobjectArray JNICALL Java_org_loom_test_bridge_BridgeProbe_row(JNIEnv* env, jclass, jint index) {
    // The index must come from the range rowCount() gives. at() throws std::out_of_range for
    // anything else, and nothing here catches it. A negative index counts as too large, since the
    // cast turns it into a huge unsigned number.
    const Row& row = rows().at(static_cast<std::size_t>(index));
    // The seven slots are a fixed layout that the Java reader relies on. A new field in Row needs
    // a larger count here, a put() of its own and a matching change in the Java reader.
    jobjectArray result = objectArray(env, 7);
    put(env, result, 0, loom::jni::newJavaString(env, row.name));
    // For the two rows without a host call, slots 1 to 3 are all null, and `args` below becomes an
    // empty array.
    put(env, result, 1, textOrNull(env, row.classPath));
    put(env, result, 2, textOrNull(env, row.method));
    put(env, result, 3, textOrNull(env, row.signature));
    // The arguments get an array of their own inside the result, one slot per Java parameter and
    // in the same order.
    jobjectArray args = objectArray(env, static_cast<jsize>(row.args.size()));
    for (std::size_t i = 0; i < row.args.size(); ++i) {
        put(env, args, static_cast<jsize>(i), toJava(env, row.args[i]));
    }
    // Has to come after the loop: put() releases the local reference to `args`, so nothing may be
    // stored through it afterwards.
    put(env, result, 4, args);
    // Both expected answers are sent at once. Whether the first or the second applies depends on
    // which host classes the Java test has in place when it calls invoke().
    put(env, result, 5, toJava(env, row.hostAnswer));
    put(env, result, 6, toJava(env, row.neutral));
    return result;
}

// Runs the row's wrapper for real on the calling thread, with whatever the host does in turn. Only
// the wrapper's answer comes back, and null for one that returns nothing. Whether the host method
// was reached has to be seen in the host classes or through takeObservedCalls().
JNIEXPORT jobject JNICALL Java_org_loom_test_bridge_BridgeProbe_invoke(JNIEnv* env, jclass, jint index) {
    return toJava(env, rows().at(static_cast<std::size_t>(index)).call());
}

// Every host call the seam makes from now on, and every engine log line, are kept for take*().
JNIEXPORT void JNICALL Java_org_loom_test_bridge_BridgeProbe_observe(JNIEnv*, jclass) {
    // The lambdas capture nothing and reach their data through state(), so they remain valid after
    // this method has returned. Nothing collected earlier is cleared here; a test that wants to
    // start with empty lists takes both first.
    loom::HostCalls::shared().setObserver([](const loom::HostCallRecord& record) {
        std::lock_guard<std::mutex> lock(state().mutex);
        // Appends a copy under the lock, because the call may happen on a different thread from
        // the one that takes the records.
        state().observed.push_back(record);
    });
    loom::setLogSink([](std::string_view line) {
        std::lock_guard<std::mutex> lock(state().mutex);
        // Builds an owned std::string from the view. emplace_back is needed because the conversion
        // from string_view to string is explicit, which push_back would not accept.
        state().logLines.emplace_back(line);
    });
}

// "class.method signature found|missing" for each call since the last take.
JNIEXPORT jobjectArray JNICALL Java_org_loom_test_bridge_BridgeProbe_takeObservedCalls(JNIEnv* env, jclass) {
    // Filled under the lock and converted after it. The Java strings are created once the inner
    // block has ended, so no JNI work is done while the mutex is held.
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        for (const loom::HostCallRecord& call : state().observed) {
            // A record with class path "a/B", method "m", signature "()V" and found set to false
            // becomes "a/B.m ()V missing". A lookup that failed is listed as well, which is how a
            // test sees that a wrapper tried to reach a host method that is absent.
            lines.push_back(call.classPath + "." + call.method + " " + call.signature +
                            (call.found ? " found" : " missing"));
        }
        // Clearing under the same lock as the reading matters: a call recorded between the two
        // steps would otherwise be wiped without ever being reported.
        state().observed.clear();
    }
    return stringArray(env, lines);
}

// Returns the lines in the order they were logged and forgets them, so a second take with no
// logging in between gives an empty array.
JNIEXPORT jobjectArray JNICALL Java_org_loom_test_bridge_BridgeProbe_takeLogLines(JNIEnv* env, jclass) {
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        // Swapping with the empty local list takes the lines and clears the shared list in one
        // step, without copying text under the lock. The records above cannot be handled this way,
        // as they still have to be formatted.
        lines.swap(state().logLines);
    }
    return stringArray(env, lines);
}

// What the host's ad and sign-in callbacks change: "ready[game_start]=17,6 banner=0 signedIn=false".
JNIEXPORT jstring JNICALL Java_org_loom_test_bridge_BridgeProbe_gameState(JNIEnv* env, jclass) {
    // The lists are read directly and without a lock, so the rule given for setBannerChain() holds
    // here too: call this on the game thread.
    PindleAdServiceX* ads = mediation();
    std::string text;
    // Only these two placements are reported, and in this order. Networks made ready for another
    // placement do not appear in the text.
    for (const char* placement : {"game_start", "game_end"}) {
        text += std::string("ready[") + placement + "]=";
        // find() is used because operator[] would insert an empty list for an unknown placement,
        // and looking at the game state would then change it. A placement with no entry and one
        // with an empty list print the same, "ready[game_end]=" with nothing after it.
        const auto found = ads->m_readyNetworks.find(placement);
        if (found != ads->m_readyNetworks.end()) {
            for (std::size_t i = 0; i < found->second.size(); ++i) {
                // The comma goes in front of each entry except the first, so a list of 17 and 6
                // prints as "17,6" with no comma at the end.
                text += (i == 0 ? "" : ",") + std::to_string(found->second[i]);
            }
        }
        // Added even after an empty list, so the parts stay separated. A full text reads
        // "ready[game_start]=17,6 ready[game_end]= banner=0 signedIn=false network=all".
        text += " ";
    }
    // Prints the same index that setBannerChain() sets, so a test can set a chain, fire a host
    // callback and see here whether the index moved.
    text += "banner=" + std::to_string(ads->m_bannerIndex);
    // The first literal is wrapped in std::string because the conditional yields a plain char
    // pointer, and two pointers cannot be added.
    text += std::string(" signedIn=") + (CrossPromoX::sharedCrossPromoX()->isSignedInResponded() ? "true" : "false");
    // Asked from the HTTP client afresh on each call, so the text shows the access in force at
    // this moment.
    const loom::NetworkAccess access = loom::HttpClient::getNetworkAccess();
    // Any value other than All and Loopback is printed as "none", so a further value added to the
    // enum would need a case of its own here.
    text += std::string(" network=") + (access == loom::NetworkAccess::All        ? "all"
                                        : access == loom::NetworkAccess::Loopback ? "loopback"
                                                                                  : "none");
    return loom::jni::newJavaString(env, text);
}

// Game thread only, as the mediation keeps its lists without locks.
JNIEXPORT void JNICALL Java_org_loom_test_bridge_BridgeProbe_setBannerChain(JNIEnv* env, jclass, jintArray ids,
                                                                             jint index) {
    // Sized from the Java array, so `ids` must not be null. An empty array is allowed and gives an
    // empty chain.
    std::vector<jint> chain(static_cast<std::size_t>(env->GetArrayLength(ids)));
    // Copies the numbers into the vector, so no array elements stay pinned and nothing has to be
    // released afterwards.
    env->GetIntArrayRegion(ids, 0, static_cast<jsize>(chain.size()), chain.data());
    // Replaces the whole chain and keeps nothing of the old one. The list and the index are set
    // together, because an index left over from the previous chain would have no meaning for the
    // new one.
    mediation()->m_bannerNetworks.assign(chain.begin(), chain.end());
    // Stored as given and not compared with the length of the chain, so the caller has to choose a
    // value that fits. The field is unsigned: passing -1 would be kept, and printed by
    // gameState(), as 4294967295.
    mediation()->m_bannerIndex = static_cast<unsigned int>(index);
}

}  // extern "C"
