// The sewing station as a child plays it: threads picked on the board, the wheel pressed four
// times; where the garment goes, what the needle and the wheel do, which seam comes in which
// colour, when the button comes back, the finish, and the way on and back.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "loom/nodes/ParticleSystem.h"
#include "loom/platform/Image.h"
#include "loom/platform/Texture2D.h"
#include "scenes/ClotheTrouser.h"
#include "stages/SewingTrouser.h"
#include "stages/ShirtSewingScene.h"
#include "MakingFixture.h"

namespace {

using loom::Point;
using namespace game::test;

// Opens either garment's station as the same SewingStage type, so one set of checks serves both.
// The tests drive it by wheel presses and frame steps, then read garment, needle and seams back.
// Time is counted in frames of 1/60 s, and the praise sound is the sign that a seam's machine run
// has ended.
class SewingStageTest : public MakingFixture {
protected:
    SewingStage* openShirt() { return open<SewingStage>(&ShirtSewingScene::scene); }
    SewingStage* openTrousers() { return open<SewingStage>(&SewingTrouser::scene); }
    // Lets the board bounce in, so its thumbnails can be touched.
    void boardIn() { stepSeconds(1.6); }
    // Frames from now until the wheel has stopped (a praise sound marks enableTouch).
    int framesUntilPraise(int limit = 600) {
        // Counts from the praise sounds already played, so earlier seams do not end the wait.
        // Returns the number of frames stepped, at least 1, or -1 when the limit passes in
        // silence; the default 600 frames are ten seconds. Callers assert a result above 0.
        const std::size_t before = praiseSounds();
        for (int i = 1; i <= limit; ++i) {
            step();
            if (praiseSounds() > before) {
                return i;
            }
        }
        return -1;
    }
    // Looks at opacity, so a seam still fading in counts as showing. This is not the same as
    // isLineSewn, which already answers true right after the press.
    static bool seamShows(const SewingStage* stage, Quarter q) { return stage->getThreadLine(q)->getOpacity() > 0; }
};

// What one twin must look like on opening. `table` and `base` are fractions of the background's
// size, `linesAt` fractions of the garment's content size, and `garmentScale` is multiplied by the
// stage's own stageFit before it is compared. `lines` is a folder prefix that must keep its
// closing slash, because a name from kLineFiles is appended directly.
struct TwinCase {
    loom::Scene* (*make)();
    const char* name;
    const char* screen;
    Point table;
    float tableScale;
    Point base;
    const char* garment;
    float garmentScale;
    const char* lines;
    // Listed in the integer order of Quarter: top left, top right, bottom left, bottom right. That
    // is not the order in which the seams are sewn.
    ByQuarter<Point> linesAt;
};

const TwinCase kTwins[] = {
    {.make = &ShirtSewingScene::scene,
     .name = "ShirtSewingScene",
     .screen = "Shirt Sewing Screen",
     .table = {0.57f, 0.5f},
     .tableScale = 1.0f,
     .base = {0.57f, 0.5f},
     .garment = "Images/ShirtCutting/shirt/white.png",
     .garmentScale = 1.0f,
     .lines = "Images/ShirtSewing/Threads/",
     .linesAt = {{0.17f, 0.82f}, {0.84f, 0.82f}, {0.18f, 0.21f}, {0.84f, 0.21f}}},
    {.make = &SewingTrouser::scene,
     .name = "SewingTrouser",
     .screen = "Pant Sewing Screen",
     .table = {0.59f, 0.5f},
     .tableScale = 0.95f,
     .base = {0.6f, 0.5f},
     .garment = "Images/Pants/2-Cutting/Pants/white.png",
     .garmentScale = 0.7f,
     .lines = "Images/Pants/3-Stitching/",
     .linesAt = {{0.19f, 0.76f}, {0.81f, 0.76f}, {0.18f, 0.25f}, {0.82f, 0.25f}}},
};

// Indexed by the integer value of a Quarter, so the order here must follow the enum. For the
// shirt's TopRight, index 1 gives Images/ShirtSewing/Threads/top_right.png.
const char* const kLineFiles[] = {"top_left.png", "top_right.png", "bottom_left.png", "bottom_right.png"};

TEST_F(SewingStageTest, EachTwinSetsItsMachineAndGarmentBesideTheThreadBoard) {
    // Both choices are made once, before the loop, and have to outlast the director's reset for
    // each twin. The shirt takes its colour from the cloth at index 3, expected below as (0, 30,
    // 255); the trousers take m_trouserColor.
    player()->m_shirtCloth = dynamic_cast<Clothe*>(game()->m_clothes->objectAtIndex(3));
    player()->m_trouserColor = loom::Color3B(234, 255, 0);
    for (const TwinCase& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        director()->reset();
        // Emptied after the reset and before the opening, since the screen list is compared whole:
        // a screen left from the first twin would make it two entries long.
        m_host->clearCalls();
        SewingStage* stage = open<SewingStage>(twin.make);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(runningName(), twin.name);
        EXPECT_EQ(screens(), std::vector<std::string>{twin.screen});
        EXPECT_TRUE(stage->isKeypadEnabled());
        EXPECT_EQ(stage->getStitchStep(), 0);
        EXPECT_EQ(stage->getThreadColor(), loom::Color3B::white());
        EXPECT_FALSE(stage->getNextButton()->isVisible());
        EXPECT_TRUE(stage->getPrevButton()->isVisible());

        const loom::Size bg = stage->getBackgroundSize();
        loom::Sprite* table = findPicture("Images/ClotheSelection/bg_cloth.png");
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->getPosition(), Point(twin.table.x * bg.width, twin.table.y * bg.height));
        EXPECT_FLOAT_EQ(table->getScale(), twin.tableScale);
        loom::Sprite* base = stage->getMachineBase();
        EXPECT_EQ(base->getPosition(), Point(twin.base.x * bg.width, twin.base.y * bg.height));
        loom::Sprite* garment = stage->getGarment();
        EXPECT_EQ(garment, findPicture(twin.garment));
        EXPECT_EQ(garment->getParent(), base);
        // Places of the garment go through onRun, those of the machine's parts through onBase; the
        // two should not be swapped in an expectation.
        EXPECT_EQ(garment->getPosition(), stage->onRun(Point(0.5f, 0.5f)));
        EXPECT_FLOAT_EQ(garment->getScale(), twin.garmentScale * stage->twin().stageFit);
        EXPECT_EQ(garment->getColor(), twin.make == &SewingTrouser::scene ? loom::Color3B(234, 255, 0)
                                                                          : loom::Color3B(0, 30, 255));
        const loom::Size g = garment->getContentSize();
        for (Quarter q : kQuarters) {
            SCOPED_TRACE(quarterName(q));
            loom::Sprite* line = stage->getThreadLine(q);
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->getParent(), garment);
            EXPECT_EQ(line->getOpacity(), 0);
            EXPECT_EQ(line->getPosition(), Point(twin.linesAt[q].x * g.width, twin.linesAt[q].y * g.height));
            const std::string file = std::string(twin.lines) + kLineFiles[static_cast<int>(q)];
            EXPECT_TRUE(drawsFile(line, loom::FileUtils::getInstance().fullPathForFilename(file))) << file;
        }
        // The machine's parts over the garment, on the base.
        EXPECT_EQ(stage->getNeedle()->getPosition(), stage->onBase(SewingStage::kNeedleRest));
        EXPECT_EQ(stage->getMachineTop()->getPosition(), stage->onBase(Point(0.48f, 0.6f)));
        // The garment and the machine's top are compared by order of arrival, so the top has to be
        // added after the garment for this to hold.
        EXPECT_GT(stage->getMachineTop()->getOrderOfArrival(), garment->getOrderOfArrival());
        EXPECT_EQ(stage->getMachineButton()->getPosition(), stage->onBase(Point(0.68f, 0.74f)));
        loom::Sprite* arrow = stage->getPointingArrow();
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->getZOrder(), 200);
        EXPECT_FLOAT_EQ(arrow->getRotation(), 180);
        EXPECT_EQ(arrow->getPosition(), Point(0.65f * bg.width, 0.75f * bg.height));
        // The wheel pulses between 1 and 1.25.
        stepSeconds(0.5);
        // Half a second after the opening the pulse is at its upper end, so the moment of this
        // sample matters as much as the value.
        EXPECT_NEAR(stage->getMachineButton()->getScale(), 1.25f, 0.01f);
        GridLayer* board = stage->getThreadPicker();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->getParent(), stage);
        EXPECT_EQ(board->getZOrder(), 25);
        EXPECT_EQ(board->getItemButtons().size(), game()->m_threads->count());
    }
}

