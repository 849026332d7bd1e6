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

constexpr const char* kAds = "com/pindleapps/AdNetworks/AdsHandler";
constexpr const char* kGames = "com/android/googleplayservices/GameCenter";
constexpr const char* kVelmora = "com/pindleapps/velmora/Velmora";
constexpr const char* kText = "(Ljava/lang/String;)V";
constexpr const char* kNone = "()V";
constexpr const char* kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// What a wrapper answers: nothing, a bool, an int or a text.
using Result = std::variant<std::monostate, bool, int, std::string>;
using Arg = std::variant<std::string, std::int32_t, std::int64_t>;

struct Row {
    const char* name;
    std::function<Result()> call;
    // Null: the wrapper must not reach the host at all.
    const char* classPath;
    const char* method;
    const char* signature;
    std::vector<Arg> args;  // as the Java method receives them
    Result hostAnswer;      // what the wrapper answers with the test's host classes present
    Result neutral;         // and with every host method missing
};

Result none() { return std::monostate{}; }

template <class F>
std::function<Result()> voidCall(F f) {
    return [f] {
        f();
        return none();
    };
}

PindleAdServiceX* mediation() { return PindleAdServiceX::sharedPindleAdServiceX(); }

// Runs `f` with the games service switched on or off, as the game state keeps it.
Result withGamesService(bool disabled, const std::function<bool()>& f) {
    GameManager* game = GameManager::sharedGameManager();
    const bool before = game->m_gamesServiceDisabled;
    game->m_gamesServiceDisabled = disabled;
    const bool answer = f();
    game->m_gamesServiceDisabled = before;
    return answer;
}

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        {"AdColonyX::initialize drops the zone", voidCall([] { AdColonyX::initialize("a", "b"); }), kAds,
         "adcolonyInitialize", kText, {"a"}, none(), none()},
        {"AdColonyX::playVideoAd", voidCall([] { AdColonyX::playVideoAd("zone-1"); }), kAds, "adcolonyPlayVideo",
         kText, {"zone-1"}, none(), none()},
        {"AdMobX::AM_initInterstial", voidCall([] { AdMobX::AM_initInterstial("unit-i"); }), kAds,
         "adMobInitializeInterstaial", kText, {"unit-i"}, none(), none()},
        {"AdMobX::AM_presentInterstial", voidCall([] { AdMobX::AM_presentInterstial(); }), kAds,
         "adMobPresentInterstaial", kNone, {}, none(), none()},
        {"AdMobX::AM_initBanner drops the integer", voidCall([] { AdMobX::AM_initBanner("unit-b", 5); }), kAds,
         "adMobInitializeBanner", kText, {"unit-b"}, none(), none()},
        {"AdMobX::AM_hideBanner", voidCall([] { AdMobX::AM_hideBanner(); }), kAds, "adMobHideBanner", kNone, {},
         none(), none()},
        {"Airpush::startAirpushSmartAds", voidCall([] { Airpush::startAirpushSmartAds(); }), kAds,
         "startAirPushSmartAds", kNone, {}, none(), none()},
        {"Airpush::startAirpushAllAds", voidCall([] { Airpush::startAirpushAllAds(); }), kAds, "startAirPushAllAds",
         kNone, {}, none(), none()},
        {"AppNextX::AN_initInterstial", voidCall([] { AppNextX::AN_initInterstial(); }), kAds,
         "initAppNextInterstitial", kNone, {}, none(), none()},
        {"AppNextX::AN_presentInterstial", voidCall([] { AppNextX::AN_presentInterstial(); }), kAds,
         "showAppNextInterstitial", kNone, {}, none(), none()},
        {"FacebookX::FB_postWithLatestImage", voidCall([] { FacebookX::FB_postWithLatestImage("My new shirt \xe2\x9c\x82"); }),
         kAds, "postFBStory", kText, {"My new shirt \xe2\x9c\x82"}, none(), none()},
        {"FlurryX::startSession", voidCall([] { FlurryX::startSession("flurry-key"); }), kAds, "flurryStartSession",
         kText, {"flurry-key"}, none(), none()},
        {"FlurryX::logEvent", voidCall([] { FlurryX::logEvent("event"); }), kAds, "flurryLogEvent", kText,
         {"event"}, none(), none()},
        {"FlurryX::initializeAds", voidCall([] { FlurryX::initializeAds(); }), kAds, "flurryAdsInitializeAds", kNone,
         {}, none(), none()},
        {"FlurryX::fetchAdsForSpace", voidCall([] { FlurryX::fetchAdsForSpace("space-f"); }), kAds,
         "flurryAdsFetchAdsForSpace", kText, {"space-f"}, none(), none()},
        {"FlurryX::displayAdsForSpace", voidCall([] { FlurryX::displayAdsForSpace("space-d"); }), kAds,
         "flurryAdsDisplayAdsForSpace", kText, {"space-d"}, none(), none()},
        {"FlurryX::removeAdsForSapce", voidCall([] { FlurryX::removeAdsForSapce("space-r"); }), kAds,
         "flurryAdsForSpaceJNI", kText, {"space-r"}, none(), none()},
        {"GameCenter::login", voidCall([] { GameCenter::login(); }), kGames, "login", kNone, {}, none(), none()},
        {"GameCenter::showAchievements", [] { return Result(GameCenter::showAchievements()); }, kGames,
         "showAchievements", "()Z", {}, true, false},
        {"GameCenter::getUserEmailAddress", [] { return Result(std::string(GameCenter::getUserEmailAddress())); },
         kGames, "getUserEmailAddress", "()Ljava/lang/String;", {}, std::string("kid@example.org"), std::string(" ")},
        {"GameCenter::getUserGPAuthToken", [] { return Result(std::string(GameCenter::getUserGPAuthToken())); },
         kGames, "getUserGPAuthToken", "()Ljava/lang/String;", {}, std::string("tok-123"), std::string(" ")},
        {"GameCenter::postAchievement", voidCall([] { GameCenter::postAchievement("ach-1", -7); }), kGames,
         "postAchievement", "(Ljava/lang/String;I)V", {"ach-1", std::int32_t{-7}}, none(), none()},
        {"GameCenter::clearAllAchievements", voidCall([] { GameCenter::clearAllAchievements(); }), kGames,
         "clearAllAchievements", kNone, {}, none(), none()},
        {"GameCenter::showScores", [] { return Result(GameCenter::showScores()); }, kGames, "showScores", "()Z", {},
         true, false},
        {"GameCenter::postScore", voidCall([] { GameCenter::postScore("board", 2147483647); }), kGames, "postScore",
         "(Ljava/lang/String;I)V", {"board", std::int32_t{2147483647}}, none(), none()},
        {"GameCenter::clearAllScores", voidCall([] { GameCenter::clearAllScores(); }), kGames, "clearAllScores",
         kNone, {}, none(), none()},
        {"GameCenter::signIn", voidCall([] { GameCenter::signIn(); }), kGames, "signIn", kNone, {}, none(), none()},
        {"GameCenter::signOut", voidCall([] { GameCenter::signOut(); }), kGames, "signOut", kNone, {}, none(),
         none()},
        {"GameCenter::isSignedIn while the games service is disabled",
         [] { return withGamesService(true, [] { return GameCenter::isSignedIn(); }); }, nullptr, nullptr, nullptr,
         {}, false, false},
        {"GameCenter::isSignedIn", [] { return withGamesService(false, [] { return GameCenter::isSignedIn(); }); },
         kGames, "isSignedIn", "()Z", {}, true, false},
        {"GameCenter::isGameInstalled", [] { return Result(GameCenter::isGameInstalled("com.example.game")); },
         kGames, "isApplicationInstalled", "(Ljava/lang/String;)Z", {"com.example.game"}, true, false},
        {"GoogleAnalyticsX::GA_initServices", voidCall([] { GoogleAnalyticsX::GA_initServices("MX-12345678-01"); }),
         kAds, "GAStartServices", kText, {"MX-12345678-01"}, none(), none()},
        {"GoogleAnalyticsX::GA_sendScreenMeasurement",
         voidCall([] { GoogleAnalyticsX::GA_sendScreenMeasurement("Home Screen"); }), kAds, "GASendScreenMeasure",
         kText, {"Home Screen"}, none(), none()},
        {"GoogleAnalyticsX::GA_sendEvent keeps the order",
         voidCall([] { GoogleAnalyticsX::GA_sendEvent("Game_Play", "BootUp", "FirstSession"); }), kAds,
         "GASendEvent", kThreeTexts, {"Game_Play", "BootUp", "FirstSession"}, none(), none()},
        {"HeyZapX::HZ_InitInterstitial", voidCall([] { HeyZapX::HZ_InitInterstitial("tag", -3); }), kAds,
         "initHZInterstitial", "(Ljava/lang/String;I)V", {"tag", std::int32_t{-3}}, none(), none()},
        {"HeyZapX::HZ_ShowInterstitial", voidCall([] { HeyZapX::HZ_ShowInterstitial("tag"); }), kAds,
         "showHZInterstitial", kText, {"tag"}, none(), none()},
        {"HeyZapX::HZ_InitIncentiveAd", voidCall([] { HeyZapX::HZ_InitIncentiveAd(); }), kAds,
         "initHZIncentivizedAd", kNone, {}, none(), none()},
        {"HeyZapX::HZ_ShowIncentiveAd", voidCall([] { HeyZapX::HZ_ShowIncentiveAd(); }), kAds,
         "showHZIncentivizedAd", kNone, {}, none(), none()},
        {"InMobiX::IM_initInterstitial widens a negative slot",
         voidCall([] { InMobiX::IM_initInterstitial("im-app", -5000000000LL); }), kAds, "IM_InitInterstitial",
         "(Ljava/lang/String;J)V", {"im-app", std::int64_t{-5000000000LL}}, none(), none()},
        {"InMobiX::IM_showInterstitial", voidCall([] { InMobiX::IM_showInterstitial(); }), kAds,
         "IM_ShowInterstitial", kNone, {}, none(), none()},
        {"InMobiX::IM_refreshInterstitial", voidCall([] { InMobiX::IM_refreshInterstitial(); }), kAds,
         "IM_RefreshInterstitial", kNone, {}, none(), none()},
        {"InMobiX::IM_initBanenr widens the slot", voidCall([] { InMobiX::IM_initBanenr("im-app", -1); }), kAds,
         "IM_InitBanner", "(Ljava/lang/String;J)V", {"im-app", std::int64_t{-1}}, none(), none()},
        {"LeadboltX::sharedLeadboltX is one instance",
         [] { return Result(LeadboltX::sharedLeadboltX() != nullptr && LeadboltX::sharedLeadboltX() == LeadboltX::sharedLeadboltX()); },
         nullptr, nullptr, nullptr, {}, true, true},
        {"LeadboltX::startAds", voidCall([] { LeadboltX::startAds("s1"); }), kAds, "startLeadBoltServices", kText,
         {"s1"}, none(), none()},
        {"LeadboltX::startNotificationAds", voidCall([] { LeadboltX::startNotificationAds("s2"); }), kAds,
         "startLeadBoltPushServices", kText, {"s2"}, none(), none()},
        {"LeadboltX::pauseNotificationAds", voidCall([] { LeadboltX::pauseNotificationAds("s3"); }), kAds,
         "pauseLeadBoltPushServices", kText, {"s3"}, none(), none()},
        {"LeadboltX::resumeNotificationAds", voidCall([] { LeadboltX::resumeNotificationAds("s4"); }), kAds,
         "resumeLeadBoltPushServices", kText, {"s4"}, none(), none()},
        {"LeadboltX::startAppWallAds", voidCall([] { LeadboltX::startAppWallAds("s5"); }), kAds,
         "startLeadBoltAppWallServices", kText, {"s5"}, none(), none()},
        {"LeadboltX::hideBannerAds", voidCall([] { LeadboltX::hideBannerAds(); }), kAds, "hideLeadBoltBannerAd",
         kNone, {}, none(), none()},
        {"MobileCoreX::MC_showStickeez", voidCall([] { MobileCoreX::MC_showStickeez(); }), kAds,
         "showMobileCoreStickeez", kNone, {}, none(), none()},
        {"MobileCoreX::MC_presentInterstial", voidCall([] { MobileCoreX::MC_presentInterstial(); }), kAds,
         "showMobileCoreInterstitial", kNone, {}, none(), none()},
        {"PindleAdServiceX::PAS_isApplicationInstalled",
         [] { return Result(mediation()->PAS_isApplicationInstalled("com.pindleapps.other")); }, kAds,
         "isApplicationInstalled", "(Ljava/lang/String;)Z", {"com.pindleapps.other"}, true, false},
        {"PindleNotificationsX::PN_setupLocalNotifications",
         voidCall([] { PindleNotificationsX::PN_setupLocalNotifications("t1", "t2", "", "t4", "t5", 86400); }), kAds,
         "PN_setupLocalNotifications",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
         {"t1", "t2", "", "t4", "t5", std::int32_t{86400}}, none(), none()},
        {"PindleReachabilityX::ReturnNetworkStatus", [] { return Result(PindleReachabilityX::ReturnNetworkStatus()); },
         kAds, "NetworkIsPresent", "()I", {}, 2, 0},
        {"PlayHavenX::PH_Initalize passes only the placement",
         voidCall([] { PlayHavenX::PH_Initalize("a", "b", "c"); }), kAds, "initializePHInterstial", kText, {"c"},
         none(), none()},
        {"PlayHavenX::PM_ShowInterstial", voidCall([] { PlayHavenX::PM_ShowInterstial("place"); }), kAds,
         "showPMInterstial", kText, {"place"}, none(), none()},
        {"RateX::rateApp", voidCall([] { RateX::rateApp(""); }), kAds, "rateApp", kText, {""}, none(), none()},
        {"RateX::autoRateApp", voidCall([] { RateX::autoRateApp("rate"); }), kAds, "autoRateApp", kText, {"rate"},
         none(), none()},
        {"RevMobX::RM_initInterstial", voidCall([] { RevMobX::RM_initInterstial(); }), kAds,
         "initRevMobInterstitial", kNone, {}, none(), none()},
        {"RevMobX::RM_presentInterstial", voidCall([] { RevMobX::RM_presentInterstial(); }), kAds,
         "showRevMobInterstitial", kNone, {}, none(), none()},
        {"RevMobX::RM_appOfTheDay", voidCall([] { RevMobX::RM_appOfTheDay(); }), kAds, "showAppOfTheDay", kNone, {},
         none(), none()},
        {"ScreenshotX::saveScreenshotToGallery drops the size",
         voidCall([] { ScreenshotX::saveScreenshotToGallery("mendora_photo", 1024, 768); }), kAds,
         "saveScreenshotToGallery", kText, {"mendora_photo"}, none(), none()},
        {"StartAppX::SA_initInterstial", voidCall([] { StartAppX::SA_initInterstial(); }), kAds,
         "initStartAppInterstitial", kNone, {}, none(), none()},
        {"StartAppX::SA_presentInterstial", voidCall([] { StartAppX::SA_presentInterstial(); }), kAds,
         "showStartAppInterstitial", kNone, {}, none(), none()},
        {"TapjoyX::requestTapjoyConnect", voidCall([] { TapjoyX::requestTapjoyConnect("tj-app", "tj-secret"); }),
         kVelmora, "requestTapjoy", "(Ljava/lang/String;Ljava/lang/String;)V", {"tj-app", "tj-secret"}, none(),
         none()},
        {"ViralX::viralShare", voidCall([] { ViralX::viralShare("v1", "v2", "v3"); }), kAds, "viralShare",
         kThreeTexts, {"v1", "v2", "v3"}, none(), none()},
        {"ViralX::viralNewsletter", voidCall([] { ViralX::viralNewsletter(); }), kAds, "viralNewsletter", kNone, {},
         none(), none()},
        {"VungleX::initialize", voidCall([] { VungleX::initialize("vungle-app"); }), kAds, "initializeVungle", kText,
         {"vungle-app"}, none(), none()},
        {"VungleX::stop", voidCall([] { VungleX::stop(); }), kAds, "stopVungleAd", kNone, {}, none(), none()},
        {"VungleX::playVideoAd", voidCall([] { VungleX::playVideoAd(); }), kAds, "playVungleAd", kNone, {}, none(),
         none()},
        {"VungleX::playIncentivizedVungleAd", voidCall([] { VungleX::playIncentivizedVungleAd(); }), kAds,
         "playIncentivizedVungleAd", kNone, {}, none(), none()},
        // The Chartboost layer's host class is the game's own (see ChartboostX.h).
        {"ChartboostX::setAppID", voidCall([] { ChartboostX::sharedChartboostX()->setAppID("0123456789abcdef01234567"); }),
         kChartboostBridgeClass, "setAppId", kText, {"0123456789abcdef01234567"}, none(), none()},
        {"ChartboostX::setAppSignature",
         voidCall([] { ChartboostX::sharedChartboostX()->setAppSignature("0123456789abcdef0123456789abcdef01234567"); }),
         kChartboostBridgeClass, "setAppSignature", kText, {"0123456789abcdef0123456789abcdef01234567"}, none(),
         none()},
        {"ChartboostX::startSession", voidCall([] { ChartboostX::sharedChartboostX()->startSession(); }),
         kChartboostBridgeClass, "startSession", kNone, {}, none(), none()},
        {"ChartboostX::cacheInterstitial", voidCall([] { ChartboostX::sharedChartboostX()->cacheInterstitial("game_end"); }),
         kChartboostBridgeClass, "cacheInterstitial", kText, {"game_end"}, none(), none()},
        {"ChartboostX::showInterstitial", voidCall([] { ChartboostX::sharedChartboostX()->showInterstitial("game_start"); }),
         kChartboostBridgeClass, "showInterstitial", kText, {"game_start"}, none(), none()},
        {"ChartboostX::cacheMoreApps", voidCall([] { ChartboostX::sharedChartboostX()->cacheMoreApps(); }),
         kChartboostBridgeClass, "cacheMoreApps", kNone, {}, none(), none()},
        {"ChartboostX::showMoreApps", voidCall([] { ChartboostX::sharedChartboostX()->showMoreApps(); }),
         kChartboostBridgeClass, "showMoreApps", kNone, {}, none(), none()},
    };
    return table;
}

