/*
 * Carries work from any thread to the game thread: post stores tasks under a mutex, and runPending
 * runs them in the order posted.
 */
#include "loom/base/GameThread.h"

namespace loom {

GameThreadQueue& GameThreadQueue::shared() {
    static GameThreadQueue queue;
    return queue;
}

void GameThreadQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

std::size_t GameThreadQueue::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Taking the whole batch keeps the lock off while tasks run, so a task may itself call
        // post without deadlock; what it posts waits for the next runPending.
        batch.swap(m_tasks);
    }
    for (auto& task : batch) {
        task();
    }
    return batch.size();
}

std::size_t GameThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tasks.size();
}

void GameThreadQueue::bindToCurrentThread() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_gameThread = std::this_thread::get_id();
}

void GameThreadQueue::unbind() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_gameThread = std::thread::id();  // equals no running thread
}

bool GameThreadQueue::isGameThread() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_gameThread == std::this_thread::get_id();
}

}  // namespace loom