TEST_F(SewingStageTest, WithoutAChosenClothTheShirtStaysWhite) {
    SewingStage* stage = openShirt();
    EXPECT_EQ(stage->getGarment()->getColor(), loom::Color3B::white());
}

TEST_F(SewingStageTest, WithoutAThreadTheFirstSeamIsWhiteAndThePressTakesTheArrowAway) {
    SewingStage* stage = openShirt();
    boardIn();
    pressMachine(stage);
    // The stage must drop its pointer to the arrow as well as take the picture out of the scene;
    // the next line looks for a leftover picture.
    EXPECT_EQ(stage->getPointingArrow(), nullptr);
    EXPECT_TRUE(allPictures(running(), "Images/IroningScene/pointing_arrow.png").empty());
    EXPECT_TRUE(stage->isLineSewn(Quarter::TopLeft));
    EXPECT_EQ(stage->getStitchStep(), 1);
    EXPECT_FALSE(stage->getMachineButton()->isEnabled());
    stepSeconds(3.0);
    loom::Sprite* seam = stage->getThreadLine(Quarter::TopLeft);
    EXPECT_EQ(seam->getColor(), loom::Color3B::white());
    EXPECT_EQ(seam->getOpacity(), 255);
    // Brings the time to 4.0 s after the press. The shirt's first seam needs 0.5 s of approach and
    // 3 s of sewing, so the button is back at 3.5 s and the second press is accepted. That press
    // finds no arrow to remove and must not bring one back.
    stepSeconds(1.0);
    pressMachine(stage);
    EXPECT_TRUE(allPictures(running(), "Images/IroningScene/pointing_arrow.png").empty());
}

