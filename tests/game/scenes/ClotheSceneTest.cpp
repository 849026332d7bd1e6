/*
 * Checks the shirt and trouser cloth screens, which share the ClotheScene base, by opening either
 * one through its scene function and working with it as the base type. Picks reach the scene
 * either through a tap on the board or through a direct clotheSelected() call. Results are read
 * from the player's record, from the nodes and from the recorded sounds and host calls. Timings
 * count 60 steps to a second, and the director is reset before a test opens a second scene.
 */
#include <gtest/gtest.h>

#include "loom/nodes/Menu.h"
#include "loom/nodes/ParticleSystem.h"
#include "loom/nodes/ScrollView.h"
#include "overlays/GridLayer.h"
#include "scenes/CharacterSelection.h"
#include "scenes/ClotheSelection.h"
#include "scenes/ClotheTrouser.h"
#include "support/SceneFixture.h"

namespace {

using loom::Point;
using namespace game::test;

class ClotheSceneTest : public SceneFixture {
protected:
    // Takes the scene function as a pointer, so one helper opens both screens; the layer is looked
    // up by the shared base type.
    ClotheScene* open(loom::Scene* (*make)()) {
        run(make());
        return layer<ClotheScene>();
    }
    // Returns the base item; tests that need a shirt cloth or a colour cast it down. Comparisons
    // with the player's record are by pointer, so they prove identity.
    static BaseItem* cloth(std::size_t index) { return game()->m_clothes->objectAtIndex(index); }
    // Looks at direct children only. Each comparison adds 1 for a particle system and 0 for any
    // other node.
    static int particleSystemsOn(loom::Node* node) {
        int n = 0;
        for (loom::Node* child : node->getChildren()) {
            n += dynamic_cast<loom::ParticleSystem*>(child) != nullptr;
        }
        return n;
    }
    // Picks through the board, as the child does: on the part of the thumbnail that shows.
    void pickOnBoard(ClotheScene* scene, std::size_t index) {
        // The tap goes to the centre of the overlap of thumbnail and scroll view, in world
        // coordinates. A thumbnail spanning x 100 to 200 in a view that starts at 150 is tapped at
        // 175; its own centre, 150, would lie on the edge.
        const loom::Rect item = worldBox(scene->getPicker()->getItemButtons().at(index).get());
        const loom::Rect view = worldBox(scene->getPicker()->getScrollView());
        const float x0 = std::max(item.getMinX(), view.getMinX()), x1 = std::min(item.getMaxX(), view.getMaxX());
        const float y0 = std::max(item.getMinY(), view.getMinY()), y1 = std::min(item.getMaxY(), view.getMaxY());
        // An overlap of zero width or height counts as hidden. A failed ASSERT leaves only this
        // helper, so the calling test carries on without the tap.
        ASSERT_TRUE(x0 < x1 && y0 < y1) << "thumbnail " << index << " does not show";
        tapAt(Point((x0 + x1) / 2, (y0 + y1) / 2));
    }
};

// What differs between the two screens; the rest of the twin test holds for both alike.
struct TwinCase {
    loom::Scene* (*make)();
    const char* name;
    const char* screen;
    const char* banner;
    const char* voice;
};

const TwinCase kTwins[] = {
    {.make = &ClotheSelection::scene,
     .name = "ClotheSelection",
     .screen = "Shirt Cloth Screen",
     .banner = "Images/ClotheSelection/popup_shirts.png",
     .voice = "Sounds/design_shirts.wav"},
    {.make = &ClotheTrouser::scene,
     .name = "ClotheTrouser",
     .screen = "Pant Shirt Cloth Screen",
     .banner = "Images/ClotheSelection/popup_pents.png",
     .voice = "Sounds/design_pants.wav"},
};

TEST_F(ClotheSceneTest, EachTwinBuildsTheTableTheBoardAndItsOwnBannerAndVoice) {
    for (const TwinCase& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        director()->reset();
        // Cleared before opening, because the screen report made while the scene opens is itself
        // checked.
        m_host->clearCalls();
        m_audio->clearCalls();
        ClotheScene* scene = open(twin.make);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(runningName(), twin.name);
        EXPECT_EQ(screens(), std::vector<std::string>{twin.screen});
        EXPECT_TRUE(scene->isKeypadEnabled());
        EXPECT_FALSE(scene->getNextButton()->isVisible());
        EXPECT_EQ(scene->getPicker()->getParent(), scene);
        EXPECT_EQ(scene->getPicker()->getZOrder(), 25);
        EXPECT_EQ(scene->getPicker()->getItemButtons().size(), 8u);
        const loom::Size bg = scene->getBackgroundSize();
        loom::Sprite* table = findPicture("Images/ClotheSelection/bg_cloth.png");
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->getPosition(), Point(0.55f * bg.width, 0.5f * bg.height));
        // At 16:9 the rearranged column sits exactly where its layout puts it.
        const Point camera = scene->getCameraButton()->getPosition();
        // Dividing by 1.32 puts the camera at about 0.758 of the background height. The menu
        // button follows from it: with a camera button 100 high, its centre lies 110 lower.
        EXPECT_EQ(camera, Point(0.863f * bg.width, bg.height / 1.32f));
        EXPECT_EQ(scene->getMenuButton()->getPosition(),
                  Point(camera.x, camera.y - 1.1f * scene->getCameraButton()->getContentSize().height));
        // Home and menu share one spot.
        EXPECT_EQ(scene->getHomeButton()->getPosition(), scene->getMenuButton()->getPosition());
        // The back button shows over the board's corner, where it lies on the background.
        loom::Node* navMenu = scene->getPrevButton()->getParent();
        EXPECT_EQ(navMenu->getParent(), scene);
        EXPECT_GT(navMenu->getZOrder(), scene->getPicker()->getZOrder());
        // The button hangs in a menu on the scene, while the expected point is given in background
        // coordinates, so the two are compared in world space.
        EXPECT_EQ(worldCentre(scene->getPrevButton()),
                  scene->getBackground()->convertToWorldSpace(Point(0.15f * bg.width, 0.1f * bg.height)));
        // A pointer comparison: the back picture found in the scene must be this button's own
        // image.
        EXPECT_EQ(findPicture("Images/BaseScene/button_back.png"), scene->getPrevButton()->getNormalImage());

        // 41 steps are 0.683 s, so neither banner nor voice may have started; the 42nd reaches 0.7
        // s and brings both.
        step(41);
        EXPECT_EQ(findPicture(twin.banner), nullptr);
        EXPECT_EQ(timesPlayed(twin.voice), 0u);
        step(1);  // 0.7 s
        loom::Sprite* banner = findPicture(twin.banner);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->getZOrder(), 100);
        EXPECT_EQ(timesPlayed(twin.voice), 1u);
        stepSeconds(1.5);
        EXPECT_EQ(banner->getPosition(), Point(0.5f * bg.width, 0.5f * bg.height));
        stepSeconds(1.0 + 3.0);
        // At 1.5 widths the banner's position is half a width beyond the right edge of the
        // background.
        EXPECT_EQ(banner->getPosition(), Point(1.5f * bg.width, 0.5f * bg.height));
    }
}