struct ProbeState {
    std::mutex mutex;
    std::vector<loom::HostCallRecord> observed;
    std::vector<std::string> logLines;
};

// Never freed: the engine may still log while the process runs its exit handlers.
ProbeState& state() {
    static ProbeState* probe = new ProbeState();
    return *probe;
}

jobject box(JNIEnv* env, const char* className, const char* signature, jvalue value) {
    LocalRef<jclass> type(env, env->FindClass(className));
    jobject boxed = env->CallStaticObjectMethodA(type.get(), env->GetStaticMethodID(type.get(), "valueOf", signature),
                                                 &value);
    return env->ExceptionCheck() ? nullptr : boxed;
}

jobject boxBool(JNIEnv* env, bool flag) {
    jvalue value{};
    value.z = flag ? JNI_TRUE : JNI_FALSE;
    return box(env, "java/lang/Boolean", "(Z)Ljava/lang/Boolean;", value);
}

jobject toJava(JNIEnv* env, const Result& result) {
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
    return nullptr;
}

jobject toJava(JNIEnv* env, const Arg& arg) {
    jvalue value{};
    if (const std::string* text = std::get_if<std::string>(&arg)) {
        return loom::jni::newJavaString(env, *text);
    }
    if (const std::int32_t* number = std::get_if<std::int32_t>(&arg)) {
        value.i = *number;
        return box(env, "java/lang/Integer", "(I)Ljava/lang/Integer;", value);
    }
    value.j = std::get<std::int64_t>(arg);
    return box(env, "java/lang/Long", "(J)Ljava/lang/Long;", value);
}