TEST_F(SewingStageTest, EachSeamKeepsTheThreadChosenBeforeItsPress) {
    SewingStage* stage = openTrousers();
    boardIn();
    // Leaves only the pick's own event in the list, which is compared as a whole below.
    m_host->clearCalls();
    pickThread(stage, 2);
    EXPECT_EQ(analyticsEvents(), (std::vector<std::vector<std::string>>{{"Engagement", "Button", "Thread"}}));
    EXPECT_EQ(stage->getThreadColor(), threadColor(2));
    pressMachine(stage);
    // Picked while the first seam is being sewn: it waits for the next press.
    stepSeconds(1.0);
    // At 1.0 s the machine is running and the stage's own touch is off, yet the board still takes
    // the pick. The seam in progress has to keep the colour it had at its press.
    pickThread(stage, 5);
    // Makes 4.2 s since the press, past the end of the wheel's run at 3.5 s and of the garment's
    // last move at 3.8 s, so the next press starts from rest.
    stepSeconds(3.2);
    EXPECT_EQ(stage->getThreadLine(Quarter::TopLeft)->getColor(), threadColor(2));
    sewOnce(stage);
    // Checked again after the second seam: a new thread must not recolour a seam that is already
    // finished.
    EXPECT_EQ(stage->getThreadLine(Quarter::TopLeft)->getColor(), threadColor(2));
    EXPECT_EQ(stage->getThreadLine(Quarter::BottomLeft)->getColor(), threadColor(5));
    EXPECT_EQ(stage->getThreadLine(Quarter::BottomLeft)->getOpacity(), 255);
    EXPECT_FALSE(seamShows(stage, Quarter::BottomRight));
    EXPECT_FALSE(seamShows(stage, Quarter::TopRight));
}

