#pragma once
// Catches what the process writes to standard error (fd 2), line by line, while still showing
// it on the real standard error. The game's JSON-error path writes plain "error: ..." lines
// there; the host turns them into event-log lines.
//
// fd 2 becomes the write end of a pipe. A reader thread keeps the pipe drained so no writer
// ever blocks; drain() on the game thread then collects, under the same lock, everything
// written before the call, so each line is stamped with the frame that wrote it.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace desktop {

class StderrCapture {
public:
    StderrCapture() = default;
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // False (with the reason) when the pipe cannot be set up; fd 2 is then left as it was.
    bool start(std::string& error);
    // Puts fd 2 back; lines not yet drained (and an unfinished last one) go to `handler`.
    void stop(const std::function<void(std::string_view)>& handler = {});
    bool isActive() const { return m_readFd >= 0; }

    // Complete lines written to fd 2 before this call, in order, without their newline.
    std::vector<std::string> drain();

    // The real standard error, for the host's own output while the capture runs.
    int consoleFd() const { return m_consoleFd >= 0 ? m_consoleFd : 2; }

private:
    void readerLoop();
    // Reads whatever the pipe holds; caller holds m_mutex.
    void readAvailable();

    std::mutex m_mutex;
    std::thread m_reader;
    int m_readFd = -1;
    int m_consoleFd = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    std::string m_partial;
    std::vector<std::string> m_lines;
};

// Writes all of `text` to `fd`, retrying short writes.
void writeAll(int fd, std::string_view text);

}  // namespace desktop
