#pragma once
// Per-frame updates and timed callbacks of nodes. Like the action manager it does not keep
// nodes alive (a node unschedules itself when it goes) and pauses a node's timers while the
// node is off stage.

#include <functional>
#include <string>
#include <vector>

namespace loom {

class Node;

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // First call after `delay` if positive, else after `interval`; then every `interval`
    // (0 = every frame); `repeat` further calls after the first, -1 for ever. Re-scheduling
    // an existing key changes its interval and keeps its place.
    void schedule(Node* target, const std::string& key, std::function<void(float)> callback,
                  float interval, int repeat, float delay, bool paused);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAllForTarget(Node* target);
    void unscheduleAll();
    bool isScheduled(Node* target, const std::string& key) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Timer {
        Node* target = nullptr;
        std::string key;
        std::function<void(float)> callback;
        float interval = 0.0f;
        int repeatsLeft = -1;
        float delay = 0.0f;
        bool firstDone = false;
        double elapsed = 0.0;
        bool paused = false;
        bool removed = false;
    };
    Timer* find(Node* target, const std::string& key) const;

    std::vector<Timer*> m_timers;
};

}  // namespace loom
