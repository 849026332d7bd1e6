#pragma once
// Actions with a known length: intervals that run over time and instants that act once.
//
// Every concrete action is built by its static `create(...)` (two-phase, autoreleased; null
// and a log line on bad arguments). An interval counts the frame time from its first step,
// so the first frame is never lost, and keeps the elapsed time in double precision.

#include "loom/actions/Action.h"

namespace loom {

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }

    // A new autoreleased action that plays this one backwards; null, with a log line, for
    // actions that have no reverse (the absolute ones such as move-to).
    virtual FiniteTimeAction* reverse() const;
    // A new autoreleased, unstarted copy.
    virtual FiniteTimeAction* clone() const = 0;

    // Sets the state for `time` seconds into the action. Containers drive their children
    // through this so that the boundaries between children fall on exact times; the
    // default maps it to update(time / duration).
    virtual void updateTime(double time);

protected:
    float m_duration = 0.0f;
};

class ActionInterval : public FiniteTimeAction {
public:
    // Refuses a negative or non-finite duration.
    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    // Adds dt to the elapsed time and sets the state for min(elapsed, duration); a
    // zero-length interval completes on its first step.
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return m_elapsed; }

protected:
    double m_elapsed = 0.0;
};

class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;
    bool isDone() const override { return true; }
    void updateTime(double time) override;
};

}  // namespace loom
