/*
 * Actions made of other actions: in order, side by side, a fixed number of times or without end.
 * Sequence, Spawn and Repeat turn their own progress into seconds and hand each child its local
 * time through updateTime, so nested composites work in seconds all the way down. RepeatForever
 * has no duration and steps its child directly. A child carries running state, such as its target
 * and captured start, so clones copy the children instead of sharing them. A reverse fails as a
 * whole when a child has none.
 */
#include "loom/actions/CompositeActions.h"

#include <algorithm>
#include <cmath>

#include "loom/base/Log.h"

namespace loom {

namespace {

// Called before a composite stores anything, so a rejected list leaves it without children. The
// index in the log counts from 0.
bool validChildren(const char* who, const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) {
        log("%s: no actions", who);
        return false;
    }
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i] == nullptr) {
            log("%s: action %zu of %zu is null", who, i, actions.size());
            return false;
        }
    }
    return true;
}

// Runs a child to its end and stops it.
void finish(FiniteTimeAction* action) {
    // The child gets its own exact duration, so it lands on its end state however far the frame
    // jumped. The update must come before the stop: Animate, for one, lets go of its display when
    // stopped.
    action->updateTime(action->getDuration());
    action->stop();
}

}  // namespace

// ---- DelayTime

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

DelayTime* DelayTime::clone() const { return create(m_duration); }

// A wait is the same in both directions, but it needs a reverse so that a sequence containing it
// can be reversed.
DelayTime* DelayTime::reverse() const { return create(m_duration); }

// ---- Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    if (!validChildren("Sequence", actions)) {
        return false;
    }
    double time = 0.0;
    // Children of 1 s, 0 s and 0.5 s get the spans 0 to 1, 1 to 1 and 1 to 1.5. An instant has an
    // empty span, and both lists keep the order of m_actions.
    for (FiniteTimeAction* action : actions) {
        m_actions.emplace_back(action);
        m_starts.push_back(time);
        time += action->getDuration();
        m_ends.push_back(time);
    }
    return initWithDuration(static_cast<float>(time));
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : m_actions) {
        copies.push_back(action->clone());
    }
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (back == nullptr) {
            // The walk runs backwards, but the index logged is the one in forward order: of three
            // children the first visited gives 3 - 0 - 1 = 2.
            log("Sequence::reverse: action %zu has no reverse", static_cast<std::size_t>(m_actions.rend() - it - 1));
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No child is started yet. Each starts when updateTime reaches it, so it captures the target
    // as the child before it left it.
    m_current = kNone;
    m_currentRunning = false;
}

void Sequence::stop() {
    // Children already passed were stopped by finish; only the current one can still be running.
    if (m_current != kNone && m_currentRunning) {
        m_actions[m_current]->stop();
    }
    m_currentRunning = false;
    ActionInterval::stop();
}

void Sequence::update(float t) { updateTime(static_cast<double>(t) * m_duration); }

void Sequence::updateTime(double time) {
    if (m_target == nullptr) {
        return;  // not started
    }
    const std::size_t count = m_actions.size();
    const bool atEnd = time >= m_duration;
    // The child that owns this moment: the first that has not ended by then.
    std::size_t wanted = count - 1;
    if (!atEnd) {
        for (std::size_t i = 0; i < count; ++i) {
            // The comparison is strict, so a child ending exactly now is over. With spans 0 to 1,
            // 1 to 1 and 1 to 1.5, time 1 picks the third, and the loop further down runs the
            // instant on the way.
            if (m_ends[i] > time) {
                wanted = i;
                break;
            }
        }
    }
    if (m_current != kNone && wanted < m_current) {
        // Only an easing takes time backwards. Unwind the children passed back to their
        // starts and pick up the wanted one where it was: each keeps the start it captured,
        // so relative moves are not applied twice. Instants cannot be unwound.
        for (std::size_t i = m_current; i > wanted; --i) {
            FiniteTimeAction* action = m_actions[i].get();
            if (action->getDuration() > 0.0f) {
                action->setTarget(m_target);
                action->updateTime(0.0);
                action->stop();
            }
        }
        m_current = wanted;
        m_actions[wanted]->setTarget(m_target);
        // An instant returned to this way counts as already run, so it does not fire a second time
        // here.
        m_currentRunning = m_actions[wanted]->getDuration() > 0.0f;
    }
    // Goes through the children one by one, so a long frame skips none. For 1 s, 0 s and 0.5 s, a
    // jump from 0.2 to 1.3 finishes the first, starts and finishes the instant, then starts the
    // third with local time 0.3.
    while (m_current == kNone || m_current < wanted) {
        if (m_current != kNone && m_currentRunning) {
            finish(m_actions[m_current].get());
        }
        m_current = m_current == kNone ? 0 : m_current + 1;
        FiniteTimeAction* action = m_actions[m_current].get();
        action->startWithTarget(m_target);
        m_currentRunning = true;
        // An instant is done as soon as it starts. Clearing the flag keeps later updates from
        // running it again when it is the last child.
        if (action->getDuration() <= 0.0f) {
            finish(action);
            m_currentRunning = false;
        }
    }
    if (m_currentRunning) {
        FiniteTimeAction* action = m_actions[m_current].get();
        // At the end the last child gets its own duration exactly, whatever the sums say.
        const double local = atEnd ? action->getDuration() + (time - m_duration) : time - m_starts[m_current];
        action->updateTime(local);
    }
}

