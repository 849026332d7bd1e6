// The one reset of the game's singletons: after it, each one is what a fresh process meets.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ChartboostX.h"
#include "ads/PindleAdServiceX.h"
#include "ads/PindleHouseAdsX.h"
#include "common/LoopbackServer.h"
#include "loom/base/RefPtr.h"
#include "loom/nodes/Layer.h"
#include "loom/platform/HttpClient.h"
#include "promo/CrossPromoX.h"
#include "service/PindleGRPServer.h"
#include "service/ServiceAnswers.h"
#include "service/ServiceLog.h"
#include "service/ServiceTestSupport.h"
#include "shell/AppDelegate.h"
#include "shell/BuildSettings.h"
#include "shell/GameManager.h"
#include "shell/SharedState.h"
#include "support/SceneFixture.h"

namespace {

using game::test::SceneFixture;

// Agrees to each request and ignores the outcomes. The test needs only an object whose address it
// can install.
struct SilentChartboostDelegate : ChartboostXDelegate {
    bool shouldRequestInterstitial(const std::string&) override { return true; }
    bool shouldDisplayInterstitial(const std::string&) override { return true; }
    void didCacheInterstitial(const std::string&) override {}
    void didFailToLoadInterstitial(const std::string&) override {}
};

class SharedStateTest : public SceneFixture {};

// Runs in three phases: give the singletons values a fresh process would not have, reset them
// while the scene still runs, then read them again and launch the game a second time.
TEST_F(SharedStateTest, EverySingletonComesBackAsAFreshProcessHasIt) {
    // A game that has run a while: started, played, ads shown, the service asked.
    AppDelegate::rendererStarted(1366, 768);
    step(2);
    ASSERT_EQ(runningName(), "MainScene");
    GameManager* gm = game();
    // The values set here differ from the fresh ones expected below, such as banner position 2
    // against 1 and photo mode -1 against 0. A value equal to its default would prove nothing.
    gm->m_soundOff = true;
    gm->m_photoMode = -1;
    gm->m_houseIconsBannerPosition = 2;
    gm->m_player->m_character = 2;
    gm->m_serviceNotStarted = false;
    // The game state and the service point at each other: the state keeps the server, and the
    // server's client gets the state as its delegate. Both links are expected to be null after the
    // reset.
    gm->m_grpServer = PindleGRPServer::instance();
    PindleGRPServer::instance()->setDevMode(true);
    PindleGRPServer::instance()->setProductionBaseUrl("http://127.0.0.1:9");
    PindleGRPServer::instance()->setAdDelegate(gm);

    PindleAdServiceX* ads = PindleAdServiceX::sharedPindleAdServiceX();
    ads->PAS_InterstitialReady(8, "game_start");
    ads->m_bannerNetworks = {8, 2};
    ads->m_bannerIndex = 1;

    PindleHouseAdsX* houseAds = PindleHouseAdsX::sharedPindleHouseAdsX();
    houseAds->PHA_showHouseBannerAd();
    houseAds->PHA_showHouseInterstitialAd();
    step();
    // This reference keeps the backdrop alive through the reset, so its parent and touch
    // registration can still be asked for afterwards.
    loom::RefPtr<PindleHouseAdsBGX> backdrop = houseAds->getBackdrop();
    ASSERT_NE(houseAds->getBannerMenu(), nullptr);
    // The house ads object is itself the director's notification node, so the reset has to take it
    // off there as well.
    ASSERT_EQ(director()->getNotificationNode(), houseAds);
    ASSERT_TRUE(backdrop && backdrop->getParent() == running());
    ASSERT_TRUE(director()->getTouchDispatcher()->hasDelegate(backdrop.get()));

    CrossPromoX* promo = CrossPromoX::sharedCrossPromoX();
    // Only the first of the three makers is filled in. With it the icons banner can be built
    // below; after the reset the same call returns null.
    promo->setSceneMakers({[](CrossPromoList*) { return loom::Layer::create(); }, {}, {}});
    promo->CPX_onSignedInResponse();
    promo->CPX_setGamesItemsOnResponse(CrossPromoList::create());
    ASSERT_NE(promo->CPX_showHouseIconsBanner(), nullptr);

    // The delegate lives on this test's stack, so the singleton must not keep its address beyond
    // the test.
    SilentChartboostDelegate chartboost;
    ChartboostX::sharedChartboostX()->setDelegate(&chartboost);
    ServiceLog::addSecret("sesame");
    // Shows that masking works before the reset, so the unmasked text expected later can only come
    // from the secret being forgotten.
    ASSERT_EQ(ServiceLog::masked("open sesame"), std::string("open ") + ServiceLog::kMask);

    // With the scene still running: the reset takes the house ads off it and off the director.
    resetSharedState();

    EXPECT_EQ(AppDelegate::sharedApplication(), nullptr);
    EXPECT_EQ(backdrop->getParent(), nullptr);
    EXPECT_FALSE(director()->getTouchDispatcher()->hasDelegate(backdrop.get()));
    EXPECT_EQ(director()->getNotificationNode(), nullptr);
    // The pointer from before the reset must not be used again, so the singleton is fetched anew.
    houseAds = PindleHouseAdsX::sharedPindleHouseAdsX();
    EXPECT_EQ(houseAds->getBannerMenu(), nullptr);
    EXPECT_EQ(houseAds->getInterstitialMenu(), nullptr);
    EXPECT_EQ(houseAds->getBackdrop(), nullptr);

    // Looked at before the game state is made again, which would install the defaults.
    ads = PindleAdServiceX::sharedPindleAdServiceX();
    EXPECT_FALSE(ads->m_showAds);
    EXPECT_TRUE(ads->m_interstitialNetworks.empty());
    EXPECT_TRUE(ads->m_readyNetworks.empty());
    EXPECT_TRUE(ads->m_bannerNetworks.empty());
    EXPECT_EQ(ads->m_bannerIndex, 0u);

    promo = CrossPromoX::sharedCrossPromoX();
    EXPECT_EQ(promo->getDeliveredGameItems(), nullptr);
    EXPECT_FALSE(promo->isSignedInResponded());
    EXPECT_EQ(promo->getHouseIconsBanner(), nullptr);
    EXPECT_EQ(promo->CPX_showHouseIconsBanner(), nullptr);  // no maker installed any more

    PindleGRPServer* server = PindleGRPServer::instance();
    EXPECT_FALSE(server->isDevMode());
    EXPECT_EQ(server->getClient()->getURL(), buildsettings::kServiceProductionBaseUrl);
    EXPECT_EQ(server->getClient()->getDelegate(), nullptr);
    EXPECT_EQ(ChartboostX::sharedChartboostX()->getDelegate(), nullptr);
    EXPECT_EQ(ServiceLog::masked("open sesame"), "open sesame");

    gm = game();
    EXPECT_FALSE(gm->m_soundOff);
    EXPECT_EQ(gm->m_photoMode, 0);
    EXPECT_EQ(gm->m_houseIconsBannerPosition, 1);
    EXPECT_EQ(gm->m_player->m_character, 0);
    EXPECT_TRUE(gm->m_serviceNotStarted);
    EXPECT_EQ(gm->m_grpServer, nullptr);
    EXPECT_TRUE(ads->m_showAds);  // the new game state installed the defaults
    // ads was fetched before the new game state existed. Making the state changed that same object
    // from an empty list to network 8.
    EXPECT_EQ(ads->m_bannerNetworks, std::vector<int>{8});

    // The next renderer start launches the game again.
    director()->reset();
    // The first launch already recorded a GAStartServices call. Clearing the record makes the
    // count of 1 below belong to the second launch alone.
    m_host->clearCalls();
    AppDelegate::rendererStarted(1366, 768);
    step(2);
    EXPECT_NE(AppDelegate::sharedApplication(), nullptr);
    EXPECT_EQ(runningName(), "MainScene");
    EXPECT_EQ(hostCalls("GAStartServices"), 1u);
}

// Two resets in a row must do no harm. Making a game state turns m_showAds on, so finding it off
// shows that the resets did not create one along the way.
TEST_F(SharedStateTest, AResetWithNothingMadeMakesNothing) {
    resetSharedState();
    resetSharedState();
    EXPECT_EQ(AppDelegate::sharedApplication(), nullptr);
    EXPECT_FALSE(PindleAdServiceX::sharedPindleAdServiceX()->m_showAds);
}

}  // namespace

