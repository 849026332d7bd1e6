/*
 * Base timing for actions that end: an interval gathers elapsed seconds and turns them into
 * progress for update, while an instant goes straight to progress 1.
 */
#include "loom/actions/FiniteTimeAction.h"

#include <algorithm>
#include <cmath>

#include "loom/base/Log.h"

namespace loom {

FiniteTimeAction* FiniteTimeAction::reverse() const {
    log("FiniteTimeAction::reverse: this action (duration %.3f) has no reverse", m_duration);
    return nullptr;
}

void FiniteTimeAction::updateTime(double time) {
    // Progress is not clamped, so composites can pass an overshoot through. A duration of 0 counts
    // as complete, which avoids dividing by it.
    update(m_duration > 0.0f ? static_cast<float>(time / m_duration) : 1.0f);
}

bool ActionInterval::initWithDuration(float duration) {
    if (!std::isfinite(duration) || duration < 0.0f) {
        log("ActionInterval: bad duration %f", static_cast<double>(duration));
        return false;
    }
    m_duration = duration;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    // Only the time handed on is capped. m_elapsed keeps the excess, which RepeatForever carries
    // into its next run.
    updateTime(std::min(m_elapsed, static_cast<double>(m_duration)));
}

bool ActionInterval::isDone() const { return m_elapsed >= m_duration; }

void ActionInstant::step(float) { update(1.0f); }

void ActionInstant::updateTime(double) { update(1.0f); }

}  // namespace loom