TEST_F(SewingStageTest, FourPressesSewTopLeftBottomLeftBottomRightTopRight) {
    for (auto make : {&ShirtSewingScene::scene, &SewingTrouser::scene}) {
        director()->reset();
        SewingStage* stage = open<SewingStage>(make);
        SCOPED_TRACE(stage->twin().className);
        std::vector<Quarter> order;
        for (int press = 0; press < 4; ++press) {
            pressMachine(stage);
            for (Quarter q : kQuarters) {
                // Adds only quarters that have not been seen before, so the list records the order
                // in which they became sewn, whatever order kQuarters has.
                if (stage->isLineSewn(q) && std::find(order.begin(), order.end(), q) == order.end()) {
                    order.push_back(q);
                }
            }
            // Exactly one new quarter per press. As an assertion it also keeps order.back() below
            // from being called on an empty list.
            ASSERT_EQ(order.size(), static_cast<std::size_t>(press + 1));
            // The slowest approach, the trousers' fourth, lasts 1.0 s. pressMachine has already
            // run a frame, so even there this sample falls just after the machine starts, and the
            // seam needs only some opacity by then.
            stepSeconds(1.0);
            EXPECT_TRUE(seamShows(stage, order.back()));
            // With the second above this makes 4.5 s per press. The longest wait for the button to
            // return is 0.7 + 3 = 3.7 s, on the trousers' third seam, so no press in the loop
            // meets a disabled wheel.
            stepSeconds(3.5);
        }
        EXPECT_EQ(order, (std::vector<Quarter>{Quarter::TopLeft, Quarter::BottomLeft, Quarter::BottomRight,
                                               Quarter::TopRight}));
        // The step counter wraps to 0 after the fourth seam, so it reads the same for a finished
        // garment as for a fresh one. isLineSewn is what tells the two apart.
        EXPECT_EQ(stage->getStitchStep(), 0);
    }
}

// One press and the timing it must keep. `approach` counts from the press, `along` from the start
// of the machine, and `rest` is a fraction like `underNeedle`. For the shirt's first press the
// machine starts at 0.5 s, the wheel stops at 3.5 s and the garment rests at 0.5 + 3.5 = 4.0 s.
// `along` must not be less than the wheel's 3 s, because the test waits for the difference.
struct RunCase {
    loom::Scene* (*make)();
    int step;                 // which press of four
    Point underNeedle;        // where the approach leaves the garment (fraction of the base)
    float approach;           // seconds to startMachine
    Point rest;               // where the garment stays
    float along;              // seconds of moves after startMachine
};

// The shirt's top right ends its third move at the x the garment had at the press: after
// three full seams it starts from (0.5, 0.5), so that x is 0.5.
const RunCase kRuns[] = {
    {.make = &ShirtSewingScene::scene,
     .step = 0,
     .underNeedle = {1.15f, 0.07f},
     .approach = 0.5f,
     .rest = {0.75f, -0.15f},
     .along = 3.5f},
    {.make = &ShirtSewingScene::scene,
     .step = 1,
     .underNeedle = {1.15f, 0.1f},
     .approach = 0.5f,
     .rest = {0.5f, 0.5f},
     .along = 3.5f},
    {.make = &ShirtSewingScene::scene,
     .step = 2,
     .underNeedle = {0.8f, 1.2f},
     .approach = 0.5f,
     .rest = {0.5f, 0.5f},
     .along = 3.5f},
    {.make = &ShirtSewingScene::scene,
     .step = 3,
     .underNeedle = {0.5f, 0.2f},
     .approach = 0.3f,
     .rest = {0.5f, 0.5f},
     .along = 4.5f},
    {.make = &SewingTrouser::scene,
     .step = 0,
     .underNeedle = {1.13f, 0.3f},
     .approach = 0.5f,
     .rest = {0.45f, 0.15f},
     .along = 3.3f},
    {.make = &SewingTrouser::scene,
     .step = 1,
     .underNeedle = {1.13f, 0.3f},
     .approach = 0.5f,
     .rest = {0.45f, 0.15f},
     .along = 3.0f},
    {.make = &SewingTrouser::scene,
     .step = 2,
     .underNeedle = {0.85f, 0.87f},
     .approach = 0.7f,
     .rest = {0.45f, 0.15f},
     .along = 3.5f},
    {.make = &SewingTrouser::scene,
     .step = 3,
     .underNeedle = {0.54f, 0.25f},
     .approach = 1.0f,
     .rest = {0.45f, 0.15f},
     .along = 3.5f},
};

