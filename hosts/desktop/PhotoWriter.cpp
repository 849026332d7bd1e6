/*
 * Passes photos from the caller to a worker thread and their outcomes back. save() queues a job
 * and wakes work(), which writes it with the lock released and moves it to the finished queue;
 * deliverFinished() then runs the callbacks on its caller's thread. One mutex guards both queues
 * and both flags.
 */
#include "PhotoWriter.h"

#include <utility>

namespace desktop {

PhotoWriter::PhotoWriter() : m_thread([this] { work(); }) {}

PhotoWriter::~PhotoWriter() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
    // Who would have been told is gone by now; the files are written all the same.
}

void PhotoWriter::save(loom::Image frame, std::vector<std::string> folders, std::string stem, Done done) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_waiting.push_back(Job{std::move(frame), std::move(folders), std::move(stem), std::move(done), {}});
    }
    m_changed.notify_all();
}

void PhotoWriter::deliverFinished() {
    std::deque<Job> finished;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapping the queue out lets the callbacks run without the lock, so one may call save(),
        // which takes the same mutex.
        finished.swap(m_finished);
    }
    for (const Job& job : finished) {
        if (job.done) {
            job.done(job.outcome);
        }
    }
}

void PhotoWriter::finishAll() {
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // A job being written is in neither queue, so an empty m_waiting alone would not mean that
        // it is finished.
        m_changed.wait(lock, [this] { return m_waiting.empty() && !m_writing; });
    }
    deliverFinished();
}

void PhotoWriter::work() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // Stops only once nothing is left to write.
        m_changed.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
        if (m_waiting.empty()) {
            return;
        }
        Job job = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_writing = true;
        lock.unlock();
        job.outcome = savePhoto(job.frame, job.folders, job.stem);
        job.frame = loom::Image();
        lock.lock();
        m_writing = false;
        m_finished.push_back(std::move(job));
        m_changed.notify_all();
    }
}

}  // namespace desktop
