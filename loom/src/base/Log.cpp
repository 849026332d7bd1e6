/*
 * Formats printf-style text and passes each line to one replaceable sink, which is stderr until
 * setLogSink changes it. Text from log and logLine is cut at kMaxLine bytes, while formatString
 * returns its text whole.
 */
#include "loom/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace loom {

namespace {

void stderrSink(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

LogSink& sink() {
    static LogSink current = stderrSink;
    return current;
}

std::string vformat(const char* format, va_list args) {
    va_list copy;
    // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
    // second pass.
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Covers both a formatting error and empty output.
    if (needed <= 0) {
        return {};
    }
    std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<std::size_t>(needed));
}

constexpr std::size_t kMaxLine = 16 * 1024;

}  // namespace

void logLine(std::string_view line) {
    if (line.size() > kMaxLine) {
        line = line.substr(0, kMaxLine);
    }
    sink()(line);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = vformat(format, args);
    va_end(args);
    logLine(line);
}

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    return text;
}

LogSink setLogSink(LogSink next) {
    LogSink previous = std::move(sink());
    // An empty sink brings back stderr, so sink() always holds something callable.
    sink() = next ? std::move(next) : LogSink(stderrSink);
    return previous;
}

}  // namespace loom