TEST_F(SewingStageTest, EachPressSlidesTheGarmentUnderTheNeedleThenRunsTheMachineForThreeSeconds) {
    for (const RunCase& c : kRuns) {
        director()->reset();
        SewingStage* stage = open<SewingStage>(c.make);
        SCOPED_TRACE(std::string(stage->twin().className) + " press " + std::to_string(c.step + 1));
        for (int i = 0; i < c.step; ++i) {
            pressMachine(stage);
            stepSeconds(5.0);  // every earlier seam done and its garment at rest
        }
        // Earlier presses played the sewing loop too; from here the counts belong to this press
        // alone.
        m_audio->clearCalls();
        loom::Sprite* garment = stage->getGarment();
        pressMachine(stage);  // the press, then one frame
        // The frame inside pressMachine is part of the approach. For 0.5 s that is 30 frames less
        // 1, so 29 are left: 28 are stepped and must be silent with touch still on, and the 29th
        // must start the machine.
        const int approachFrames = static_cast<int>(std::lround(c.approach * 60)) - 1;
        step(approachFrames - 1);
        EXPECT_EQ(timesPlayed("Sounds/sewing_machine.wav"), 0u);
        EXPECT_TRUE(stage->isTouchEnabled());
        step();
        EXPECT_TRUE(garment->getPosition().fuzzyEquals(stage->onRun(c.underNeedle), 0.5f))
            << garment->getPositionX() / stage->getMachineBase()->getContentSize().width << ","
            << garment->getPositionY() / stage->getMachineBase()->getContentSize().height;
        // The machine starts: the sewing loop, scene touch off, the wheel turning six times.
        EXPECT_EQ(timesPlayed("Sounds/sewing_machine.wav"), 1u);
        EXPECT_FALSE(stage->isTouchEnabled());
        loom::MenuItemImage* wheel = stage->getMachineButton();
        loom::Sprite* needle = stage->getNeedle();
        const Point rest = stage->onBase(SewingStage::kNeedleRest);
        // Frame by frame until touch comes back (its praise sound): the needle's height (a bob
        // is a peak) and the wheel, which only ever turns on.
        std::vector<float> heights{needle->getPositionY()};
        float lastTurn = wheel->getRotation();
        const std::size_t praised = praiseSounds();
        int frames = 0;
        // The limit of 240 frames, against an expected 180, ends the loop when no praise sound
        // comes; the frame count below then fails instead of the test hanging.
        while (praiseSounds() == praised && frames < 240) {
            step();
            ++frames;
            EXPECT_GE(wheel->getRotation(), lastTurn);
            lastTurn = wheel->getRotation();
            heights.push_back(needle->getPositionY());
            if (frames == 90) {
                // Half of 2160 degrees, which is six full turns. At an even pace the wheel turns
                // 12 degrees a frame, so the tolerance of 15 allows for little more than one
                // frame.
                EXPECT_NEAR(wheel->getRotation(), 1080, 15);  // half way
                EXPECT_FALSE(wheel->isEnabled());
            }
        }
        EXPECT_NEAR(frames, 180, 2);
        EXPECT_FLOAT_EQ(wheel->getRotation(), 2160);
        int bobs = 0;
        float highest = rest.y;
        for (std::size_t i = 1; i + 1 < heights.size(); ++i) {
            // A bob is a local peak more than 10 above rest. The comparison is strict on the left
            // and not on the right, so a peak held for two equal frames counts once. The loop
            // leaves out both ends because each sample needs two neighbours. Thirty bobs in 180
            // frames make one every 6 frames.
            bobs += heights[i] > rest.y + 10 && heights[i] > heights[i - 1] && heights[i] >= heights[i + 1];
            highest = std::max(highest, heights[i]);
        }
        EXPECT_EQ(bobs, 30);
        EXPECT_NEAR(highest, rest.y + GameManager::getHeightAdjustedPoint(30), 0.5f);
        EXPECT_EQ(needle->getPosition(), rest);
        // Touch and the button are back, the loop has stopped, a praise sound plays.
        EXPECT_TRUE(stage->isTouchEnabled());
        // The wheel comes back after the first three presses but stays off after the fourth, when
        // `step` is 3.
        EXPECT_EQ(wheel->isEnabled(), c.step < 3);
        for (const std::string& name : m_audio->soundingEffectNames()) {
            EXPECT_NE(name, "Sounds/sewing_machine.wav");
        }
        // The loop above has used up the wheel's 3 s of `along`, so only the rest is waited for,
        // plus 0.1 s of margin. The shirt's fourth press needs 4.5 - 3 + 0.1 = 1.6 s; the
        // trousers' second only 0.1 s.
        stepSeconds(c.along - 3.0 + 0.1);
        EXPECT_TRUE(garment->getPosition().fuzzyEquals(stage->onRun(c.rest), 0.5f))
            << garment->getPositionX() / stage->getMachineBase()->getContentSize().width << ","
            << garment->getPositionY() / stage->getMachineBase()->getContentSize().height;
    }
}

