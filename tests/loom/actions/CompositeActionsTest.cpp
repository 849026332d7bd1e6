/*
 * Drives actions built from other actions (sequence, spawn, repeat, reverse, clone) through
 * simulated frames and compares the node with positions and angles worked out from elapsed time.
 * The recurring concern is time that falls between frames: what one part leaves of a frame must go
 * to the next part, or long loops drift and callbacks come late. Instants are checked by counting
 * calls or noting the director's frame number. A table of factories puts reversible actions
 * through one shared test, which plays an action and its reverse in a single sequence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ActionTestSupport.h"
#include "loom/actions/Actions.h"

namespace loom {
namespace {

using test::ActionTest;
using test::FrameSprite;

// Each half takes 30 steps, so x should be back at 500 after every 60. The tolerance stays at 1e-4
// for the whole minute, which means that errors must not add up from one cycle to the next.
TEST_F(ActionTest, SequenceOfMovesInRepeatForeverIsHomeEverySecond) {
    // The to-and-fro of a button at x = 500: 2 % of x, out and back each second.
    Node* node = addNode({500, 300});
    MoveBy* out = MoveBy::create(0.5f, {10, 0});
    node->runAction(RepeatForever::create(Sequence::create(out, out->reverse())));
    for (int second = 1; second <= 60; ++second) {
        step(60);
        ASSERT_NEAR(node->getPositionX(), 500.0f, 1e-4) << "after " << second << " s";
        ASSERT_EQ(node->getPositionY(), 300.0f);
    }
}

// One step covers 6.67 points here, and the tolerance of 1e-3 points equals 2.5 microseconds of
// travel.
TEST_F(ActionTest, RepeatForeverKeepsThePhaseOfSimulatedTime) {
    // Fast enough that a lost part of a frame in any cycle would show: 400 points a second.
    Node* node = addNode();
    MoveBy* out = MoveBy::create(0.5f, {200, 0});
    node->runAction(RepeatForever::create(Sequence::create(out, out->reverse())));
    for (int frame = 1; frame <= 3600; ++frame) {
        step();
        // 47 shares no factor with 60, so those samples fall on changing phases of the cycle,
        // while the multiples of 60 check the return home.
        if (frame % 47 == 0 || frame % 60 == 0) {
            const double phase = std::fmod(director()->getTotalTime() - test::kFrame, 1.0);  // the setup frame
            // Outward for the first half second, then back. At frame 47 the phase is 0.7833, which
            // gives 400 * 0.2167 = 86.67 points.
            const double expected = phase < 0.5 ? 400.0 * phase : 400.0 * (1.0 - phase);
            ASSERT_NEAR(node->getPositionX(), expected, 1e-3) << "frame " << frame;
        }
    }
}

// The angle goes 0, 10, 0, -10, 0 in one cycle of 168 steps, and the last row checks it after ten
// cycles. Because r fills the first and the last place, it has to take a new starting angle each
// time it begins: 0 the first time, -10 the second.
TEST_F(ActionTest, RepeatingRotateRocksThroughFourDurations) {
    Node* node = addNode();
    RotateBy* r = RotateBy::create(0.7f, 10);
    // The same object twice, each reverse a new one.
    node->runAction(RepeatForever::create(Sequence::create(r, r->reverse(), r->reverse(), r)));
    const struct {
        int frame;  // cumulative, 42 frames to 0.7 s
        float rotation;
    } expected[] = {{.frame = 21, .rotation = 5},   {.frame = 42, .rotation = 10},  {.frame = 63, .rotation = 5},
                    {.frame = 84, .rotation = 0},   {.frame = 105, .rotation = -5}, {.frame = 126, .rotation = -10},
                    {.frame = 147, .rotation = -5}, {.frame = 168, .rotation = 0},  {.frame = 189, .rotation = 5},
                    {.frame = 210, .rotation = 10}, {.frame = 252, .rotation = 0},  {.frame = 294, .rotation = -10},
                    {.frame = 336, .rotation = 0},  {.frame = 1680, .rotation = 0}};
    // Frames already run. The table is cumulative, so each row steps only the difference.
    int at = 0;
    for (const auto& e : expected) {
        step(e.frame - at);
        at = e.frame;
        EXPECT_NEAR(node->getRotation(), e.rotation, 1e-3) << "frame " << e.frame;
    }
}

// The first move ends at x = 100 exactly, whatever part of the frame is left over. The second has
// then done a third of its way, 33.3 points.
TEST_F(ActionTest, SequenceCarriesTheRestOfAFrameIntoTheNextAction) {
    Node* node = addNode();
    node->runAction(Sequence::create(MoveBy::create(0.25f, {100, 0}), MoveBy::create(0.25f, {0, 100})));
    step(20);  // 1/3 s: the second move has run 1/12 s of its 1/4 s
    EXPECT_EQ(node->getPositionX(), 100.0f);
    EXPECT_NEAR(node->getPositionY(), 100.0f / 3.0f, 1e-3);
    step(10);
    EXPECT_EQ(node->getPosition(), Point(100, 100));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// One run lasts 0.3 s, so a single frame of 5 s covers the three runs at once. Two calls in each
// run make 6 and three moves of 1 point make x = 3, which holds only if no part is skipped or run
// twice.
TEST_F(ActionTest, InstantsInASequenceRunOnceEvenWhenAFrameJumpsOverThem) {
    int calls = 0;
    auto count = [&calls] { return CallFunc::create([&calls] { ++calls; }); };
    Node* node = addNode();
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, {1, 0}), count(), DelayTime::create(0.2f), count(), Hide::create()), 3));
    director()->mainLoop(5.0f);
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(node->getPositionX(), 3.0f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// A call belongs to the first frame whose end reaches its moment. 0.5 s is frame 30, and 0.51 s is
// 30.6 frames, so it comes on frame 31. The opening call waits for the first step and does not run
// inside runAction.
TEST_F(ActionTest, CallsFireOnTheFrameTheirMomentIsReached) {
    std::vector<std::uint64_t> frames;
    auto mark = [&] { return CallFunc::create([&] { frames.push_back(director()->getFrameCount()); }); };
    Node* node = addNode();
    const std::uint64_t start = director()->getFrameCount();
    // At the start, after 0.5 s, and at 0.51 s (a part of a frame later).
    node->runAction(Sequence::create(mark(), DelayTime::create(0.5f), mark(), RotateTo::create(0.01f, 90), mark()));
    step(31);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0] - start, 1u);
    EXPECT_EQ(frames[1] - start, 30u);
    EXPECT_EQ(frames[2] - start, 31u);
    EXPECT_EQ(node->getRotation(), 90.0f);
}

// After 45 steps, or 0.75 s, the move is at 45 of its 60 points. The rotation ended at 0.5 s and
// must hold its 45 degrees while the move goes on.
TEST_F(ActionTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
    Node* node = addNode();
    Spawn* spawn = Spawn::create(MoveBy::create(1, {60, 0}), RotateBy::create(0.5f, 45), Show::create());
    ASSERT_NE(spawn, nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    // Hidden before the run, so that the later visibility check proves that Show took effect.
    node->setVisible(false);
    node->runAction(spawn);
    step(45);
    EXPECT_NEAR(node->getPositionX(), 45.0f, 1e-3);
    EXPECT_EQ(node->getRotation(), 45.0f);
    EXPECT_TRUE(node->isVisible());
    step(15);
    EXPECT_EQ(node->getPositionX(), 60.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Three runs of 0.5 s take 90 steps. Halfway, at 0.75 s, the second run is half done: 10 + 5 = 15.
// A run that restarted from the first position would show 5.
TEST_F(ActionTest, RepeatRunsItsTimesFromWhereEachRunLeftOff) {
    Node* node = addNode();
    node->runAction(Repeat::create(MoveBy::create(0.5f, {10, 0}), 3));
    step(45);
    EXPECT_NEAR(node->getPositionX(), 15.0f, 1e-3);
    step(45);
    EXPECT_EQ(node->getPositionX(), 30.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ScissorsRouteEndsInItsPoseAndCallsBackOnce) {
    // A cut route: a move, instant turns of 0.01 s, flips and curves, the call, and the last turn.
    FrameSprite* scissors = FrameSprite::create("Images/ShirtCutting/scisor_animation_1.png");
    scissors->setPosition(100, 100);
    m_scene->addChild(scissors);
    std::vector<std::uint64_t> calls;
    // Frame numbers are counted from here, since the fixture has already run a frame.
    const std::uint64_t start = director()->getFrameCount();
    scissors->runAction(Sequence::create({
        MoveTo::create(0.25f, {400, 500}),
        RotateTo::create(0.01f, -60),
        BezierTo::create(1, {{430, 520}, {450, 470}, {380, 570}}),
        FlipX::create(true),
        RotateTo::create(0.01f, 120),
        BezierTo::create(1, {{480, 820}, {490, 870}, {430, 750}}),
        RotateTo::create(0.01f, 210),
        BezierTo::create(1, {{470, 780}, {500, 770}, {520, 750}}),
        MoveTo::create(0.5f, {200, 450}),
        CallFunc::create([&] { calls.push_back(director()->getFrameCount() - start); }),
        FlipX::create(false),
        RotateTo::create(0.01f, 0),
    }));
    // 16 steps are 0.267 s, and the turn ends at 0.26 s. The flip comes only after the curve, so
    // it is still off.
    step(16);  // past 0.25 s and the first turn
    EXPECT_EQ(scissors->getRotation(), -60.0f);
    EXPECT_FALSE(scissors->isFlipX());
    // 77 steps in total make 1.283 s, past the flip at 0.25 + 0.01 + 1 = 1.26 s.
    step(61);  // past the first curve: flipped and turning
    EXPECT_TRUE(scissors->isFlipX());
    // Runs far beyond the 3.79 s of the route, so that a second call would show up in the list.
    step(300);
    ASSERT_EQ(calls.size(), 1u);
    // 3.78 s is 226.8 frames, so the call lands on frame 227.
    EXPECT_EQ(calls[0], 227u);  // 3.78 s into the route
    EXPECT_EQ(scissors->getPosition(), Point(200, 450));
    EXPECT_EQ(scissors->getRotation(), 0.0f);
    EXPECT_FALSE(scissors->isFlipX());
}

// Each reversible action followed by its reverse leaves the node as it was.
struct ReverseCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    // The shared test also looks for "Fade".
    std::string name;
    // A factory and not a finished action: the table is filled during static initialisation, while
    // the autoreleased actions have to be made inside the running test.
    std::function<FiniteTimeAction*()> make;
};

// Uses WithParamInterface because ActionTest already brings in ::testing::Test; TestWithParam
// would add that base a second time.
class ReverseTest : public ActionTest, public ::testing::WithParamInterface<ReverseCase> {};

// The starting pose avoids default values, so a reverse that merely reset the node would fail. A
// FrameSprite is used because the flip case needs a target that can flip.
TEST_P(ReverseTest, ActionThenItsReverseReturnsToTheStart) {
    FrameSprite* node = FrameSprite::create("a.png");
    node->setPosition(30, 40);
    node->setScale(1.5f);
    node->setRotation(20);
    node->setOpacity(200);
    m_scene->addChild(node);
    FiniteTimeAction* action = GetParam().make();
    ASSERT_NE(action, nullptr);
    FiniteTimeAction* back = action->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), action->getDuration());
    node->runAction(Sequence::create(action, back));
    // Steps to cover both halves, rounded up, and one more. Two halves of 0.5 s give 61; an
    // instant has length 0 and gets the single step it needs to run.
    step(static_cast<int>(std::ceil(2 * action->getDuration() * 60)) + 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 40.0f, 1e-4);
    EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-6);
    EXPECT_NEAR(node->getScaleY(), 1.5f, 1e-6);
    EXPECT_NEAR(node->getRotation(), 20.0f, 1e-4);
    EXPECT_TRUE(node->isVisible());
    EXPECT_FALSE(node->isFlipX());
    // FadeOut reverses to a fade in that ends at 255, not at the opacity of 200 it started from.
    // The other cases leave opacity alone or restore it.
    EXPECT_EQ(node->getOpacity(), GetParam().name == "Fade" ? 255 : 200);
}

// Durations differ from row to row, so the shared test works out its steps from the action. To add
// a reversible action, add a row, provided that its reverse restores the pose checked above.
const ReverseCase kReverseCases[] = {
    {.name = "MoveBy", .make = [] { return MoveBy::create(0.5f, {13, -7}); }},
    {.name = "JumpBy", .make = [] { return JumpBy::create(0.5f, {50, 10}, 20, 3); }},
    {.name = "BezierBy", .make = [] { return BezierBy::create(0.5f, {{10, 80}, {60, -40}, {90, 15}}); }},
    {.name = "ScaleBy", .make = [] { return ScaleBy::create(0.5f, 3, 0.25f); }},
    {.name = "RotateBy", .make = [] { return RotateBy::create(0.7f, 10); }},
    {.name = "Delay", .make = [] { return DelayTime::create(0.3f); }},
    {.name = "Fade", .make = [] { return FadeOut::create(0.3f); }},  // out, then in to full
    {.name = "Flip", .make = [] { return FlipX::create(true); }},
    {.name = "Hide", .make = [] { return Hide::create(); }},
    {.name = "Blink", .make = [] { return Blink::create(0.5f, 3); }},
    {.name = "Sequence",
     .make = [] { return Sequence::create(MoveBy::create(0.2f, {5, 0}), RotateBy::create(0.3f, 30), Hide::create()); }},
    {.name = "Spawn", .make = [] { return Spawn::create(MoveBy::create(0.2f, {5, 5}), ScaleBy::create(0.5f, 2)); }},
    {.name = "Repeat",
     .make = [] {
         // Four runs carry the node 12 points and 20 degrees away in 0.8 s, and the reverse must
         // take the same four runs back.
         return Repeat::create(Sequence::create(MoveBy::create(0.1f, {3, 0}), RotateBy::create(0.1f, 5)), 4);
     }},
    {.name = "Eased", .make = [] { return EaseBounceOut::create(MoveBy::create(0.5f, {40, 0})); }},
};

INSTANTIATE_TEST_SUITE_P(Actions, ReverseTest, ::testing::ValuesIn(kReverseCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(ActionTest, RotateByReversedReturnsToTheStartAfterManyRounds) {
    Node* node = addNode();
    node->setRotation(33.3f);
    RotateBy* r = RotateBy::create(0.1f, 17.7f);
    node->runAction(Repeat::create(Sequence::create(r, r->reverse()), 50));
    step(601);
    EXPECT_NEAR(node->getRotation(), 33.3f, 1e-3);
}

// Failure passes upward as null: MoveTo has no reverse, so the sequence given that null is refused
// too. The same holds when a whole sequence is reversed and one of its parts cannot be.
TEST_F(ActionTest, ContainersRefuseMissingPartsAndAbsoluteActionsHaveNoReverse) {
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {1, 1}), MoveTo::create(1, {1, 1})->reverse()), nullptr);
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_EQ(Spawn::create({MoveBy::create(1, {1, 1}), nullptr}), nullptr);
    EXPECT_EQ(Repeat::create(MoveBy::create(1, {1, 1}), 0), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {1, 1}), MoveTo::create(1, {0, 0}))->reverse(), nullptr);
    EXPECT_EQ(RotateTo::create(1, 5)->reverse(), nullptr);
    EXPECT_EQ(JumpTo::create(1, {1, 1}, 5, 1)->reverse(), nullptr);
    // Scaling by k is undone by scaling by 1/k, which does not exist for 0.
    EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr);
}

// The copy is made before either action starts. Both nodes begin at the same place and take the
// same steps, so the poses must match exactly on each frame. 45 steps go past the 0.7 s total, so
// the final pose is reached as well.
TEST_F(ActionTest, CloneRunsLikeTheOriginalOnAnotherNode) {
    Node* a = addNode({0, 0});
    Node* b = addNode({0, 0});
    Sequence* original = Sequence::create(JumpBy::create(0.4f, {40, 0}, 10, 2), EaseBackOut::create(RotateBy::create(0.3f, 90)));
    FiniteTimeAction* copy = original->clone();
    a->runAction(original);
    b->runAction(copy);
    for (int i = 0; i < 45; ++i) {
        step();
        ASSERT_EQ(a->getPosition(), b->getPosition());
        ASSERT_EQ(a->getRotation(), b->getRotation());
    }
    EXPECT_EQ(b->getPosition(), Point(40, 0));
    EXPECT_EQ(b->getRotation(), 90.0f);
}

}  // namespace
}  // namespace loom