TEST_F(ClotheSceneTest, OnlyTheShirtSceneSetsThePhotoModeAndRecordsTheItem) {
    game()->m_photoMode = 1;
    // An arbitrary colour that the shirt scene must leave alone, which proves that its pick
    // touches only the shirt.
    player()->m_trouserColor = loom::Color3B(9, 9, 9);
    ClotheScene* shirt = open(&ClotheSelection::scene);
    EXPECT_EQ(game()->m_photoMode, -1);
    // Opening makes host calls of its own; clearing them leaves the pick's single analytics event
    // for the exact comparison.
    m_host->clearCalls();
    shirt->clotheSelected(cloth(2));
    EXPECT_EQ(player()->m_shirtCloth, cloth(2));
    EXPECT_EQ(player()->m_trouserColor, loom::Color3B(9, 9, 9));
    EXPECT_EQ(analyticsEvents(), (std::vector<std::vector<std::string>>{{"Engagement", "Button", "Clothe"}}));

    director()->reset();
    // The shirt scene has just set this to -1, so it goes back to 1 to show that the trouser scene
    // does not write it.
    game()->m_photoMode = 1;
    ClotheScene* trousers = open(&ClotheTrouser::scene);
    EXPECT_EQ(game()->m_photoMode, 1);
    m_host->clearCalls();
    trousers->clotheSelected(cloth(3));  // "cloth_4"
    // The trouser scene records the item's colour rather than the item, and the shirt chosen
    // earlier stays in place.
    EXPECT_EQ(player()->m_trouserColor, loom::Color3B(0, 30, 255));
    EXPECT_EQ(player()->m_shirtCloth, cloth(2));
    EXPECT_EQ(analyticsEvents(), (std::vector<std::vector<std::string>>{{"Engagement", "Button", "Clothe"}}));
}