jobjectArray objectArray(JNIEnv* env, jsize count) {
    LocalRef<jclass> objectClass(env, env->FindClass("java/lang/Object"));
    return env->NewObjectArray(count, objectClass.get(), nullptr);
}

void put(JNIEnv* env, jobjectArray array, jsize index, jobject item) {
    env->SetObjectArrayElement(array, index, item);
    if (item != nullptr) {
        env->DeleteLocalRef(item);
    }
}

jstring textOrNull(JNIEnv* env, const char* text) {
    return text != nullptr ? loom::jni::newJavaString(env, text) : nullptr;
}

jobjectArray stringArray(JNIEnv* env, const std::vector<std::string>& lines) {
    LocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    jobjectArray result = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass.get(), nullptr);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        put(env, result, static_cast<jsize>(i), loom::jni::newJavaString(env, lines[i]));
    }
    return result;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_org_loom_test_bridge_BridgeProbe_rowCount(JNIEnv*, jclass) {
    return static_cast<jint>(rows().size());
}

// {name, class path or null, method or null, signature or null, Object[] args, host answer, neutral}
JNIEXPORT jobjectArray JNICALL Java_org_loom_test_bridge_BridgeProbe_row(JNIEnv* env, jclass, jint index) {
    const Row& row = rows().at(static_cast<std::size_t>(index));
    jobjectArray result = objectArray(env, 7);
    put(env, result, 0, loom::jni::newJavaString(env, row.name));
    put(env, result, 1, textOrNull(env, row.classPath));
    put(env, result, 2, textOrNull(env, row.method));
    put(env, result, 3, textOrNull(env, row.signature));
    jobjectArray args = objectArray(env, static_cast<jsize>(row.args.size()));
    for (std::size_t i = 0; i < row.args.size(); ++i) {
        put(env, args, static_cast<jsize>(i), toJava(env, row.args[i]));
    }
    put(env, result, 4, args);
    put(env, result, 5, toJava(env, row.hostAnswer));
    put(env, result, 6, toJava(env, row.neutral));
    return result;
}

