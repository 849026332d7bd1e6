#pragma once
// Decodes picture files on worker threads, so that a scene can be built while its pictures are
// still being decoded and its first frames only draw. A texture holds its job and takes the
// result on first use; whoever needs a result before a worker has finished waits for it, and a
// job no worker has begun is run by the thread that asks, so nobody waits behind a queue.
//
// Jobs log nothing: the thread that takes a result logs what went wrong.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "loom/platform/Texture2D.h"

namespace loom {

struct PictureJob {
    enum class State { Queued, Running, Done };

    std::vector<std::uint8_t> file;  // the picture's file, until it is decoded
    std::size_t fileBytes = 0;
    PreparedPixels result;           // valid once Done, when `decoded`
    bool decoded = false;
    std::string error;  // why it could not be decoded
    State state = State::Queued;
};

class PictureLoader {
public:
    static PictureLoader& shared();
    ~PictureLoader();

    // A job decoding `file`, begun at once on a worker (on the calling thread when no worker
    // can be started).
    std::shared_ptr<PictureJob> decode(std::vector<std::uint8_t> file);
    // Returns once the job is done.
    void finish(PictureJob& job);
    bool isDone(const PictureJob& job) const;

    static void run(PictureJob& job);
    // While held, no worker begins a job (a test's way of keeping pictures in the making).
    void holdWorkers(bool hold);

private:
    PictureLoader() = default;
    bool startWorkers();
    void work();
    // Runs a job taken off the queue (or never on it) with `lock` held on entry and on return.
    void runTaken(PictureJob& job, std::unique_lock<std::mutex>& lock);

    mutable std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_finished;
    std::deque<std::shared_ptr<PictureJob>> m_queue;
    std::vector<std::thread> m_workers;
    bool m_started = false;
    bool m_stopping = false;
    bool m_held = false;
};

}  // namespace loom
