/*
 * Checks the life of an interstitial: a request to each network of a placement, a ready report
 * from the host, then a show. A show walks the placement's priority list, takes the first network
 * with a ready report and uses that report up if the network could be shown. The lists and reports
 * live in the service, so most tests begin with PAS_Initialize to get the defaults and call
 * forget() before the step they measure. The ads switch and super cross promotion change which of
 * these steps happen at all.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/HostAdCallbacks.h"
#include "service/PindleGRPServer.h"
#include "shell/SharedState.h"

namespace {

using ads::test::AdsFixture;
using Strings = std::vector<std::string>;
using Events = std::vector<Strings>;

// The host methods that count as showing an interstitial. shows() drops every name not listed
// here, so a new show call has to be added or the tests will not see it.
const char* kShowMethods[] = {"adMobPresentInterstaial", "showRevMobInterstitial", "showInterstitial",
                              "showHZInterstitial", "showHZIncentivizedAd"};

class AdInterstitialTest : public AdsFixture {
protected:
    // The interstitial show calls the host received.
    Strings shows() const {
        Strings out;
        // Goes through the calls in the order received, analytics included, and keeps exact name
        // matches only, so the result shows order and repeats.
        for (const auto& m : methods()) {
            for (const char* show : kShowMethods) {
                if (m == show) {
                    out.push_back(m);
                }
            }
        }
        return out;
    }
    // Puts a server whose client has the mode switched on into the game state, replacing the
    // server that was there.
    void superCrossPromotion() {
        PindleGRPServer* server = PindleGRPServer::create();
        server->getClient()->setSuperCrossPromoMode(true);
        game()->m_grpServer = server;
    }
};

// The default list is {8, 6, 17}. The reports arrive as 17 then 8, yet 8 is shown first, because
// the list decides and not the time of arrival. The second show passes over 6, which never
// reported, and takes 17; the third finds nothing left.
TEST_F(AdInterstitialTest, ShowsFallBackAlongThePriorityListAndUseUpEachReadyReport) {
    ads()->PAS_Initialize();
    HostAdCallbacks::interstitialReady(17, "game_start");
    HostAdCallbacks::interstitialReady(8, "game_start");
    EXPECT_TRUE(logged("Pindle Ad Services | Ad Type: Interstistial | Method: Ready | Network: RevMob | "
                       "Placement: game_start"));
    const std::vector<Strings> expected = {{"adMobPresentInterstaial"}, {"showRevMobInterstitial"}, {}};
    for (std::size_t show = 0; show < expected.size(); ++show) {
        SCOPED_TRACE(show);
        forget();
        ads()->PAS_ShowInterstitial("game_start");
        EXPECT_EQ(shows(), expected[show]);
    }
    // Each show removed its own report, so two shows emptied the list.
    EXPECT_TRUE(ads()->m_readyNetworks["game_start"].empty());
}

// The search stops at the first ready network: only AdMob is checked and logged, and the report of
// 17 stays for a later show.
TEST_F(AdInterstitialTest, TheFirstShowTakesTheBestReadyNetworkAndLogsTheSearch) {
    ads()->PAS_Initialize();
    ads()->PAS_InterstitialReady(17, "game_start");
    ads()->PAS_InterstitialReady(8, "game_start");
    forget();
    ads()->PAS_ShowInterstitial("game_start");
    EXPECT_EQ(ads()->m_readyNetworks["game_start"], std::vector<int>{17});
    EXPECT_EQ(m_log, (Strings{
                         "Pindle Ad Services | Ad Type: Interstistial | Check Ready | Network: AdMob | Placement: "
                         "game_start",
                         "Pindle Ad Services | Ad Type: Interstistial | Method: Show | Network: AdMob | Placement: "
                         "game_start",
                     }));
    EXPECT_EQ(events(), (Events{{"Monetization v2", "Ad Show Call", "Interstitial AdMob game_start"}}));
}

// Network 7 can be found ready but has no show call here. The show event still goes out, so the
// host does receive a call, though not one that shows() counts. The report is kept because nothing
// was shown.
TEST_F(AdInterstitialTest, AReadyNetworkTheMediationCannotShowIsReportedButStaysReady) {
    ads()->PAS_Initialize();
    // Replaces the default list, with 8 in front but never reported, so the search has to move on
    // to 7.
    ads()->m_interstitialNetworks["game_start"] = {8, 7};
    ads()->PAS_InterstitialReady(7, "game_start");
    forget();
    ads()->PAS_ShowInterstitial("game_start");
    EXPECT_EQ(shows(), Strings{});
    EXPECT_EQ(events(), (Events{{"Monetization v2", "Ad Show Call", "Interstitial AdColony game_start"}}));
    EXPECT_EQ(ads()->m_readyNetworks["game_start"], std::vector<int>{7});
    EXPECT_TRUE(logged(
        "Pindle Ad Services | Ad Type: Interstistial | Check Ready | Network: AdColony | Placement: game_start"));
}

// Ready reports belong to one placement: 17 at game_end does not help game_start.
TEST_F(AdInterstitialTest, NothingReadyShowsAndSendsNothing) {
    ads()->PAS_Initialize();
    ads()->PAS_InterstitialReady(17, "game_end");         // another placement
    ads()->PAS_InterstitialFailedToLoad(8, "game_start");  // a failure is only logged
    EXPECT_TRUE(logged("Pindle Ad Services | Ad Type: Interstistial | Method: Failed to Load | Network: AdMob | "
                       "Placement: game_start"));
    forget();
    ads()->PAS_ShowInterstitial("game_start");
    // Stricter than shows(): not even an analytics event may be sent when no network is ready.
    EXPECT_TRUE(m_host->calls().empty());
}

// Unlike a show, a request does not stop at the first network: all of {8, 6, 17} are asked in list
// order. Each one sends its event before its own host calls. AdMob has no request call, so two
// events stand next to each other at the start.
TEST_F(AdInterstitialTest, RequestsGoToEveryNetworkOfThePlacementInOrder) {
    ads()->PAS_Initialize();
    ads()->PAS_InitAllInterstitial("game_start");
    EXPECT_EQ(methods(), (Strings{"GASendEvent", "GASendEvent", "setAppId", "setAppSignature", "startSession",
                                  "cacheInterstitial", "GASendEvent", "initRevMobInterstitial"}));
    EXPECT_EQ(events(), (Events{{"Monetization v2", "Ad Requested", "Interstitial AdMob game_start"},
                                {"Monetization v2", "Ad Requested", "Interstitial Chartboost game_start"},
                                {"Monetization v2", "Ad Requested", "Interstitial RevMob game_start"}}));
    const auto cached = m_host->callsTo("cacheInterstitial");
    ASSERT_EQ(cached.size(), 1u);
    EXPECT_EQ(cached[0].classPath, "com/pindleapps/AdNetworks/ChartboostBridge");
    // The location handed to Chartboost is fixed and does not follow the placement, which is
    // game_start here.
    EXPECT_EQ(cached[0].args, std::vector<loom::HostArg>{std::string("cb_rev_loop")});
    EXPECT_EQ(m_log, (Strings{
                         "Pindle Ad Services | Ad Type: Interstistial | Method: Init | Network: AdMob | Placement: "
                         "game_start",
                         "Pindle Ad Services | Ad Type: Interstistial | Method: Init | Network: Chartboost | "
                         "Placement: game_start",
                         "Pindle Ad Services | Ad Type: Interstistial | Method: Init | Network: RevMob | Placement: "
                         "game_start",
                     }));
    forget();
    ads()->PAS_InitAllInterstitial("game_end");
    // The analytics category depends on the placement: game_end is reported as Cross Promotion,
    // game_start as Monetization v2.
    EXPECT_EQ(events().front(), (Strings{"Cross Promotion", "Ad Requested", "Interstitial AdMob game_end"}));
}

// For HeyZap the placement picks the kind of ad: game_incentive uses the incentive calls for both
// request and show, and game_mid the ordinary ones.
TEST_F(AdInterstitialTest, HeyZapServesTheIncentivePlacementWithItsIncentiveAd) {
    struct Case {
        const char* placement;
        Strings init;
        Strings show;
    };
    const std::vector<Case> cases = {
        {.placement = "game_incentive", .init = {"initHZIncentivizedAd"}, .show = {"showHZIncentivizedAd"}},
        {.placement = "game_mid", .init = {"initHZInterstitial"}, .show = {"showHZInterstitial"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        ads()->PAS_Initialize();
        // The defaults have no list for either placement. It has to be set before the ready report
        // below, since a report for a placement without a list is dropped.
        ads()->m_interstitialNetworks[c.placement] = {5};
        forget();
        ads()->PAS_InitAllInterstitial(c.placement);
        EXPECT_EQ(methods(false), c.init);
        ads()->PAS_InterstitialReady(5, c.placement);
        forget();
        ads()->PAS_ShowInterstitial(c.placement);
        EXPECT_EQ(methods(false), c.show);
    }
    // Relies on game_mid being the last case: forget() runs in every round, so only the calls
    // since the last one are still there.
    const auto init = m_host->callsTo("showHZInterstitial");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].args, std::vector<loom::HostArg>{std::string("main_menu")});
}

TEST_F(AdInterstitialTest, EachNetworkIsAskedAndShownThroughItsOwnHostCalls) {
    struct Case {
        int id;
        Strings request;  // host calls of a request, analytics left out
        Strings show;
        // True for ids that have no show call. Their report is not used up, so one entry is left
        // after the show instead of none.
        bool staysReady;
    };
    const std::vector<Case> cases = {
        {.id = 8, .request = {}, .show = {"adMobPresentInterstaial"}, .staysReady = false},
        {.id = 6,
         .request = {"setAppId", "setAppSignature", "startSession", "cacheInterstitial"},
         .show = {"showInterstitial"},
         .staysReady = false},
        {.id = 17, .request = {"initRevMobInterstitial"}, .show = {"showRevMobInterstitial"}, .staysReady = false},
        {.id = 5, .request = {"initHZInterstitial"}, .show = {"showHZInterstitial"}, .staysReady = false},
        {.id = 2, .request = {}, .show = {}, .staysReady = true},
        {.id = -1, .request = {}, .show = {}, .staysReady = true},
        {.id = 13, .request = {}, .show = {}, .staysReady = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ads()->PAS_Initialize();
        // A list of one network, so no other can step in and hide what this one does.
        ads()->m_interstitialNetworks["game_mid"] = {c.id};
        forget();
        ads()->PAS_InitAllInterstitial("game_mid");
        EXPECT_EQ(methods(false), c.request);
        EXPECT_EQ(events().size(), 1u);  // the request is reported whatever the network
        ads()->PAS_InterstitialReady(c.id, "game_mid");
        forget();
        ads()->PAS_ShowInterstitial("game_mid");
        // Analytics are left out because the show event goes out even for ids that show nothing,
        // such as 2.
        EXPECT_EQ(methods(false), c.show);
        EXPECT_EQ(ads()->m_readyNetworks["game_mid"].size(), c.staysReady ? 1u : 0u);
    }
}

// In this mode game_end stands in for the other placement: a request for game_start is dropped,
// and a show for game_start is served from the reports of game_end.
TEST_F(AdInterstitialTest, SuperCrossPromotionAsksOnlyForTheEndPlacementAndShowsIt) {
    ads()->PAS_Initialize();
    superCrossPromotion();
    ads()->PAS_InitAllInterstitial("game_start");
    EXPECT_TRUE(m_host->calls().empty());
    ads()->PAS_InitAllInterstitial("game_end");
    EXPECT_EQ(m_host->callsTo("initRevMobInterstitial").size(), 1u);

    // AdMob is ready for game_start and would win in the normal mode. Seeing RevMob shown instead
    // proves that the search moved to game_end.
    ads()->PAS_InterstitialReady(8, "game_start");
    ads()->PAS_InterstitialReady(17, "game_end");
    forget();
    ads()->PAS_ShowInterstitial("game_start");
    EXPECT_EQ(shows(), Strings{"showRevMobInterstitial"});
    EXPECT_EQ(events(), (Events{{"Cross Promotion", "Ad Show Call", "Interstitial RevMob game_end"}}));
    // The report of the placement that was asked for is left alone; only the one from game_end was
    // open to use.
    EXPECT_EQ(ads()->m_readyNetworks["game_start"], std::vector<int>{8});
}

// Looks at the switch in two states: before the game state exists, and turned off after normal
// use. In both, reports that come in are thrown away and not saved for later.
TEST_F(AdInterstitialTest, WithAdsOffNothingIsAskedShownOrRecorded) {
    // A fresh process, before the game state is made: nothing installed yet, every switch off.
    resetSharedState();
    ads()->PAS_InterstitialReady(8, "game_start");
    ads()->PAS_InterstitialFailedToLoad(8, "game_start");
    EXPECT_TRUE(m_host->calls().empty());
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(ads()->m_readyNetworks.empty());
    // Asking for the interstitials makes the game state first, which switches the ads on.
    ads()->PAS_InitAllInterstitial("game_start");
    EXPECT_EQ(m_host->callsTo("initRevMobInterstitial").size(), 1u);

    forget();
    // Clears the reports and lists again, so the second half starts from the defaults with ads on.
    ads()->PAS_Initialize();
    ads()->PAS_InterstitialReady(8, "game_start");
    // Switched off between the two reports, so that 8 is recorded and 17 is not.
    ads()->setShowAds(false);
    ads()->PAS_InterstitialReady(17, "game_start");
    ads()->PAS_InitAllInterstitial("game_start");
    ads()->PAS_ShowInterstitial("game_start");
    EXPECT_TRUE(m_host->calls().empty());
    // The report of 8 from before the switch is still there: turning ads off neither clears
    // reports nor lets a show use them up.
    EXPECT_EQ(ads()->m_readyNetworks["game_start"], std::vector<int>{8});
}

// The defaults cover game_start and game_end only, so a report for game_mid has nowhere to go.
// Giving it a list afterwards does not bring the lost report back.
TEST_F(AdInterstitialTest, ReportsForAPlacementWithoutAListChangeNothing) {
    ads()->PAS_Initialize();
    ads()->PAS_InterstitialReady(8, "game_mid");
    // Uses count() because operator[] on a map would create the very entry whose absence is being
    // checked.
    EXPECT_EQ(ads()->m_readyNetworks.count("game_mid"), 0u);
    ads()->m_interstitialNetworks["game_mid"] = {8};
    forget();
    ads()->PAS_ShowInterstitial("game_mid");
    EXPECT_TRUE(m_host->calls().empty());
}

// A second PAS_Initialize is a full reset: the lists, the chain and the index return to their
// defaults, and ready reports are lost. Callers that need the reports must not run it in between.
TEST_F(AdInterstitialTest, TheDefaultsAreReinstalledAndDropEveryReadyReport) {
    ads()->PAS_Initialize();
    ads()->PAS_InterstitialReady(8, "game_start");
    ads()->m_bannerIndex = 1;
    ads()->PAS_Initialize();
    EXPECT_TRUE(ads()->m_showAds);
    EXPECT_TRUE(ads()->m_readyNetworks.empty());
    EXPECT_EQ(ads()->m_interstitialNetworks,
              (std::map<std::string, std::vector<int>>{{"game_start", {8, 6, 17}}, {"game_end", {8, 6, 17}}}));
    EXPECT_EQ(ads()->m_bannerNetworks, std::vector<int>{8});
    EXPECT_EQ(ads()->m_bannerIndex, 0u);
}

// The two directions are separate mappings and not inverses: 17 reads as RevMob, but the name
// REVMOB gives -1. Unknown ids get a fixed text, and unknown names become -1, the house ad.
TEST_F(AdInterstitialTest, NetworkNamesBothWays) {
    struct Case {
        int id;
        const char* name;
    };
    for (const Case& c : std::vector<Case>{{.id = -1, .name = "House Ads"},
                                           {.id = 1, .name = "iAds"},
                                           {.id = 3, .name = "No Ad Network found"},
                                           {.id = 6, .name = "Chartboost"},
                                           {.id = 12, .name = "AppLovin"},
                                           {.id = 13, .name = "No Ad Network found"},
                                           {.id = 17, .name = "RevMob"},
                                           {.id = 18, .name = "No Ad Network found"}}) {
        // Compares the characters of the C strings; EXPECT_EQ would compare the pointers.
        EXPECT_STREQ(PindleAdServiceX::getNetworkName(c.id), c.name) << c.id;
    }
    struct Named {
        const char* name;
        int id;
    };
    // Names match exactly, including case and spaces: "admob" and "ADMOB " both fall to -1.
    for (const Named& c : std::vector<Named>{{.name = "ADMOB", .id = 8},
                                             {.name = "admob", .id = -1},
                                             {.name = "CHARTBOOST", .id = 6},
                                             {.name = "PLAYHAVEN", .id = 3},
                                             {.name = "AIRPUSH", .id = 11},
                                             {.name = "HOUSE_AD", .id = -1},
                                             {.name = "REVMOB", .id = -1},
                                             {.name = "", .id = -1},
                                             {.name = "ADMOB ", .id = -1},
                                             {.name = "iADS", .id = 1},
                                             {.name = "MOBIGIRL", .id = 10}}) {
        // The quotes around the name keep an empty name or a trailing space visible in a failure
        // message.
        EXPECT_EQ(PindleAdServiceX::IntegerValueforString(c.name), c.id) << '"' << c.name << '"';
    }
    // With duplicates the first position wins, so 6 in {8, 6, 6} is at 1. A missing id gives -1,
    // which here means no position and not the house ad.
    EXPECT_EQ(PindleAdServiceX::indexOfNetworkInList(6, {8, 6, 6}), 1);
    EXPECT_EQ(PindleAdServiceX::indexOfNetworkInList(4, {8, 6}), -1);
    EXPECT_FALSE(PindleAdServiceX::isNetworkAvailable(-1, {8}));
}

}  // namespace
