/*
 * Writes events to a file as one JSON object per line, stamped with the clock's time. Each event
 * method has begin() open the object, appends its own fields, and hands the line to finish(),
 * which closes and writes it. A mutex guards the descriptor and the first write error; once an
 * error is noted, later lines are dropped until the next successful open(). The time is read
 * before the lock is taken, so lines from different threads may land slightly out of time order.
 */
#include "EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "JsonText.h"
#include "loom/base/Utf8.h"

namespace desktop {

EventLog::EventLog(Clock clock) : m_clock(std::move(clock)) {}

EventLog::~EventLog() { close(); }

// The new file is opened before the old one is closed, so a failure leaves the current log in use.
// close() takes the mutex itself and therefore runs before the lock here. Clearing the error also
// drops anything that close() noted, so read writeError() before reopening.
bool EventLog::open(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    close();
    std::lock_guard lock(m_mutex);
    m_fd = fd;
    m_writeError.clear();
    return true;
}

// Does nothing when no file is open, so the destructor may follow an explicit close.
void EventLog::close() {
    std::lock_guard lock(m_mutex);
    if (m_fd < 0) {
        return;
    }
    // Some file systems report a full disk only when the data is synced or the file closed.
    struct stat info {};
    // Only regular files are synced: fdatasync fails on a pipe or a terminal, which would be
    // recorded as a write error.
    if (m_writeError.empty() && ::fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode) && ::fdatasync(m_fd) != 0) {
        noteWriteError(std::strerror(errno));
    }
    // An interrupted close is not counted as an error. It is not retried either, because the
    // descriptor may already be released and its number reused by another thread.
    if (::close(m_fd) != 0 && errno != EINTR) {
        noteWriteError(std::strerror(errno));
    }
    m_fd = -1;
}

std::string EventLog::writeError() const {
    std::lock_guard lock(m_mutex);
    return m_writeError;
}

// Takes no lock: callers already hold m_mutex. Only the first reason is kept, as later failures
// often just follow from it.
void EventLog::noteWriteError(const std::string& why) {
    if (m_writeError.empty()) {
        m_writeError = why;
    }
}

// Leaves the object open, so every further field starts with its own comma. Without a clock the
// time is 0.
std::string EventLog::begin(std::string_view kind) const {
    std::string line = "{\"t\":";
    line += jsonSeconds(m_clock ? m_clock() : 0.0);
    line += ",\"kind\":";
    appendJsonString(line, kind);
    return line;
}

// Holds the lock for the whole line, so that lines from several threads do not mix.
void EventLog::finish(std::string line) {
    line += "}\n";
    std::lock_guard lock(m_mutex);
    if (m_fd < 0 || !m_writeError.empty()) {
        return;
    }
    const char* data = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        // write may take only part of the data: if 60 of 100 bytes go out, the next round sends
        // the remaining 40. A result of zero counts as an error, as retrying could loop forever.
        const ssize_t written = ::write(m_fd, data, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            noteWriteError(written < 0 ? std::strerror(errno) : "nothing could be written");
            return;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

void EventLog::host(std::string_view className, std::string_view method, std::string_view signature,
                    const std::vector<std::string>& jsonArgs, bool found) {
    std::string line = begin("host");
    line += ",\"class\":";
    appendJsonString(line, className);
    line += ",\"method\":";
    appendJsonString(line, method);
    line += ",\"sig\":";
    appendJsonString(line, signature);
    line += ",\"args\":[";
    for (std::size_t i = 0; i < jsonArgs.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        // Inserted without escaping, so each argument must already be valid JSON.
        line += jsonArgs[i];
    }
    line += "],\"found\":";
    line += found ? "true" : "false";
    finish(std::move(line));
}

void EventLog::scene(std::string_view name) {
    std::string line = begin("scene");
    line += ",\"name\":";
    appendJsonString(line, name);
    finish(std::move(line));
}

void EventLog::audio(std::string_view op, std::string_view path, std::optional<bool> loop) {
    std::string line = begin("audio");
    line += ",\"op\":";
    appendJsonString(line, op);
    if (!path.empty()) {
        line += ",\"path\":";
        appendJsonString(line, path);
    }
    // Tests whether a value is present, not whether it is true: false is still written, and only
    // nullopt omits the field.
    if (loop) {
        line += ",\"loop\":";
        line += *loop ? "true" : "false";
    }
    finish(std::move(line));
}

void EventLog::log(std::string_view text) {
    std::string line = begin("log");
    line += ",\"text\":";
    appendJsonString(line, text);
    finish(std::move(line));
}

void EventLog::stderrLine(std::string_view text) {
    std::string line = begin("stderr");
    line += ",\"text\":";
    appendJsonString(line, text);
    finish(std::move(line));
}

void EventLog::messageBox(std::string_view title, std::string_view text) {
    std::string line = begin("messagebox");
    line += ",\"title\":";
    appendJsonString(line, title);
    line += ",\"text\":";
    appendJsonString(line, text);
    finish(std::move(line));
}

// The value is inserted unquoted, so 3 stays a number. An empty one becomes null, since a key with
// nothing after its colon is not valid JSON.
void EventLog::settings(std::string_view key, std::string_view valueAsJson) {
    std::string line = begin("settings");
    line += ",\"key\":";
    appendJsonString(line, key);
    line += ",\"value\":";
    // A string value holds whatever bytes were stored; the literal is JSON apart from them.
    line += valueAsJson.empty() ? std::string("null") : loom::toValidUtf8(valueAsJson);
    finish(std::move(line));
}

// Writes a line holding just the time and kind; the file stays open until close().
void EventLog::end() { finish(begin("end")); }

}  // namespace desktop