namespace servicetest {
namespace {

using namespace testcommon;

class SharedStateServiceTest : public ServiceTest {};

// A request still in flight keeps the service's client alive; once the singletons are reset,
// its answer must reach neither the game state that asked (gone) nor the new mediation.
TEST_F(SharedStateServiceTest, AnAnswerInFlightDuringTheResetReachesNoGameState) {
    // The answer is well formed and carries placements, so it would fill the mediation if it got
    // through. The empty network list at the end therefore means it was dropped.
    LoopbackServer server([](const ReceivedRequest&) {
        return Reply{200, "OK", {}, rootObject({R"("crossPromoMode":true)", kGoodPlacements})};
    });
    ASSERT_TRUE(server.isListening());
    loom::HttpClient::getInstance()->setTransport(std::make_unique<LoopbackOnlyTransport>(transfers, true));
    PindleGRPServer::instance()->setProductionBaseUrl(server.url(""));
    GameManager::sharedGameManager()->initiatePindleGRPSDK();
    // Makes sure the request is really under way when the reset comes; otherwise the test would
    // show nothing.
    ASSERT_EQ(loom::HttpClient::getInstance()->pendingCount(), 1u);

    resetSharedState();
    ASSERT_TRUE(pumpUntilIdle());
    EXPECT_EQ(server.received().size(), 1u);
    // This log line and the one received request prove that the answer arrived and found no
    // delegate, not that it was lost on the way.
    EXPECT_TRUE(logged("SDK::TEST::Null delegate returning"));
    EXPECT_FALSE(logged("SDK::Ad Mediation Dictionary Received"));
    EXPECT_FALSE(PindleAdServiceX::sharedPindleAdServiceX()->m_showAds);
    EXPECT_TRUE(PindleAdServiceX::sharedPindleAdServiceX()->m_interstitialNetworks.empty());
}

}  // namespace
}  // namespace servicetest
