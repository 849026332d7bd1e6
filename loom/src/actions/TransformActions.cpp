/*
 * Drives a node's scale and rotation over the length of an interval action. Creation stores only
 * the parameters; startWithTarget reads the node's current values as the start, and update then
 * places the node between start and end for a progress t, where 1 lands on the exact end. Start
 * values therefore belong to one run, and startWithTarget must come before update. The relative
 * kinds work out their end values at that point too.
 */
#include "loom/actions/TransformActions.h"

#include <cmath>

#include "loom/base/Log.h"
#include "loom/nodes/Node.h"

namespace loom {

namespace {

// Exact at both ends, and a value that does not change stays exactly what it is.
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }

}  // namespace

// ---- ScaleTo / ScaleBy

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    m_endX = scaleX;
    m_endY = scaleY;
    return initWithDuration(duration);
}

// Only the parameters are copied, so a clone made in mid-run begins afresh from whatever node it
// is started on.
ScaleTo* ScaleTo::clone() const { return create(m_duration, m_endX, m_endY); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (m_target) {
        m_target->setScaleX(lerp(m_startX, m_endX, t));
        m_target->setScaleY(lerp(m_startY, m_endY, t));
    }
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    m_factorX = factorX;
    m_factorY = factorY;
    return initWithDuration(duration);
}

// Copies the factors, not m_endX and m_endY, which depend on the node this action was started on.
ScaleBy* ScaleBy::clone() const { return create(m_duration, m_factorX, m_factorY); }

ScaleBy* ScaleBy::reverse() const {
    // The reverse uses reciprocals, so factor 4 becomes 0.25; zero has none, and callers must be
    // ready for nullptr.
    if (m_factorX == 0.0f || m_factorY == 0.0f) {
        log("ScaleBy::reverse: a zero factor (%f, %f) cannot be undone", static_cast<double>(m_factorX),
            static_cast<double>(m_factorY));
        return nullptr;
    }
    return create(m_duration, 1.0f / m_factorX, 1.0f / m_factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    // The base call must come first, because it reads the start scale the ends are built from:
    // start 2 with factor 1.5 ends at 3. ScaleTo::update then does the rest.
    ScaleTo::startWithTarget(target);
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

// ---- RotateTo / RotateBy

RotateTo* RotateTo::create(float duration, float angle) { return createAutoreleased<RotateTo>(duration, angle); }

bool RotateTo::init(float duration, float angle) {
    m_angle = angle;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return create(m_duration, m_angle); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    // Takes the shorter way round by bringing the difference into -180 up to but not including
    // 180. From 350 to 10 it is -340, which becomes 20, so the node turns forward through 360; a
    // difference of exactly 180 becomes -180.
    double diff = std::fmod(static_cast<double>(m_angle) - m_start, 360.0);
    if (diff >= 180.0) {
        diff -= 360.0;
    } else if (diff < -180.0) {
        diff += 360.0;
    }
    m_diff = static_cast<float>(diff);
}

void RotateTo::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    // start + diff is the target angle up to whole turns; land on the value asked for.
    m_target->setRotation(t == 1.0f ? m_angle : m_start + m_diff * t);
}

RotateBy* RotateBy::create(float duration, float angle) { return createAutoreleased<RotateBy>(duration, angle); }

bool RotateBy::init(float duration, float angle) {
    m_angle = angle;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return create(m_duration, m_angle); }

RotateBy* RotateBy::reverse() const { return create(m_duration, -m_angle); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    // Not wrapped, unlike RotateTo: an angle of 720 makes two full turns.
    m_end = m_start + m_angle;
}

void RotateBy::update(float t) {
    if (m_target) {
        m_target->setRotation(lerp(m_start, m_end, t));
    }
}

}  // namespace loom
