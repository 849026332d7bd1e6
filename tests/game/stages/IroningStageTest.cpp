/*
 * Plays the shirt and trouser ironing stages as a child would, with simulated taps, drags and
 * timed waits, and checks positions, colours, opacities, sounds and scene changes. Both stages run
 * through the same code, so a table holds what differs between them and several tests loop over
 * its rows. Most tests begin by opening a stage fresh from a row; those about ironing then spray
 * three times first, because the iron only arrives once the bottle has gone. The waits are tied to
 * the stage's animation lengths, so a changed duration there means changed waits here. Positions
 * on the cloth are written as fractions of its size and turned into window points only for
 * touches.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "loom/nodes/Layer.h"
#include "loom/nodes/Menu.h"
#include "loom/nodes/ProgressTimer.h"
#include "scenes/ClotheScene.h"
#include "scenes/ClotheSelection.h"
#include "stages/IroningScene.h"
#include "stages/IroningTrouser.h"
#include "stages/PrepStageFixture.h"

namespace {

using loom::Point;
using namespace game::test;

// What each twin must do, as the child sees it; written out here rather than read from the
// stage's own table.
struct Twin {
    // Builds a new scene at each call, so every opening gets a stage of its own.
    loom::Scene* (*make)();
    const char* name;
    const char* screen;
    const char* next;
    const char* nextScreen;
    // Fraction of the background's width at which the cloth's position lies; the height is half
    // the background for both twins.
    float clothX;
    // Seconds a water spot takes to reach full opacity, counted from its spray and not from the
    // tap.
    float spotFadeIn;
    int praiseWhileSpraying;  // after each of the three sprays
    // Where the iron stops after sliding in, as fractions of the cloth's size. A negative x lies
    // left of the cloth's edge: -0.25 is a quarter of its width outside.
    Point ironRest;
    // Where a released iron glides to, in the same fractions. It is not quite the first resting
    // place: -0.23 against -0.25 for the shirt.
    Point glideEnd;
};

// Tests that need one particular twin pick it by index, so the order matters: 0 is the shirt, 1
// the trousers.
const Twin kTwins[] = {
    {.make = &IroningScene::scene,
     .name = "IroningScene",
     .screen = "Shirt Spray Screen",
     .next = "ShirtOutlineScene",
     .nextScreen = "Shirt Chalk Screen",
     .clothX = 0.54f,
     .spotFadeIn = 3.5f,
     .praiseWhileSpraying = 1,
     .ironRest = {-0.25f, 0.15f},
     .glideEnd = {-0.23f, 0.15f}},
    {.make = &IroningTrouser::scene,
     .name = "IroningTrouser",
     .screen = "Pant Spray Screen",
     .next = "OutlineTrouser",
     .nextScreen = "Pant Chalk Screen",
     .clothX = 0.515f,
     .spotFadeIn = 2.0f,
     .praiseWhileSpraying = 0,
     .ironRest = {-0.23f, 0.15f},
     .glideEnd = {-0.22f, 0.15f}},
};

class IroningStageTest : public PrepStageFixture {
protected:
    // The base class goes first because the lines after it already use the player and the game. If
    // item 2 were not a Clothe, the cast would give null and the shirt stage would open white.
    void SetUp() override {
        PrepStageFixture::SetUp();
        player()->m_shirtCloth = dynamic_cast<Clothe*>(game()->m_clothes->objectAtIndex(2));
        player()->m_trouserColor = loom::Color3B(0, 30, 255);
    }

    // Clears the recorded calls before running the scene, so screens and sounds count from this
    // opening alone; a loop over the twins would otherwise carry the first one's counts into the
    // second. The result can be null if the running scene has no such layer.
    IroningStage* open(const Twin& twin) {
        director()->reset();
        m_host->clearCalls();
        m_audio->clearCalls();
        run(twin.make());
        return layer<IroningStage>();
    }
    // Turns fractions of the cloth's size into a point in its own space, the space in which its
    // children (bottle, spots and iron) are placed. Fractions may leave 0 to 1: 1.1 is a tenth of
    // the width past the right edge.
    static Point cloth(const IroningStage* stage, float fx, float fy) {
        const loom::Size size = stage->getClothSprite()->getContentSize();
        return Point(fx * size.width, fy * size.height);
    }
    // A cloth point where the window shows it.
    static Point clothOnScreen(const IroningStage* stage, const Point& inCloth) {
        // Goes through the cloth's transform, which includes its 0.8 scale; touches need window
        // points, while the children's positions are in cloth space.
        return stage->getClothSprite()->convertToWorldSpace(inCloth);
    }
    // Three taps, each when the bottle is back at rest, then on until the iron has arrived.
    void sprayThrice(IroningStage* stage) {
        for (int i = 0; i < 3; ++i) {
            tap(stage->getSprayBottle());
            // Touches come back 3.5 s after a tap, so a shorter wait would lose the next tap.
            stepSeconds(3.6);
        }
        stepSeconds(1.5 + 1.1);  // the bottle's jump away, the iron's slide in
        ASSERT_NE(stage->getIron(), nullptr);
    }
};

TEST_F(IroningStageTest, EachTwinOpensOnItsClothWithTheBottleFlyingInAndTheArrowFadingIn) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        IroningStage* stage = open(twin);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(runningName(), twin.name);
        EXPECT_EQ(screens(), std::vector<std::string>{twin.screen});
        EXPECT_TRUE(stage->isTouchEnabled());
        EXPECT_TRUE(stage->isKeypadEnabled());
        EXPECT_EQ(stage->getIroningState(), IroningStage::Spraying);
        EXPECT_FALSE(stage->getNextButton()->isVisible());
        EXPECT_TRUE(stage->getPrevButton()->isVisible());

        const loom::Size bg = stage->getBackgroundSize();
        loom::Sprite* clothSprite = stage->getClothSprite();
        EXPECT_EQ(clothSprite->getPosition(), Point(twin.clothX * bg.width, 0.5f * bg.height));
        EXPECT_FLOAT_EQ(clothSprite->getScale(), 0.8f);
        EXPECT_EQ(findPicture("Images/ClotheSelection/bg_cloth.png")->getPosition(), clothSprite->getPosition());
        EXPECT_EQ(stage->getClothOverlay()->getParent(), clothSprite);

        loom::Sprite* bottle = stage->getSprayBottle();
        EXPECT_EQ(bottle->getParent(), clothSprite);
        EXPECT_EQ(bottle->getZOrder(), 5);
        EXPECT_FLOAT_EQ(bottle->getRotation(), -20.0f);
        EXPECT_TRUE(bottle->isFlipX());
        // All three spots exist from the start and are only hidden, so a spray reveals its spot
        // and does not create it.
        EXPECT_EQ(stage->getWaterSpots().count(), 3u);
        for (loom::Sprite* spot : stage->getWaterSpots()) {
            EXPECT_FALSE(spot->isVisible());
        }
        loom::Sprite* arrow = stage->getPointingArrow();
        EXPECT_EQ(arrow->getZOrder(), 200);
        EXPECT_FLOAT_EQ(arrow->getRotation(), 180.0f);
        // The fade takes about four seconds: almost nothing at first, past 100 after 2 s, full
        // after 4.1 s.
        EXPECT_LT(arrow->getOpacity(), 10);
        stepSeconds(2.0);
        EXPECT_EQ(bottle->getPosition(), cloth(stage, 0.5f, 0.5f));
        EXPECT_GT(arrow->getOpacity(), 100);
        stepSeconds(2.1);
        EXPECT_EQ(arrow->getOpacity(), 255);
        EXPECT_NEAR(arrow->getPositionX(), 0.5f * bg.width, 0.01f);  // it bobs straight up and down
    }
}

TEST_F(IroningStageTest, TheTwinsTakeTheirOwnColour) {
    IroningStage* shirt = open(kTwins[0]);
    // The shirt takes its colour from the chosen cloth item, the trousers from the plain colour
    // that SetUp stores in the player.
    EXPECT_EQ(shirt->getClothSprite()->getColor(), dynamic_cast<ColoredItem*>(player()->m_shirtCloth)->getColor());
    IroningStage* trousers = open(kTwins[1]);
    EXPECT_EQ(trousers->getClothSprite()->getColor(), loom::Color3B(0, 30, 255));
    // Opened without a chosen shirt cloth, the shirt stage keeps the cloth white.
    player()->m_shirtCloth = nullptr;
    IroningStage* white = open(kTwins[0]);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getClothSprite()->getColor(), loom::Color3B(255, 255, 255));
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(IroningStageTest, ThreeTapsLandThreeSpraysWhereTheyBelongAndEmptyTheGauge) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        IroningStage* stage = open(twin);
        loom::Sprite* bottle = stage->getSprayBottle();
        // In cloth space, since the bottle is the cloth's child. The first landing, at 1.1, is
        // beyond the cloth's right edge.
        const Point landing[] = {cloth(stage, 1.1f, 0.5f), cloth(stage, 0.45f, 0.35f), cloth(stage, 0.75f, 0.1f)};
        // The offset from the bottle's landing point to its wet spot, the same for all three
        // sprays.
        const Point wet(GameManager::getWidthAdjustedPoint(-150), GameManager::getHeightAdjustedPoint(90));
        // Each spray takes 0.33 off a full gauge of 1, which leaves 0.01 and not zero after the
        // third.
        const float gauge[] = {0.67f, 0.34f, 0.01f};

        stepSeconds(0.3);  // the first tap comes while the bottle is still flying in
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            tap(bottle);
            EXPECT_FALSE(stage->isTouchEnabled());
            stepSeconds(1.4);
            // Just before the bottle lands only the earlier sprays have sounded; 0.1 s later this
            // one has too.
            EXPECT_EQ(timesPlayed("Sounds/shower.wav"), static_cast<std::size_t>(i));
            // A tap during the spray does nothing.
            tap(bottle);
            stepSeconds(0.1);
            EXPECT_EQ(bottle->getPosition(), landing[i]);
            EXPECT_EQ(timesPlayed("Sounds/shower.wav"), static_cast<std::size_t>(i + 1));
            EXPECT_EQ(stage->getSprayCount(), i + 1);
            loom::Sprite* spot = stage->getWaterSpots().objectAtIndex(i);
            EXPECT_TRUE(spot->isVisible());
            EXPECT_EQ(spot->getPosition(), landing[i] + wet);
            EXPECT_LT(spot->getOpacity(), 60);
            stepSeconds(1.5);
            // 1.6 s into its fade-in.
            EXPECT_NEAR(spot->getOpacity(), 255.0f * std::min(1.0f, 1.6f / twin.spotFadeIn), 12.0f);
            EXPECT_NEAR(stage->getWaterGaugeLevel()->getScaleX(), gauge[i], 1e-4f);
            EXPECT_EQ(bottle->getPosition(), landing[i]);  // nothing else steers it meanwhile
            // The shirt's praise comes with endSpray, so here the count still stands at the
            // previous sprays' total.
            EXPECT_EQ(praiseSounds(), static_cast<std::size_t>(i * twin.praiseWhileSpraying));
            stepSeconds(0.5);  // endSpray: 3.5 s after the tap
            EXPECT_TRUE(stage->isTouchEnabled());
            EXPECT_EQ(praiseSounds(), static_cast<std::size_t>((i + 1) * twin.praiseWhileSpraying));
            // By now 2.1 s of the fade have passed (1.6 + 0.5), so this waits out the rest and a
            // little more: 1.45 s for the shirt's 3.5 s fade, just 0.05 s for the trousers' 2 s.
            stepSeconds(std::max(0.0f, twin.spotFadeIn - 2.1f) + 0.05);
            EXPECT_EQ(spot->getOpacity(), 255);
        }
        EXPECT_EQ(stage->getIroningState(), IroningStage::Ironing);
        EXPECT_EQ(timesPlayed("Sounds/shower.wav"), 3u);

        // The bottle jumps away and the iron slides in under the arrow's new place.
        stepSeconds(1.5);
        EXPECT_EQ(stage->getSprayBottle(), nullptr);
        EXPECT_EQ(findPicture("Images/IroningScene/WaterSpray/bottle.png"), nullptr);
        loom::Sprite* iron = stage->getIron();
        ASSERT_NE(iron, nullptr);
        EXPECT_EQ(iron->getParent(), stage->getClothSprite());
        // The trousers have been silent through all three sprays; their single praise comes after
        // the last one has ended.
        EXPECT_EQ(praiseSounds(), twin.praiseWhileSpraying ? 3u : 1u);
        stepSeconds(1.0);
        EXPECT_EQ(iron->getPosition(), cloth(stage, twin.ironRest.x, twin.ironRest.y));
        const loom::Size bg = stage->getBackgroundSize();
        loom::Sprite* arrow = stage->getPointingArrow();
        EXPECT_TRUE(arrow->isVisible());
        EXPECT_FLOAT_EQ(arrow->getRotation(), 180.0f);
        // The arrow points down at the iron's top, over its middle.
        const loom::Rect box = iron->getParent()->nodeToWorldTransform().apply(iron->boundingBox());
        // The arrow is turned by 180 degrees, so the top middle of its picture is the end that
        // points down on screen.
        const Point tip = arrow->convertToWorldSpace(Point(0.5f * arrow->getContentSize().width, arrow->getContentSize().height));
        EXPECT_NEAR(tip.x, box.getMidX(), 2.0f);
        EXPECT_GT(tip.y, box.getMaxY());
        EXPECT_LT(tip.y, box.getMaxY() + 40.0f);
        // It rests beside the gauge, not under it.
        loom::Sprite* frame = stage->getProgressBarFrame();
        stepSeconds(0.5);
        // A bounding box is in the parent's space, so the parent's transform brings it to the
        // window, where it can be compared with the iron's box.
        const loom::Rect gaugeBox = frame->getParent()->nodeToWorldTransform().apply(frame->boundingBox());
        EXPECT_FALSE(box.intersectsRect(gaugeBox));
        EXPECT_EQ(stage->getProgressBarFrame()->getPosition(), Point(0.18f * bg.width, 0.5f * bg.height));
        EXPECT_EQ(stage->getProgressTimer()->getPercentage(), 0.0f);
    }
}

TEST_F(IroningStageTest, TheSoleIsTheFlatFaceOfTheIronInClothSpace) {
    IroningStage* stage = open(kTwins[0]);
    sprayThrice(stage);
    loom::Sprite* iron = stage->getIron();
    const loom::Size size = iron->getContentSize();
    const loom::Rect sole = stage->soleRectInCloth();
    // The iron's lower left corner in cloth space; the sole's fractions are measured from there.
    // The sole covers 0.35 to 0.95 of the iron's width and 0.65 to 0.97 of its height.
    const Point corner = iron->getPosition() - iron->getAnchorPointInPoints();
    EXPECT_NEAR(sole.getMinX(), corner.x + 0.35f * size.width, 0.01f);
    EXPECT_NEAR(sole.getMinY(), corner.y + 0.65f * size.height, 0.01f);
    EXPECT_NEAR(sole.size.width, 0.6f * size.width, 0.01f);
    EXPECT_NEAR(sole.size.height, 0.32f * size.height, 0.01f);
    EXPECT_EQ(stage->getIronSole()->getOpacity(), 0);
}

TEST_F(IroningStageTest, ALongDragFillsTheBarAndTheStageMovesOnToTheOutlineByItself) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        IroningStage* stage = open(twin);
        sprayThrice(stage);
        loom::Sprite* iron = stage->getIron();
        // Spraying has already left three praises for the shirt and one for the trousers, so the
        // end of ironing is checked as a difference.
        const std::size_t praiseBefore = praiseSounds();
        const Point grip = worldCentre(iron);
        const Point away = grip + Point(40, 30);

        // Wherever the held iron goes, each move adds 0.1 per spot: 333 moves are not enough.
        press(0, grip);
        EXPECT_TRUE(stage->isIronGrabbed());
        wiggle(0, grip, away, 333);
        // Three spots at 0.1 each make 0.3 a move: 333 moves give 99.9, and one more would give
        // 100.2, which the bar shows as exactly 100.
        EXPECT_NEAR(stage->getProgressTimer()->getPercentage(), 99.9f, 0.01f);
        EXPECT_EQ(stage->getIroningState(), IroningStage::Ironing);
        // Let go: the iron glides back, and a grab during the glide stops it where it is.
        lift(0, away);
        EXPECT_FALSE(stage->isIronGrabbed());
        stepSeconds(0.3);
        const Point halfway = iron->getPosition();
        press(0, worldCentre(iron));
        step(10);
        // Ten frames without movement show that the grab ended the glide and did not merely pause
        // it for a frame.
        EXPECT_EQ(iron->getPosition(), halfway);
        lift(0, worldCentre(iron));
        stepSeconds(0.8);
        EXPECT_EQ(iron->getPosition(), cloth(stage, twin.glideEnd.x, twin.glideEnd.y));

        // The 334th move fills it: the third spot goes, the others stay as they were.
        press(0, worldCentre(iron));
        moveTo(0, worldCentre(iron) + Point(5, 5));
        EXPECT_EQ(stage->getIroningState(), IroningStage::Finished);
        EXPECT_EQ(stage->getProgressTimer()->getPercentage(), 100.0f);
        EXPECT_EQ(stage->getWaterSpots().count(), 2u);
        // Each twin praises at just one of the two stages of work: the shirt during spraying, so
        // nothing is added here, the trousers once more on finishing.
        EXPECT_EQ(praiseSounds(), praiseBefore + (twin.praiseWhileSpraying ? 0u : 1u));
        moveTo(0, worldCentre(iron) + Point(60, 0));  // the iron no longer follows
        lift(0, worldCentre(iron));
        // Forgets the sounds so far, so the one click counted below belongs to the stage moving
        // on, with no button tapped.
        m_audio->clearCalls();
        stepSeconds(0.75);
        EXPECT_EQ(stage->getIron(), nullptr);
        ASSERT_NE(incoming(), nullptr);
        EXPECT_EQ(incoming()->getName(), twin.next);
        EXPECT_EQ(incomingDirection(), Point(1, 0));
        EXPECT_EQ(timesPlayed("Sounds/click.wav"), 1u);
        finishTransition();
        EXPECT_EQ(runningName(), twin.next);
        EXPECT_EQ(screens().back(), twin.nextScreen);
    }
}

TEST_F(IroningStageTest, SpotsUnderTheSoleFadeToTheirFloorAndTheOverlayComesOffTheCloth) {
    IroningStage* stage = open(kTwins[0]);
    sprayThrice(stage);
    loom::Sprite* iron = stage->getIron();
    const loom::Size size = iron->getContentSize();
    // The finger holds the iron at its centre: the sole's centre is this far from it.
    const Point soleCentre(0.15f * size.width, 0.31f * size.height);
    // Subtracting the offset puts the sole's centre, not the finger, over the spot. The offset
    // follows from the sole's fractions: 0.35 + 0.6 / 2 - 0.5 = 0.15 across and 0.65 + 0.32 / 2 -
    // 0.5 = 0.31 up.
    auto overSpot = [&](std::size_t i) {
        return clothOnScreen(stage, stage->getWaterSpots().objectAtIndex(i)->getPosition() - soleCentre);
    };
    loom::Sprite* overlay = stage->getClothOverlay();

    press(0, worldCentre(iron));
    moveTo(0, overSpot(0));
    wiggle(0, overSpot(0), overSpot(0) + Point(1, 0), 67);
    loom::Sprite* first = stage->getWaterSpots().objectAtIndex(0);
    // A spot loses 3 for each move with the sole over it: 1 + 67 moves take it from 255 to 51, and
    // the next one to 48.
    EXPECT_EQ(first->getOpacity(), 51);
    moveTo(0, overSpot(0));
    EXPECT_EQ(first->getOpacity(), 48);
    wiggle(0, overSpot(0), overSpot(0) + Point(1, 0), 10);
    EXPECT_EQ(first->getOpacity(), 48);  // no spot fades below this
    // The overlay loses 1 for each move that fades a spot. The ten moves made after the spot
    // reached 48 do not count, so 69 is the total and not 79.
    EXPECT_EQ(overlay->getOpacity(), 255 - 69);
    EXPECT_EQ(overlay->getParent(), stage->getClothSprite());
    EXPECT_EQ(stage->getWaterSpots().objectAtIndex(1)->getOpacity(), 255);
    EXPECT_EQ(stage->getWaterSpots().objectAtIndex(2)->getOpacity(), 255);

    // Ironing the other two spots takes the overlay down to 50 and then off the cloth.
    for (std::size_t i : {1u, 2u}) {
        moveTo(0, overSpot(i));
        wiggle(0, overSpot(i), overSpot(i) + Point(1, 0), 69);
        EXPECT_EQ(stage->getWaterSpots().objectAtIndex(i)->getOpacity(), 48);
    }
    // After the first spot the overlay stands at 186 and the second takes it to 117. It reaches 50
    // during the third, 67 fading moves in, and leaves the cloth there, so the last two moves no
    // longer change it.
    EXPECT_EQ(overlay->getParent(), nullptr);
    EXPECT_EQ(stage->getClothOverlay(), overlay);
    EXPECT_EQ(overlay->getOpacity(), 50);
    EXPECT_EQ(stage->getWaterSpots().count(), 3u);
    // About 219 moves at 0.3 each fill only some 66 percent of the bar: spots ironed to their
    // floor do not finish the stage, the full bar does.
    EXPECT_EQ(stage->getIroningState(), IroningStage::Ironing);
}

TEST_F(IroningStageTest, OnlyTheFingerThatGrabbedTheIronMovesItAndACancelLetsGo) {
    IroningStage* stage = open(kTwins[1]);
    sprayThrice(stage);
    loom::Sprite* iron = stage->getIron();
    const Point grip = worldCentre(iron);
    press(0, grip);
    press(1, grip);  // a second finger on the held iron takes nothing
    const Point rest = iron->getPosition();
    const float before = stage->getProgressTimer()->getPercentage();
    wiggle(1, grip, grip + Point(80, 40), 5);
    EXPECT_EQ(iron->getPosition(), rest);
    EXPECT_EQ(stage->getProgressTimer()->getPercentage(), before);
    moveTo(0, grip + Point(80, 40));
    EXPECT_NE(iron->getPosition(), rest);
    cancel(0, grip + Point(80, 40));
    EXPECT_FALSE(stage->isIronGrabbed());
    stepSeconds(0.8);
    EXPECT_EQ(iron->getPosition(), cloth(stage, -0.22f, 0.15f));
    // Finger 1 is still down and the iron is free again, but a finger that did not grab it cannot
    // pick it up just by moving.
    wiggle(1, grip, grip + Point(80, 40), 3);
    EXPECT_EQ(iron->getPosition(), cloth(stage, -0.22f, 0.15f));
    lift(1, grip);
}

TEST_F(IroningStageTest, BackDuringTheIronsLeapLeavesForTheClothSelectionOnly) {
    IroningStage* stage = open(kTwins[0]);
    sprayThrice(stage);
    const Point grip = worldCentre(stage->getIron());
    press(0, grip);
    wiggle(0, grip, grip + Point(30, 0), 334);
    ASSERT_EQ(stage->getIroningState(), IroningStage::Finished);
    lift(0, grip);
    stepSeconds(0.5);  // the iron is still in the air
    tap(stage->getPrevButton());
    finishTransition();
    // Long enough for the leap to have ended had it gone on; the screens below show that it
    // brought no outline scene after the child went back.
    stepSeconds(1.0);
    EXPECT_EQ(runningName(), "ClotheSelection");
    EXPECT_EQ(screens(), (std::vector<std::string>{"Shirt Spray Screen", "Shirt Cloth Screen"}));
}

TEST_F(IroningStageTest, LeftHalfWayAndOpenedAgainTheStageStartsClean) {
    // As the child does it: pick a cloth, go on, spray twice, go back, go on again.
    run(ClotheSelection::scene());
    stepSeconds(1.6);
    // Returns nothing because ASSERT_NE leaves the function with a bare return. It is used for
    // both visits, so the second opening comes through the real screens and not through a director
    // reset.
    auto pickAndGoOn = [&] {
        auto* clothes = layer<ClotheScene>();
        ASSERT_NE(clothes, nullptr);
        tap(clothes->getPicker()->getItemButtons().at(1).get());
        stepSeconds(0.6);
        tap(clothes->getNextButton());
        finishTransition();
    };
    pickAndGoOn();
    IroningStage* first = layer<IroningStage>();
    ASSERT_NE(first, nullptr);
    stepSeconds(2.0);
    for (int i = 0; i < 2; ++i) {
        tap(first->getSprayBottle());
        stepSeconds(3.6);
    }
    ASSERT_EQ(first->getSprayCount(), 2);
    tap(first->getPrevButton());
    finishTransition();
    stepSeconds(1.6);
    pickAndGoOn();

    IroningStage* again = layer<IroningStage>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getIroningState(), IroningStage::Spraying);
    EXPECT_EQ(again->getSprayCount(), 0);
    EXPECT_FLOAT_EQ(again->getWaterGaugeLevel()->getScaleX(), 1.0f);
    for (loom::Sprite* spot : again->getWaterSpots()) {
        EXPECT_FALSE(spot->isVisible());
    }
    // The iron and the progress bar belong to the ironing phase, so a stage that has not been
    // sprayed yet has neither.
    EXPECT_EQ(again->getIron(), nullptr);
    EXPECT_EQ(again->getProgressTimer(), nullptr);
    // Counts the pictures in the whole running scene, hidden ones included: the three new spots
    // and none left from the first visit.
    EXPECT_EQ(allPictures(running(), "Images/IroningScene/WaterSpray/Water/white.png").size(), 3u);
}

}  // namespace
