/*
 * Decodes queued pictures on a few worker threads. One mutex guards the queue, the flags and the
 * state of shared jobs, while the decoding itself runs unlocked. A job becomes Done under that
 * mutex, so its result may be read once finish has returned or isDone has answered true.
 */
#include "PictureLoader.h"

#include <algorithm>
#include <system_error>

#include "loom/platform/Image.h"

namespace loom {

namespace {

// Enough to decode a scene's pictures side by side without taking every core from the
// rasteriser and the game.
unsigned workerCount() {
    // hardware_concurrency may answer 0 when it does not know. 0, 1 or 2 cores give one worker, 3
    // give two, and 4 or more give three.
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
}

}  // namespace

PictureLoader& PictureLoader::shared() {
    static PictureLoader loader;
    return loader;
}

PictureLoader::~PictureLoader() {
    {
        // Set under the lock, so a worker between testing its condition and falling asleep cannot
        // miss the wake-up. Jobs still queued are not run; join waits for those already running.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_queued.notify_all();
    for (std::thread& worker : m_workers) {
        worker.join();
    }
}

std::shared_ptr<PictureJob> PictureLoader::decode(std::vector<std::uint8_t> file) {
    auto job = std::make_shared<PictureJob>();
    // Taken before the move, and kept because run empties the file.
    job->fileBytes = file.size();
    job->file = std::move(file);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (startWorkers()) {
            m_queue.push_back(job);
            m_queued.notify_one();
            return job;
        }
    }
    // Nobody else has this job yet, so it is run and marked without the lock.
    run(*job);
    job->state = PictureJob::State::Done;
    return job;
}

bool PictureLoader::startWorkers() {
    if (!m_started) {
        // Set before the attempt, so thread creation is tried once only. The caller holds m_mutex.
        m_started = true;
        try {
            for (unsigned i = 0; i < workerCount(); ++i) {
                m_workers.emplace_back([this] { work(); });
            }
        } catch (const std::system_error&) {
            // Fewer workers, or none: the jobs are run where they are asked for.
        }
    }
    return !m_workers.empty() && !m_stopping;
}

void PictureLoader::work() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_queued.wait(lock, [this] { return m_stopping || (!m_held && !m_queue.empty()); });
        if (m_stopping) {
            return;
        }
        std::shared_ptr<PictureJob> job = std::move(m_queue.front());
        m_queue.pop_front();
        runTaken(*job, lock);
    }
}

void PictureLoader::runTaken(PictureJob& job, std::unique_lock<std::mutex>& lock) {
    job.state = PictureJob::State::Running;
    lock.unlock();
    run(job);
    lock.lock();
    job.state = PictureJob::State::Done;
    m_finished.notify_all();
}

void PictureLoader::finish(PictureJob& job) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (job.state == PictureJob::State::Queued) {
        // Taking the job off the queue under the lock keeps a worker from running it a second
        // time.
        const auto it = std::find_if(m_queue.begin(), m_queue.end(),
                                     [&job](const std::shared_ptr<PictureJob>& queued) { return queued.get() == &job; });
        if (it != m_queue.end()) {
            m_queue.erase(it);
        }
        runTaken(job, lock);
        return;
    }
    m_finished.wait(lock, [&job] { return job.state == PictureJob::State::Done; });
}

void PictureLoader::holdWorkers(bool hold) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held = hold;
    }
    // Jobs queued during a hold have already spent their notify_one, so the workers must be woken
    // again.
    m_queued.notify_all();
}

bool PictureLoader::isDone(const PictureJob& job) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return job.state == PictureJob::State::Done;
}

void PictureLoader::run(PictureJob& job) {
    Image image;
    if (image.decode(job.file, job.error)) {
        job.result = PreparedPixels::of(image);
        job.decoded = true;
    }
    // Swapping with an empty vector frees the memory, which clear would keep.
    std::vector<std::uint8_t>().swap(job.file);
}

}  // namespace loom
