#pragma once
// The service client's log and standard-error lines. Every line passes through here so that
// no account token, e-mail address or game key reaches the log, whatever the server sends
// back: the secrets of the exchange are masked in every line, and text dumps of an answer
// also mask each promoted game's implementation key.
// Threading: game thread only.

#include <string>
#include <vector>

class ServiceLog {
public:
    // A value that must never be written; blank values are ignored (they would mask spaces).
    static void addSecret(const std::string& secret);

    // One engine log line.
    static void line(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Written to standard error as it is (the formats end with their own newline).
    static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // The text of an answer or a cache file, made fit for a log line.
    static std::string dumpable(const std::string& text);
    static std::string masked(std::string text);

    static constexpr const char* kMask = "<hidden>";

private:
    friend void resetSharedState();
    static void forgetSecrets();
};
