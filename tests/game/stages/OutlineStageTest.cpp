/*
 * Runs the shirt and trouser chalk stages through one table of expected values, since both open as
 * an OutlineStage. Test bodies open a stage, bring in the chalk and drag it onto a quarter's
 * target, then check the drawing path, fades, sounds and next button. Opening resets the director
 * and clears the recorded calls, so counts start from zero for that stage. Time moves only through
 * the stepping and touch helpers at 60 frames a second, so the frames spent by presses, moves and
 * lifts count in the timing sums.
 */
#include <gtest/gtest.h>

#include <array>

#include "loom/nodes/Menu.h"
#include "loom/nodes/ParticleSystem.h"
#include "loom/platform/Texture2D.h"
#include "scenes/MainScene.h"
#include "stages/OutlineTrouser.h"
#include "stages/ShirtOutlineScene.h"
#include "stages/PrepStageFixture.h"

namespace {

using loom::Point;
using namespace game::test;

// One quarter's path as the child sees the chalk take it: where it is at the end of each leg
// (background fractions) and how long until the praise sound.
struct Path {
    // Reached 0.25 s after the move that sets off the path, before the first leg begins.
    Point start;
    // Legs take one second each in the frame-by-frame test, which traces the top left quarter of
    // both garments.
    std::vector<Point> legEnds;
    // Counted from the move that touches the target until the chalk is back at rest. The shirt's
    // top left takes 0.25 s to the start, three legs of 1 s and 0.5 s to return, 3.75 s in all.
    // The leg count alone does not give it: the trouser's top right has two legs but takes 3.25 s.
    float seconds;
    // Seconds until the guide has faded out and the chalk line in. It can exceed `seconds`, so
    // opacities may still be changing when the praise sounds and touch returns.
    float fade;
};

// Expected values for one garment. The loops in the tests take everything that differs between the
// two from here, so a new difference belongs in this table rather than in a test body.
struct Twin {
    loom::Scene* (*make)();
    const char* name;
    const char* screen;
    const char* next;
    const char* guides;
    const char* lines;
    // Fractions of the cloth sprite's unscaled content size, unlike the path points, which are
    // fractions of the background. A guide and its chalk line share one place.
    std::array<Point, 4> places;
    // True for the shirt, which has four extra straight lines besides the quarters; the trouser
    // must have none.
    bool sideLines;
    std::array<Path, 4> paths;
};

// Order matters: tests that need one particular garment use index 0 for the shirt and 1 for the
// trouser.
const Twin kTwins[] = {
    {.make = &ShirtOutlineScene::scene,
     .name = "ShirtOutlineScene",
     .screen = "Shirt Chalk Screen",
     .next = "ShirtCuttingScene",
     .guides = "Images/ShirtOutline/Dotted_lines/",
     .lines = "Images/ShirtOutline/Chalk_lines/",
     .places = {Point(0.27f, 0.71f), Point(0.72f, 0.71f), Point(0.27f, 0.26f), Point(0.72f, 0.26f)},
     .sideLines = true,
     .paths = {Path{{0.45f, 0.6f}, {{0.42f, 0.45f}, {0.5f, 0.7f}, {0.58f, 0.6f}}, 3.75f, 3.0f},
               Path{{0.58f, 0.72f}, {{0.6f, 0.8f}, {0.75f, 0.51f}, {0.65f, 0.32f}}, 3.75f, 3.0f},
               Path{{0.46f, 0.43f}, {{0.43f, 0.17f}, {0.55f, 0.18f}}, 2.75f, 3.0f},
               Path{{0.55f, 0.04f}, {{0.75f, 0.2f}, {0.72f, 0.5f}}, 2.75f, 3.0f}}},
    {.make = &OutlineTrouser::scene,
     .name = "OutlineTrouser",
     .screen = "Pant Chalk Screen",
     .next = "CuttingTrouser",
     .guides = "Images/Pants/1-Drawing/Dotted_lines/",
     .lines = "Images/Pants/1-Drawing/Chalk_lines/",
     .places = {Point(0.31f, 0.76f), Point(0.69f, 0.76f), Point(0.31f, 0.35f), Point(0.69f, 0.35f)},
     .sideLines = false,
     .paths = {Path{{0.38f, 0.5f}, {{0.42f, 0.73f}, {0.55f, 0.63f}}, 2.75f, 2.0f},
               Path{{0.7f, 0.5f}, {{0.7f, 0.75f}, {0.5f, 0.75f}}, 3.25f, 3.0f},
               Path{{0.4f, 0.5f}, {{0.5f, 0.18f}, {0.6f, 0.28f}}, 2.75f, 3.0f},
               Path{{0.6f, 0.28f}, {{0.67f, 0.33f}, {0.67f, 0.65f}}, 2.75f, 3.0f}}},
};

// The position in this array is the quarter number q used throughout: 0 top left, 1 top right, 2
// bottom left, 3 bottom right. `places` and `paths` follow the same order.
const char* const kQuarterFiles[] = {"top_left.png", "top_right.png", "bottom_left.png", "bottom_right.png"};

class OutlineStageTest : public PrepStageFixture {
protected:
    // The cloth and colour are chosen before any stage opens, because the pattern takes its colour
    // from the player. The two garments get separate sources, so the colour check can tell which
    // one a stage used.
    void SetUp() override {
        PrepStageFixture::SetUp();
        player()->m_shirtCloth = dynamic_cast<Clothe*>(game()->m_clothes->objectAtIndex(4));
        player()->m_trouserColor = loom::Color3B(255, 200, 0);
    }
    // The reset comes first so that the new scene starts on an empty director, and the logs are
    // cleared before `run` so that what the opening itself records is kept. Fetch nodes again from
    // the returned stage after every call.
    OutlineStage* open(const Twin& twin) {
        director()->reset();
        m_host->clearCalls();
        m_audio->clearCalls();
        m_log.clear();
        run(twin.make());
        return layer<OutlineStage>();
    }
    // Turns a fraction of the background into a point in the background's own space, where the
    // cloth, chalk and arrow are positioned. On a background 1000 wide, 0.2 gives x = 200.
    static Point bg(const OutlineStage* stage, const Point& fraction) {
        const loom::Size size = stage->getBackgroundSize();
        return Point(fraction.x * size.width, fraction.y * size.height);
    }
    static Point bgOnScreen(const OutlineStage* stage, const Point& fraction) {
        return stage->getBackground()->convertToWorldSpace(bg(stage, fraction));
    }
    // A point of quarter q's target where the chalk, held there, meets no other target.
    static Point aloneOn(OutlineStage* stage, int q) {
        // The chalk must have been brought in first: `getChalk()` is null until its button is
        // tapped. The result is in the background's space, as `dragChalkTo` expects.
        const loom::Rect target = stage->targetRect(q);
        const loom::Size chalk = stage->getChalk()->boundingBox().size;
        // The middle is tried first, then points further out, so the result stays as deep in the
        // target as the neighbours allow.
        for (float fy : {0.5f, 0.6f, 0.4f, 0.7f, 0.3f, 0.8f, 0.2f}) {
            for (float fx : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f, 0.2f, 0.8f}) {
                const Point p(target.getMinX() + fx * target.size.width, target.getMinY() + fy * target.size.height);
                // The box the chalk would cover with its centre at p. A clear point is not enough,
                // since the stage compares the chalk's whole box with the targets.
                const loom::Rect held(p.x - chalk.width / 2, p.y - chalk.height / 2, chalk.width, chalk.height);
                bool alone = true;
                for (int other = 0; other < 4; ++other) {
                    // Other targets count whether or not they are already chalked, so a hit at the
                    // returned point can belong to q alone.
                    alone = alone && (other == q || !stage->targetRect(other).intersectsRect(held));
                }
                if (alone) {
                    return p;
                }
            }
        }
        // ASSERT macros need a function returning void, so the failure is recorded here and the
        // centre returned to let the test go on.
        ADD_FAILURE() << "no place on target " << q << " clear of the others";
        return centreOf(target);
    }
};

