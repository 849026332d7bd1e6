#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "AdsFixture.h"
#include "loom/base/GameThread.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/HttpClient.h"
#include "service/PindleGRPServer.h"

namespace {

using ads::test::AdsFixture;
namespace fs = std::filesystem;

// Counts what reaches the network side of the HTTP client; nothing should.
class CountingTransport : public loom::HttpTransport {
public:
    explicit CountingTransport(int* started) : m_started(started) {}
    void start(loom::HttpTransfer, loom::HttpTransferDone done) override {
        ++*m_started;
        loom::HttpResult result;
        result.error = "the test lets nothing out";
        done(std::move(result));
    }
    void shutdown() override {}

private:
    int* m_started;
};

// The service started from the game state, offline: the answer shipped with the app is read
// and its results reach the mediation and the cross promotion.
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
        // As the host leaves it when the network is off.
        loom::HttpClient::setNetworkAccess(loom::NetworkAccess::None);
        loom::HttpClient::getInstance()->setTransport(std::make_unique<CountingTransport>(&m_transfers));
    }
    void TearDown() override {
        loom::HttpClient::destroyInstance();
        loom::GameThreadQueue::shared().runPending();
        loom::FileUtils::getInstance().resetForTests();
        fs::remove_all(m_dir);
        AdsFixture::TearDown();
    }
    fs::path m_dir;
    int m_transfers = 0;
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

    // The sample names its icons on other hosts: each download failed in the next frame
    // without reaching the network side, so not one name was looked up.
    loom::GameThreadQueue::shared().runPending();
    EXPECT_EQ(m_transfers, 0);
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(),
                         "error buffer: refused: the host allows no network transfer (the network is off)"),
              5);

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
