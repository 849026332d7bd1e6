/*
 * Intervals that move a node along a line, a row of hops or a cubic curve. Each captures the
 * node's position when it starts, fixes its end point then, and computes every later position from
 * those values and t, not from the previous position, so rounding does not build up. For the same
 * reason two of them running on one node do not add up: the later update wins. The By forms take
 * offsets from the start and can be reversed, while the To forms take absolute points.
 */
#include "loom/actions/MoveActions.h"

#include <cmath>

#include "loom/base/Log.h"
#include "loom/nodes/Node.h"

namespace loom {

namespace {

// Exact at both ends, and a coordinate that does not change stays exactly where it is.
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }

Point lerp(const Point& a, const Point& b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// The cubic through offsets from p0, for the same reasons.
float cubic(float p0, float c1, float c2, float p3, float t) {
    if (t == 1.0f) {
        return p3;
    }
    const float u = 1.0f - t;
    // The four weights of a cubic Bezier sum to 1, so the weight of p0 can be left out once the
    // rest is taken relative to it. With points 0, 0, 100 and 100, t = 0.5 gives 37.5 + 12.5 = 50.
    return p0 + 3.0f * u * u * t * (c1 - p0) + 3.0f * u * t * t * (c2 - p0) + t * t * t * (p3 - p0);
}

}  // namespace

// ---- MoveTo

MoveTo* MoveTo::create(float duration, const Point& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Point& position) {
    m_end = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const { return create(m_duration, m_end); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The end is fixed but the start is not known until now, so the same action can begin from
    // wherever the node stands.
    m_start = target->getPosition();
}

void MoveTo::update(float t) {
    if (m_target) {
        m_target->setPosition(lerp(m_start, m_end, t));
    }
}

// ---- MoveBy

MoveBy* MoveBy::create(float duration, const Point& delta) { return createAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Point& delta) {
    m_delta = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return create(m_duration, m_delta); }

MoveBy* MoveBy::reverse() const { return create(m_duration, -m_delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    // Worked out again at each start, which is why repeating the action moves the node further
    // every time.
    m_end = m_start + m_delta;
}

void MoveBy::update(float t) {
    if (m_target) {
        m_target->setPosition(lerp(m_start, m_end, t));
    }
}

// ---- JumpBy / JumpTo

JumpBy* JumpBy::create(float duration, const Point& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Point& delta, float height, int jumps) {
    // Zero is allowed: the hop is then 0 throughout and the node moves in a straight line.
    if (jumps < 0) {
        log("JumpBy: bad number of jumps %d", jumps);
        return false;
    }
    m_delta = delta;
    m_height = height;
    m_jumps = jumps;
    return initWithDuration(duration);
}

JumpBy* JumpBy::clone() const { return create(m_duration, m_delta, m_height, m_jumps); }

// Only the direction is negated. The height keeps its sign, so the hops still go the same way.
JumpBy* JumpBy::reverse() const { return create(m_duration, -m_delta, m_height, m_jumps); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_end = m_start + m_delta;
}

void JumpBy::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    // At t = 1 the fraction is 0 for any whole number of jumps, so the hop adds nothing.
    const float frac = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    // A parabola that is 0 at both ends of a hop and reaches m_height in its middle. With 2 jumps
    // and height 50, t = 0.25 gives a fraction of 0.5 and a hop of 50, and t = 0.5 is back on the
    // line.
    const float hop = m_height * 4.0f * frac * (1.0f - frac);
    Point p = lerp(m_start, m_end, t);
    p.y += hop;
    m_target->setPosition(p);
}

JumpTo* JumpTo::create(float duration, const Point& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Point& position, float height, int jumps) {
    m_position = position;
    // The offset depends on where the node stands, so an empty one is passed until startWithTarget
    // can compute it.
    return JumpBy::init(duration, Point(), height, jumps);
}

JumpTo* JumpTo::clone() const { return create(m_duration, m_position, m_height, m_jumps); }

JumpBy* JumpTo::reverse() const {
    // Called for its log message. Its result has the base type, so the null is returned
    // separately.
    FiniteTimeAction::reverse();
    return nullptr;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    m_delta = m_position - m_start;
    // Replaces the end that the base start built from the previous m_delta. Taking the goal
    // itself, not start plus delta, avoids a rounding error in the final position.
    m_end = m_position;
}

// ---- BezierBy / BezierTo

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    m_config = config;
    return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const { return create(m_duration, m_config); }

BezierBy* BezierBy::reverse() const {
    // The same curve walked from its end, expressed relative to that end.
    const BezierConfig& c = m_config;
    // In one dimension, control points 10 and 40 with end 100 become -60, -90 and -100. Starting
    // from 100, these lie at 40, 10 and 0, the same points in the opposite order.
    return create(m_duration, {c.controlPoint2 - c.endPosition, c.controlPoint1 - c.endPosition, -c.endPosition});
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    // The sums go into separate members and m_config stays relative, so clone, reverse and a later
    // start can still use it.
    m_control1 = m_start + m_config.controlPoint1;
    m_control2 = m_start + m_config.controlPoint2;
    m_end = m_start + m_config.endPosition;
}

void BezierBy::update(float t) {
    if (m_target) {
        m_target->setPosition(cubic(m_start.x, m_control1.x, m_control2.x, m_end.x, t),
                              cubic(m_start.y, m_control1.y, m_control2.y, m_end.y, t));
    }
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createAutoreleased<BezierTo>(duration, config);
}

BezierTo* BezierTo::clone() const { return create(m_duration, m_config); }

BezierBy* BezierTo::reverse() const {
    FiniteTimeAction::reverse();
    return nullptr;
}

void BezierTo::startWithTarget(Node* target) {
    // Skips the start of BezierBy, which would add the node's position to points that are already
    // absolute here. The update inherited from it then works unchanged.
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_control1 = m_config.controlPoint1;
    m_control2 = m_config.controlPoint2;
    m_end = m_config.endPosition;
}

}  // namespace loom