TEST_F(OutlineStageTest, EachTwinLaysItsPatternWithEveryGuideShownAndNoChalkYet) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        OutlineStage* stage = open(twin);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(runningName(), twin.name);
        EXPECT_EQ(screens(), std::vector<std::string>{twin.screen});
        EXPECT_TRUE(stage->isTouchEnabled());
        EXPECT_TRUE(stage->isKeypadEnabled());
        EXPECT_FALSE(stage->getNextButton()->isVisible());

        loom::Sprite* clothSprite = stage->getClothSprite();
        EXPECT_EQ(clothSprite->getPosition(), bg(stage, Point(0.55f, 0.5f)));
        EXPECT_FLOAT_EQ(clothSprite->getScale(), 0.95f);
        EXPECT_FLOAT_EQ(findPicture("Images/ClotheSelection/bg_cloth.png")->getScale(), 1.1f);
        // Children are placed in the sprite's unscaled space, so its 0.95 scale must not enter
        // these sums.
        const loom::Size W = clothSprite->getContentSize();
        for (int q = 0; q < 4; ++q) {
            SCOPED_TRACE(kQuarterFiles[q]);
            const Point place(twin.places[q].x * W.width, twin.places[q].y * W.height);
            loom::Sprite* guide = stage->getDottedGuide(q);
            loom::Sprite* line = stage->getChalkLine(q);
            ASSERT_NE(guide, nullptr);
            ASSERT_NE(line, nullptr);
            EXPECT_TRUE(drawsFile(guide, loom::FileUtils::getInstance().fullPathForFilename(
                                             std::string(twin.guides) + kQuarterFiles[q])));
            EXPECT_TRUE(drawsFile(line, loom::FileUtils::getInstance().fullPathForFilename(
                                            std::string(twin.lines) + kQuarterFiles[q])));
            EXPECT_EQ(guide->getParent(), clothSprite);
            EXPECT_EQ(guide->getPosition(), place);
            EXPECT_EQ(line->getPosition(), place);
            EXPECT_EQ(guide->getOpacity(), 255);
            EXPECT_EQ(line->getOpacity(), 0);
            EXPECT_FALSE(stage->isCornerDone(q));
        }
        // Counted by picture across the whole running scene, so a stray side line on the trouser
        // would be found even though no getter is called for it.
        const std::size_t sides = allPictures(running(), "Images/ShirtOutline/dotted_line.png").size();
        EXPECT_EQ(sides, twin.sideLines ? 4u : 0u);
        if (twin.sideLines) {
            // On the straight stretches of the garment's outline: its sides, neck and hem.
            const float rotation[] = {90, 90, 0, 0};
            // Index order is left, right, neck, hem. The two sides are the same picture turned by
            // 90 degrees, and the neck line is a little shorter than the others.
            const float scale[] = {1.2f, 1.2f, 1.085f, 1.2f};
            const Point place[] = {{0.278f, 0.305f}, {0.722f, 0.305f}, {0.5f, 0.9407f}, {0.5f, 0.0596f}};
            for (int i = 0; i < 4; ++i) {
                loom::Sprite* side = stage->getSideLine(i);
                EXPECT_EQ(side->getPosition(), Point(place[i].x * W.width, place[i].y * W.height));
                EXPECT_FLOAT_EQ(side->getRotation(), rotation[i]);
                EXPECT_FLOAT_EQ(side->getScale(), scale[i]);
                EXPECT_EQ(side->getOpacity(), 0);
            }
        }
        EXPECT_EQ(stage->getChalk(), nullptr);
        EXPECT_EQ(findPicture("Images/ShirtOutline/chalk.png"), nullptr);
    }
    // Opened once more with different colour sources: the shirt follows the chosen cloth item, the
    // trouser the player's stored colour.
    EXPECT_EQ(open(kTwins[0])->getClothSprite()->getColor(),
              dynamic_cast<ColoredItem*>(player()->m_shirtCloth)->getColor());
    EXPECT_EQ(open(kTwins[1])->getClothSprite()->getColor(), loom::Color3B(255, 200, 0));
}

