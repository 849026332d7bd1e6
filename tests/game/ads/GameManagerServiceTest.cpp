#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "AdsFixture.h"
#include "loom/base/GameThread.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/HttpClient.h"
#include "service/PindleGRPServer.h"
#include "service/ServiceTestSupport.h"

namespace {

using ads::test::AdsFixture;
namespace fs = std::filesystem;

// The service started from the game state, offline: the answer shipped with the app is read
// and its results reach the mediation and the cross promotion. The icons that answer names
// are asked of a transport that refuses every transfer, so nothing leaves the machine and no
// completion is left for a later test.
class GameManagerServiceTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        m_dir = fs::temp_directory_path() / ("mendora-gm-service-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        loom::FileUtils& files = loom::FileUtils::getInstance();
        files.setResourceRoot(MENDORA_RESOURCE_DIR);
        files.setResourceDirectory("Images");
        files.setWritablePath(m_dir.string());
        loom::HttpClient::destroyInstance();
        loom::HttpClient::getInstance()->setTransport(
            std::make_unique<servicetest::LoopbackOnlyTransport>(m_transfers, false));
    }
    void TearDown() override {
        loom::HttpClient::destroyInstance();
        loom::GameThreadQueue::shared().runPending();
        loom::FileUtils::getInstance().resetForTests();
        fs::remove_all(m_dir);
        AdsFixture::TearDown();
    }
    fs::path m_dir;
    std::shared_ptr<servicetest::TransferLog> m_transfers = std::make_shared<servicetest::TransferLog>();
};

TEST_F(GameManagerServiceTest, StartingTheServiceHandsItsResultsOnOnce) {
    ads()->PAS_Initialize();
    ads()->PAS_InterstitialReady(17, "game_start");
    forget();
    game()->initiatePindleGRPSDK();
    EXPECT_EQ(m_log.front(), "SDK::TEST::initiatePindleGRPSDK()");
    EXPECT_TRUE(logged("SDK::Ad Mediation Dictionary Received"));
    EXPECT_TRUE(logged("GRPSDK::Delegate Received"));
    EXPECT_TRUE(logged("GRPSDK::SuperCrossPromo Value : False"));
    EXPECT_EQ(game()->m_grpServer.get(), PindleGRPServer::instance());
    EXPECT_FALSE(game()->m_serviceNotStarted);
    // The games service is disabled: it is not even asked whether someone is signed in.
    EXPECT_TRUE(m_host->callsTo("isSignedIn").empty());

    // The sample answer's placements replaced the lists and kept the ready report; its
    // promoted games arrived.
    EXPECT_EQ(ads()->m_interstitialNetworks, (std::map<std::string, std::vector<int>>{
                                                 {"game_start", {8, 6}}, {"game_mid", {8, 6}}, {"game_end", {6, 8}}}));
    EXPECT_EQ(ads()->m_bannerNetworks, std::vector<int>{8});
    EXPECT_EQ(ads()->m_readyNetworks["game_start"], std::vector<int>{17});
    CrossPromoX* promo = CrossPromoX::sharedCrossPromoX();
    ASSERT_NE(promo->getDeliveredGameItems(), nullptr);
    EXPECT_EQ(promo->getDeliveredGameItems()->count(), 5u);
    EXPECT_EQ(promo->getGameItemsFromServer(), nullptr);  // its icons were never downloaded

    forget();
    game()->initiatePindleGRPSDK();
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(m_host->calls().empty());
}

TEST_F(GameManagerServiceTest, AnAnswerWithoutPlacementsReinstallsTheDefaults) {
    ads()->PAS_Initialize();
    ads()->m_interstitialNetworks["game_start"] = {5};
    ads()->m_bannerIndex = 1;
    game()->onAdMediationResponse(nullptr);
    EXPECT_EQ(ads()->m_interstitialNetworks.at("game_start"), (std::vector<int>{8, 6, 17}));
    EXPECT_EQ(ads()->m_bannerIndex, 0u);
    EXPECT_EQ(m_host->callsTo("adMobInitializeBanner").size(), 1u);

    forget();
    game()->onCrossPromoResponse(nullptr, true);
    EXPECT_EQ(m_log, (std::vector<std::string>{"GRPSDK::Delegate Received", "GRPSDK::SuperCrossPromo Value : True"}));
}

}  // namespace
