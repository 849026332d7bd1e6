#pragma once
// Work handed to the game thread from other threads (HTTP completions, host callbacks).
// Anything posted runs on the game thread at the start of the next frame, in posting order.

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace loom {

class GameThreadQueue {
public:
    static GameThreadQueue& shared();

    // Safe from any thread.
    void post(std::function<void()> task);
    // Runs what was posted before the call; tasks posted while running wait for the next one.
    // Answers how many ran. Called by the director once a frame.
    std::size_t runPending();
    std::size_t pendingCount() const;

    // The thread that runs the frames. Set by the director's first frame (or explicitly).
    void bindToCurrentThread();
    // No thread is the game thread until the next bind: for a host whose game thread is known
    // only when its renderer starts, so that everything before then is queued.
    void unbind();
    bool isGameThread() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_tasks;
    std::thread::id m_gameThread = std::this_thread::get_id();
};

}  // namespace loom