TEST_F(OutlineStageTest, TheChalkButtonPulsesUnderItsArrowInEitherWindow) {
    for (const loom::Size frame : {loom::Size(1366, 768), loom::Size(1024, 768)}) {
        SCOPED_TRACE(frame.width);
        director()->reset();
        useFrame(frame.width, frame.height);
        OutlineStage* stage = open(kTwins[0]);
        loom::MenuItemImage* button = stage->getChalkButton();
        // Placed by window fractions, not background fractions: x is 204.9 in the 1366 window and
        // 153.6 in the 1024 one.
        EXPECT_EQ(button->getPosition(), Point(0.15f * frame.width, 0.8f * frame.height));
        EXPECT_EQ(button->getParent()->getParent(), stage);
        EXPECT_EQ(button->getParent()->getZOrder(), 5);
        // Two samples 0.7 s apart catch the pulse at both sizes, 0.9 and then 0.85. The tolerance
        // allows for a scale read between frames of a running action.
        stepSeconds(0.7);
        EXPECT_NEAR(button->getScale(), 0.9f, 1e-3f);
        stepSeconds(0.7);
        EXPECT_NEAR(button->getScale(), 0.85f, 1e-3f);
        // The arrow points up at the button from below it, on a 4:3 window too.
        loom::Sprite* arrow = stage->getPointingArrow();
        EXPECT_FLOAT_EQ(arrow->getRotation(), 0.0f);
        EXPECT_EQ(arrow->getZOrder(), 200);
        // The button hangs under the stage and the arrow is placed in the background, so their
        // positions can't be compared directly; boxes in world space can.
        const loom::Rect buttonBox = worldBox(button);
        const loom::Rect arrowBox = worldBox(arrow);
        EXPECT_GT(worldCentre(arrow).x, buttonBox.getMinX());
        EXPECT_LT(worldCentre(arrow).x, buttonBox.getMaxX());
        EXPECT_LT(arrowBox.getMaxY(), buttonBox.getMinY());
    }
    // On the 16:9 window that is the background's own (0.18, 0.5).
    director()->reset();
    useFrame(1366, 768);
    OutlineStage* wide = open(kTwins[1]);
    EXPECT_NEAR(wide->getPointingArrow()->getPositionX(), 0.18f * wide->getBackgroundSize().width, 0.01f);
}

