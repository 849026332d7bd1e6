#pragma once
// Photos encoded and written on a thread of their own, so that no frame waits for the file. What
// became of each (where it went, what went wrong) is told on the game thread: as it is finished,
// when deliverFinished() is called each frame, or at once for all handed over when finishAll()
// waits for them, as runs in simulated time do so that nothing they log depends on the wall
// clock. Nothing handed over is lost: the destructor finishes every photo first.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PhotoFiles.h"
#include "loom/platform/Image.h"

namespace desktop {

class PhotoWriter {
public:
    using Done = std::function<void(const PhotoOutcome&)>;

    PhotoWriter();
    ~PhotoWriter();
    PhotoWriter(const PhotoWriter&) = delete;
    PhotoWriter& operator=(const PhotoWriter&) = delete;

    // From the game thread; `done` runs there too, later.
    void save(loom::Image frame, std::vector<std::string> folders, std::string stem, Done done);
    // Tells of every photo finished so far, in the order they were handed over.
    void deliverFinished();
    // Waits until every photo handed over is finished, then tells of them.
    void finishAll();

private:
    struct Job {
        loom::Image frame;
        std::vector<std::string> folders;
        std::string stem;
        Done done;
        PhotoOutcome outcome;
    };
    void work();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_waiting;
    std::deque<Job> m_finished;
    bool m_writing = false;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace desktop
