#include "loom/platform/Settings.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <system_error>

#include "loom/base/Log.h"
#include "loom/platform/FileUtils.h"

namespace loom {

namespace {

std::unique_ptr<Settings>& instanceSlot() {
    static std::unique_ptr<Settings> instance;
    return instance;
}

template <class T>
bool parseWhole(const std::string& text, T& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto result = std::from_chars(begin, end, out);
    return result.ec == std::errc() && result.ptr == end;
}

template <class T>
std::string shortestText(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
std::size_t jsonNumberLength(const std::string& s, std::size_t i) {
    const std::size_t start = i;
    auto digits = [&]() {
        const std::size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
        }
        return i - from;
    };
    if (i < s.size() && s[i] == '-') {
        ++i;
    }
    if (i < s.size() && s[i] == '0') {
        ++i;
    } else if (digits() == 0) {
        return 0;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (digits() == 0) {
            return 0;
        }
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        if (digits() == 0) {
            return 0;
        }
    }
    return i - start;
}

bool isJsonNumber(const std::string& s) { return !s.empty() && jsonNumberLength(s, 0) == s.size(); }

void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

void appendJsonString(std::string& out, const std::string& text) {
    static const char* const kHex = "0123456789abcdef";
    out.push_back('"');
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    out += "\\u00";
                    out.push_back(kHex[byte >> 4]);
                    out.push_back(kHex[byte & 0xF]);
                } else {
                    // Bytes from 0x80 pass through, so text in any encoding comes back unchanged.
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
}

// A reader for the one flat object this store writes.
class Parser {
public:
    explicit Parser(const std::string& text) : m_s(text) {}

    bool parseObject(std::map<std::string, Settings::Value>& out) {
        skipSpace();
        if (!expect('{')) {
            return false;
        }
        skipSpace();
        if (peek('}')) {
            ++m_i;
            return finish();
        }
        for (;;) {
            skipSpace();
            std::string key;
            if (!parseString(key)) {
                return false;
            }
            skipSpace();
            if (!expect(':')) {
                return false;
            }
            skipSpace();
            Settings::Value value;
            bool isNull = false;
            if (!parseValue(value, isNull)) {
                return false;
            }
            if (!isNull) {
                out[key] = std::move(value);
            }
            skipSpace();
            if (peek(',')) {
                ++m_i;
                continue;
            }
            if (!expect('}')) {
                return false;
            }
            return finish();
        }
    }

    const std::string& error() const { return m_error; }

private:
    bool finish() {
        skipSpace();
        if (m_i != m_s.size()) {
            return fail("unexpected data after the closing brace");
        }
        return true;
    }

    bool fail(const std::string& what) {
        if (m_error.empty()) {
            m_error = (m_i >= m_s.size() ? "unexpected end of file" : what) + " at byte " +
                      std::to_string(m_i);
        }
        return false;
    }

    bool peek(char c) const { return m_i < m_s.size() && m_s[m_i] == c; }

    bool expect(char c) {
        if (!peek(c)) {
            return fail(std::string("expected '") + c + "'");
        }
        ++m_i;
        return true;
    }

    void skipSpace() {
        while (m_i < m_s.size() &&
               (m_s[m_i] == ' ' || m_s[m_i] == '\n' || m_s[m_i] == '\r' || m_s[m_i] == '\t')) {
            ++m_i;
        }
    }

    bool literal(const char* word) {
        const std::string w(word);
        if (m_s.compare(m_i, w.size(), w) != 0) {
            return fail("unknown value");
        }
        m_i += w.size();
        return true;
    }

    bool parseValue(Settings::Value& value, bool& isNull) {
        if (m_i >= m_s.size()) {
            return fail("");
        }
        const char c = m_s[m_i];
        if (c == '"') {
            value.kind = Settings::Value::Kind::String;
            return parseString(value.text);
        }
        if (c == 't' || c == 'f') {
            value.kind = Settings::Value::Kind::Bool;
            value.text = c == 't' ? "true" : "false";
            return literal(c == 't' ? "true" : "false");
        }
        if (c == 'n') {
            isNull = true;
            return literal("null");
        }
        const std::size_t length = jsonNumberLength(m_s, m_i);
        if (length == 0) {
            return fail("expected a string, number or boolean");
        }
        value.kind = Settings::Value::Kind::Number;
        value.text = m_s.substr(m_i, length);
        m_i += length;
        return true;
    }

    bool hex4(std::uint32_t& out) {
        if (m_i + 4 > m_s.size()) {
            m_i = m_s.size();
            return fail("");
        }
        out = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = m_s[m_i++];
            out <<= 4;
            if (h >= '0' && h <= '9') {
                out |= static_cast<std::uint32_t>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                out |= static_cast<std::uint32_t>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                out |= static_cast<std::uint32_t>(h - 'A' + 10);
            } else {
                --m_i;
                return fail("bad \\u escape");
            }
        }
        return true;
    }

    bool parseString(std::string& out) {
        if (!expect('"')) {
            return false;
        }
        out.clear();
        while (m_i < m_s.size()) {
            const char c = m_s[m_i++];
            if (c == '"') {
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                --m_i;
                return fail("raw control character in a string");
            }
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (m_i >= m_s.size()) {
                break;
            }
            const char e = m_s[m_i++];
            switch (e) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    std::uint32_t code = 0;
                    if (!hex4(code)) {
                        return false;
                    }
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        std::uint32_t low = 0;
                        if (!expect('\\') || !expect('u') || !hex4(low)) {
                            return false;
                        }
                        if (low < 0xDC00 || low > 0xDFFF) {
                            return fail("unpaired surrogate");
                        }
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xDC00 && code <= 0xDFFF) {
                        return fail("unpaired surrogate");
                    }
                    appendUtf8(out, code);
                    break;
                }
                default:
                    --m_i;
                    return fail("bad escape");
            }
        }
        return fail("");
    }

    const std::string& m_s;
    std::size_t m_i = 0;
    std::string m_error;
};

}  // namespace

