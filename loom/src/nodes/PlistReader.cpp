#include "PlistReader.h"

#include <cerrno>
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "loom/base/Utf8.h"

namespace loom {

namespace {

struct Tag {
    std::string name;
    bool closing = false;
    bool selfClosing = false;
};

// Nesting beyond this is not a particle description; refusing it keeps the stack bounded.
constexpr int kMaxDepth = 32;

class Parser {
public:
    explicit Parser(std::string_view text) : m_s(text) {}

    std::optional<PlistDictionary> parseDocument() {
        if (!skipMisc()) {
            return std::nullopt;
        }
        Tag tag;
        if (!readTag(tag)) {
            return std::nullopt;
        }
        bool inPlist = false;
        if (tag.name == "plist" && !tag.closing && !tag.selfClosing) {
            inPlist = true;
            if (!skipMisc() || !readTag(tag)) {
                return std::nullopt;
            }
        }
        if (tag.name != "dict" || tag.closing) {
            return fail("the root is <" + tag.name + ">, not a dictionary");
        }
        PlistDictionary dict;
        if (!tag.selfClosing && !parseDict(&dict, 1)) {
            return std::nullopt;
        }
        if (inPlist) {
            if (!skipMisc() || !readTag(tag)) {
                return std::nullopt;
            }
            if (tag.name != "plist" || !tag.closing) {
                return fail("expected </plist>, found <" + tag.name + ">");
            }
        }
        if (!skipMisc()) {
            return std::nullopt;
        }
        if (m_i != m_s.size()) {
            return fail("text after the end of the document");
        }
        return dict;
    }

    const std::string& error() const { return m_error; }

private:
    std::nullopt_t fail(const std::string& why) {
        if (m_error.empty()) {
            m_error = why + " (at byte " + std::to_string(m_i) + ")";
        }
        return std::nullopt;
    }

    bool startsWith(std::string_view prefix) const { return m_s.substr(m_i, prefix.size()) == prefix; }

    void skipSpace() {
        while (m_i < m_s.size() && (m_s[m_i] == ' ' || m_s[m_i] == '\t' || m_s[m_i] == '\n' || m_s[m_i] == '\r')) {
            ++m_i;
        }
    }

    bool skipPast(std::string_view end) {
        const std::size_t at = m_s.find(end, m_i);
        if (at == std::string_view::npos) {
            fail("unterminated markup");
            return false;
        }
        m_i = at + end.size();
        return true;
    }

    // Whitespace, comments, processing instructions and the doctype.
    bool skipMisc() {
        for (;;) {
            skipSpace();
            if (startsWith("<?")) {
                if (!skipPast("?>")) return false;
            } else if (startsWith("<!--")) {
                if (!skipPast("-->")) return false;
            } else if (startsWith("<!DOCTYPE")) {
                if (!skipPast(">")) return false;
            } else {
                return true;
            }
        }
    }

    bool readTag(Tag& tag) {
        if (m_i >= m_s.size() || m_s[m_i] != '<') {
            fail("expected an element");
            return false;
        }
        const std::size_t end = m_s.find('>', m_i);
        if (end == std::string_view::npos) {
            fail("unterminated element");
            return false;
        }
        std::string_view body = m_s.substr(m_i + 1, end - m_i - 1);
        tag = Tag{};
        if (!body.empty() && body.front() == '/') {
            tag.closing = true;
            body.remove_prefix(1);
        }
        if (!body.empty() && body.back() == '/') {
            tag.selfClosing = true;
            body.remove_suffix(1);
        }
        std::size_t n = 0;
        while (n < body.size() && body[n] != ' ' && body[n] != '\t' && body[n] != '\n' && body[n] != '\r') {
            ++n;
        }
        tag.name = std::string(body.substr(0, n));
        if (tag.name.empty() || (tag.closing && tag.selfClosing)) {
            fail("malformed element");
            return false;
        }
        m_i = end + 1;
        return true;
    }

    // Character data up to the next element, with entities and CDATA sections resolved.
    bool readText(std::string& out) {
        out.clear();
        for (;;) {
            if (m_i >= m_s.size()) {
                fail("unexpected end of text");
                return false;
            }
            if (startsWith("<![CDATA[")) {
                const std::size_t end = m_s.find("]]>", m_i);
                if (end == std::string_view::npos) {
                    fail("unterminated CDATA");
                    return false;
                }
                out.append(m_s.substr(m_i + 9, end - m_i - 9));
                m_i = end + 3;
                continue;
            }
            if (startsWith("<!--")) {
                if (!skipPast("-->")) return false;
                continue;
            }
            const char c = m_s[m_i];
            if (c == '<') {
                return true;
            }
            if (c == '&') {
                if (!readEntity(out)) return false;
                continue;
            }
            out.push_back(c);
            ++m_i;
        }
    }