JNIEXPORT jobject JNICALL Java_org_loom_test_bridge_BridgeProbe_invoke(JNIEnv* env, jclass, jint index) {
    return toJava(env, rows().at(static_cast<std::size_t>(index)).call());
}

// Every host call the seam makes from now on, and every engine log line, are kept for take*().
JNIEXPORT void JNICALL Java_org_loom_test_bridge_BridgeProbe_observe(JNIEnv*, jclass) {
    loom::HostCalls::shared().setObserver([](const loom::HostCallRecord& record) {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().observed.push_back(record);
    });
    loom::setLogSink([](std::string_view line) {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().logLines.emplace_back(line);
    });
}

// "class.method signature found|missing" for each call since the last take.
JNIEXPORT jobjectArray JNICALL Java_org_loom_test_bridge_BridgeProbe_takeObservedCalls(JNIEnv* env, jclass) {
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        for (const loom::HostCallRecord& call : state().observed) {
            lines.push_back(call.classPath + "." + call.method + " " + call.signature +
                            (call.found ? " found" : " missing"));
        }
        state().observed.clear();
    }
    return stringArray(env, lines);
}

JNIEXPORT jobjectArray JNICALL Java_org_loom_test_bridge_BridgeProbe_takeLogLines(JNIEnv* env, jclass) {
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        lines.swap(state().logLines);
    }
    return stringArray(env, lines);
}

