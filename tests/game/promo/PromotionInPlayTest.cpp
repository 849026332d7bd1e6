// The whole way from the configuration service to a child's tap: a loopback service answers
// with a banner chain that holds the house network and six promoted games, the client fetches
// their icons, and the strip then slides into every game scene with the delivered games.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "PromoFixture.h"
#include "common/LoopbackServer.h"
#include "common/PumpUntil.h"
#include "loom/nodes/Menu.h"
#include "promo/HouseIconsBannerLayer.h"
#include "scenes/CharacterSelection.h"
#include "service/PindleGRPServer.h"
#include "service/ServiceTestSupport.h"
#include "shell/BuildSettings.h"

namespace {

using promo::test::PromoFixture;
using testcommon::LoopbackServer;
using testcommon::ReceivedRequest;
using testcommon::Reply;

// The network permission and the service address set by the test belong to process-wide objects,
// so TearDown puts both back; otherwise a later test in the same process would start with loopback
// access and the address of a server that is gone.
class PromotionInPlayTest : public PromoFixture {
protected:
    void TearDown() override {
        loom::HttpClient::setNetworkAccess(loom::NetworkAccess::None);
        PindleGRPServer::instance()->setProductionBaseUrl(buildsettings::kServiceProductionBaseUrl);
        PromoFixture::TearDown();
    }
    // Runs frames until `done` holds; the wait is for loopback transfers.
    static bool stepUntil(const std::function<bool()>& done) { return testcommon::pumpUntil(done); }
};

TEST_F(PromotionInPlayTest, AServiceAnswerWithTheHouseNetworkPutsItsGamesOnEveryGameScene) {
    const std::string icon = servicetest::pngBytes(60, 60, std::filesystem::temp_directory_path() /
                                                               ("promo-icon-" + std::to_string(::getpid()) + ".png"));
    ASSERT_FALSE(icon.empty());
    // Declared before the server because the handler captures it by reference. The text is filled
    // in later, once the server's address is known, and before the client sends its first request.
    std::string answer;
    LoopbackServer server([&](const ReceivedRequest& request) {
        // `rfind` with position 0 matches at the start of the path alone, so this is a prefix
        // test; other paths get the configuration answer.
        if (request.target.rfind("/icons/", 0) == 0) {
            return Reply{200, "OK", {"Content-Type: image/png"}, icon};
        }
        return Reply{200, "OK", {"Content-Type: application/json"}, answer};
    });
    ASSERT_TRUE(server.isListening());
    std::string games;
    // Priorities run from 1 to 6 and match the number in name and package: for k = 3 the entry
    // starts with a comma and describes Game3 with package com.example.game3.
    for (int k = 1; k <= 6; ++k) {
        const std::string name = "Game" + std::to_string(k);
        games += std::string(k > 1 ? "," : "") + R"({"priority":)" + std::to_string(k) +
                 R"(,"gameImpl":{"gameImplementationName":")" + name + R"(","icon":")" + server.url("/icons/" + name) +
                 R"(","link":"market://details?id=com.example.game)" + std::to_string(k) +
                 R"(","gameImplementationKey":"","packageName":"com.example.game)" + std::to_string(k) + R"("}})";
    }
    answer = R"({"adPlacementPriorities":[{"adPlacementTag":"at_launch","adPriorities":[)"
             R"({"adNetworkName":"HOUSE_AD","adTypeTag":"Banner","priority":1}]}],)"
             R"("crossPromo":{"crossPromoDetails":[)" + games + "]}}";

    loom::HttpClient::destroyInstance();
    loom::HttpClient::setNetworkAccess(loom::NetworkAccess::Loopback);
    // Shared with the transport, which moves into the client, so the test can still read the
    // refused requests afterwards.
    auto transfers = std::make_shared<servicetest::TransferLog>();
    loom::HttpClient::getInstance()->setTransport(std::make_unique<servicetest::LoopbackOnlyTransport>(transfers, true));
    m_host->setAnswer("com/pindleapps/AdNetworks/AdsHandler", "NetworkIsPresent", "()I", std::int32_t{2});
    PindleGRPServer::instance()->setProductionBaseUrl(server.url(""));
    // Game 2 counts as installed, which is why tag 1 is absent from the strip further down.
    install({"com.example.game2"});

    game()->initiatePindleGRPSDK();
    const std::string writable = loom::FileUtils::getInstance().getWritablePath();
    // Both conditions are needed: an empty queue does not show that an icon was stored, and
    // Game6's file does not show that the other transfers have ended.
    ASSERT_TRUE(stepUntil([&] {
        return loom::HttpClient::getInstance()->pendingCount() == 0 && std::filesystem::exists(writable + "Game6.png");
    }));
    EXPECT_TRUE(transfers->refused.empty());
    EXPECT_TRUE(game()->m_houseAdBannerShown);

    run(CharacterSelection::scene());
    for (int scene = 0; scene < 2; ++scene) {
        SCOPED_TRACE(scene);
        auto* strip = dynamic_cast<HouseIconsBannerLayer*>(promo()->getHouseIconsBanner());
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->getParent(), layer<loom::Node>());
        EXPECT_EQ(strip->getGameItems(), promo()->getDeliveredGameItems());
        std::vector<int> tags;
        for (loom::MenuItem* item : strip->getItemButtons()) {
            tags.push_back(item->getTag());
        }
        // Tags count the delivered games from 0: game 2 would be tag 1 and is skipped, four
        // buttons are filled, and game 6 (tag 5) is left out. The button at index 1 therefore
        // carries tag 2, which is com.example.game3, the address expected after the tap.
        EXPECT_EQ(tags, (std::vector<int>{0, 2, 3, 4}));
        stepSeconds(0.3);
        EXPECT_FLOAT_EQ(worldBox(strip).getMaxY(), 768.0f);  // slid down from above
        m_host->clearCalls();
        tap(strip->getItemButtons().objectAtIndex(1));
        EXPECT_EQ(openedUrls(), std::vector<std::string>{"market://details?id=com.example.game3"});
        EXPECT_EQ(analyticsEvents(), (std::vector<std::vector<std::string>>{
                                         {"CrossPromoX", "Banner>MarketAppURL", "com.example.game3"}}));
        if (scene == 0) {  // on to the next game scene
            tap(findPicture("Images/CharacterSelection/girl.png"));
            stepSeconds(3.5);
            finishTransition();
            EXPECT_EQ(runningName(), "ClotheSelection");
        }
    }
}

}  // namespace