TEST_F(OutlineStageTest, TheChalkButtonTwiceBringsOneChalkAndTheArrowTurnsOverAboveIt) {
    OutlineStage* stage = open(kTwins[0]);
    loom::Sprite* arrow = stage->getPointingArrow();
    tap(stage->getChalkButton());
    loom::Sprite* chalk = stage->getChalk();
    ASSERT_NE(chalk, nullptr);
    EXPECT_FALSE(arrow->isVisible());
    // The second tap falls while the chalk is still on its way in, when a careless handler would
    // add another one.
    stepSeconds(0.2);
    tap(stage->getChalkButton());
    EXPECT_EQ(stage->getChalk(), chalk);
    EXPECT_EQ(allPictures(running(), "Images/ShirtOutline/chalk.png").size(), 1u);
    // The chalk has landed by now, 0.8 s after the first tap, but the arrow stays hidden until the
    // full second is over.
    stepSeconds(0.6);
    EXPECT_EQ(chalk->getPosition(), bg(stage, Point(0.2f, 0.45f)));
    EXPECT_FALSE(arrow->isVisible());
    stepSeconds(0.2);  // 1 s after the first tap
    EXPECT_TRUE(arrow->isVisible());
    // Turned by 180 degrees the arrow points down, so it has to stand above the resting chalk: at
    // least 0.53 of the height, against the chalk's 0.45.
    EXPECT_FLOAT_EQ(arrow->getRotation(), 180.0f);
    EXPECT_NEAR(arrow->getPositionX(), 0.2f * stage->getBackgroundSize().width, 0.01f);
    EXPECT_GE(arrow->getPositionY(), 0.53f * stage->getBackgroundSize().height - 0.01f);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(OutlineStageTest, AGrabDuringTheChalksJumpStopsItAndTheArrowPointsAtTheClothThenGoes) {
    OutlineStage* stage = open(kTwins[0]);
    tap(stage->getChalkButton());
    // Long enough for the chalk to have left its start and too short for it to land, so the press
    // meets it in mid-air.
    stepSeconds(0.35);
    loom::Sprite* chalk = stage->getChalk();
    const Point grip = worldCentre(chalk);
    press(0, grip);
    EXPECT_TRUE(stage->isChalkGrabbed());
    const Point caught = chalk->getPosition();
    step(10);
    // Ten frames without movement show that the grab stopped the jump; otherwise the chalk would
    // slide on under a still finger.
    EXPECT_EQ(chalk->getPosition(), caught);
    loom::Sprite* arrow = stage->getPointingArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_FLOAT_EQ(arrow->getRotation(), 180.0f);
    EXPECT_NEAR(arrow->getPositionX(), 0.6f * stage->getBackgroundSize().width, 0.01f);
    // The second after the tap passes: the arrow stays over the cloth.
    stepSeconds(0.6);
    // The tap's delayed step would put the arrow at 0.2 of the width. Here 0.35 s, ten frames and
    // 0.6 s have passed, about 1.12 s, and it must still be at 0.6.
    EXPECT_NEAR(stage->getPointingArrow()->getPositionX(), 0.6f * stage->getBackgroundSize().width, 0.01f);
    stepSeconds(0.75);  // 1.5 s after the grab
    // The getter itself must give null once the arrow is gone, so the earlier `arrow` pointer is
    // not used from here on.
    EXPECT_EQ(stage->getPointingArrow(), nullptr);
    EXPECT_EQ(findPicture("Images/IroningScene/pointing_arrow.png"), nullptr);

    // Let go off every target: the chalk goes back to its place in 0.5 s.
    moveTo(0, grip + Point(0, -40));
    lift(0, grip + Point(0, -40));
    EXPECT_FALSE(stage->isChalkGrabbed());
    stepSeconds(0.5);
    EXPECT_EQ(chalk->getPosition(), bg(stage, Point(0.2f, 0.45f)));
    // Later grabs bring no arrow back.
    press(0, worldCentre(chalk));
    // Waits longer than the 1.5 s the first arrow lasted, so one shown late by this grab would
    // have had time to appear.
    stepSeconds(2.0);
    lift(0, worldCentre(chalk));
    EXPECT_EQ(findPicture("Images/IroningScene/pointing_arrow.png"), nullptr);
}

TEST_F(OutlineStageTest, TheChalkOverTwoTargetsDrawsOnlyTheFirstAndTouchIsOffUntilItsPathEnds) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        OutlineStage* stage = open(twin);
        bringChalk(stage);
        loom::Sprite* chalk = stage->getChalk();
        const loom::Rect topLeft = stage->targetRect(0);
        const loom::Rect topRight = stage->targetRect(1);
        // Between the two top targets, so that the chalk's box meets both.
        const Point between((topLeft.getMaxX() + topRight.getMinX()) / 2,
                            (std::max(topLeft.getMinY(), topRight.getMinY()) +
                             std::min(topLeft.getMaxY(), topRight.getMaxY())) / 2);
        press(0, worldCentre(chalk));
        moveTo(0, stage->getBackground()->convertToWorldSpace(between));
        // Asserted rather than expected: if the chalk missed either target, the checks below would
        // pass or fail for the wrong reason.
        ASSERT_TRUE(chalk->boundingBox().intersectsRect(topLeft));
        ASSERT_TRUE(chalk->boundingBox().intersectsRect(topRight));
        // The quarter counts as done as soon as its path starts, not when it ends. The lower index
        // wins, and the same move drops the grab and turns touch off.
        EXPECT_TRUE(stage->isCornerDone(0));
        EXPECT_FALSE(stage->isCornerDone(1));
        EXPECT_FALSE(stage->isChalkGrabbed());
        EXPECT_FALSE(stage->isTouchEnabled());
        // The finger goes on moving and lifts: nothing follows it.
        moveTo(0, worldCentre(chalk) + Point(200, 0));
        lift(0, worldCentre(chalk) + Point(200, 0));
        EXPECT_FALSE(stage->isCornerDone(1));

        // Frame by frame: the path started with that move, three frames ago.
        const Path& path = twin.paths[0];
        // Each touch call takes one frame: the move that hit the target, the second move and the
        // lift.
        int elapsed = 3;
        // Frame 15 is 0.25 s, when the chalk reaches the path's start. `target` counts frames from
        // the start of the path and `elapsed` those already spent.
        int target = 15;
        step(target - elapsed);
        elapsed = target;
        EXPECT_EQ(chalk->getPosition(), bg(stage, path.start));
        for (const Point& end : path.legEnds) {
            // One second per leg. After the first leg ends at frame 75, the press and lift bring
            // `elapsed` to 77, so the next step is 58 frames to reach 135.
            target += 60;
            step(target - elapsed);
            elapsed = target;
            EXPECT_NEAR(chalk->getPositionX(), bg(stage, end).x, 0.01f);
            EXPECT_NEAR(chalk->getPositionY(), bg(stage, end).y, 0.01f);
            // A touch on the chalk while it draws takes nothing.
            press(1, worldCentre(chalk));
            EXPECT_FALSE(stage->isChalkGrabbed());
            lift(1, worldCentre(chalk));
            elapsed += 2;
        }
        EXPECT_EQ(praiseSounds(), 0u);
        // Adding 0.5 rounds to the nearest frame before the cast cuts off the fraction. For the
        // shirt 3.75 s is frame 225 and 197 are spent, so 28 remain.
        step(static_cast<int>(path.seconds * 60 + 0.5f) - elapsed);
        EXPECT_EQ(chalk->getPosition(), bg(stage, Point(0.2f, 0.45f)));
        EXPECT_EQ(praiseSounds(), 1u);
        EXPECT_TRUE(stage->isTouchEnabled());
        EXPECT_EQ(stage->getChalkLine(0)->getOpacity(), 255);
        EXPECT_EQ(stage->getDottedGuide(0)->getOpacity(), 0);
        if (twin.sideLines) {
            EXPECT_EQ(stage->getSideLine(0)->getOpacity(), 255);  // the left one
            // Side lines appear with their own quarter: the left side belongs to the top left,
            // while the neck line still waits.
            EXPECT_EQ(stage->getSideLine(2)->getOpacity(), 0);
        }
        EXPECT_EQ(stage->getChalkLine(1)->getOpacity(), 0);
        EXPECT_EQ(stage->getDottedGuide(1)->getOpacity(), 255);
        // A chalked quarter is skipped even with the chalk on it.
        EXPECT_FALSE(dragChalkTo(stage, aloneOn(stage, 0)));
        EXPECT_FALSE(stage->isCornerDone(1));
    }
}