// What the host's ad and sign-in callbacks change: "ready[game_start]=17,6 banner=0 signedIn=false".
JNIEXPORT jstring JNICALL Java_org_loom_test_bridge_BridgeProbe_gameState(JNIEnv* env, jclass) {
    PindleAdServiceX* ads = mediation();
    std::string text;
    for (const char* placement : {"game_start", "game_end"}) {
        text += std::string("ready[") + placement + "]=";
        const auto found = ads->m_readyNetworks.find(placement);
        if (found != ads->m_readyNetworks.end()) {
            for (std::size_t i = 0; i < found->second.size(); ++i) {
                text += (i == 0 ? "" : ",") + std::to_string(found->second[i]);
            }
        }
        text += " ";
    }
    text += "banner=" + std::to_string(ads->m_bannerIndex);
    text += std::string(" signedIn=") + (CrossPromoX::sharedCrossPromoX()->isSignedInResponded() ? "true" : "false");
    const loom::NetworkAccess access = loom::HttpClient::getNetworkAccess();
    text += std::string(" network=") + (access == loom::NetworkAccess::All        ? "all"
                                        : access == loom::NetworkAccess::Loopback ? "loopback"
                                                                                  : "none");
    return loom::jni::newJavaString(env, text);
}

// Game thread only, as the mediation keeps its lists without locks.
JNIEXPORT void JNICALL Java_org_loom_test_bridge_BridgeProbe_setBannerChain(JNIEnv* env, jclass, jintArray ids,
                                                                             jint index) {
    std::vector<jint> chain(static_cast<std::size_t>(env->GetArrayLength(ids)));
    env->GetIntArrayRegion(ids, 0, static_cast<jsize>(chain.size()), chain.data());
    mediation()->m_bannerNetworks.assign(chain.begin(), chain.end());
    mediation()->m_bannerIndex = static_cast<unsigned int>(index);
}

}  // extern "C"
