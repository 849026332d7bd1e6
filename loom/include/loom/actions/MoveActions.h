#pragma once
// Actions that change a node's position: straight moves, jumps and cubic Bézier curves.
//
// The "To" forms aim at an absolute position, the "By" forms at an offset from where the
// node is when the action starts. At the end the node stands exactly at the target.

#include "loom/actions/FiniteTimeAction.h"
#include "loom/base/Geometry.h"

namespace loom {

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Point& position);
    bool init(float duration, const Point& position);

    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    MoveTo() = default;  // public for the two-phase create

protected:
    Point m_start;
    Point m_end;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);
    bool init(float duration, const Point& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    MoveBy() = default;

protected:
    Point m_delta;
    Point m_start;
    Point m_end;
};

// Hops along the straight line from the start to the end: `jumps` arcs of `height`
// (negative for dips), each a parabola height * 4 * f * (1 - f) over its fraction f.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Point& delta, float height, int jumps);
    bool init(float duration, const Point& delta, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    JumpBy() = default;

protected:
    Point m_delta;
    float m_height = 0.0f;
    int m_jumps = 1;
    Point m_start;
    Point m_end;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Point& position, float height, int jumps);
    bool init(float duration, const Point& position, float height, int jumps);

    JumpTo* clone() const override;
    JumpBy* reverse() const override;  // none: logs and answers null
    void startWithTarget(Node* target) override;

    JumpTo() = default;

private:
    Point m_position;
};

// Two control points and the end of a cubic curve that starts where the node is.
struct BezierConfig {
    Point controlPoint1;
    Point controlPoint2;
    Point endPosition;
};

// The points are offsets from the start position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);

    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    BezierBy() = default;

protected:
    BezierConfig m_config;
    Point m_start;
    Point m_control1;  // absolute, fixed at start
    Point m_control2;
    Point m_end;
};

// The points are absolute positions in the parent's space.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);

    BezierTo* clone() const override;
    BezierBy* reverse() const override;  // none: logs and answers null
    void startWithTarget(Node* target) override;

    BezierTo() = default;
};

}  // namespace loom
