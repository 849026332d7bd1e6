/*
 * Drives the house banner and interstitial through real scenes, frames and taps, and checks where
 * their nodes hang, what is drawn and which links the host is asked to open. The PindleHouseAdsX
 * singleton holds the menus and the backdrop between calls, and its getters return null once an ad
 * is hidden. The director draws through RecordingRenderer, so a test can ask about the last frame
 * as well as the node tree; a step is needed before that record reflects a change. Expected
 * positions assume a screen of 1366 by 768.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ads/PindleHouseAdsX.h"
#include "loom/director/Transition.h"
#include "loom/nodes/Menu.h"
#include "loom/render/DrawContext.h"
#include "support/SceneFixture.h"

namespace {

using loom::Point;

// Draws each frame as the screen would (the scene, then the notification node) and remembers
// which textures the last frame drew.
class RecordingRenderer : public loom::FrameRenderer, public loom::DrawContext {
public:
    void renderFrame(loom::Scene* scene, loom::Node* notificationNode) override {
        // Each frame starts empty, so a picture that is no longer drawn drops out of the record
        // one frame later.
        m_drawn.clear();
        if (scene != nullptr) {
            scene->visit(*this, loom::AffineTransform::identity(), 1.0f);
        }
        if (notificationNode != nullptr) {
            notificationNode->visit(*this, loom::AffineTransform::identity(), 1.0f);
        }
    }
    // A quad is noted whatever its place, colour or opacity, so drew() tells that it was submitted
    // for drawing, not that a player could see it.
    void drawTexturedQuad(loom::Texture2D* texture, const loom::Quad&, const loom::AffineTransform&,
                          const loom::Color4F&, loom::BlendMode) override {
        m_drawn.insert(texture);
    }
    void drawSolidRect(const loom::Rect&, const loom::AffineTransform&, const loom::Color4F&) override {}
    // Clips are ignored, so a picture that lies wholly outside a clip still counts as drawn.
    void pushClip(const loom::Rect&, const loom::AffineTransform&) override {}
    void popClip() override {}

    bool drew(loom::Texture2D* texture) const { return m_drawn.count(texture) != 0; }

private:
    std::set<loom::Texture2D*> m_drawn;
};

class HouseAdsTest : public game::test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        director()->setRenderer(&m_renderer);
    }
    void TearDown() override {
        // The director was given a pointer to a member of this fixture, so it has to let go of it
        // before the fixture is destroyed.
        director()->setRenderer(nullptr);
        SceneFixture::TearDown();
    }
    static PindleHouseAdsX* houseAds() { return PindleHouseAdsX::sharedPindleHouseAdsX(); }

    // A scene with one button at `at` that counts its taps.
    loom::Scene* sceneWithButton(const Point& at, int* taps) {
        loom::Scene* scene = loom::Scene::create();
        loom::MenuItemImage* button = loom::MenuItemImage::create(
            "PindleHouseAds/Appstore.png", "PindleHouseAds/Appstore.png", [taps](loom::Ref*) { ++*taps; });
        button->setPosition(at);
        loom::Menu* menu = loom::Menu::create({button});
        // With the menu at the origin, the button's position inside it is also its position in the
        // scene, which lets the tests tap at `at` directly.
        menu->setPosition(0, 0);
        scene->addChild(menu);
        return scene;
    }
    // The renderer records texture pointers, so this relies on a new sprite of the same picture
    // sharing the texture already in use. The result is null when the sprite can't be made.
    static loom::Texture2D* texture(const char* picture) {
        loom::Sprite* sprite = loom::Sprite::create(picture);
        return sprite != nullptr ? sprite->getTexture() : nullptr;
    }
    // The address is the first argument of each openURL call; the links come back in the order
    // they were opened.
    std::vector<std::string> openedLinks() const {
        std::vector<std::string> out;
        for (const auto& call : m_host->callsTo("openURL")) {
            out.push_back(std::get<std::string>(call.args.at(0)));
        }
        return out;
    }

    RecordingRenderer m_renderer;
};

const char* kBanner = "PindleHouseAds/Pindle_House_Banner_Portrait.png";
const char* kStore = "market://search?q=pub:Pindle Apps";

TEST_F(HouseAdsTest, ShowingTheBannerTwiceKeepsTheFirst) {
    run(loom::Scene::create());
    houseAds()->PHA_showHouseBannerAd();
    loom::Menu* first = houseAds()->getBannerMenu();
    ASSERT_NE(first, nullptr);
    houseAds()->PHA_showHouseBannerAd();
    step();
    EXPECT_EQ(houseAds()->getBannerMenu(), first);
    EXPECT_EQ(first->getChildrenCount(), 1u);
    EXPECT_EQ(first->getParent(), running());
    // A second banner item would bring the number to four.
    EXPECT_EQ(allPictures(running(), kBanner).size(), 2u);  // the one item's normal and selected images
    // It hangs from the top edge, centred.
    const loom::Rect box = worldBox(first->getChildren().front());
    // The top edge is at 768, and the middle of a width of 1366 is 683.
    EXPECT_FLOAT_EQ(box.getMaxY(), 768.0f);
    EXPECT_FLOAT_EQ(box.getMidX(), 683.0f);
}

TEST_F(HouseAdsTest, TheBannerFollowsThePlayerOntoEachNewSceneFromItsFirstFrame) {
    run(loom::Scene::create());
    houseAds()->PHA_showHouseBannerAd();
    ASSERT_NE(houseAds()->getBannerMenu(), nullptr);
    step();
    loom::Texture2D* banner = texture(kBanner);
    EXPECT_TRUE(m_renderer.drew(banner));

    loom::Scene* second = loom::Scene::create();
    director()->replaceScene(second);
    step();
    EXPECT_EQ(running(), second);
    EXPECT_TRUE(m_renderer.drew(banner));
    EXPECT_EQ(houseAds()->getBannerMenu()->getParent(), second);

    // Through a transition: it leaves with the old scene and is on the new one from the first
    // frame that runs it.
    loom::Scene* third = loom::Scene::create();
    director()->replaceScene(loom::TransitionFade::create(0.5f, third));
    // Forty frames outlast the half-second fade. While it lasts, the transition is the running
    // scene, so the check inside the loop begins with the first frame in which `third` itself
    // runs.
    for (int frame = 0; frame < 40; ++frame) {
        step();
        if (running() == third) {
            EXPECT_TRUE(m_renderer.drew(banner)) << "frame " << frame;
        }
    }
    EXPECT_EQ(running(), third);
    EXPECT_EQ(houseAds()->getBannerMenu()->getParent(), third);
}

TEST_F(HouseAdsTest, TheBannerOpensTheStoreAndHidingTakesItAway) {
    run(loom::Scene::create());
    houseAds()->PHA_showHouseBannerAd();
    ASSERT_NE(houseAds()->getBannerMenu(), nullptr);
    step();
    tap(houseAds()->getBannerMenu()->getChildren().front());
    EXPECT_EQ(openedLinks(), std::vector<std::string>{kStore});

    houseAds()->PHA_hideHouseBannerAd();
    // Without this frame, the renderer would still hold the record of the last one that had the
    // banner.
    step();
    EXPECT_EQ(houseAds()->getBannerMenu(), nullptr);
    // Hiding must clear the notification node as well as the menu, since that node is drawn over
    // every scene.
    EXPECT_EQ(director()->getNotificationNode(), nullptr);
    EXPECT_TRUE(allPictures(running(), kBanner).empty());
    EXPECT_FALSE(m_renderer.drew(texture(kBanner)));
    houseAds()->PHA_hideHouseBannerAd();  // again: nothing to hide
}

TEST_F(HouseAdsTest, WhileTheInterstitialIsUpOnlyItsOwnButtonsReact) {
    int taps = 0;
    const Point outside(100, 100);  // beside the interstitial, on the dimmed backdrop
    run(sceneWithButton(outside, &taps));
    // This first tap proves that the button works at this spot, so a count that stays at 1 later
    // can only mean that the touch was blocked.
    tapAt(outside);
    ASSERT_EQ(taps, 1);

    houseAds()->PHA_showHouseInterstitialAd();
    // Gives the backdrop time to reach its final opacity, checked below as 140.
    stepSeconds(1.1);
    ASSERT_NE(houseAds()->getBackdrop(), nullptr);
    ASSERT_NE(houseAds()->getInterstitialMenu(), nullptr);
    EXPECT_EQ(houseAds()->getBackdrop()->getOpacity(), 140);
    tapAt(outside);
    drag(outside, Point(300, 300));
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(openedLinks().empty());

    loom::MenuItem* picture = static_cast<loom::MenuItem*>(houseAds()->getInterstitialMenu()->getChildren().front());
    // The close button sits in a menu of its own among the picture's children. The loop finds that
    // menu by its type, so the order of the children doesn't matter; the last child is just a
    // starting value.
    loom::Node* closeMenu = picture->getChildren().back();
    for (loom::Node* child : picture->getChildren()) {
        if (dynamic_cast<loom::Menu*>(child) != nullptr) {
            closeMenu = child;
        }
    }
    tap(closeMenu->getChildren().front());
    EXPECT_EQ(houseAds()->getInterstitialMenu(), nullptr);
    EXPECT_EQ(houseAds()->getBackdrop(), nullptr);
    EXPECT_TRUE(openedLinks().empty());  // the close button lies over the picture's corner

    // With the interstitial closed, the same spot reaches the button again and the count goes from
    // 1 to 2.
    tapAt(outside);
    EXPECT_EQ(taps, 2);
    houseAds()->PHA_hideHouseInterstitialAd();  // none shown: nothing happens
}

TEST_F(HouseAdsTest, TheInterstitialDropsInOpensTheStoreAndGoes) {
    run(loom::Scene::create());
    houseAds()->PHA_showHouseInterstitialAd();
    houseAds()->PHA_showHouseInterstitialAd();  // one is up already
    loom::Menu* menu = houseAds()->getInterstitialMenu();
    ASSERT_NE(menu, nullptr);
    // The menu starts one screen height above its resting place at 0 and drops from there.
    EXPECT_FLOAT_EQ(menu->getPositionY(), 768.0f);
    float lowest = menu->getPositionY();
    for (int frame = 0; frame < 60; ++frame) {
        step();
        // Tracks the lowest point over all the frames, because the final position alone would not
        // reveal the overshoot.
        lowest = std::min(lowest, menu->getPositionY());
    }
    EXPECT_LT(lowest, 0.0f);  // it overshoots before settling
    EXPECT_EQ(menu->getPosition(), Point(0, 0));
    std::size_t backdrops = 0;
    for (loom::Node* child : running()->getChildren()) {
        // Adds 1 for each child that is a backdrop and 0 for any other. A total of 1 shows that
        // the second call to show added none.
        backdrops += dynamic_cast<PindleHouseAdsBGX*>(child) != nullptr;
    }
    EXPECT_EQ(backdrops, 1u);

    loom::Node* picture = menu->getChildren().front();
    EXPECT_FLOAT_EQ(picture->getScaleY(), 0.8f);
    EXPECT_EQ(worldCentre(picture), Point(683, 384));
    // One tap both opens the store and takes the interstitial down, with no separate call to hide
    // it.
    tap(picture);
    EXPECT_EQ(openedLinks(), std::vector<std::string>{kStore});
    EXPECT_EQ(houseAds()->getInterstitialMenu(), nullptr);
    EXPECT_EQ(houseAds()->getBackdrop(), nullptr);
}

TEST_F(HouseAdsTest, ABackdropThatLeftWithItsSceneBlocksNothingOnTheNext) {
    run(loom::Scene::create());
    houseAds()->PHA_showHouseInterstitialAd();
    step();
    int taps = 0;
    const Point at(100, 100);
    // The interstitial is deliberately still up here. The tap that follows gets through only if
    // the backdrop stops taking touches when its scene goes.
    director()->replaceScene(sceneWithButton(at, &taps));
    step();
    tapAt(at);
    EXPECT_EQ(taps, 1);
    houseAds()->PHA_hideHouseInterstitialAd();  // after its scene is gone: still safe
    EXPECT_EQ(houseAds()->getBackdrop(), nullptr);
}

}  // namespace