TEST_F(SewingStageTest, APressWhileTheGarmentStillMovesStartsFromThereAndTheLastSeamReturnsToThatX) {
    SewingStage* stage = openShirt();
    for (int i = 0; i < 3; ++i) {
        pressMachine(stage);
        ASSERT_GT(framesUntilPraise(), 0);  // the button is back; the garment moves on 0.5 s more
    }
    const Point atPress = stage->getGarment()->getPosition();
    // Secures the premise of the test: a garment already at rest would make the following checks
    // say nothing about a press in mid-move.
    ASSERT_FALSE(atPress.fuzzyEquals(stage->onRun(Point(0.5f, 0.5f)), 1.0f));
    pressMachine(stage);
    EXPECT_TRUE(stage->isLineSewn(Quarter::TopRight));
    // The approach starts from where the press stopped it.
    EXPECT_GT(stage->getGarment()->getPosition().distance(atPress), 0.0f);
    // Only one frame has passed since the press, so the garment may have moved a little; a jump to
    // some fixed starting place would exceed 40.
    EXPECT_LT(stage->getGarment()->getPosition().distance(atPress), 40.0f);
    // The approach of 0.3 s and three moves of 2, 1 and 1 s, less the frame already run by
    // pressMachine. The garment is now at the end of the third move, and the x it had at the press
    // shows before the last half second takes it to its resting place.
    stepSeconds(0.3 + 2 + 1 + 1 - 1.0 / 60);
    EXPECT_NEAR(stage->getGarment()->getPositionX(), atPress.x, 0.5f);
    // Only the height is taken from this point; its x of 0 has no part in the check.
    EXPECT_NEAR(stage->getGarment()->getPositionY(), stage->onRun(Point(0, 0.2f)).y, 0.5f);
    stepSeconds(0.5);
    EXPECT_TRUE(stage->getGarment()->getPosition().fuzzyEquals(stage->onRun(Point(0.5f, 0.5f)), 0.5f));
}

TEST_F(SewingStageTest, PressesWhileTheButtonIsOffSewNothing) {
    SewingStage* stage = openShirt();
    pressMachine(stage);
    // Still within the 30 frames of the approach, when the scene's touch is on. Here it is the
    // disabled button alone that has to refuse the press; the later one comes while touch is off
    // as well.
    step(10);  // approaching
    pressMachine(stage);
    stepSeconds(1.0);  // sewing
    pressMachine(stage);
    EXPECT_EQ(stage->getStitchStep(), 1);
    EXPECT_FALSE(stage->isLineSewn(Quarter::BottomLeft));
    EXPECT_EQ(timesPlayed("Sounds/sewing_machine.wav"), 1u);
}

TEST_F(SewingStageTest, AfterTheFourthSeamTheNextButtonShowsOnceAndTheWheelStaysOff) {
    for (auto make : {&ShirtSewingScene::scene, &SewingTrouser::scene}) {
        director()->reset();
        SewingStage* stage = open<SewingStage>(make);
        SCOPED_TRACE(stage->twin().className);
        for (int i = 0; i < 3; ++i) {
            sewOnce(stage);
        }
        EXPECT_FALSE(stage->getNextButton()->isVisible());
        // Cleared after three seams, so that one sewing loop and one sprinkle below can only come
        // from the fourth press and what follows it.
        m_audio->clearCalls();
        pressMachine(stage);
        ASSERT_GT(framesUntilPraise(), 0);
        EXPECT_TRUE(stage->getNextButton()->isVisible());
        EXPECT_FALSE(stage->getMachineButton()->isEnabled());
        // Counts the particle systems hung on the Next button itself; exactly one means the
        // celebration was started a single time.
        int bursts = 0;
        for (loom::Node* child : stage->getNextButton()->getChildren()) {
            bursts += dynamic_cast<loom::ParticleSystem*>(child) != nullptr;
        }
        EXPECT_EQ(bursts, 1);
        EXPECT_EQ(timesPlayed("Sounds/sprinkle.wav"), 1u);
        // The wheel stops pulsing for good; presses do nothing.
        const float scale = stage->getMachineButton()->getScale();
        stepSeconds(1.0);
        EXPECT_FLOAT_EQ(stage->getMachineButton()->getScale(), scale);
        pressMachine(stage);
        // Longer than the longest seam, 0.3 + 4.5 = 4.8 s, so a press wrongly accepted would have
        // had time to show up in the two counts below.
        stepSeconds(5.0);
        EXPECT_EQ(timesPlayed("Sounds/sewing_machine.wav"), 1u);
        EXPECT_EQ(timesPlayed("Sounds/sprinkle.wav"), 1u);
    }
}

