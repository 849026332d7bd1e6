#pragma once
// Actions that scale and rotate a node. Angles are degrees, clockwise positive.

#include "loom/actions/FiniteTimeAction.h"

namespace loom {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    ScaleTo() = default;  // public for the two-phase create

protected:
    float m_startX = 1.0f, m_startY = 1.0f;
    float m_endX = 1.0f, m_endY = 1.0f;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;  // null for a zero factor
    void startWithTarget(Node* target) override;

    ScaleBy() = default;

private:
    float m_factorX = 1.0f, m_factorY = 1.0f;
};

// Turns the short way round: the difference to the target angle is taken into [-180, 180).
// It ends exactly at the target angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    bool init(float duration, float angle);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    RotateTo() = default;

private:
    float m_angle = 0.0f;
    float m_start = 0.0f;
    float m_diff = 0.0f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float angle);
    bool init(float duration, float angle);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    RotateBy() = default;

private:
    float m_angle = 0.0f;
    float m_start = 0.0f;
    float m_end = 0.0f;
};

}  // namespace loom
