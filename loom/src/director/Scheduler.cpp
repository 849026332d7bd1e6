/*
 * Runs timed callbacks for nodes, each timer identified by its target and key. Scheduling and
 * unscheduling only append to the list or set flags on its entries; update() advances the timers,
 * makes the calls and at its end frees the entries marked removed. That split lets a callback
 * schedule or cancel timers, its own included, while the loop is running.
 */
#include "loom/director/Scheduler.h"

#include <algorithm>

#include "loom/nodes/Node.h"

namespace loom {

Scheduler::~Scheduler() {
    for (Timer* timer : m_timers) {
        delete timer;
    }
}

// Removed timers are skipped, so a key can be scheduled again before update() has freed its old
// entry.
Scheduler::Timer* Scheduler::find(Node* target, const std::string& key) const {
    for (Timer* timer : m_timers) {
        if (!timer->removed && timer->target == target && timer->key == key) {
            return timer;
        }
    }
    return nullptr;
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> callback,
                         float interval, int repeat, float delay, bool paused) {
    // A live timer is altered in place: its elapsed time, remaining repeats, delay and paused
    // state stay as they were.
    if (Timer* existing = find(target, key)) {
        existing->interval = interval;
        existing->callback = std::move(callback);
        return;
    }
    auto* timer = new Timer;
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->repeatsLeft = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->paused = paused;
    m_timers.push_back(timer);
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Timer* timer = find(target, key)) {
        timer->removed = true;
    }
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    for (Timer* timer : m_timers) {
        if (timer->target == target) {
            timer->removed = true;
        }
    }
}

void Scheduler::unscheduleAll() {
    for (Timer* timer : m_timers) {
        timer->removed = true;
    }
}

bool Scheduler::isScheduled(Node* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

void Scheduler::pauseTarget(Node* target) {
    for (Timer* timer : m_timers) {
        if (timer->target == target) {
            timer->paused = true;
        }
    }
}

void Scheduler::resumeTarget(Node* target) {
    for (Timer* timer : m_timers) {
        if (timer->target == target) {
            timer->paused = false;
        }
    }
}

void Scheduler::update(float dt) {
    // Timers scheduled during the loop wait for the next frame.
    const std::size_t count = m_timers.size();
    // Walks by index because a callback may append to m_timers and reallocate it, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Timer* timer = m_timers[i];
        if (timer->removed || timer->paused) {
            continue;
        }
        timer->elapsed += dt;
        // The delay replaces the interval for the first call only. With delay 2 and interval 0.5
        // the calls fall due at 2, 2.5 and 3 seconds.
        const bool useDelay = !timer->firstDone && timer->delay > 0.0f;
        const double threshold = useDelay ? timer->delay : timer->interval;
        // The small tolerance lets a timer fire when summed frame times land a rounding error
        // short of the threshold.
        if (timer->elapsed + 1e-9 < threshold) {
            continue;
        }
        const float passed = static_cast<float>(timer->elapsed);
        // Carry the overshoot so a periodic timer does not drift.
        timer->elapsed = threshold > 0.0 ? std::max(0.0, timer->elapsed - threshold) : 0.0;
        timer->firstDone = true;
        // The count is of calls after the first: 2 gives three calls, 0 gives one, and a negative
        // value never runs out. Marking the timer before its last call lets that callback schedule
        // the same key as a new timer.
        if (timer->repeatsLeft == 0) {
            timer->removed = true;
        } else if (timer->repeatsLeft > 0) {
            --timer->repeatsLeft;
        }
        Node* target = timer->target;
        // Keeps the target alive if the callback drops its last other reference.
        target->retain();
        auto callback = timer->callback;  // the call may reschedule and replace it
        callback(passed);
        target->release();
    }
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [](Timer* timer) {
                                      if (timer->removed) {
                                          delete timer;
                                          return true;
                                      }
                                      return false;
                                  }),
                   m_timers.end());
}

}  // namespace loom
