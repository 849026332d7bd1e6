// Real frames of the promotion, drawn offscreen at 4:3 and 16:9: the strip with icons and with
// the publisher's picture, the loading splash, the play-game page and the privacy notice.
// Probe pixels check that what must show does, inside the window; with MENDORA_SHOT_DIR set,
// every frame is also written there as a PNG to look at.

#include <gtest/gtest.h>

#include "PromoFixture.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/ScrollView.h"
#include "overlays/PindlePrivacyPolicyX.h"
#include "promo/HouseIconsBannerLayer.h"
#include "promo/LoadingScene.h"
#include "promo/PlayGameScene.h"
#include "scenes/CharacterSelection.h"
#include "scenes/MainScene.h"
#include "support/ScreenFixture.h"

namespace {

using game::test::Rgb;
using loom::Point;

class PromoRenderTest : public game::test::ScreenFixture<promo::test::PromoFixture> {
protected:
    // The node's box lies inside the window.
    static void expectInWindow(const loom::Node* node, const char* what) {
        const loom::Rect box = worldBox(node);
        const loom::Size win = director()->getWinSize();
        EXPECT_GE(box.getMinX(), -0.5f) << what;
        EXPECT_GE(box.getMinY(), -0.5f) << what;
        EXPECT_LE(box.getMaxX(), win.width + 0.5f) << what;
        EXPECT_LE(box.getMaxY(), win.height + 0.5f) << what;
    }
};

TEST_P(PromoRenderTest, TheStripShowsItsIconsOrThePublisherOnBlack) {
    const float W = GetParam().width;
    PindleAdServiceX::sharedPindleAdServiceX()->m_bannerNetworks = {-1};
    PindleAdServiceX::sharedPindleAdServiceX()->PAS_InitBanner();
    install({"com.pindleapps.mendora"});
    runFresh([] { return CharacterSelection::scene(); });
    stepSeconds(0.5);
    shot("promo_strip_icons");
    auto* strip = dynamic_cast<HouseIconsBannerLayer*>(promo()->getHouseIconsBanner());
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->getItemButtons().count(), 4u);
    for (loom::MenuItem* icon : strip->getItemButtons()) {
        expectInWindow(icon, "an icon");
        EXPECT_GT(at(worldCentre(icon)).sum(), 150);  // drawn, bright on the black strip
    }
    const loom::Rect first = worldBox(strip->getItemButtons().objectAtIndex(0));
    EXPECT_EQ(at(Point(first.getMaxX() + 30, first.getMidY())).sum(), 0);  // black between icons

    install({"com.pindleapps.bubblebakery", "com.quibbet.puddlepets", "com.quibbet.rocketrascals",
             "com.pindleapps.gardengiggles", "com.quibbet.dinodoodles", "com.quibbet.jellyjumps",
             "com.quibbet.tinytrains", "com.pindleapps.cupcakecastle", "com.pindleapps.monstermusic"});
    runFresh([] { return CharacterSelection::scene(); });
    stepSeconds(0.5);
    shot("promo_strip_publisher");
    strip = dynamic_cast<HouseIconsBannerLayer*>(promo()->getHouseIconsBanner());
    ASSERT_TRUE(strip->showsPublisher());
    // The picture fills the strip across the window: no black band at either end or under it.
    for (const float x : {4.0f, 0.5f * W, W - 4.0f}) {
        EXPECT_GT(at(Point(x, 768.0f - 3.0f)).sum(), 120) << x;
        EXPECT_GT(at(Point(x, 768.0f - 74.0f)).sum(), 120) << x;
    }
}

TEST_P(PromoRenderTest, TheSplashThePageAndTheNoticeShowInsideTheWindow) {
    runFresh([] { return LoadingScene::scene(loom::Scene::create()); });
    stepSeconds(1.0);
    shot("promo_loading");
    auto* loading = layer<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    expectInWindow(loading->getSpinner(), "the spinner");

    install({"com.pindleapps.mendora"});
    runFresh([] { return PlayGameScene::scene(loom::Scene::create(), CrossPromoX::getGameItemsFromLocal()); });
    stepSeconds(0.5);
    shot("promo_play_game");
    auto* page = layer<PlayGameScene>();
    ASSERT_NE(page, nullptr);
    expectInWindow(page->getPlayButton(), "the play button");
    const Rgb play = at(worldCentre(page->getPlayButton()) + Point(-30, 0));
    EXPECT_GT(play.g, play.r + 40);  // the green button
    expectInWindow(page->getScrollView(), "the row");
    expectInWindow(findPicture("Icon-144.png"), "the game's icon");

    runFresh([this] { return PlayGameScene::scene(loom::Scene::create(), deliveredGames(3)); });
    stepSeconds(0.5);
    shot("promo_play_game_three");

    runFresh([] { return MainScene::scene(); });
    PindlePrivacyPolicyX* notice = PindlePrivacyPolicyX::showPrivacyPolicy(running());
    ASSERT_NE(notice, nullptr);
    stepSeconds(3.2);
    shot("promo_privacy");
    for (const loom::Node* node : {static_cast<const loom::Node*>(notice->getNoticeBackground()),
                                   static_cast<const loom::Node*>(notice->getAcceptButton()),
                                   static_cast<const loom::Node*>(notice->getLinkButton())}) {
        expectInWindow(node, "the notice");
    }
    const Rgb text = at(worldCentre(notice->getScrollView()) + Point(0.4f * 0.94f * 640.0f, 0));
    EXPECT_GT(text.sum(), 700);  // the text sits on white
    const Rgb accept = at(worldCentre(notice->getAcceptButton()) + Point(-60, 0));
    EXPECT_GT(accept.g, accept.r + 40);
}

INSTANTIATE_TEST_SUITE_P(Windows, PromoRenderTest, game::test::bothWindows(), game::test::windowName);

}  // namespace
