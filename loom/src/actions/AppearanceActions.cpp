/*
 * Intervals that change how a node looks: its opacity, its color or its visibility. The fades and
 * the tint read the node's present value when they start and blend from there to a fixed goal, so
 * they can begin from any state. FadeIn and FadeOut are FadeTo with the goal set to 255 or 0.
 * Blink blends nothing: it switches visibility by the phase of t and puts back the visibility it
 * found.
 */
#include "loom/actions/AppearanceActions.h"

#include <algorithm>
#include <cmath>

#include "loom/base/Log.h"
#include "loom/nodes/Node.h"

namespace loom {

namespace {

// Easings may carry t past [0, 1]; the byte saturates instead of wrapping.
std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t) {
    // From 0 to 255, t = 0.5 gives 127.5, which rounds to 128, while t = 1.1 gives 280.5 and is
    // held at 255.
    const double value = (1.0 - t) * a + static_cast<double>(t) * b;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

// ---- FadeTo / FadeIn / FadeOut

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, std::uint8_t opacity) {
    m_to = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return create(m_duration, m_to); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start and not at creation, because actions earlier in a sequence may have
    // changed the opacity by then.
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (m_target) {
        m_target->setOpacity(lerpByte(m_from, m_to, t));
    }
}

FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration); }

bool FadeIn::init(float duration) { return FadeTo::init(duration, 255); }

FadeIn* FadeIn::clone() const { return create(m_duration); }

// The opposite fade ends at 0, not at the opacity the node had before the fade in.
FadeTo* FadeIn::reverse() const { return FadeOut::create(m_duration); }

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration); }

bool FadeOut::init(float duration) { return FadeTo::init(duration, 0); }

FadeOut* FadeOut::clone() const { return create(m_duration); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(m_duration); }

// ---- TintTo

TintTo* TintTo::create(float duration, const Color3B& color) { return createAutoreleased<TintTo>(duration, color); }

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return create(duration, Color3B{r, g, b});
}

bool TintTo::init(float duration, const Color3B& color) {
    m_to = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const { return create(m_duration, m_to); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float t) {
    if (m_target) {
        // Each channel is blended and saturated by itself, so an overshoot that pins one channel
        // leaves the others moving.
        m_target->setColor({lerpByte(m_from.r, m_to.r, t), lerpByte(m_from.g, m_to.g, t),
                            lerpByte(m_from.b, m_to.b, t)});
    }
}

// ---- Blink

Blink* Blink::create(float duration, int times) { return createAutoreleased<Blink>(duration, times); }

bool Blink::init(float duration, int times) {
    // The number of blinks is a divisor in update, so it must be at least 1.
    if (times < 1) {
        log("Blink: bad number of blinks %d", times);
        return false;
    }
    m_times = times;
    return initWithDuration(duration);
}

Blink* Blink::clone() const { return create(m_duration, m_times); }

Blink* Blink::reverse() const { return clone(); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::stop() {
    // A blink cut short may have left the node hidden, so the visibility found at the start is
    // restored here as well as at the end of update.
    if (m_target) {
        m_target->setVisible(m_originalVisible);
    }
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    if (t >= 1.0f) {
        m_target->setVisible(m_originalVisible);
        return;
    }
    // Each blink takes an equal slice of t, hidden in its first half and shown in its second. With
    // 2 blinks a slice is 0.5: t = 0.1 hides the node, t = 0.3 shows it and t = 0.6 hides it
    // again.
    const double slice = 1.0 / m_times;
    const double phase = std::fmod(static_cast<double>(t), slice);
    m_target->setVisible(phase > slice / 2.0);
}

}  // namespace loom