TEST_F(SewingStageTest, TheShirtGoesOnToTheTrouserClothWhoseBackReturnsHere) {
    SewingStage* stage = openShirt();
    for (int i = 0; i < 4; ++i) {
        sewOnce(stage);
    }
    tap(stage->getNextButton());
    ASSERT_NE(incoming(), nullptr);
    EXPECT_EQ(incoming()->getName(), "ClotheTrouser");
    // The direction tells which side the new scene enters from: (0, -1) is from below, as for the
    // dress-up scene, and (-1, 0) is from the left on the way back.
    EXPECT_EQ(incomingDirection(), Point(0, -1));
    finishTransition();
    ClotheScene* cloth = layer<ClotheScene>();
    ASSERT_NE(cloth, nullptr);
    tap(cloth->getPrevButton());
    ASSERT_NE(incoming(), nullptr);
    EXPECT_EQ(incoming()->getName(), "ShirtSewingScene");
    EXPECT_EQ(incomingDirection(), Point(-1, 0));
    finishTransition();
    // A new visit starts with nothing sewn.
    SewingStage* again = layer<SewingStage>();
    ASSERT_NE(again, nullptr);
    for (Quarter q : kQuarters) {
        EXPECT_FALSE(again->isLineSewn(q));
        EXPECT_EQ(again->getThreadLine(q)->getOpacity(), 0);
    }
    EXPECT_EQ(again->getStitchStep(), 0);
    EXPECT_NE(again->getPointingArrow(), nullptr);
}

TEST_F(SewingStageTest, TheTrousersNextButtonOpensTheDressUpFromBelow) {
    SewingStage* stage = openTrousers();
    for (int i = 0; i < 4; ++i) {
        sewOnce(stage);
    }
    // The presses on the wheel may leave sounds behind; after this the single click can only be
    // that of the Next button.
    m_audio->clearCalls();
    tap(stage->getNextButton());
    ASSERT_NE(incoming(), nullptr);
    EXPECT_EQ(incoming()->getName(), "DressupScene");
    EXPECT_EQ(incomingDirection(), Point(0, -1));
    EXPECT_EQ(timesPlayed("Sounds/click.wav"), 1u);
}

TEST_F(SewingStageTest, LeavingWhileTheWheelTurnsSilencesTheStationForGood) {
    SewingStage* stage = openShirt();
    pressMachine(stage);
    // The approach takes 0.5 s, so the child leaves half a second into the wheel's three seconds,
    // with the loop sounding.
    stepSeconds(1.0);
    m_audio->clearCalls();
    tap(stage->getPrevButton());
    // The click stops the sewing loop; no praise sound comes from the station it leaves.
    for (const std::string& name : m_audio->soundingEffectNames()) {
        EXPECT_NE(name, "Sounds/sewing_machine.wav");
    }
    finishTransition();
    // The wheel would have stopped 2.5 s after the tap. Waiting this long past the transition
    // gives a praise sound still pending from the old station time to be heard.
    stepSeconds(3.0);
    EXPECT_EQ(praiseSounds(), 0u);
    EXPECT_EQ(runningName(), "ShirtCuttingScene");
}

}  // namespace

