/*
 * Checks the actions that change one property over time: where they start, one point on the way
 * and the exact end. A table feeds a single test, which prepares a node, runs the action for its
 * 60 steps and reads the property through read(), so that position, scale, angle, opacity and
 * colour share the same comparison. Separate tests cover how frames are counted, lengths of zero,
 * a frame longer than the action, refused arguments and blinking.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "ActionTestSupport.h"
#include "loom/actions/Actions.h"

namespace loom {
namespace {

using test::ActionTest;

// Tells read() which property of the node a case is about.
enum class Quantity { Position, Scale, Rotation, Opacity, Color };

// Brings each property into three floats so that one loop can compare any of them. Unused places
// are 0, and the table has to hold 0 there too. The switch has no default, so a compiler that
// warns about unhandled enumerators can point out a new one.
std::array<float, 3> read(const Node* node, Quantity quantity) {
    switch (quantity) {
        case Quantity::Position: return {node->getPositionX(), node->getPositionY(), 0};
        case Quantity::Scale: return {node->getScaleX(), node->getScaleY(), 0};
        case Quantity::Rotation: return {node->getRotation(), 0, 0};
        case Quantity::Opacity: return {static_cast<float>(node->getOpacity()), 0, 0};
        case Quantity::Color: {
            const Color3B c = node->getColor();
            return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
        }
    }
    // Reached only for a value outside the enumerators, as each case above returns.
    return {};
}

struct IntervalCase {
    std::string name;
    Quantity quantity;
    // Sets the starting pose before the action is made and run. It may do nothing, which leaves
    // the defaults of a new node.
    std::function<void(Node*)> prepare;
    std::function<FiniteTimeAction*()> make;  // every action lasts 1 s
    // Expected right after runAction, before any step.
    std::array<float, 3> start;
    // Steps before the middle check, out of 60: 30 is halfway and 15 is a quarter.
    int middleFrames;
    std::array<float, 3> middle;
    std::array<float, 3> end;  // checked for exact equality
};

// The parameter interface is added to ActionTest, which already supplies the ::testing::Test base.
class IntervalActionTest : public ActionTest, public ::testing::WithParamInterface<IntervalCase> {};

// Three tolerances are used on purpose: the start allows float rounding, the middle 1e-3, and the
// end none. An action therefore has to finish on its target value and not merely close to it.
TEST_P(IntervalActionTest, StartsMovesAndLandsExactlyOnTheEnd) {
    const IntervalCase& c = GetParam();
    Node* node = addNode();
    c.prepare(node);
    FiniteTimeAction* action = c.make();
    ASSERT_NE(action, nullptr);
    ASSERT_FLOAT_EQ(action->getDuration(), 1.0f);
    node->runAction(action);
    // Read before the first step, so this also shows that runAction by itself leaves the property
    // unchanged.
    const auto start = read(node, c.quantity);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(start[i], c.start[i]) << "start " << i;
    }
    step(c.middleFrames);
    const auto middle = read(node, c.quantity);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(middle[i], c.middle[i], 1e-3) << "middle " << i;
    }
    // Fills up to exactly 60 steps, so an action that needed one more would fail both the end
    // check and the count of running actions.
    step(60 - c.middleFrames);
    const auto end = read(node, c.quantity);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(end[i], c.end[i]) << "end " << i;
    }
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Shortens the prepare functions below. The local variable of the same name in the blink test
// hides it there.
void at(Node* n, float x, float y) { n->setPosition(x, y); }

// Turns go the short way and write the requested angle only at the end. From 10 to 300 the way is
// -70, so the middle is -25. From -60 to 120 is exactly half a turn, which goes backwards through
// -150. From 725 to 0 it turns only 5 degrees, through 722.5. Opacity and colour are rounded to
// whole numbers: a quarter of FadeIn is 63.75, read as 64, and a quarter of FadeOut leaves 191.25,
// read as 191. JumpTo halfway is the straight line plus the full height, 50 + 30 = 80.
const IntervalCase kIntervalCases[] = {
    {.name = "MoveTo",
     .quantity = Quantity::Position,
     .prepare = [](Node* n) { at(n, 10, 20); },
     .make = [] { return MoveTo::create(1, {110, 220}); },
     .start = {10, 20, 0},
     .middleFrames = 30,
     .middle = {60, 120, 0},
     .end = {110, 220, 0}},
    {.name = "MoveBy",
     .quantity = Quantity::Position,
     .prepare = [](Node* n) { at(n, 10, 20); },
     .make = [] { return MoveBy::create(1, {100, -50}); },
     .start = {10, 20, 0},
     .middleFrames = 30,
     .middle = {60, -5, 0},
     .end = {110, -30, 0}},
    // A quarter into two jumps is the top of the first arc.
    {.name = "JumpBy",
     .quantity = Quantity::Position,
     .prepare = [](Node* n) { at(n, 10, 0); },
     .make = [] { return JumpBy::create(1, {100, 0}, 50, 2); },
     .start = {10, 0, 0},
     .middleFrames = 15,
     .middle = {35, 50, 0},
     .end = {110, 0, 0}},
    {.name = "JumpTo",
     .quantity = Quantity::Position,
     .prepare = [](Node*) {},
     .make = [] { return JumpTo::create(1, {200, 100}, 30, 1); },
     .start = {0, 0, 0},
     .middleFrames = 30,
     .middle = {100, 80, 0},
     .end = {200, 100, 0}},
    {.name = "JumpDip",
     .quantity = Quantity::Position,
     .prepare = [](Node* n) { at(n, 0, 50); },
     .make = [] { return JumpBy::create(1, {0, 0}, -100, 1); },
     .start = {0, 50, 0},
     .middleFrames = 30,
     .middle = {0, -50, 0},
     .end = {0, 50, 0}},
    // Halfway along a cubic: (p0 + 3 c1 + 3 c2 + p3) / 8.
    {.name = "BezierBy",
     .quantity = Quantity::Position,
     .prepare = [](Node* n) { at(n, 10, 10); },
     .make = [] { return BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}}); },
     .start = {10, 10, 0},
     .middleFrames = 30,
     .middle = {60, 85, 0},
     .end = {110, 10, 0}},
    {.name = "BezierTo",
     .quantity = Quantity::Position,
     .prepare = [](Node* n) { at(n, 0, 0); },
     .make = [] { return BezierTo::create(1, {{0, 100}, {100, 100}, {100.3f, 0.7f}}); },
     .start = {0, 0, 0},
     .middleFrames = 30,
     .middle = {50.0375f, 75.0875f, 0},
     .end = {100.3f, 0.7f, 0}},
    {.name = "ScaleTo",
     .quantity = Quantity::Scale,
     .prepare = [](Node*) {},
     .make = [] { return ScaleTo::create(1, 2); },
     .start = {1, 1, 0},
     .middleFrames = 30,
     .middle = {1.5f, 1.5f, 0},
     .end = {2, 2, 0}},
    {.name = "ScaleToXY",
     .quantity = Quantity::Scale,
     .prepare = [](Node* n) { n->setScale(0.5f); },
     .make = [] { return ScaleTo::create(1, 0.1f, 3); },
     .start = {0.5f, 0.5f, 0},
     .middleFrames = 30,
     .middle = {0.3f, 1.75f, 0},
     .end = {0.1f, 3, 0}},
    {.name = "ScaleBy",
     .quantity = Quantity::Scale,
     .prepare = [](Node* n) { n->setScale(1.5f); },
     .make = [] { return ScaleBy::create(1, 2); },
     .start = {1.5f, 1.5f, 0},
     .middleFrames = 30,
     .middle = {2.25f, 2.25f, 0},
     .end = {3, 3, 0}},
    {.name = "RotateBy",
     .quantity = Quantity::Rotation,
     .prepare = [](Node* n) { n->setRotation(30); },
     .make = [] { return RotateBy::create(1, 90); },
     .start = {30, 0, 0},
     .middleFrames = 30,
     .middle = {75, 0, 0},
     .end = {120, 0, 0}},
    // Rotate-to takes the short way and ends on the angle asked for.
    {.name = "RotateToAcrossZero",
     .quantity = Quantity::Rotation,
     .prepare = [](Node* n) { n->setRotation(350); },
     .make = [] { return RotateTo::create(1, 10); },
     .start = {350, 0, 0},
     .middleFrames = 30,
     .middle = {360, 0, 0},
     .end = {10, 0, 0}},
    {.name = "RotateToBackwards",
     .quantity = Quantity::Rotation,
     .prepare = [](Node* n) { n->setRotation(10); },
     .make = [] { return RotateTo::create(1, 300); },
     .start = {10, 0, 0},
     .middleFrames = 30,
     .middle = {-25, 0, 0},
     .end = {300, 0, 0}},
    {.name = "RotateToHalfTurn",
     .quantity = Quantity::Rotation,
     .prepare = [](Node* n) { n->setRotation(-60); },
     .make = [] { return RotateTo::create(1, 120); },
     .start = {-60, 0, 0},
     .middleFrames = 30,
     .middle = {-150, 0, 0},
     .end = {120, 0, 0}},
    {.name = "RotateToWholeTurns",
     .quantity = Quantity::Rotation,
     .prepare = [](Node* n) { n->setRotation(725); },
     .make = [] { return RotateTo::create(1, 0); },
     .start = {725, 0, 0},
     .middleFrames = 30,
     .middle = {722.5f, 0, 0},
     .end = {0, 0, 0}},
    {.name = "FadeTo",
     .quantity = Quantity::Opacity,
     .prepare = [](Node*) {},
     .make = [] { return FadeTo::create(1, 55); },
     .start = {255, 0, 0},
     .middleFrames = 15,
     .middle = {205, 0, 0},
     .end = {55, 0, 0}},
    {.name = "FadeIn",
     .quantity = Quantity::Opacity,
     .prepare = [](Node* n) { n->setOpacity(0); },
     .make = [] { return FadeIn::create(1); },
     .start = {0, 0, 0},
     .middleFrames = 15,
     .middle = {64, 0, 0},
     .end = {255, 0, 0}},
    {.name = "FadeOut",
     .quantity = Quantity::Opacity,
     .prepare = [](Node*) {},
     .make = [] { return FadeOut::create(1); },
     .start = {255, 0, 0},
     .middleFrames = 15,
     .middle = {191, 0, 0},
     .end = {0, 0, 0}},
    {.name = "TintTo",
     .quantity = Quantity::Color,
     .prepare = [](Node*) {},
     .make = [] { return TintTo::create(1, 0, 100, 200); },
     .start = {255, 255, 255},
     .middleFrames = 15,
     .middle = {191, 216, 241},
     .end = {0, 100, 200}},
};

INSTANTIATE_TEST_SUITE_P(Actions, IntervalActionTest, ::testing::ValuesIn(kIntervalCases),
                         [](const auto& info) { return info.param.name; });

// At 60 points a second, one step must move the node by 1 point. An action that used its first
// step just to get started would still be at 0 here and finish a frame late.
TEST_F(ActionTest, FirstStepCountsItsFrame) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1, {60, 0}));
    step();
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-4);
    // Sixty frames of 1/60 s finish a 1 s action, not sixty-one.
    step(59);
    EXPECT_EQ(node->getPositionX(), 60.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Elapsed time divided by a length of 0 gives no usable fraction, so such an action has to count
// as finished. It still waits for a step: right after runAction the node has not moved.
TEST_F(ActionTest, ZeroLengthIntervalCompletesOnItsFirstStep) {
    Node* node = addNode({5, 5});
    node->runAction(MoveTo::create(0, {40, 50}));
    node->runAction(ScaleTo::create(0, 3));
    EXPECT_EQ(node->getPosition(), Point(5, 5));
    step();
    EXPECT_EQ(node->getPosition(), Point(40, 50));
    EXPECT_EQ(node->getScale(), 3.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The frame is 2 s and the action 0.3 s, so the fraction must be held at 1; unchecked it would be
// about 6.7 and carry the node far past the target. The start of (1, 1) matters because adding a
// difference to it may round, while the comparison is exact.
TEST_F(ActionTest, OneLongFrameEndsExactlyOnTheTarget) {
    Node* node = addNode({1, 1});
    node->runAction(MoveTo::create(0.3f, {7.1f, 9.3f}));
    director()->mainLoop(2.0f);
    EXPECT_EQ(node->getPosition(), Point(7.1f, 9.3f));
}

// The factories report a bad argument by returning null, so callers have to check before using the
// result.
TEST_F(ActionTest, BadArgumentsAnswerNull) {
    EXPECT_EQ(MoveBy::create(-1, {1, 1}), nullptr);
    // NaN compares false with everything, so a plain test for a negative length would let it
    // through.
    EXPECT_EQ(FadeIn::create(std::nanf("")), nullptr);
    EXPECT_EQ(JumpBy::create(1, {0, 0}, 10, -1), nullptr);
    EXPECT_EQ(Blink::create(1, 0), nullptr);
}

// Slices of 0.5 s are 30 steps, hidden for 15 and shown for 15. The samples at 6, 24, 36 and 54
// keep away from the changes at 15, 30 and 45, where rounding could decide the result.
TEST_F(ActionTest, BlinkHidesForTheFirstHalfOfEachSliceAndRestoresVisibility) {
    // Starting hidden shows that the end restores the earlier state: the node is visible at step
    // 54, yet must be hidden at step 60.
    for (const bool visibleAtStart : {true, false}) {
        Node* node = addNode();
        node->setVisible(visibleAtStart);
        node->runAction(Blink::create(1, 2));  // slices of 0.5 s
        const struct {
            int frame;  // cumulative
            bool visible;
        } expected[] = {{.frame = 6, .visible = false},
                        {.frame = 24, .visible = true},
                        {.frame = 36, .visible = false},
                        {.frame = 54, .visible = true}};
        // Steps taken so far; the rows hold cumulative frames.
        int at = 0;
        for (const auto& e : expected) {
            step(e.frame - at);
            at = e.frame;
            EXPECT_EQ(node->isVisible(), e.visible) << "frame " << e.frame;
        }
        step(60 - at);
        EXPECT_EQ(node->isVisible(), visibleAtStart);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

}  // namespace
}  // namespace loom