    bool readEntity(std::string& out) {
        const std::size_t end = m_s.find(';', m_i);
        if (end == std::string_view::npos || end - m_i > 10) {
            fail("malformed entity");
            return false;
        }
        const std::string_view name = m_s.substr(m_i + 1, end - m_i - 1);
        m_i = end + 1;
        if (name == "amp") { out.push_back('&'); return true; }
        if (name == "lt") { out.push_back('<'); return true; }
        if (name == "gt") { out.push_back('>'); return true; }
        if (name == "quot") { out.push_back('"'); return true; }
        if (name == "apos") { out.push_back('\''); return true; }
        if (name.size() >= 2 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits(name.substr(hex ? 2 : 1));
            char* stop = nullptr;
            const unsigned long code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
            if (digits.empty() || *stop != '\0' || code == 0 || code > 0x10FFFF) {
                fail("bad character reference");
                return false;
            }
            appendUtf8(out, static_cast<char32_t>(code));
            return true;
        }
        fail("unknown entity &" + std::string(name) + ";");
        return false;
    }

    // Text of a simple element whose opening tag was just read, through its closing tag.
    bool readSimpleBody(const Tag& open, std::string& text) {
        if (open.selfClosing) {
            text.clear();
            return true;
        }
        if (!readText(text)) return false;
        Tag close;
        if (!readTag(close)) return false;
        if (!close.closing || close.name != open.name) {
            fail("<" + open.name + "> closed by <" + (close.closing ? "/" : "") + close.name + ">");
            return false;
        }
        return true;
    }

    bool parseNumber(const std::string& text, bool integer, double& out) {
        std::size_t b = 0;
        std::size_t e = text.size();
        while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
        while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
        const std::string trimmed = text.substr(b, e - b);
        if (trimmed.empty()) {
            fail("empty number");
            return false;
        }
        char* stop = nullptr;
        errno = 0;
        out = integer ? static_cast<double>(std::strtoll(trimmed.c_str(), &stop, 10))
                      : std::strtod(trimmed.c_str(), &stop);
        if (*stop != '\0' || errno == ERANGE) {
            fail("not a number: \"" + trimmed + "\"");
            return false;
        }
        return true;
    }

    // One value whose opening tag was just read. Containers are parsed when `dict` is null.
    bool parseValue(const Tag& open, PlistValue* value, int depth) {
        if (open.closing) {
            fail("unexpected </" + open.name + ">");
            return false;
        }
        std::string text;
        if (open.name == "real" || open.name == "integer") {
            if (!readSimpleBody(open, text)) return false;
            value->kind = PlistValue::Kind::Number;
            return parseNumber(text, open.name == "integer", value->number);
        }
        if (open.name == "string" || open.name == "data" || open.name == "date") {
            if (!readSimpleBody(open, text)) return false;
            value->kind = PlistValue::Kind::String;
            value->text = std::move(text);
            return true;
        }
        if (open.name == "true" || open.name == "false") {
            if (!readSimpleBody(open, text)) return false;
            value->kind = PlistValue::Kind::Boolean;
            value->number = open.name == "true" ? 1.0 : 0.0;
            return true;
        }
        if (open.name == "dict") {
            return open.selfClosing || parseDict(nullptr, depth + 1);
        }
        if (open.name == "array") {
            return open.selfClosing || parseArray(depth + 1);
        }
        fail("unknown value element <" + open.name + ">");
        return false;
    }

    bool parseDict(PlistDictionary* dict, int depth) {
        if (depth > kMaxDepth) {
            fail("nesting too deep");
            return false;
        }
        for (;;) {
            if (!skipMisc()) return false;
            Tag tag;
            if (!readTag(tag)) return false;
            if (tag.closing && tag.name == "dict") {
                return true;
            }
            if (tag.name != "key" || tag.closing) {
                fail("expected <key> in a dictionary, found <" + tag.name + ">");
                return false;
            }
            std::string key;
            if (!readSimpleBody(tag, key)) return false;
            if (!skipMisc()) return false;
            Tag valueTag;
            if (!readTag(valueTag)) return false;
            PlistValue value;
            if (!parseValue(valueTag, &value, depth)) return false;
            const bool container = valueTag.name == "dict" || valueTag.name == "array";
            if (dict != nullptr && !container) {
                dict->set(std::move(key), std::move(value));
            }
        }
    }

    bool parseArray(int depth) {
        if (depth > kMaxDepth) {
            fail("nesting too deep");
            return false;
        }
        for (;;) {
            if (!skipMisc()) return false;
            Tag tag;
            if (!readTag(tag)) return false;
            if (tag.closing && tag.name == "array") {
                return true;
            }
            PlistValue ignored;
            if (!parseValue(tag, &ignored, depth)) return false;
        }
    }

    std::string_view m_s;
    std::size_t m_i = 0;
    std::string m_error;
};

}  // namespace

double PlistDictionary::number(const std::string& key, double fallback) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        return fallback;
    }
    const PlistValue& value = it->second;
    if (value.kind != PlistValue::Kind::String) {
        return value.number;
    }
    // Some tools write numbers as strings.
    const char* begin = value.text.c_str();
    char* stop = nullptr;
    const double parsed = std::strtod(begin, &stop);
    return stop != begin ? parsed : fallback;
}

std::string PlistDictionary::string(const std::string& key, const std::string& fallback) const {
    const auto it = m_values.find(key);
    if (it == m_values.end() || it->second.kind != PlistValue::Kind::String) {
        return fallback;
    }
    return it->second.text;
}

std::optional<PlistDictionary> parsePlistDictionary(std::string_view xml, std::string* error) {
    Parser parser(xml);
    std::optional<PlistDictionary> result = parser.parseDocument();
    if (!result && error != nullptr) {
        *error = parser.error();
    }
    return result;
}

}  // namespace loom
