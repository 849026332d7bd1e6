#include "platform/SettingsJson.h"

#include <jansson.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "loom/base/Log.h"
#include "loom/base/Utf8.h"

namespace loom::settings_json {

namespace {

struct JsonRelease {
    void operator()(json_t* json) const { json_decref(json); }
};
using JsonPtr = std::unique_ptr<json_t, JsonRelease>;

constexpr char32_t kByteMark = 0xFDD0;
constexpr char32_t kByteBase = 0x100;
constexpr std::string_view kByteMarkUtf8 = "\xEF\xB7\x90";

// Each byte that is not part of a UTF-8 character (and each NUL, when asked) becomes
// U+FDD0 followed by U+0100 plus the byte. A value's or key's own U+FDD0 is doubled, so that
// what follows it is never taken for a hidden byte; the file's text is not, as there the
// marks are already its own.
std::string hideRawBytes(std::string_view text, bool hideNul, bool doubleMarks) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Character ch = decodeUtf8At(text, pos);
        if (doubleMarks && ch.valid && ch.codePoint == kByteMark) {
            out.append(kByteMarkUtf8);
            out.append(kByteMarkUtf8);
        } else if (ch.valid && !(hideNul && ch.codePoint == 0)) {
            out.append(text.substr(pos, ch.length));
        } else {
            for (std::size_t i = 0; i < ch.length; ++i) {
                appendUtf8(out, kByteMark);
                appendUtf8(out, kByteBase + static_cast<unsigned char>(text[pos + i]));
            }
        }
        pos += ch.length;
    }
    return out;
}

// The reverse of hideRawBytes. With `highOnly` (making the file's text) only the bytes that
// are not UTF-8 are put back: a key's NUL and a doubled mark stay in the file in their form.
std::string restoreRawBytes(std::string_view text, bool highOnly) {
    if (text.find(kByteMarkUtf8) == std::string_view::npos) {
        return std::string(text);
    }
    const char32_t lowest = kByteBase + (highOnly ? 0x80 : 0x00);
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        if (text.compare(pos, kByteMarkUtf8.size(), kByteMarkUtf8) == 0 && pos + kByteMarkUtf8.size() < text.size()) {
            const Utf8Character next = decodeUtf8At(text, pos + kByteMarkUtf8.size());
            if (next.valid && next.codePoint == kByteMark) {
                out.append(kByteMarkUtf8);
                if (highOnly) {
                    out.append(kByteMarkUtf8);
                }
                pos += 2 * kByteMarkUtf8.size();
                continue;
            }
            if (next.valid && next.codePoint >= lowest && next.codePoint < kByteBase + 0x100) {
                out.push_back(static_cast<char>(next.codePoint - kByteBase));
                pos += kByteMarkUtf8.size() + next.length;
                continue;
            }
        }
        out.push_back(text[pos]);
        ++pos;
    }
    return out;
}

template <class T>
std::string shortestText(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Beyond this a double no longer holds every integer, so it is not read as one.
constexpr double kLargestExactInteger = 9007199254740992.0;

bool readValue(json_t* json, bool integersAsReals, Settings::Value& out) {
    switch (json_typeof(json)) {
    case JSON_TRUE:
    case JSON_FALSE:
        out = json_is_true(json);
        return true;
    case JSON_INTEGER:
        out = static_cast<std::int64_t>(json_integer_value(json));
        return true;
    case JSON_REAL: {
        const double real = json_real_value(json);
        // Read as reals, the plain integers of such a file keep being integers.
        if (integersAsReals && std::trunc(real) == real && std::fabs(real) <= kLargestExactInteger &&
            !(real == 0.0 && std::signbit(real))) {
            out = static_cast<std::int64_t>(real);
        } else {
            out = real;
        }
        return true;
    }
    case JSON_STRING:
        out = restoreRawBytes(std::string_view(json_string_value(json), json_string_length(json)), false);
        return true;
    default:
        return false;
    }
}

json_t* toJansson(const Settings::Value& value) {
    if (const bool* b = std::get_if<bool>(&value)) {
        return json_boolean(*b);
    }
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) {
        return json_integer(static_cast<json_int_t>(*i));
    }
    if (const double* d = std::get_if<double>(&value)) {
        if (std::isfinite(*d)) {
            return json_real(*d);
        }
        const std::string text = shortestText(*d);
        return json_stringn(text.data(), text.size());
    }
    const std::string hidden = hideRawBytes(std::get<std::string>(value), false, true);
    return json_stringn(hidden.data(), hidden.size());
}

// Text jansson wrote, with the hidden bytes put back; empty when it could not write.
std::string dump(const json_t* json, std::size_t flags) {
    char* text = json ? json_dumps(json, flags) : nullptr;
    if (text == nullptr) {
        return {};
    }
    std::string out = restoreRawBytes(text, true);
    std::free(text);
    return out;
}

}  // namespace

bool parse(std::string_view text, Values& out, std::string& error) {
    const std::string hidden = hideRawBytes(text, false, false);
    json_error_t fault;
    bool integersAsReals = false;
    JsonPtr root(json_loadb(hidden.data(), hidden.size(), JSON_ALLOW_NUL, &fault));
    if (!root && json_error_code(&fault) == json_error_numeric_overflow) {
        // Large doubles were written as integer literals past 64 bits: read every number as
        // a real then.
        integersAsReals = true;
        root.reset(json_loadb(hidden.data(), hidden.size(), JSON_ALLOW_NUL | JSON_DECODE_INT_AS_REAL, &fault));
    }
    if (!root) {
        error = formatString("%s at line %d, column %d", fault.text, fault.line, fault.column);
        return false;
    }
    if (!json_is_object(root.get())) {
        error = "the file holds no JSON object";
        return false;
    }
    Values values;
    const char* key = nullptr;
    std::size_t keyLength = 0;
    json_t* json = nullptr;
    json_object_keylen_foreach(root.get(), key, keyLength, json) {
        const std::string name = restoreRawBytes(std::string_view(key, keyLength), false);
        if (json_is_null(json)) {
            continue;
        }
        Settings::Value value;
        if (!readValue(json, integersAsReals, value)) {
            error = "the value of \"" + toValidUtf8(name) + "\" is not a boolean, number or string";
            return false;
        }
        values[name] = std::move(value);
    }
    out = std::move(values);
    return true;
}

std::string serialize(const Values& values) {
    JsonPtr root(json_object());
    if (!root) {
        return {};
    }
    for (const auto& [key, value] : values) {
        const std::string hiddenKey = hideRawBytes(key, true, true);
        json_t* json = toJansson(value);
        if (json == nullptr ||
            json_object_setn_new_nocheck(root.get(), hiddenKey.data(), hiddenKey.size(), json) != 0) {
            return {};
        }
    }
    std::string text = dump(root.get(), JSON_INDENT(2) | JSON_PRESERVE_ORDER);
    if (!text.empty()) {
        text.push_back('\n');
    }
    return text;
}

std::string toJson(const Settings::Value& value) {
    const JsonPtr json(toJansson(value));
    return dump(json.get(), JSON_ENCODE_ANY);
}

std::string numberText(const Settings::Value& value) {
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) {
        return shortestText(*i);
    }
    if (const double* d = std::get_if<double>(&value)) {
        return shortestText(*d);
    }
    return {};
}

}  // namespace loom::settings_json
