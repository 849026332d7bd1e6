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
    std::string curve;
    std::function<float(float)> f;
    float t;
    double expected;  // worked out by hand from the curve's definition
};

class EasingCurveTest : public ::testing::TestWithParam<Sample> {};

TEST_P(EasingCurveTest, MatchesTheCurve) {
    const Sample& s = GetParam();
    EXPECT_NEAR(s.f(s.t), s.expected, 1e-6) << s.curve << " at " << s.t;
}

const auto kBounceOut = [](float t) { return easing::bounceOut(t); };
const auto kBounceIn = [](float t) { return easing::bounceIn(t); };
const auto kBounceInOut = [](float t) { return easing::bounceInOut(t); };
const auto kElasticOut = [](float t) { return easing::elasticOut(t); };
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

const Sample kSamples[] = {
    // Bounce out: 7.5625 t^2 up to 1/2.75, then arcs of height 0.25, 0.0625 and 0.015625.
    {"bounceOut", kBounceOut, 0.25f, 0.47265625},
    {"bounceOut", kBounceOut, 1 / 2.75f, 1.0},
    {"bounceOut", kBounceOut, 0.5f, 0.765625},
    {"bounceOut", kBounceOut, 0.75f, 0.97265625},
    {"bounceOut", kBounceOut, 2.625f / 2.75f, 0.984375},
    {"bounceIn", kBounceIn, 0.25f, 0.02734375},
    {"bounceIn", kBounceIn, 0.75f, 0.52734375},
    {"bounceInOut", kBounceInOut, 0.25f, 0.1171875},
    {"bounceInOut", kBounceInOut, 0.5f, 0.5},
    {"bounceInOut", kBounceInOut, 0.75f, 0.8828125},
    // Elastic out crosses 1 at t = p/4 and peaks at 1 + 2^-10t a quarter period later.
    {"elasticOut", kElasticOut, 0.075f, 1.0},
    {"elasticOut", kElasticOut, 0.15f, 1.3535533905932737},
    {"elasticOut", kElasticOut, 0.225f, 1.0},
    {"elasticOut(1.5)", kElasticOutSlow, 0.375f, 1.0},
    {"elasticOut(1.5)", kElasticOutSlow, 0.75f, 1.0055242717280199},
    {"elasticIn", kElasticIn, 0.925f, 0.0},
    {"elasticIn", kElasticIn, 0.85f, -0.35355339059327373},
    // Back: overshoot s = 1.70158.
    {"backIn", kBackIn, 0.5f, -0.0876975},
    {"backOut", kBackOut, 0.5f, 1.0876975},
    {"backInOut", kBackInOut, 0.25f, -0.09968184375},
    {"backInOut", kBackInOut, 0.5f, 0.5},
    {"backInOut", kBackInOut, 0.75f, 1.09968184375},
    {"exponentialIn", kExpIn, 0.9f, 0.5},
    {"exponentialOut", kExpOut, 0.1f, 0.5},
    {"exponentialOut", kExpOut, 0.5f, 0.96875},
    {"powerIn(2)", kPowIn, 0.5f, 0.25},
    {"powerOut(2)", kPowOut, 0.5f, 0.75},
    {"powerInOut(3)", kPowInOut, 0.25f, 0.0625},
    {"powerInOut(3)", kPowInOut, 0.75f, 0.9375},
};

INSTANTIATE_TEST_SUITE_P(Easing, EasingCurveTest, ::testing::ValuesIn(kSamples));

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
    std::function<ActionInterval*(ActionInterval*)> wrap;
    double atHalf;  // the curve at t = 0.5
};

class EaseWrapperTest : public ActionTest, public ::testing::WithParamInterface<WrapperCase> {};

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
    {"BounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 0.234375},
    {"BounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.765625},
    {"BounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, 0.5},
    {"ElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 1.015625},
    {"ElasticOutPeriod", [](ActionInterval* a) { return EaseElasticOut::create(a, 1.5f); }, 1.015625},
    {"ElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }, -0.015625},
    {"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 1.0876975},
    {"BackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, 0.5},
    {"ExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 0.96875},
    {"ExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 0.03125},
    {"In", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.25},
    {"Out", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.75},
    {"InOut", [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.5},
};

INSTANTIATE_TEST_SUITE_P(Easing, EaseWrapperTest, ::testing::ValuesIn(kWrappers),
                         [](const auto& info) { return info.param.name; });

TEST_F(ActionTest, EaseReversesToTheMirroredCurveOnTheReversedAction) {
    // Held: the pool drains every frame, and most of these wait for their turn.
    const struct {
        RefPtr<ActionEase> ease;
        const char* expected;
    } cases[] = {
        {EaseBounceIn::create(MoveBy::create(1, {10, 0})), typeid(EaseBounceOut).name()},
        {EaseBounceOut::create(MoveBy::create(1, {10, 0})), typeid(EaseBounceIn).name()},
        {EaseBounceInOut::create(MoveBy::create(1, {10, 0})), typeid(EaseBounceInOut).name()},
        {EaseElasticOut::create(MoveBy::create(1, {10, 0}), 1.5f), typeid(EaseElasticIn).name()},
        {EaseBackOut::create(MoveBy::create(1, {10, 0})), typeid(EaseBackIn).name()},
        {EaseBackInOut::create(MoveBy::create(1, {10, 0})), typeid(EaseBackInOut).name()},
        {EaseExponentialOut::create(MoveBy::create(1, {10, 0})), typeid(EaseExponentialIn).name()},
        {EaseIn::create(MoveBy::create(1, {10, 0}), 3), typeid(EaseOut).name()},
    };
    for (const auto& c : cases) {
        RefPtr<ActionEase> back = c.ease->reverse();
        ASSERT_NE(back, nullptr);
        EXPECT_STREQ(typeid(*back.get()).name(), c.expected);
        // The mirrored curve on the reversed move takes the node back along the same path.
        Node* node = addNode({50, 0});
        node->runAction(c.ease);
        step(15);
        const float there = node->getPositionX();
        step(45);
        node->runAction(back);
        step(45);
        EXPECT_NEAR(node->getPositionX(), there, 1e-3);
        step(15);
        EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-4);
    }
    auto* elastic = dynamic_cast<EaseElasticIn*>(EaseElasticOut::create(MoveBy::create(1, {1, 0}), 1.5f)->reverse());
    ASSERT_NE(elastic, nullptr);
    EXPECT_EQ(elastic->getPeriod(), 1.5f);
    // An absolute move has no reverse, so neither has its easing.
    EXPECT_EQ(EaseBounceOut::create(MoveTo::create(1, {1, 1}))->reverse(), nullptr);
}

TEST_F(ActionTest, BounceOverASequenceFollowsTheCurveBackAcrossABoundary) {
    // Bounce out falls back from 1 to 0.75, so the eased time re-enters the first move.
    Node* node = addNode();
    node->runAction(EaseBounceOut::create(Sequence::create(MoveBy::create(0.9f, {90, 0}), MoveBy::create(0.1f, {0, 10}))));
    for (int frame = 1; frame <= 60; ++frame) {
        step();
        const double u = easing::bounceOut(std::min(1.0f, frame * test::kFrame));
        const double x = u < 0.9 ? 100 * u : 90;
        const double y = u < 0.9 ? 0 : 100 * (u - 0.9);
        ASSERT_NEAR(node->getPositionX(), x, 1e-3) << "frame " << frame;
        ASSERT_NEAR(node->getPositionY(), y, 1e-3) << "frame " << frame;
    }
    EXPECT_EQ(node->getPosition(), Point(90, 10));
}

}  // namespace
}  // namespace loom
