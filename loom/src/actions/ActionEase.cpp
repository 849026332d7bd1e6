/*
 * Wraps an interval action and bends its timing: the wrapper lasts as long as the inner action,
 * and each progress value passes through a curve before the inner action sees it. Starting and
 * stopping are forwarded, so the wrapper alone drives the inner action. Two macros generate the
 * concrete eases, with or without a parameter, each naming the ease its reverse uses.
 */
#include "loom/actions/ActionEase.h"

#include "loom/actions/Easing.h"
#include "loom/base/Log.h"

namespace loom {

bool ActionEase::init(ActionInterval* action) {
    if (action == nullptr) {
        log("ActionEase: no action to ease");
        return false;
    }
    m_inner = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

// The curve's result is passed on unclamped, so the inner action gets whatever range the curve
// yields.
void ActionEase::update(float t) { m_inner->update(ease(t)); }

// Each wrapper needs an inner action of its own; two sharing one would overwrite each other's
// target.
ActionInterval* ActionEase::innerClone() const { return static_cast<ActionInterval*>(m_inner->clone()); }

ActionInterval* ActionEase::innerReverse() const {
    FiniteTimeAction* back = m_inner->reverse();
    // Every reverse of an interval is an interval; the cast only guards a null.
    return dynamic_cast<ActionInterval*>(back);
}

bool ActionEaseWithParameter::init(ActionInterval* action, float parameter) {
    m_parameter = parameter;
    return ActionEase::init(action);
}

namespace {

// Wraps the reverse of the inner action; null (already logged) when it has none.
template <class Ease, class... Args>
ActionEase* wrapped(ActionInterval* inner, Args... args) {
    // Stopping at null here keeps create from reaching init, which would log a second message.
    return inner ? Ease::create(inner, args...) : nullptr;
}

}  // namespace

// Played backwards, an ease-in becomes an ease-out, as reversed progress is 1 - f(1 - t). With
// f(t) = t * t, t = 0.25 gives 1 - 0.5625 = 0.4375, a point on the out curve.
#define LOOM_DEFINE_EASE(Name, Mirror, Curve)                                                   \
    Name* Name::create(ActionInterval* action) { return createAutoreleased<Name>(action); }    \
    Name* Name::clone() const { return create(innerClone()); }                                 \
    ActionEase* Name::reverse() const { return wrapped<Mirror>(innerReverse()); }              \
    float Name::ease(float t) const { return Curve(t); }

#define LOOM_DEFINE_EASE_WITH(Name, Mirror, Curve)                                                        \
    Name* Name::create(ActionInterval* action, float parameter) {                                        \
        return createAutoreleased<Name>(action, parameter);                                              \
    }                                                                                                    \
    Name* Name::clone() const { return create(innerClone(), m_parameter); }                              \
    ActionEase* Name::reverse() const { return wrapped<Mirror>(innerReverse(), m_parameter); }           \
    float Name::ease(float t) const { return Curve(t, m_parameter); }

// Partners name each other, so reversing twice gives back the first curve; the InOut eases are
// their own mirror.
LOOM_DEFINE_EASE(EaseBounceIn, EaseBounceOut, easing::bounceIn)
LOOM_DEFINE_EASE(EaseBounceOut, EaseBounceIn, easing::bounceOut)
LOOM_DEFINE_EASE(EaseBounceInOut, EaseBounceInOut, easing::bounceInOut)
LOOM_DEFINE_EASE(EaseBackIn, EaseBackOut, easing::backIn)
LOOM_DEFINE_EASE(EaseBackOut, EaseBackIn, easing::backOut)
LOOM_DEFINE_EASE(EaseBackInOut, EaseBackInOut, easing::backInOut)
LOOM_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut, easing::exponentialIn)
LOOM_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn, easing::exponentialOut)
LOOM_DEFINE_EASE_WITH(EaseIn, EaseOut, easing::powerIn)
LOOM_DEFINE_EASE_WITH(EaseOut, EaseIn, easing::powerOut)
LOOM_DEFINE_EASE_WITH(EaseInOut, EaseInOut, easing::powerInOut)
LOOM_DEFINE_EASE_WITH(EaseElasticOut, EaseElasticIn, easing::elasticOut)
LOOM_DEFINE_EASE_WITH(EaseElasticIn, EaseElasticOut, easing::elasticIn)

#undef LOOM_DEFINE_EASE
#undef LOOM_DEFINE_EASE_WITH

}  // namespace loom
