/*
 * Plays the character selection scene under the scene fixture and checks what the ad mediation
 * does there, reading the results from the recorded host calls, the node tree and the game state.
 * Ready reports enter through HostAdCallbacks and are used up by later visits to the scene. The
 * banner test makes a network's load fail, which turns on the house banner flag, and then looks
 * for the strip on the scene that runs next.
 */
#include <gtest/gtest.h>

#include "ads/HostAdCallbacks.h"
#include "ads/PindleAdServiceX.h"
#include "loom/nodes/Layer.h"
#include "promo/CrossPromoX.h"
#include "scenes/CharacterSelection.h"
#include "support/SceneFixture.h"

namespace {

// The mediation seen from the game's own scenes, as a child plays.
class AdsInPlayTest : public game::test::SceneFixture {
protected:
    static PindleAdServiceX* ads() { return PindleAdServiceX::sharedPindleAdServiceX(); }
    // Sums the three show methods, so a total of 1 beside a named method called once proves that
    // no other one showed an interstitial in the same visit.
    std::size_t interstitialShows() const {
        return hostCalls("adMobPresentInterstaial") + hostCalls("showRevMobInterstitial") +
               hostCalls("showInterstitial");
    }
};

TEST_F(AdsInPlayTest, EachVisitToCharacterSelectionShowsTheNextReadyInterstitial) {
    HostAdCallbacks::interstitialReady(17, "game_start");
    HostAdCallbacks::interstitialReady(8, "game_start");
    // Two ready reports serve two visits. The third finds nothing left, so its row names no method
    // and expects a total of 0.
    const std::vector<std::pair<const char*, std::size_t>> expected = {
        {"adMobPresentInterstaial", 1}, {"showRevMobInterstitial", 1}, {nullptr, 0}};
    for (std::size_t visit = 0; visit < expected.size(); ++visit) {
        SCOPED_TRACE(visit);
        // The counts below are for this visit alone; without clearing, the second visit would
        // total 2.
        m_host->clearCalls();
        run(CharacterSelection::scene());
        stepSeconds(1.0);
        EXPECT_EQ(interstitialShows(), expected[visit].second);
        if (expected[visit].first != nullptr) {
            EXPECT_EQ(hostCalls(expected[visit].first), 1u);
        }
        director()->reset();
    }
}

TEST_F(AdsInPlayTest, TheHouseBannerPutsTheStripOnGameScenesUntilItIsHidden) {
    loom::Layer* made = nullptr;
    // The maker hands back a plain layer and keeps its pointer in `made`, so the test can follow
    // the strip itself.
    CrossPromoX::sharedCrossPromoX()->setSceneMakers({[&made](CrossPromoList*) {
                                                          made = loom::LayerColor::create();
                                                          return made;
                                                      },
                                                      {},
                                                      {}});
    // With 8 first in the list, its failure moves past it to -1, and the house banner takes over.
    ads()->m_bannerNetworks = {8, -1};
    ads()->PAS_BannerFailedToLoad(8);
    ASSERT_TRUE(game()->m_houseAdBannerShown);
    run(CharacterSelection::scene());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getParent(), layer<loom::Node>());
    EXPECT_EQ(made->getZOrder(), 100);
    EXPECT_TRUE(made->isVisible());
    ads()->PAS_HideBanner();
    EXPECT_FALSE(made->isVisible());
    EXPECT_FALSE(game()->m_houseAdBannerShown);
}

}  // namespace
