/*
 * Checks the easing curves twice: as plain functions of time, against values worked out from their
 * formulas, and through the actions that apply them to a move. A curve maps 0 to 0 and 1 to 1 but
 * may leave that range on the way, so a wrapped action has to cope with eased time that overshoots
 * or runs backwards. The later tests cover this with a reversed ease and with a bounce across the
 * boundary of a sequence. The curve tests need no scene; the wrapper tests run on the ActionTest
 * fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <typeinfo>

#include "ActionTestSupport.h"
#include "loom/actions/Actions.h"

namespace loom {
namespace {

using test::ActionTest;

struct Sample {
    // Used only in the failure message.
    std::string curve;
    // Takes time alone, so a curve with a period or exponent has to be bound to it first.
    std::function<float(float)> f;
    float t;
    double expected;  // worked out by hand from the curve's definition
};

// Plain TestWithParam without the director: a sample only calls a function and compares its
// result.
class EasingCurveTest : public ::testing::TestWithParam<Sample> {};

TEST_P(EasingCurveTest, MatchesTheCurve) {
    const Sample& s = GetParam();
    EXPECT_NEAR(s.f(s.t), s.expected, 1e-6) << s.curve << " at " << s.t;
}

// One-argument forms of the curves, with any period or exponent fixed here. They capture nothing,
// and both the sample table and the test of the end points use them.
const auto kBounceOut = [](float t) { return easing::bounceOut(t); };
const auto kBounceIn = [](float t) { return easing::bounceIn(t); };
const auto kBounceInOut = [](float t) { return easing::bounceInOut(t); };
const auto kElasticOut = [](float t) { return easing::elasticOut(t); };
// A period of 1.5 puts the first crossing of 1 at 1.5 / 4 = 0.375, against 0.075 for the form
// without a period, which fits a period of 0.3.
const auto kElasticOutSlow = [](float t) { return easing::elasticOut(t, 1.5f); };
const auto kElasticIn = [](float t) { return easing::elasticIn(t); };
const auto kBackIn = [](float t) { return easing::backIn(t); };
const auto kBackOut = [](float t) { return easing::backOut(t); };
const auto kBackInOut = [](float t) { return easing::backInOut(t); };
const auto kExpIn = [](float t) { return easing::exponentialIn(t); };
const auto kExpOut = [](float t) { return easing::exponentialOut(t); };
const auto kPowIn = [](float t) { return easing::powerIn(t, 2); };
const auto kPowOut = [](float t) { return easing::powerOut(t, 2); };
const auto kPowInOut = [](float t) { return easing::powerInOut(t, 3); };

// The in curves mirror the out curves, in(t) = 1 - out(1 - t): bounceIn(0.25) = 1 - 0.97265625 =
// 0.02734375. The in-out forms squeeze both into one unit: bounceInOut(0.25) = bounceIn(0.5) / 2 =
// 0.1171875. backInOut is no plain squeeze, since its overshoot is widened by 1.525: at 0.25 it is
// (0.25 * (3.5949 * 0.5 - 2.5949)) / 2 = -0.0997. exponentialOut(0.1) = 1 - 2^-1 = 0.5.
const Sample kSamples[] = {
    // Bounce out: 7.5625 t^2 up to 1/2.75, then arcs of height 0.25, 0.0625 and 0.015625.
    {.curve = "bounceOut", .f = kBounceOut, .t = 0.25f, .expected = 0.47265625},
    {.curve = "bounceOut", .f = kBounceOut, .t = 1 / 2.75f, .expected = 1.0},
    {.curve = "bounceOut", .f = kBounceOut, .t = 0.5f, .expected = 0.765625},
    {.curve = "bounceOut", .f = kBounceOut, .t = 0.75f, .expected = 0.97265625},
    {.curve = "bounceOut", .f = kBounceOut, .t = 2.625f / 2.75f, .expected = 0.984375},
    {.curve = "bounceIn", .f = kBounceIn, .t = 0.25f, .expected = 0.02734375},
    {.curve = "bounceIn", .f = kBounceIn, .t = 0.75f, .expected = 0.52734375},
    {.curve = "bounceInOut", .f = kBounceInOut, .t = 0.25f, .expected = 0.1171875},
    {.curve = "bounceInOut", .f = kBounceInOut, .t = 0.5f, .expected = 0.5},
    {.curve = "bounceInOut", .f = kBounceInOut, .t = 0.75f, .expected = 0.8828125},
    // Elastic out crosses 1 at t = p/4 and peaks at 1 + 2^-10t a quarter period later.
    {.curve = "elasticOut", .f = kElasticOut, .t = 0.075f, .expected = 1.0},
    {.curve = "elasticOut", .f = kElasticOut, .t = 0.15f, .expected = 1.3535533905932737},
    {.curve = "elasticOut", .f = kElasticOut, .t = 0.225f, .expected = 1.0},
    {.curve = "elasticOut(1.5)", .f = kElasticOutSlow, .t = 0.375f, .expected = 1.0},
    {.curve = "elasticOut(1.5)", .f = kElasticOutSlow, .t = 0.75f, .expected = 1.0055242717280199},
    {.curve = "elasticIn", .f = kElasticIn, .t = 0.925f, .expected = 0.0},
    {.curve = "elasticIn", .f = kElasticIn, .t = 0.85f, .expected = -0.35355339059327373},
    // Back: overshoot s = 1.70158.
    {.curve = "backIn", .f = kBackIn, .t = 0.5f, .expected = -0.0876975},
    {.curve = "backOut", .f = kBackOut, .t = 0.5f, .expected = 1.0876975},
    {.curve = "backInOut", .f = kBackInOut, .t = 0.25f, .expected = -0.09968184375},
    {.curve = "backInOut", .f = kBackInOut, .t = 0.5f, .expected = 0.5},
    {.curve = "backInOut", .f = kBackInOut, .t = 0.75f, .expected = 1.09968184375},
    {.curve = "exponentialIn", .f = kExpIn, .t = 0.9f, .expected = 0.5},
    {.curve = "exponentialOut", .f = kExpOut, .t = 0.1f, .expected = 0.5},
    {.curve = "exponentialOut", .f = kExpOut, .t = 0.5f, .expected = 0.96875},
    {.curve = "powerIn(2)", .f = kPowIn, .t = 0.5f, .expected = 0.25},
    {.curve = "powerOut(2)", .f = kPowOut, .t = 0.5f, .expected = 0.75},
    {.curve = "powerInOut(3)", .f = kPowInOut, .t = 0.25f, .expected = 0.0625},
    {.curve = "powerInOut(3)", .f = kPowInOut, .t = 0.75f, .expected = 0.9375},
};

// No name generator here: the labels repeat and some contain parentheses, which test names do not
// allow, so GoogleTest numbers the samples.
INSTANTIATE_TEST_SUITE_P(Easing, EasingCurveTest, ::testing::ValuesIn(kSamples));

// Equality is exact because an action can land on its target only if the curve gives exactly 1.
// The bare formula does not always do so: 1 - 2^(-10t) at t = 1 is 0.99902, so the ends need their
// own treatment. A new curve should be added to this list as well as to the samples.
TEST(EasingEnds, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    const std::function<float(float)> curves[] = {kBounceOut, kBounceIn, kBounceInOut, kElasticOut, kElasticOutSlow,
                                                  kElasticIn, kBackIn,   kBackOut,     kBackInOut,  kExpIn,
                                                  kExpOut,    kPowIn,    kPowOut,      kPowInOut};
    for (const auto& f : curves) {
        EXPECT_EQ(f(0.0f), 0.0f);
        EXPECT_EQ(f(1.0f), 1.0f);
    }
}

// The wrapper feeds the eased time to the action it wraps.
struct WrapperCase {
    std::string name;
    // Builds the ease around an action made inside the test, so the table itself holds no actions.
    std::function<ActionInterval*(ActionInterval*)> wrap;
    double atHalf;  // the curve at t = 0.5
};

// Adds the parameter to a fixture that already derives from ::testing::Test.
class EaseWrapperTest : public ActionTest, public ::testing::WithParamInterface<WrapperCase> {};

// The move is 100 points in 1 s, so x at step 30 is 100 times the curve at 0.5. BackOut gives
// 108.77 there, past the target, and must still end on exactly 100.
TEST_P(EaseWrapperTest, MovesByTheEasedFractionAndEndsOnTheTarget) {
    const WrapperCase& c = GetParam();
    Node* node = addNode();
    ActionInterval* eased = c.wrap(MoveBy::create(1, {100, 0}));
    ASSERT_NE(eased, nullptr);
    EXPECT_FLOAT_EQ(eased->getDuration(), 1.0f);
    node->runAction(eased);
    step(30);
    EXPECT_NEAR(node->getPositionX(), 100 * c.atHalf, 2e-3);
    step(30);
    EXPECT_EQ(node->getPositionX(), 100.0f);
}

const WrapperCase kWrappers[] = {
    {.name = "BounceIn", .wrap = [](ActionInterval* a) { return EaseBounceIn::create(a); }, .atHalf = 0.234375},
    {.name = "BounceOut", .wrap = [](ActionInterval* a) { return EaseBounceOut::create(a); }, .atHalf = 0.765625},
    {.name = "BounceInOut", .wrap = [](ActionInterval* a) { return EaseBounceInOut::create(a); }, .atHalf = 0.5},
    {.name = "ElasticOut", .wrap = [](ActionInterval* a) { return EaseElasticOut::create(a); }, .atHalf = 1.015625},
    {.name = "ElasticOutPeriod",
     .wrap = [](ActionInterval* a) { return EaseElasticOut::create(a, 1.5f); },
     .atHalf = 1.015625},
    {.name = "ElasticIn", .wrap = [](ActionInterval* a) { return EaseElasticIn::create(a); }, .atHalf = -0.015625},
    {.name = "BackOut", .wrap = [](ActionInterval* a) { return EaseBackOut::create(a); }, .atHalf = 1.0876975},
    {.name = "BackInOut", .wrap = [](ActionInterval* a) { return EaseBackInOut::create(a); }, .atHalf = 0.5},
    {.name = "ExponentialOut",
     .wrap = [](ActionInterval* a) { return EaseExponentialOut::create(a); },
     .atHalf = 0.96875},
    {.name = "ExponentialIn",
     .wrap = [](ActionInterval* a) { return EaseExponentialIn::create(a); },
     .atHalf = 0.03125},
    {.name = "In", .wrap = [](ActionInterval* a) { return EaseIn::create(a, 2); }, .atHalf = 0.25},
    {.name = "Out", .wrap = [](ActionInterval* a) { return EaseOut::create(a, 2); }, .atHalf = 0.75},
    {.name = "InOut", .wrap = [](ActionInterval* a) { return EaseInOut::create(a, 2); }, .atHalf = 0.5},
};

INSTANTIATE_TEST_SUITE_P(Easing, EaseWrapperTest, ::testing::ValuesIn(kWrappers),
                         [](const auto& info) { return info.param.name; });

// The reverse plays back(t) = 1 - f(1 - t) on the opposite move, so its position after 45 steps
// must equal that of the forward run after 15. For EaseIn with exponent 3, the forward run is at
// 50 + 10 * 0.25^3 = 50.156, and the way back at 60 - 10 * (1 - 0.25^3), the same point.
TEST_F(ActionTest, EaseReversesToTheMirroredCurveOnTheReversedAction) {
    // Held: the pool drains every frame, and most of these wait for their turn.
    const struct {
        RefPtr<ActionEase> ease;
        const char* expected;
    } cases[] = {
        {.ease = EaseBounceIn::create(MoveBy::create(1, {10, 0})), .expected = typeid(EaseBounceOut).name()},
        {.ease = EaseBounceOut::create(MoveBy::create(1, {10, 0})), .expected = typeid(EaseBounceIn).name()},
        {.ease = EaseBounceInOut::create(MoveBy::create(1, {10, 0})), .expected = typeid(EaseBounceInOut).name()},
        {.ease = EaseElasticOut::create(MoveBy::create(1, {10, 0}), 1.5f), .expected = typeid(EaseElasticIn).name()},
        {.ease = EaseBackOut::create(MoveBy::create(1, {10, 0})), .expected = typeid(EaseBackIn).name()},
        {.ease = EaseBackInOut::create(MoveBy::create(1, {10, 0})), .expected = typeid(EaseBackInOut).name()},
        {.ease = EaseExponentialOut::create(MoveBy::create(1, {10, 0})), .expected = typeid(EaseExponentialIn).name()},
        {.ease = EaseIn::create(MoveBy::create(1, {10, 0}), 3), .expected = typeid(EaseOut).name()},
    };
    for (const auto& c : cases) {
        // Held as well, because it is made now but runs only after 60 more steps.
        RefPtr<ActionEase> back = c.ease->reverse();
        ASSERT_NE(back, nullptr);
        // typeid of the dereferenced pointer gives the dynamic type, and throws if the pointer is
        // null, hence the assertion before it. The names are compared as text, since equal types
        // need not share one name pointer.
        EXPECT_STREQ(typeid(*back.get()).name(), c.expected);
        // The mirrored curve on the reversed move takes the node back along the same path.
        Node* node = addNode({50, 0});
        node->runAction(c.ease);
        step(15);
        // The position at a quarter of the way, kept for comparison with the way back.
        const float there = node->getPositionX();
        step(45);
        node->runAction(back);
        step(45);
        EXPECT_NEAR(node->getPositionX(), there, 1e-3);
        step(15);
        EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-4);
    }
    // The mirrored ease has to keep the period too; its type alone would not show that.
    auto* elastic = dynamic_cast<EaseElasticIn*>(EaseElasticOut::create(MoveBy::create(1, {1, 0}), 1.5f)->reverse());
    ASSERT_NE(elastic, nullptr);
    EXPECT_EQ(elastic->getPeriod(), 1.5f);
    // An absolute move has no reverse, so neither has its easing.
    EXPECT_EQ(EaseBounceOut::create(MoveTo::create(1, {1, 1}))->reverse(), nullptr);
}

// Eased time first reaches 1 at t = 0.364 and has fallen to 0.75 by t = 0.545. The sequence splits
// at 0.9, so the second move must be taken back to its start, y = 0, before the first continues
// from x = 75.
TEST_F(ActionTest, BounceOverASequenceFollowsTheCurveBackAcrossABoundary) {
    // Bounce out falls back from 1 to 0.75, so the eased time re-enters the first move.
    Node* node = addNode();
    node->runAction(EaseBounceOut::create(Sequence::create(MoveBy::create(0.9f, {90, 0}), MoveBy::create(0.1f, {0, 10}))));
    for (int frame = 1; frame <= 60; ++frame) {
        step();
        // The min keeps the last frame at 1, in case 60 times the float frame length rounds to
        // slightly more.
        const double u = easing::bounceOut(std::min(1.0f, frame * test::kFrame));
        // The expected path: 90 points over the first 0.9 of eased time, then 10 points up over
        // the last 0.1. u = 0.75 gives (75, 0) and u = 0.95 gives (90, 5).
        const double x = u < 0.9 ? 100 * u : 90;
        const double y = u < 0.9 ? 0 : 100 * (u - 0.9);
        ASSERT_NEAR(node->getPositionX(), x, 1e-3) << "frame " << frame;
        ASSERT_NEAR(node->getPositionY(), y, 1e-3) << "frame " << frame;
    }
    EXPECT_EQ(node->getPosition(), Point(90, 10));
}

}  // namespace
}  // namespace loom
