/*
 * Points fd 2 at a pipe and splits what arrives into lines, copying each chunk to the saved
 * console descriptor as it is read. The reader thread and drain() both pull from the pipe through
 * readAvailable(), and both hold m_mutex while they do. stop() restores fd 2, wakes and joins the
 * thread, then empties the pipe before it closes the descriptors.
 */
#include "StderrCapture.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace desktop {

void writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // An error other than an interruption drops the rest of the text without a report.
        if (written <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

StderrCapture::~StderrCapture() { stop(); }

bool StderrCapture::start(std::string& error) {
    if (isActive()) {
        return true;
    }
    int data[2] = {-1, -1};
    int wake[2] = {-1, -1};
    if (::pipe2(data, O_CLOEXEC) != 0 || ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        // The reason is taken from errno before the closes below, which may change it.
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        for (int fd : {data[0], data[1], wake[0], wake[1]}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        return false;
    }
    std::fflush(stderr);
    // The copy gets a number of 3 or more, so it cannot land on a standard descriptor that happens
    // to be closed.
    const int console = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
    if (console < 0 || ::dup2(data[1], 2) < 0) {
        error = std::string("cannot redirect standard error: ") + std::strerror(errno);
        for (int fd : {data[0], data[1], wake[0], wake[1], console}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        return false;
    }
    ::close(data[1]);
    ::fcntl(data[0], F_SETFL, ::fcntl(data[0], F_GETFL) | O_NONBLOCK);
    m_readFd = data[0];
    m_consoleFd = console;
    m_wakeRead = wake[0];
    m_wakeWrite = wake[1];
    m_reader = std::thread([this] { readerLoop(); });
    return true;
}

// Relies on the read end being non-blocking: the loop ends when read() finds the pipe empty, where
// a blocking read would hang with m_mutex held.
void StderrCapture::readAvailable() {
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::read(m_readFd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return;
        }
        const std::string_view chunk(buffer, static_cast<std::size_t>(got));
        writeAll(m_consoleFd, chunk);
        m_partial.append(chunk);
        std::size_t start = 0;
        // With "ab" left over and "c\nde" just read, "abc" becomes a line and "de" stays in
        // m_partial until its newline comes.
        for (std::size_t nl = m_partial.find('\n'); nl != std::string::npos; nl = m_partial.find('\n', start)) {
            m_lines.emplace_back(m_partial, start, nl - start);
            start = nl + 1;
        }
        m_partial.erase(0, start);
    }
}

void StderrCapture::readerLoop() {
    for (;;) {
        pollfd fds[2] = {{m_readFd, POLLIN, 0}, {m_wakeRead, POLLIN, 0}};
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // Ends the thread even if a child process still holds the write end, so that no hang-up
        // comes. What is left in the pipe is read by stop().
        if (fds[1].revents != 0) {
            return;
        }
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            std::lock_guard lock(m_mutex);
            readAvailable();
            if ((fds[0].revents & POLLHUP) && !(fds[0].revents & POLLIN)) {
                return;
            }
        }
    }
}

std::vector<std::string> StderrCapture::drain() {
    std::lock_guard lock(m_mutex);
    if (!isActive()) {
        return {};
    }
    readAvailable();
    return std::exchange(m_lines, {});
}

void StderrCapture::stop(const std::function<void(std::string_view)>& handler) {
    if (!isActive()) {
        return;
    }
    std::fflush(stderr);
    ::dup2(m_consoleFd, 2);
    const char wake = 1;
    writeAll(m_wakeWrite, std::string_view(&wake, 1));
    // Joined before the lock is taken: the reader may need m_mutex to finish, so joining under it
    // could deadlock.
    m_reader.join();
    {
        std::lock_guard lock(m_mutex);
        readAvailable();
        if (!m_partial.empty()) {
            m_lines.push_back(std::exchange(m_partial, {}));
        }
    }
    for (int fd : {m_readFd, m_consoleFd, m_wakeRead, m_wakeWrite}) {
        ::close(fd);
    }
    m_readFd = m_consoleFd = m_wakeRead = m_wakeWrite = -1;
    // The handler runs with the lock released and fd 2 restored, so what it writes to standard
    // error is not captured.
    std::vector<std::string> lines = std::exchange(m_lines, {});
    if (handler) {
        for (const std::string& line : lines) {
            handler(line);
        }
    }
}

}  // namespace desktop