// ---- Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createAutoreleased<Spawn>(actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    if (!validChildren("Spawn", actions)) {
        return false;
    }
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        m_actions.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    m_finished.assign(m_actions.size(), false);
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : m_actions) {
        copies.push_back(action->clone());
    }
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& action : m_actions) {
        FiniteTimeAction* back = action->reverse();
        if (back == nullptr) {
            log("Spawn::reverse: an action has no reverse");
            return nullptr;
        }
        // A child that ended early must start late when time is reversed. Beside a 3 s child, one
        // of 1 s ran from 0 to 1, so its reverse waits 2 s and runs from 2 to 3.
        if (action->getDuration() < m_duration) {
            back = Sequence::create(DelayTime::create(m_duration - action->getDuration()), back);
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    // All children start before any is updated, so none captures a state that a sibling has
    // already changed in this run.
    for (auto& action : m_actions) {
        action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        // Shorter children were stopped when they finished, and the flag prevents a second stop.
        if (!m_finished[i]) {
            m_actions[i]->stop();
            m_finished[i] = true;
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) { updateTime(static_cast<double>(t) * m_duration); }

void Spawn::updateTime(double time) {
    if (m_target == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) {
            continue;
        }
        FiniteTimeAction* action = m_actions[i].get();
        const double duration = action->getDuration();
        // Children as long as the whole are not marked finished here; stop ends them. The test for
        // a duration above 0 sends instants to the next branch, or a Spawn made only of instants
        // would run them on every update.
        if (duration >= m_duration && duration > 0.0) {
            // The longest child takes the time as it comes (an easing may overshoot).
            action->updateTime(time >= m_duration ? duration + (time - m_duration) : time);
        } else if (time >= duration) {
            finish(action);
            // Once set, the child is left at its end state for the rest of the run, even if an
            // easing takes time back.
            m_finished[i] = true;
        } else {
            action->updateTime(time);
        }
    }
}

// ---- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr || times == 0) {
        log("Repeat: %s", action == nullptr ? "no action" : "zero times");
        return false;
    }
    m_inner = action;
    m_times = times;
    return initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

Repeat* Repeat::clone() const { return create(m_inner->clone(), m_times); }

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = m_inner->reverse();
    return back ? create(back, m_times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // m_cycle is the number of runs completed. The inner action is already started for the first
    // run, so updateTime only has to start the later ones.
    m_cycle = 0;
    m_inner->startWithTarget(target);
}

void Repeat::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) { updateTime(static_cast<double>(t) * m_duration); }

void Repeat::updateTime(double time) {
    if (m_target == nullptr) {
        return;
    }
    const double length = m_inner->getDuration();
    if (length <= 0.0) {
        // An instant repeated: every run happens on the first update.
        for (; m_cycle < m_times; ++m_cycle) {
            // startWithTarget has already started the first run.
            if (m_cycle > 0) {
                m_inner->startWithTarget(m_target);
            }
            finish(m_inner.get());
        }
        return;
    }
    const bool atEnd = time >= m_duration;
    unsigned wanted = m_times - 1;
    if (!atEnd) {
        const double runs = std::floor(std::max(0.0, time) / length);
        // Rounding in the division could yield m_times itself, so the result is capped at the last
        // run. With a length of 0.5, 3 times and time 1.2, runs is 2 and the local time is 0.2.
        wanted = static_cast<unsigned>(std::min(runs, static_cast<double>(m_times - 1)));
    }
    if (wanted < m_cycle) {
        // Only an easing takes time backwards.
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        m_cycle = wanted;
    }
    // Each run passed over is driven to its end before the next one starts, so relative actions
    // add up: a MoveBy of 10 repeated 3 times moves 30, even within one long frame.
    for (; m_cycle < wanted; ++m_cycle) {
        finish(m_inner.get());
        m_inner->startWithTarget(m_target);
    }
    const double local = atEnd ? length + (time - m_duration) : time - wanted * length;
    m_inner->updateTime(local);
}

// ---- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) { return createAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    if (action == nullptr) {
        log("RepeatForever: no action");
        return false;
    }
    m_inner = action;
    return true;
}

RepeatForever* RepeatForever::clone() const {
    auto* copy = static_cast<ActionInterval*>(m_inner->clone());
    return create(copy);
}

RepeatForever* RepeatForever::reverse() const {
    // The result is null both when the inner action has no reverse and when its reverse is not an
    // interval.
    auto* back = dynamic_cast<ActionInterval*>(m_inner->reverse());
    return back ? create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    // Bounds the work of one step when a long frame meets a very short action.
    constexpr int kMaxRunsPerStep = 1000;
    if (m_target == nullptr) {
        return;
    }
    m_inner->step(dt);
    for (int runs = 0; m_inner->isDone(); ++runs) {
        const double length = m_inner->getDuration();
        // The overflow is read before the restart, which sets the elapsed time back to 0. An inner
        // action of 0.5 s at 0.4 that steps by 0.3 overflows by 0.2, and the new run begins with
        // that 0.2, so no time is lost between runs.
        double overflow = m_inner->getElapsed() - length;
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        // An inner action of no length is done again at once and would never leave this loop, so
        // it runs once a step.
        if (length <= 0.0 || overflow <= 0.0) {
            break;
        }
        if (runs >= kMaxRunsPerStep) {
            // Drops the whole runs still owed and keeps only the part of a run, so the loop can
            // end while the phase is kept.
            overflow = std::fmod(overflow, length);
        }
        m_inner->step(static_cast<float>(overflow));
    }
}

}  // namespace loom