TEST_F(OutlineStageTest, FourQuartersEachInTheirTimeThenTheNextButtonShowsOnce) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        OutlineStage* stage = open(twin);
        bringChalk(stage);
        for (int q = 0; q < 4; ++q) {
            SCOPED_TRACE(kQuarterFiles[q]);
            // Going in index order keeps this simple: if the chalk also meets an earlier target,
            // that one is already done and skipped.
            ASSERT_TRUE(dragChalkTo(stage, centreOf(stage->targetRect(q))));
            EXPECT_TRUE(stage->isCornerDone(q));
            const std::size_t praised = praiseSounds();
            // The praise comes at the path's end, and with the fourth the next button.
            stepSeconds(twin.paths[q].seconds - 3.0 / 60 - 2.0 / 60);
            EXPECT_EQ(praiseSounds(), praised);
            EXPECT_FALSE(stage->getNextButton()->isVisible());
            EXPECT_FALSE(stage->isTouchEnabled());
            // Cleared just before the end, so the sounds recorded next come from this path's
            // finish alone.
            m_audio->clearCalls();
            step(3);
            EXPECT_EQ(praiseSounds(), 1u);
            EXPECT_TRUE(stage->isTouchEnabled());
            if (q < 3) {
                continue;
            }
            EXPECT_TRUE(stage->getNextButton()->isVisible());
            // The sparkle cuts the praise short: it stops every effect first.
            std::vector<std::string> ops;
            for (const auto& event : m_audio->calls()) {
                ops.push_back(event.op == loom::AudioOp::StopEffects ? "stop" : event.path);
            }
            // The first entry is the praise; the stop and the sparkle have to follow it in this
            // order, or the sparkle would be silenced as well.
            ASSERT_EQ(ops.size(), 3u);
            EXPECT_EQ(ops[1], "stop");
            EXPECT_EQ(ops[2], "Sounds/sprinkle.wav");
            int bursts = 0;
            for (loom::Node* child : stage->getNextButton()->getChildren()) {
                bursts += dynamic_cast<loom::ParticleSystem*>(child) != nullptr;
            }
            EXPECT_EQ(bursts, 1);
        }
        // The last quarter's fade outlasts its path: 3.0 less 2.75 plus a margin of 0.1 gives 0.35
        // s. `max` keeps the wait from going negative if a fade is shorter.
        stepSeconds(std::max(twin.paths[3].fade - twin.paths[3].seconds, 0.0f) + 0.1);
        for (int q = 0; q < 4; ++q) {
            EXPECT_EQ(stage->getChalkLine(q)->getOpacity(), 255);
            EXPECT_EQ(stage->getDottedGuide(q)->getOpacity(), 0);
        }
        // The chalk still moves, and nothing more happens.
        EXPECT_FALSE(dragChalkTo(stage, centreOf(stage->targetRect(2))));
        stepSeconds(1.0);
        EXPECT_EQ(timesPlayed("Sounds/sprinkle.wav"), 1u);
        // On to the cutting, from the right, with the click.
        m_audio->clearCalls();
        tap(stage->getNextButton());
        ASSERT_NE(incoming(), nullptr);
        EXPECT_EQ(incoming()->getName(), twin.next);
        EXPECT_EQ(incomingDirection(), Point(1, 0));
        EXPECT_EQ(timesPlayed("Sounds/click.wav"), 1u);
    }
}

