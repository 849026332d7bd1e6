#pragma once
// Actions made of actions: one after another, side by side, repeated, and the plain wait.
//
// Containers keep their children alive and drive them by time, so a child ends exactly at
// its end value and the time a frame runs past it goes to the next child. Instant children
// run exactly once, even when one long frame jumps over them.

#include <initializer_list>
#include <vector>

#include "loom/actions/FiniteTimeAction.h"
#include "loom/base/RefPtr.h"

namespace loom {

// Does nothing for its duration.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float) override {}

    DelayTime() = default;  // public for the two-phase create
};

// Runs its actions one after another. The same action object may appear more than once;
// each appearance starts it anew from the target's state at that moment.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions) {
        return create(std::vector<FiniteTimeAction*>(actions));
    }
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, FiniteTimeAction* second, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, second, more...});
    }
    // Refuses an empty list or a null entry (a reverse that did not exist, say).
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    Sequence* reverse() const override;  // the reverses, in reverse order; null if one has none
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateTime(double time) override;

    Sequence() = default;

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<double> m_starts;
    std::vector<double> m_ends;
    std::size_t m_current = kNone;  // the child reached last
    bool m_currentRunning = false;  // started and not yet stopped
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions) {
        return create(std::vector<FiniteTimeAction*>(actions));
    }
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, FiniteTimeAction* second, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, second, more...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    Spawn* reverse() const override;  // shorter children wait first, so the whole plays backwards
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateTime(double time) override;

    Spawn() = default;

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<bool> m_finished;
};

// Runs its action `times` times (at least once), each time from the target's state then.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateTime(double time) override;

    Repeat() = default;

private:
    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times = 1;
    unsigned m_cycle = 0;  // the run under way, from 0
};

// Runs its action again and again until stopped; the time a frame runs past the end of one
// run goes into the next, so the cycles never drift.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    RepeatForever* clone() const;
    RepeatForever* reverse() const;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return m_inner.get(); }

    RepeatForever() = default;

private:
    RefPtr<ActionInterval> m_inner;
};

}  // namespace loom
