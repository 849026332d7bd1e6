/*
 * Formats printf-style messages and replaces the registered secrets before the text reaches the
 * log or standard error. The secrets form one list for the whole process, so a secret has to be
 * added before the first line that could hold it.
 */
#include "service/ServiceLog.h"

#include <jansson.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "loom/base/Log.h"

namespace {

// The vector is never deleted, so lines written while static objects are being destroyed still
// find it.
std::vector<std::string>& secrets() {
    static std::vector<std::string>* values = new std::vector<std::string>();  // lives for the process
    return *values;
}

std::string formatV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures, and it uses up its argument list, hence the copy. "id %d" with
    // 12 measures 5, so 6 characters are reserved for the terminator and the text is cut back to
    // 5.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void replaceAll(std::string& text, const std::string& value) {
    // An empty value would match at every position, and the loop below would never end.
    if (value.empty()) {
        return;
    }
    std::size_t at = 0;
    while ((at = text.find(value, at)) != std::string::npos) {
        text.replace(at, value.size(), ServiceLog::kMask);
        // Goes on behind the mask, so a value that occurs in the mask itself is not replaced again
        // and again.
        at += std::char_traits<char>::length(ServiceLog::kMask);
    }
}

// Jansson refuses documents nested deeper than its own limit, so this recursion is bounded.
void collectKeys(const json_t* node, std::vector<std::string>& keys) {
    if (json_is_object(node)) {
        const char* name = nullptr;
        json_t* value = nullptr;
        json_object_foreach(const_cast<json_t*>(node), name, value) {
            if (std::string_view(name) == "gameImplementationKey" && json_is_string(value)) {
                keys.emplace_back(json_string_value(value), json_string_length(value));
            } else {
                collectKeys(value, keys);
            }
        }
    } else if (json_is_array(node)) {
        for (std::size_t i = 0; i < json_array_size(node); ++i) {
            collectKeys(json_array_get(node, i), keys);
        }
    }
}

}  // namespace

void ServiceLog::addSecret(const std::string& secret) {
    // A blank secret is not taken, since it would mask ordinary spaces in every line.
    if (secret.find_first_not_of(" \t\r\n") == std::string::npos) {
        return;
    }
    auto& values = secrets();
    if (std::find(values.begin(), values.end(), secret) == values.end()) {
        values.push_back(secret);
        // Longest first, so a secret that holds another is masked whole.
        std::sort(values.begin(), values.end(),
                  [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    }
}

void ServiceLog::forgetSecrets() { secrets().clear(); }

std::string ServiceLog::masked(std::string text) {
    for (const auto& secret : secrets()) {
        replaceAll(text, secret);
    }
    return text;
}

std::string ServiceLog::dumpable(const std::string& text) {
    std::string result = text;
    json_error_t error;
    json_t* root = json_loadb(text.data(), text.size(), 0, &error);
    if (root != nullptr) {
        std::vector<std::string> keys;
        collectKeys(root, keys);
        json_decref(root);
        // Longest first here as well: with "ab" before "ab12", the "12" would stay readable.
        std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        for (const auto& key : keys) {
            replaceAll(result, key);
        }
    }
    return masked(std::move(result));
}

void ServiceLog::line(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = formatV(format, args);
    va_end(args);
    // Masking follows formatting, so a secret passed in as an argument is caught too.
    loom::logLine(masked(text));
}

void ServiceLog::error(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = masked(formatV(format, args));
    va_end(args);
    // The text is written as it is, so a '%' in it does no harm and the caller supplies the
    // newline.
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}