namespace {

// Whether the garment's picture is painted where the needle's point is.
bool paintedUnder(const loom::Sprite* garment, const Point& world) {
    // Decoded pictures are kept by path for the whole run, because this is asked for hundreds of
    // frames and reading the file each time would be slow.
    static std::map<std::string, loom::Image> pictures;
    const std::string& path = garment->getTexture()->getSourcePath();
    // The order of the two conditions matters: the path is looked up first, and only a missing one
    // goes on to create the entry and load it.
    if (pictures.find(path) == pictures.end() && !pictures[path].initWithImageFile(path)) {
        ADD_FAILURE() << "cannot read " << path;
        return false;
    }
    const loom::Image& picture = pictures[path];
    const Point local = garment->convertToNodeSpace(world);
    const loom::Size size = garment->getContentSize();
    // Goes through a fraction of the content size, so the picture's pixel size may differ from the
    // sprite's size in points.
    const int x = static_cast<int>(local.x / size.width * static_cast<float>(picture.getWidth()));
    // Node space counts up from the bottom, picture rows down from the top, hence the flip: a
    // point three quarters up a picture of 400 rows falls on row 100.
    const int y = static_cast<int>((1.0f - local.y / size.height) * static_cast<float>(picture.getHeight()));
    if (x < 0 || y < 0 || x >= picture.getWidth() || y >= picture.getHeight()) {
        return false;
    }
    // Four bytes a pixel with alpha last. In a picture 200 wide, x 10 and y 2 give byte (2 * 200 +
    // 10) * 4 + 3 = 1643. An alpha of 16 or less counts as unpainted, which leaves out faint
    // edges.
    return picture.getData()[(static_cast<std::size_t>(y) * picture.getWidth() + x) * 4 + 3] > 16;
}

// Adds the parameter through WithParamInterface because the fixture already descends from
// testing::Test; TestWithParam would bring in that base a second time.
class SewingOnEveryShapeTest : public SewingStageTest, public ::testing::WithParamInterface<loom::Size> {};

// At 4:3, 16:9 and 20:9, from its rest through all four seams: the garment stays whole inside
// the frame and on the machine, and while the wheel turns the needle comes down on it.
TEST_P(SewingOnEveryShapeTest, TheGarmentStaysOnTheMachineAndUnderTheNeedleWhileItIsSewn) {
    for (loom::Scene* (*make)() : {&ShirtSewingScene::scene, &SewingTrouser::scene}) {
        director()->reset();
        // Set before the stage opens, so that it is laid out for this shape; the window size below
        // is read after it for the same reason.
        useFrame(GetParam().width, GetParam().height);
        SewingStage* stage = open<SewingStage>(make);
        SCOPED_TRACE(stage->twin().className);
        const loom::Size win = director()->getWinSize();
        loom::Sprite* garment = stage->getGarment();
        loom::Sprite* base = stage->getMachineBase();
        int sewingFrames = 0;
        int onGarment = 0;
        for (int seam = 0; seam < 4; ++seam) {
            pressMachine(stage);
            // 300 frames are 5 s, more than the longest seam's 4.8 s, so each garment is followed
            // to its rest and the next press finds the wheel ready. Every third frame is looked
            // at, 100 samples a seam.
            for (int frame = 0; frame < 300; frame += 3) {
                step(3);
                // A bounding box is in the parent's space, so it is the parent's transform, not
                // the sprite's own, that takes it to the window.
                const loom::Rect box = garment->getParent()->nodeToWorldTransform().apply(garment->boundingBox());
                const loom::Rect machine = base->getParent()->nodeToWorldTransform().apply(base->boundingBox());
                ASSERT_GE(box.getMinX(), 0.0f) << "seam " << seam << " frame " << frame;
                ASSERT_LE(box.getMaxX(), win.width) << "seam " << seam << " frame " << frame;
                ASSERT_GE(box.getMinY(), 0.0f) << "seam " << seam << " frame " << frame;
                ASSERT_LE(box.getMaxY(), win.height) << "seam " << seam << " frame " << frame;
                // Only the garment's centre has to lie on the machine; its edges may reach past
                // the base as long as they stay in the window.
                ASSERT_TRUE(machine.containsPoint(Point(box.getMidX(), box.getMidY())))
                    << "seam " << seam << " frame " << frame;
                if (!stage->isTouchEnabled()) {  // the wheel turns
                    ++sewingFrames;
                    // Where the needle comes down: its place at rest.
                    const Point tip = base->convertToWorldSpace(stage->onBase(SewingStage::kNeedleRest));
                    onGarment += paintedUnder(garment, tip) ? 1 : 0;
                }
            }
        }
        // Four seams of 180 frames, sampled every third, give about 240 samples. Without this
        // floor the next check would pass with nothing measured, as 0 >= 0.
        ASSERT_GT(sewingFrames, 200);
        // The needle's point on the cloth nearly all the time it bobs (it may pass a seam's end).
        EXPECT_GE(onGarment, sewingFrames * 9 / 10) << onGarment << " of " << sewingFrames;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SewingOnEveryShapeTest,
                         ::testing::Values(loom::Size(1024, 768), loom::Size(1366, 768), loom::Size(2400, 1080)),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the sizes are cut to whole numbers to keep decimal points
                             // out: 1024x768.
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