TEST_F(OutlineStageTest, LeftHalfWayAndOpenedAgainTheStageStartsClean) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        OutlineStage* stage = open(twin);
        bringChalk(stage);
        ASSERT_TRUE(dragChalkTo(stage, centreOf(stage->targetRect(0))));
        // Outlasts the longest path, 3.75 s, so touch is back on and one quarter is fully drawn
        // before leaving.
        stepSeconds(4.0);
        stage->onMenuButtonClicked(nullptr);
        stepSeconds(0.4);
        tap(stage->getHomeButton());
        finishTransition();
        EXPECT_EQ(runningName(), "MainScene");

        OutlineStage* again = open(twin);
        // Progress must not survive in anything shared between openings: the chalk, done marks,
        // opacities and arrow state all have to be those of a first visit.
        EXPECT_EQ(again->getChalk(), nullptr);
        ASSERT_NE(again->getPointingArrow(), nullptr);
        for (int q = 0; q < 4; ++q) {
            EXPECT_FALSE(again->isCornerDone(q));
            EXPECT_EQ(again->getDottedGuide(q)->getOpacity(), 255);
            EXPECT_EQ(again->getChalkLine(q)->getOpacity(), 0);
        }
        EXPECT_FALSE(again->isArrowMoved());
    }
}

}  // namespace