TEST_F(ClotheSceneTest, TheFirstPickFliesTheClothInAndShowsTheNextButtonOnce) {
    ClotheScene* scene = open(&ClotheSelection::scene);
    stepSeconds(1.6);  // the board is in
    m_audio->clearCalls();
    pickOnBoard(scene, 3);
    // The sprite is kept for the whole test: the last check expects a later pick to reuse this
    // same one.
    loom::Sprite* clothSprite = scene->getClothSprite();
    ASSERT_NE(clothSprite, nullptr);
    EXPECT_EQ(clothSprite->getColor(), loom::Color3B(0, 30, 255));
    EXPECT_EQ(allPictures(clothSprite, "Images/ClotheSelection/transparent.png").size(), 1u);
    const loom::Size bg = scene->getBackgroundSize();
    stepSeconds(0.5);
    EXPECT_EQ(clothSprite->getPosition(), Point(0.55f * bg.width, 0.5f * bg.height));
    EXPECT_FLOAT_EQ(clothSprite->getScale(), 0.8f);

    loom::MenuItemImage* next = scene->getNextButton();
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(particleSystemsOn(next), 1);
    EXPECT_EQ(timesPlayed("Sounds/sprinkle.wav"), 1u);
    // It sways between x and 1.02 x.
    const float x = 0.85f * bg.width;
    // The extremes start far outside any real position, so the first sample replaces both. A full
    // second is sampled because the phase of the sway is not known. With a background 1000 wide,
    // the range would be 850 to 867.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 60; ++i) {
        step();
        low = std::min(low, next->getPositionX());
        high = std::max(high, next->getPositionX());
    }
    EXPECT_NEAR(low, x, 0.5f);
    EXPECT_NEAR(high, 1.02f * x, 0.5f);

    // Later picks fly the cloth in again from the top left, without the burst or the sound.
    pickOnBoard(scene, 1);
    EXPECT_EQ(player()->m_shirtCloth, cloth(1));
    // Read right after the tap, before any further step here, while the sprite is still near its
    // starting point and enlarged.
    EXPECT_LT(clothSprite->getPositionX(), 0.3f * bg.width);
    EXPECT_GT(clothSprite->getPositionY(), 1.0f * bg.height);
    EXPECT_GT(clothSprite->getScale(), 1.2f);
    EXPECT_EQ(clothSprite->getColor(), dynamic_cast<ColoredItem*>(cloth(1))->getColor());
    stepSeconds(0.5);
    EXPECT_EQ(clothSprite->getPosition(), Point(0.55f * bg.width, 0.5f * bg.height));
    // The counts are totals since the first pick, so still being 1 means the second added nothing.
    EXPECT_EQ(particleSystemsOn(next), 1);
    EXPECT_EQ(timesPlayed("Sounds/sprinkle.wav"), 1u);
    EXPECT_EQ(scene->getClothSprite(), clothSprite);
}

TEST_F(ClotheSceneTest, APickWhileTheBannerPassesWorksAndTheBannerGoesOn) {
    ClotheScene* scene = open(&ClotheSelection::scene);
    // One second falls after the banner's entry at 0.7 s, so it is on its way when the pick comes.
    stepSeconds(1.0);
    loom::Sprite* banner = findPicture("Images/ClotheSelection/popup_shirts.png");
    ASSERT_NE(banner, nullptr);
    scene->clotheSelected(cloth(0));
    EXPECT_EQ(player()->m_shirtCloth, cloth(0));
    // Brings the total to 7 s, beyond the 6.2 s at which the twin test already finds the banner at
    // its end position.
    stepSeconds(6.0);
    EXPECT_EQ(banner->getPositionX(), 1.5f * scene->getBackgroundSize().width);
}

TEST_F(ClotheSceneTest, BackBeforeAnyPickKeepsThePreviousChoiceAndReturnsFromTheLeft) {
    // A shirt is recorded beforehand, so opening the screen and going back without a pick has
    // something to lose.
    player()->m_shirtCloth = dynamic_cast<Clothe*>(cloth(5));
    ClotheScene* scene = open(&ClotheSelection::scene);
    m_audio->clearCalls();
    tap(scene->getPrevButton());
    ASSERT_NE(incoming(), nullptr);
    EXPECT_EQ(incoming()->getName(), "CharacterSelection");
    EXPECT_EQ(incomingDirection(), Point(-1, 0));
    EXPECT_EQ(timesPlayed("Sounds/click.wav"), 1u);
    finishTransition();
    EXPECT_EQ(player()->m_shirtCloth, cloth(5));

    director()->reset();
    // The trouser half has no tap: opening the screen and letting a second pass must not overwrite
    // the colour.
    player()->m_trouserColor = loom::Color3B(1, 2, 3);
    open(&ClotheTrouser::scene);
    stepSeconds(1.0);
    EXPECT_EQ(player()->m_trouserColor, loom::Color3B(1, 2, 3));
}

}  // namespace