Settings& Settings::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot = std::make_unique<Settings>(FileUtils::getInstance().getWritablePath() + kFileName);
    }
    return *slot;
}

void Settings::resetInstance() { instanceSlot().reset(); }

Settings::Settings(std::string path) : m_path(std::move(path)) {}

bool Settings::parse(const std::string& text, std::map<std::string, Value>& out, std::string& error) {
    std::map<std::string, Value> values;
    Parser parser(text);
    if (!parser.parseObject(values)) {
        error = parser.error();
        return false;
    }
    out = std::move(values);
    return true;
}

std::string Settings::toJson(const Value& value) {
    std::string out;
    // Non-finite numbers have no JSON literal; they travel as strings and still read back.
    if (value.kind == Value::Kind::Bool || (value.kind == Value::Kind::Number && isJsonNumber(value.text))) {
        out = value.text;
    } else {
        appendJsonString(out, value.text);
    }
    return out;
}

std::string Settings::serialize(const std::map<std::string, Value>& values) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : values) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        appendJsonString(out, key);
        out += ": ";
        out += toJson(value);
    }
    out += first ? "}\n" : "\n}\n";
    return out;
}

void Settings::ensureLoaded() {
    if (m_loaded) {
        return;
    }
    m_loaded = true;
    std::string detail;
    int errorNumber = 0;
    const auto data = FileUtils::readPathQuietly(m_path, &detail, &errorNumber);
    if (!data) {
        // No file yet is the first run, not a problem.
        if (errorNumber != ENOENT) {
            log("Settings: cannot read %s (%s); using defaults", m_path.c_str(), detail.c_str());
        }
        return;
    }
    std::string error;
    if (!parse(std::string(data->begin(), data->end()), m_values, error)) {
        log("Settings: %s is damaged (%s); using defaults, the file is kept until the next flush",
            m_path.c_str(), error.c_str());
        m_values.clear();
    }
}

const Settings::Value* Settings::find(const std::string& key) {
    ensureLoaded();
    const auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

bool Settings::getBoolForKey(const std::string& key, bool defaultValue) {
    const Value* value = find(key);
    if (value == nullptr || value->kind != Value::Kind::Bool) {
        return defaultValue;
    }
    return value->text == "true";
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue) {
    const Value* value = find(key);
    int result = 0;
    if (value == nullptr || value->kind == Value::Kind::Bool || !parseWhole(value->text, result)) {
        return defaultValue;
    }
    return result;
}

float Settings::getFloatForKey(const std::string& key, float defaultValue) {
    const Value* value = find(key);
    float result = 0.0f;
    if (value == nullptr || value->kind == Value::Kind::Bool || !parseWhole(value->text, result)) {
        return defaultValue;
    }
    return result;
}

double Settings::getDoubleForKey(const std::string& key, double defaultValue) {
    const Value* value = find(key);
    double result = 0.0;
    if (value == nullptr || value->kind == Value::Kind::Bool || !parseWhole(value->text, result)) {
        return defaultValue;
    }
    return result;
}

std::string Settings::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const Value* value = find(key);
    return value == nullptr ? defaultValue : value->text;
}

void Settings::store(const std::string& key, Value value) {
    ensureLoaded();
    m_values[key] = std::move(value);
    if (std::find(m_pendingKeys.begin(), m_pendingKeys.end(), key) == m_pendingKeys.end()) {
        m_pendingKeys.push_back(key);
    }
}

void Settings::setBoolForKey(const std::string& key, bool value) {
    store(key, {Value::Kind::Bool, value ? "true" : "false"});
}

void Settings::setIntegerForKey(const std::string& key, int value) {
    store(key, {Value::Kind::Number, shortestText(value)});
}

void Settings::setFloatForKey(const std::string& key, float value) {
    // Shortest text that reads back as exactly this float.
    store(key, {Value::Kind::Number, shortestText(value)});
}

void Settings::setDoubleForKey(const std::string& key, double value) {
    store(key, {Value::Kind::Number, shortestText(value)});
}

void Settings::setStringForKey(const std::string& key, const std::string& value) {
    store(key, {Value::Kind::String, value});
}

bool Settings::hasKey(const std::string& key) { return find(key) != nullptr; }

void Settings::removeKey(const std::string& key) {
    ensureLoaded();
    if (m_values.erase(key) > 0 &&
        std::find(m_pendingKeys.begin(), m_pendingKeys.end(), key) == m_pendingKeys.end()) {
        m_pendingKeys.push_back(key);
    }
}

bool Settings::flush() {
    ensureLoaded();
    if (!FileUtils::getInstance().writeStringAtomically(m_path, serialize(m_values))) {
        log("Settings: flush to %s failed; the previous file is unchanged", m_path.c_str());
        return false;
    }
    std::vector<std::string> flushed;
    flushed.swap(m_pendingKeys);
    if (m_flushObserver) {
        for (const auto& key : flushed) {
            const auto it = m_values.find(key);
            m_flushObserver(key, it == m_values.end() ? std::string("null") : toJson(it->second));
        }
    }
    return true;
}

void Settings::setFlushObserver(FlushObserver observer) { m_flushObserver = std::move(observer); }

}  // namespace loom
