#include "EventLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "JsonText.h"

namespace desktop {

EventLog::EventLog(Clock clock) : m_clock(std::move(clock)) {}

EventLog::~EventLog() { close(); }

bool EventLog::open(const std::string& path, std::string& error) {
    std::lock_guard lock(m_mutex);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    m_fd = fd;
    return true;
}

void EventLog::close() {
    std::lock_guard lock(m_mutex);
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

std::string EventLog::begin(std::string_view kind) const {
    std::string line = "{\"t\":";
    line += jsonSeconds(m_clock ? m_clock() : 0.0);
    line += ",\"kind\":";
    appendJsonString(line, kind);
    return line;
}

void EventLog::finish(std::string line) {
    line += "}\n";
    std::lock_guard lock(m_mutex);
    if (m_fd < 0) {
        return;
    }
    const char* data = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;  // a full disk cannot be reported anywhere better than the log itself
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

void EventLog::settings(std::string_view key, std::string_view valueAsJson) {
    std::string line = begin("settings");
    line += ",\"key\":";
    appendJsonString(line, key);
    line += ",\"value\":";
    line += valueAsJson.empty() ? std::string_view("null") : valueAsJson;
    finish(std::move(line));
}

void EventLog::end() { finish(begin("end")); }

}  // namespace desktop
