/*
 * Drives the banner side of the ad service and checks the host calls, log lines and analytics
 * events that come out. The chain is a list of network ids plus an index: a failure report moves
 * the index on, and a late load from an earlier entry moves it back. Tests write the chain
 * straight into the service, but only after PAS_Initialize, since that call installs a chain of
 * its own and sets the index to 0. The last tests leave the chain aside and check single network
 * operations and two questions the host answers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AdsFixture.h"
#include "ads/HostAdCallbacks.h"
#include "loom/nodes/Layer.h"
#include "shell/BuildSettings.h"

namespace {

using ads::test::AdsFixture;
using Strings = std::vector<std::string>;
using loom::HostArg;

class AdBannerTest : public AdsFixture {};

// One callback from the host, replayed in order against the chain. The id need not belong to the
// chain; two cases send 4 from outside it on purpose.
struct Report {
    enum Kind { Failed, Loaded } kind;
    int networkId;
};

TEST_F(AdBannerTest, TheChainStepsOnAtFailuresAndBackWhenABetterNetworkLoadsLate) {
    struct Case {
        const char* name;
        std::vector<int> chain;
        std::vector<Report> reports;
        Strings hostCalls;  // analytics left out
        // Expected m_bannerIndex after the last report. Once every network has failed it equals
        // the chain length, as with 1 for the chain {8}, so it is not always a valid position.
        unsigned int index;
    };
    // In the take-over case 8 fails first, so the index goes from 0 to 1 and Leadbolt (2) starts.
    // When 8 then loads, its position 0 lies before 1, so Leadbolt is hidden, AdMob is initialized
    // again and the index returns to 0. A load from the current position, or with an id the chain
    // lacks, moves nothing. A failure is not matched against the current entry: a report for 4
    // still steps {8, 2} on to 2.
    const std::vector<Case> cases = {
        {.name = "a failure starts the next network",
         .chain = {8, 2},
         .reports = {{Report::Failed, 8}},
         .hostCalls = {"startLeadBoltServices"},
         .index = 1},
        {.name = "the better network loading late takes over",
         .chain = {8, 2},
         .reports = {{Report::Failed, 8}, {Report::Loaded, 8}},
         .hostCalls = {"startLeadBoltServices", "hideLeadBoltBannerAd", "adMobInitializeBanner"},
         .index = 0},
        {.name = "the last network failing leaves no banner",
         .chain = {8},
         .reports = {{Report::Failed, 8}},
         .hostCalls = {},
         .index = 1},
        {.name = "a second failure past the end changes nothing",
         .chain = {8},
         .reports = {{Report::Failed, 8}, {Report::Failed, 8}},
         .hostCalls = {},
         .index = 1},
        {.name = "a late load after the chain ran out is not looked at",
         .chain = {8},
         .reports = {{Report::Failed, 8}, {Report::Loaded, 8}},
         .hostCalls = {},
         .index = 1},
        {.name = "a load from outside the chain is ignored",
         .chain = {8, 2},
         .reports = {{Report::Loaded, 4}},
         .hostCalls = {},
         .index = 0},
        {.name = "a failure from outside the chain still steps on",
         .chain = {8, 2},
         .reports = {{Report::Failed, 4}},
         .hostCalls = {"startLeadBoltServices"},
         .index = 1},
        {.name = "the current network loading again changes nothing",
         .chain = {8, 2},
         .reports = {{Report::Failed, 8}, {Report::Loaded, 2}},
         .hostCalls = {"startLeadBoltServices"},
         .index = 1},
        {.name = "networks without a banner call only log",
         .chain = {8, 1, 4, 10, 9},
         .reports = {{Report::Failed, 8}, {Report::Failed, 1}, {Report::Failed, 4}, {Report::Failed, 10}},
         .hostCalls = {},
         .index = 4},
    };
    // 768 is high enough for an InMobi slot, so when the chain that holds 4 makes no host call, a
    // frame that is too low cannot be the reason.
    loom::View::getInstance()->setFrameSize(loom::Size(1366, 768));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the chain is set: it puts back the default chain and index 0, which
        // also clears what the previous case left behind.
        ads()->PAS_Initialize();
        ads()->m_bannerNetworks = c.chain;
        // Drops the calls recorded so far, so the comparison below sees those of this case alone.
        forget();
        for (const Report& r : c.reports) {
            if (r.kind == Report::Failed) {
                // Enters through the host callbacks instead of the service, so the forwarding to
                // the chain is covered too.
                HostAdCallbacks::bannerFailedToLoad(r.networkId);
            } else {
                HostAdCallbacks::bannerLoaded(r.networkId);
            }
        }
        // Passing false leaves the analytics calls out. The order counts: the old banner has to be
        // hidden before the better one starts.
        EXPECT_EQ(methods(false), c.hostCalls);
        EXPECT_EQ(ads()->m_bannerIndex, c.index);
    }
}

// Walks the chain {8, 2} forward and back once. Starting it logs Init and sends a request event;
// the later steps log Show or Hide and send no event, which is why four log lines go with one
// event.
TEST_F(AdBannerTest, EachStepOfTheChainIsLoggedWithItsNetwork) {
    ads()->PAS_Initialize();
    ads()->m_bannerNetworks = {8, 2};
    ads()->PAS_InitBanner();
    ads()->PAS_BannerFailedToLoad(8);
    // 8 sits at position 0 and the index is at 1 after the failure, so this load hides Leadbolt
    // and brings AdMob back.
    ads()->PAS_BannerLoaded(8);
    EXPECT_EQ(m_log, (Strings{
                         "Pindle Ad Services | Ad Type: Banner | Method: Init | Network: AdMob",
                         "Pindle Ad Services | Ad Type: Banner | Method: Show | Network: Leadbolt",
                         "Pindle Ad Services | Ad Type: Banner | Method: Hide | Network: Leadbolt",
                         "Pindle Ad Services | Ad Type: Banner | Method: Show | Network: AdMob",
                     }));
    EXPECT_EQ(events(), (std::vector<Strings>{{"Monetization", "Ad Requested", "Banner_Requested_AdMob"}}));
    const auto started = m_host->callsTo("startLeadBoltServices");
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].args, std::vector<HostArg>{std::string(buildsettings::kLeadboltBannerSectionId)});
    const auto admob = m_host->callsTo("adMobInitializeBanner");
    // One call comes from PAS_InitBanner and one from the return to AdMob: going back starts the
    // banner anew through the same host method.
    ASSERT_EQ(admob.size(), 2u);
    EXPECT_EQ(admob[0].args, std::vector<HostArg>{std::string(buildsettings::kAdMobBannerUnitId)});
}

// The id -1 stands for the house banner, which the game draws itself. The result is therefore read
// from a flag in the game state and not from a host call.
TEST_F(AdBannerTest, TheHouseBannerComesUpAtTheEndOfAChainThatHoldsIt) {
    ads()->PAS_Initialize();
    ads()->m_bannerNetworks = {8, -1};
    ads()->PAS_BannerFailedToLoad(8);
    EXPECT_TRUE(game()->m_houseAdBannerShown);
    EXPECT_TRUE(logged("Pindle Ad Services | Ad Type: Banner | Method: Show | Network: House Ads"));
    // Past the end the current entry is -1 too, which this chain holds.
    game()->m_houseAdBannerShown = false;
    // Steps from position 1 to 2, one past the last entry. The flag was cleared just before, so
    // finding it set again proves that this step showed the house banner a second time.
    ads()->PAS_BannerFailedToLoad(-1);
    EXPECT_EQ(ads()->m_bannerIndex, 2u);
    EXPECT_TRUE(game()->m_houseAdBannerShown);
}

// Covers the hide path for -1 inside the game scene, where the flag in the game state and the
// visible strip have to change together.
TEST_F(AdBannerTest, HidingTheHouseBannerHidesTheStripOfTheGameScene) {
    ads()->PAS_Initialize();
    ads()->m_bannerNetworks = {-1};
    loom::Layer* strip = loom::Layer::create();
    // Only the first maker is filled in. It returns the strip created above whatever list it is
    // given, so the test can watch that one layer.
    CrossPromoX::sharedCrossPromoX()->setSceneMakers({[strip](CrossPromoList*) { return strip; }, {}, {}});
    ads()->PAS_InitBanner();
    EXPECT_TRUE(game()->m_houseAdBannerShown);
    // Makes sure the strip handed out is the very layer the test holds; otherwise the visibility
    // check at the end would look at the wrong object.
    ASSERT_EQ(CrossPromoX::sharedCrossPromoX()->CPX_showHouseIconsBanner(), strip);
    // Set before the hide, since the case under test is hiding while the game scene is up.
    game()->m_inGameScene = true;
    ads()->setShowAds(false);  // hiding works while ads are off
    ads()->PAS_HideBanner();
    EXPECT_FALSE(game()->m_houseAdBannerShown);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_TRUE(logged("Pindle Ad Services | Ad Type: Banner | Method: Hide | Network: House Ads"));
}

// Hiding is the one banner operation that ignores the ads switch, so a banner already on screen
// can still be taken down after ads are turned off.
TEST_F(AdBannerTest, WithAdsOffOnlyHidingReachesTheHost) {
    ads()->PAS_Initialize();
    ads()->setShowAds(false);
    ads()->PAS_InitBanner();
    ads()->PAS_ShowBanner();
    ads()->PAS_BannerFailedToLoad(8);
    ads()->PAS_BannerLoaded(8);
    // Counts analytics calls as well, so a banner request made with ads off is not even reported.
    EXPECT_TRUE(m_host->calls().empty());
    // The failure report for 8 was dropped and not just kept from the host: with ads on, it would
    // have moved the index to 1.
    EXPECT_EQ(ads()->m_bannerIndex, 0u);
    ads()->PAS_HideBanner();
    // The default chain is {8}, so the hide goes to AdMob. The full list is compared here, which
    // shows that hiding sends no analytics event.
    EXPECT_EQ(methods(), Strings{"adMobHideBanner"});
}

// Only the height picks the slot; the width stays at 1024. From 720 up the large slot is used,
// from 468 the medium one and from 320 the small one, and below 320 no banner is requested. The
// fractions pin the edges: 719.9 is still medium and 319.5 gets nothing, so heights are not
// rounded up first.
TEST_F(AdBannerTest, TheInMobiSlotFollowsTheFrameHeight) {
    struct Case {
        float height;
        // Zero marks the heights where no request is expected; the loop then checks for an empty
        // call list instead of comparing arguments.
        long long slot;  // 0: no call
    };
    const std::vector<Case> cases = {
        {.height = 1536, .slot = buildsettings::kInMobiBannerSlotLarge},
        {.height = 720, .slot = buildsettings::kInMobiBannerSlotLarge},
        {.height = 719.9f, .slot = buildsettings::kInMobiBannerSlotMedium},
        {.height = 600, .slot = buildsettings::kInMobiBannerSlotMedium},
        {.height = 468, .slot = buildsettings::kInMobiBannerSlotMedium},
        {.height = 467, .slot = buildsettings::kInMobiBannerSlotSmall},
        {.height = 320, .slot = buildsettings::kInMobiBannerSlotSmall},
        {.height = 319.5f, .slot = 0},
        {.height = 300, .slot = 0},
    };
    ads()->PAS_Initialize();
    // Set once for all heights, as PAS_Initialize is not called again inside the loop.
    ads()->m_bannerNetworks = {4};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        loom::View::getInstance()->setFrameSize(loom::Size(1024, c.height));
        forget();
        ads()->PAS_InitBanner();
        const auto calls = m_host->callsTo("IM_InitBanner");
        if (c.slot == 0) {
            EXPECT_TRUE(calls.empty());
        } else {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].args, (std::vector<HostArg>{std::string(buildsettings::kInMobiAppId), c.slot}));
        }
    }
}

TEST_F(AdBannerTest, EachNetworkOperationIsItsOneHostCall) {
    const char* kAds = "com/pindleapps/AdNetworks/AdsHandler";
    const char* kChartboost = "com/pindleapps/AdNetworks/ChartboostBridge";
    struct Case {
        const char* name;
        std::function<void()> operation;
        std::vector<loom::HostCallRequest> calls;
    };
    // Wraps the text as a std::string, the form in which string arguments are compared throughout
    // these tests.
    auto text = [](const char* s) { return HostArg(std::string(s)); };
    // The lambdas copy this pointer, so each one works on the same service object.
    PindleAdServiceX* a = ads();
    const std::vector<Case> cases = {
        {.name = "chartboost start",
         .operation = [a] { a->PAS_CB_Init(); },
         .calls =
             {{kChartboost, "setAppId", "(Ljava/lang/String;)V", {text(buildsettings::kChartboostAppId)}},
              {kChartboost, "setAppSignature", "(Ljava/lang/String;)V", {text(buildsettings::kChartboostAppSignature)}},
              {kChartboost, "startSession", "()V", {}}}},
        {.name = "chartboost shows at its one location",
         .operation = [a] { a->PAS_CB_ShowInterstitial("game_end"); },
         .calls = {{kChartboost, "showInterstitial", "(Ljava/lang/String;)V", {text("cb_rev_loop")}}}},
        {.name = "more apps cached",
         .operation = [a] { a->PAS_CB_InitMoreApps(); },
         .calls = {{kChartboost, "cacheMoreApps", "()V", {}}}},
        {.name = "more apps shown",
         .operation = [a] { a->PAS_CB_ShowMoreApps(); },
         .calls = {{kChartboost, "showMoreApps", "()V", {}}}},
        {.name = "app of the day",
         .operation = [a] { a->PAS_RM_ShowAppOfTheDay(); },
         .calls = {{kAds, "showAppOfTheDay", "()V", {}}}},
        {.name = "heyzap",
         .operation = [a] { a->PAS_HZ_InitInterstitial(); },
         .calls = {{kAds,
                    "initHZInterstitial",
                    "(Ljava/lang/String;I)V",
                    {text("main_menu"), std::int32_t{buildsettings::kHeyZapNumber}}}}},
        {.name = "leadbolt notifications",
         .operation = [a] { a->PAS_LB_StartNotificationAds(); },
         .calls = {{kAds,
                    "startLeadBoltPushServices",
                    "(Ljava/lang/String;)V",
                    {text(buildsettings::kLeadboltNotificationSectionId)}}}},
        {.name = "leadbolt app wall",
         .operation = [a] { a->PAS_LB_StartAppWallAds(); },
         .calls = {{kAds,
                    "startLeadBoltAppWallServices",
                    "(Ljava/lang/String;)V",
                    {text(buildsettings::kLeadboltAppWallSectionId)}}}},
        {.name = "inmobi interstitial",
         .operation = [a] { a->PAS_IM_InitInterstitial(); },
         .calls = {{kAds,
                    "IM_InitInterstitial",
                    "(Ljava/lang/String;J)V",
                    {text(buildsettings::kInMobiAppId), std::int64_t{buildsettings::kInMobiInterstitialSlot}}}}},
        {.name = "playhaven passes the placement",
         .operation = [a] { a->PAS_PH_InitInterstitial(); },
         .calls = {{kAds, "initializePHInterstial", "(Ljava/lang/String;)V", {text("main_menu")}}}},
        {.name = "adcolony",
         .operation = [a] { a->PAS_AC_Init(); },
         .calls = {{kAds, "adcolonyInitialize", "(Ljava/lang/String;)V", {text(buildsettings::kAdColonyAppId)}}}},
        {.name = "vungle",
         .operation = [a] { a->PAS_VG_Init(); },
         .calls = {{kAds, "initializeVungle", "(Ljava/lang/String;)V", {text(buildsettings::kVungleAppId)}}}},
        {.name = "vungle incentive",
         .operation = [a] { a->PAS_VG_PlayIncentiveVideoAd(); },
         .calls = {{kAds, "playIncentivizedVungleAd", "()V", {}}}},
        {.name = "flurry",
         .operation = [a] { a->PAS_FR_InitInterstitial(); },
         .calls = {{kAds, "flurryAdsInitializeAds", "()V", {}},
                   {kAds, "flurryAdsFetchAdsForSpace", "(Ljava/lang/String;)V", {text("VIDEO_AD_SPACE")}}}},
        {.name = "airpush",
         .operation = [a] { a->PAS_AP_StartInterstitial(); },
         .calls = {{kAds, "startAirPushSmartAds", "()V", {}}}},
        {.name = "startapp",
         .operation = [a] { a->PAS_SA_ShowInterstitial(); },
         .calls = {{kAds, "showStartAppInterstitial", "()V", {}}}},
        {.name = "appnext",
         .operation = [a] { a->PAS_AN_InitInterstitial(); },
         .calls = {{kAds, "initAppNextInterstitial", "()V", {}}}},
        {.name = "mobilecore",
         .operation = [a] { a->PAS_MC_showStickeez(); },
         .calls = {{kAds, "showMobileCoreStickeez", "()V", {}}}},
        {.name = "the networks without calls",
         .operation = [a] {
             // These run together under one empty expectation, so a single host call from any of
             // them fails the row.
             a->PAS_AM_InitInterstitial();
             a->PAS_iAd_Init();
             a->PAS_LB_InitInterstitial();
             a->PAS_LB_ShowInterstitial();
             a->PAS_IM_ShowInterstitial();
             a->PAS_PH_ShowInterstitial();
             a->PAS_AC_PlayVideoAd();
             a->PAS_AL_showInterstitial();
             a->PAS_VG_Stop();
             a->PAS_MG_StartInterstitial();
             a->PAS_MG_StartBannerAds();
         },
         .calls = {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forget();
        c.operation();
        // Stops the test when the counts differ, because the loop below indexes both lists by the
        // same i.
        ASSERT_EQ(m_host->calls().size(), c.calls.size());
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            const loom::HostCallRecord& call = m_host->calls()[i];
            EXPECT_EQ(call.classPath, c.calls[i].classPath);
            EXPECT_EQ(call.method, c.calls[i].method);
            EXPECT_EQ(call.signature, c.calls[i].signature);
            EXPECT_EQ(call.args, c.calls[i].args);
        }
    }
}

// Both questions are false until the host has an answer. An answer is registered under class path,
// method and signature together.
TEST_F(AdBannerTest, TheInstalledAppAndNetworkQuestionsReadTheHostsAnswers) {
    const char* kAds = "com/pindleapps/AdNetworks/AdsHandler";
    EXPECT_FALSE(ads()->PAS_isApplicationInstalled("com.quibbet.puddlepets"));
    EXPECT_FALSE(ads()->PAS_checkNetworkAvailability());
    m_host->setAnswer(kAds, "isApplicationInstalled", "(Ljava/lang/String;)Z", loom::HostBoolean{1});
    m_host->setAnswer(kAds, "NetworkIsPresent", "()I", std::int32_t{2});
    EXPECT_TRUE(ads()->PAS_isApplicationInstalled("com.quibbet.puddlepets"));
    // The network answer is a number and not a plain yes or no: 2 counts as available, while 1,
    // set further down, does not.
    EXPECT_TRUE(ads()->PAS_checkNetworkAvailability());
    // The question has been asked twice by now, so back() picks the call made after the answer was
    // set.
    EXPECT_EQ(m_host->callsTo("isApplicationInstalled").back().args,
              std::vector<HostArg>{std::string("com.quibbet.puddlepets")});
    m_host->setAnswer(kAds, "NetworkIsPresent", "()I", std::int32_t{1});
    EXPECT_FALSE(ads()->PAS_checkNetworkAvailability());
}

}  // namespace
