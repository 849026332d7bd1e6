#pragma once
// The engine's log. Every line goes to the installed sink (standard error by default);
// the desktop host installs one that also writes the event log.

#include <functional>
#include <string>
#include <string_view>

namespace loom {

using LogSink = std::function<void(std::string_view line)>;

// printf-style; the line is cut at 16 KiB, as any console would.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(std::string_view line);

// Installs a sink and answers the previous one; an empty sink restores the default.
LogSink setLogSink(LogSink sink);

// printf into a std::string.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace loom
