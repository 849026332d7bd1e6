/*
 * Parses property list XML into a flat dictionary of numbers, strings and booleans, and answers
 * lookups with fallbacks. The text is first scanned for things the XML library would let through,
 * then parsed, then walked from the root dictionary with each node checked on the way. Nested
 * dictionaries and arrays are validated as strictly as the rest, but their contents are not kept.
 * The first problem met ends the parse and its message is handed to the caller.
 */
#include "PlistReader.h"

#include <tinyxml2.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace loom {

namespace {

// Nesting beyond this is not a particle description; the XML library bounds its own depth too.
constexpr int kMaxDepth = 32;

// Serves one parse: m_error starts empty and is never cleared. Methods returning bool or a pointer
// call fail() before they report failure, so their callers just pass the result up.
class Reader {
public:
    std::optional<PlistDictionary> read(std::string_view xml) {
        // The library would stop at a NUL byte and take the text before it for the document.
        if (xml.find('\0') != std::string_view::npos) {
            return fail("a NUL byte in the text");
        }
        if (!checkReferences(xml)) {
            return std::nullopt;
        }
        // Preserved whitespace keeps the spaces around string values. Blank runs between elements
        // still make no text node, so indentation does not trip the "text in ..." checks below.
        tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
        if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
            return fail(document.ErrorStr());
        }
        const tinyxml2::XMLElement* root = onlyElementIn(document, "the document");
        if (root == nullptr) {
            return std::nullopt;
        }
        // The <plist> wrapper is optional; a bare <dict> as the document's root is read the same
        // way.
        if (std::string_view(root->Name()) == "plist") {
            root = onlyElementIn(*root, "<plist>");
            if (root == nullptr) {
                return std::nullopt;
            }
        }
        if (std::string_view(root->Name()) != "dict") {
            return fail("the root is <" + std::string(root->Name()) + ">, not a dictionary");
        }
        PlistDictionary dict;
        if (!readDict(*root, &dict, 1)) {
            return std::nullopt;
        }
        return dict;
    }

    const std::string& error() const { return m_error; }

private:
    // Keeps the first message, which comes from the place nearest the cause. The return type lets
    // functions giving an optional write `return fail(...)`; the others ignore it.
    std::nullopt_t fail(const std::string& why) {
        if (m_error.empty()) {
            m_error = why;
        }
        return std::nullopt;
    }

    // The XML library passes a reference it does not know through as text; a property list
    // holding one is not well-formed, so it is refused before parsing. Comments, CDATA sections,
    // processing instructions and the doctype hold no references.
    bool checkReferences(std::string_view s) {
        std::size_t i = 0;
        // If the end marker is missing, the scan jumps to the end of the text and leaves the
        // complaint to the XML library.
        const auto skipPast = [&s, &i](std::string_view end) {
            const std::size_t at = s.find(end, i);
            i = at == std::string_view::npos ? s.size() : at + end.size();
        };
        while (i < s.size()) {
            const std::string_view rest = s.substr(i);
            // The longer openings must be tested before "<!", which they also begin with;
            // otherwise a comment such as <!-- a > b & c --> would be left at the first ">" and
            // its "&" taken for a reference.
            if (rest.starts_with("<!--")) {
                skipPast("-->");
            } else if (rest.starts_with("<![CDATA[")) {
                skipPast("]]>");
            } else if (rest.starts_with("<?")) {
                skipPast("?>");
            } else if (rest.starts_with("<!")) {
                skipPast(">");
            } else if (s[i] == '&') {
                if (!checkReference(s, i)) {
                    return false;
                }
            } else {
                ++i;
            }
        }
        return true;
    }

    // The reference at `i`, which it passes.
    bool checkReference(std::string_view s, std::size_t& i) {
        const std::size_t end = s.find(';', i);
        // Allows up to nine characters between "&" and ";", enough for the highest code point,
        // written #x10FFFF. The bound also keeps a stray "&" from pairing with a semicolon far
        // away.
        if (end == std::string_view::npos || end - i > 10) {
            fail("malformed entity (at byte " + std::to_string(i) + ")");
            return false;
        }
        const std::string_view name = s.substr(i + 1, end - i - 1);
        i = end + 1;
        if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos") {
            return true;
        }
        if (name.size() >= 2 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            // For "&#x41;" the name is "#x41", the digits are "41" and base 16 gives 65; "&#65;"
            // gives the same in base 10.
            const std::string digits(name.substr(hex ? 2 : 1));
            char* stop = nullptr;
            const unsigned long code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
            // strtoul accepts leading blanks and a sign, so the first character is checked by
            // itself; `stop` at the end shows that the remainder was used up.
            const bool allDigits = !digits.empty() && *stop == '\0' &&
                                   (hex ? std::isxdigit(static_cast<unsigned char>(digits[0]))
                                        : std::isdigit(static_cast<unsigned char>(digits[0])));
            if (!allDigits || code == 0 || code > 0x10FFFF) {
                fail("bad character reference &" + std::string(name) + ";");
                return false;
            }
            return true;
        }
        fail("unknown entity &" + std::string(name) + ";");
        return false;
    }

    // The one element among `parent`'s children, which may also hold comments and declarations.
    const tinyxml2::XMLElement* onlyElementIn(const tinyxml2::XMLNode& parent, const std::string& where) {
        // Works for the document and for <plist> alike, as both are nodes with children. The
        // element returned belongs to the document and is valid as long as that lives.
        const tinyxml2::XMLElement* found = nullptr;
        for (const tinyxml2::XMLNode* node = parent.FirstChild(); node != nullptr; node = node->NextSibling()) {
            if (node->ToText() != nullptr) {
                fail("text in " + where);
                return nullptr;
            }
            const tinyxml2::XMLElement* element = node->ToElement();
            if (element == nullptr) {
                continue;
            }
            if (found != nullptr) {
                fail("more than one element in " + where);
                return nullptr;
            }
            found = element;
        }
        if (found == nullptr) {
            fail("no element in " + where);
        }
        return found;
    }

    // The text of a value element: its text and CDATA sections, comments skipped.
    bool textOf(const tinyxml2::XMLElement& element, std::string& out) {
        out.clear();
        // CDATA sections are text nodes in this library too, so both kinds are joined in order:
        // ab<!-- x -->cd gives "abcd". An element with no content gives an empty string and
        // succeeds.
        for (const tinyxml2::XMLNode* node = element.FirstChild(); node != nullptr; node = node->NextSibling()) {
            if (const tinyxml2::XMLText* text = node->ToText()) {
                out += text->Value();
            } else if (node->ToElement() != nullptr) {
                fail("<" + std::string(element.Name()) + "> holds the element <" + node->Value() + ">");
                return false;
            }
        }
        return true;
    }

    // The whole text must be a number once blanks at the ends are cut: "3.5" fails as an integer
    // because reading stops at the point. strtod also takes "inf" and "nan", which
    // particleConfigFromDictionary() later refuses.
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
        // The conversion functions set errno on failure but do not clear it, so an old ERANGE
        // would otherwise reject a good number.
        errno = 0;
        out = integer ? static_cast<double>(std::strtoll(trimmed.c_str(), &stop, 10))
                      : std::strtod(trimmed.c_str(), &stop);
        if (*stop != '\0' || errno == ERANGE) {
            fail("not a number: \"" + trimmed + "\"");
            return false;
        }
        return true;
    }

    // One value element. Containers are checked and left out of the dictionary.
    bool readValue(const tinyxml2::XMLElement& element, PlistValue* value, int depth) {
        const std::string_view name = element.Name();
        std::string text;
        if (name == "real" || name == "integer") {
            value->kind = PlistValue::Kind::Number;
            return textOf(element, text) && parseNumber(text, name == "integer", value->number);
        }
        // Data stays as its base64 text; whoever wants the bytes decodes them, as the particle
        // loader does for its embedded picture.
        if (name == "string" || name == "data" || name == "date") {
            value->kind = PlistValue::Kind::String;
            return textOf(element, value->text);
        }
        if (name == "true" || name == "false") {
            value->kind = PlistValue::Kind::Boolean;
            value->number = name == "true" ? 1.0 : 0.0;
            // The content of <true> and <false> is read just to refuse elements inside; text there
            // is ignored.
            return textOf(element, text);
        }
        if (name == "dict") {
            return readDict(element, nullptr, depth + 1);
        }
        if (name == "array") {
            return readArray(element, depth + 1);
        }
        fail("unknown value element <" + std::string(name) + ">");
        return false;
    }

    // Keys and values in turn; `dict` null only checks them.
    bool readDict(const tinyxml2::XMLElement& element, PlistDictionary* dict, int depth) {
        // The root dictionary is depth 1 and each container inside adds one, so 32 levels pass and
        // the 33rd fails. This bounds the recursion between readValue(), readDict() and
        // readArray().
        if (depth > kMaxDepth) {
            fail("nesting too deep");
            return false;
        }
        const tinyxml2::XMLElement* key = nullptr;
        for (const tinyxml2::XMLNode* node = element.FirstChild(); node != nullptr; node = node->NextSibling()) {
            if (node->ToText() != nullptr) {
                fail("text in a dictionary");
                return false;
            }
            const tinyxml2::XMLElement* child = node->ToElement();
            if (child == nullptr) {
                continue;
            }
            // `key` doubles as the state: null means a <key> must come next, set means the next
            // element is its value. Comments in between change nothing.
            if (key == nullptr) {
                if (std::string_view(child->Name()) != "key") {
                    fail("expected <key> in a dictionary, found <" + std::string(child->Name()) + ">");
                    return false;
                }
                key = child;
                continue;
            }
            std::string name;
            PlistValue value;
            if (!textOf(*key, name) || !readValue(*child, &value, depth)) {
                return false;
            }
            const std::string_view kind = child->Name();
            // A key whose value is a container is left out, so lookups treat it as absent and
            // return their fallback.
            if (dict != nullptr && kind != "dict" && kind != "array") {
                dict->set(std::move(name), std::move(value));
            }
            key = nullptr;
        }
        // The children ran out while a key was still waiting for its value.
        if (key != nullptr) {
            fail("a <key> without a value");
            return false;
        }
        return true;
    }

    bool readArray(const tinyxml2::XMLElement& element, int depth) {
        if (depth > kMaxDepth) {
            fail("nesting too deep");
            return false;
        }
        for (const tinyxml2::XMLNode* node = element.FirstChild(); node != nullptr; node = node->NextSibling()) {
            if (node->ToText() != nullptr) {
                fail("text in an array");
                return false;
            }
            // Items are read into a throwaway value, since an array is checked but not kept.
            PlistValue ignored;
            const tinyxml2::XMLElement* child = node->ToElement();
            if (child != nullptr && !readValue(*child, &ignored, depth)) {
                return false;
            }
        }
        return true;
    }

    std::string m_error;
};

}  // namespace

double PlistDictionary::number(const std::string& key, double fallback) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) {
        return fallback;
    }
    const PlistValue& value = it->second;
    // Booleans come through here as 1 or 0, the number readValue() gave them.
    if (value.kind != PlistValue::Kind::String) {
        return value.number;
    }
    // Some tools write numbers as strings.
    const char* begin = value.text.c_str();
    char* stop = nullptr;
    const double parsed = std::strtod(begin, &stop);
    // The leading number counts and what follows is ignored: "12px" gives 12. Text with no number
    // at its start, such as "fast" or an empty string, gives the fallback.
    return stop != begin ? parsed : fallback;
}

std::string PlistDictionary::string(const std::string& key, const std::string& fallback) const {
    const auto it = m_values.find(key);
    // A value of another kind counts as missing; numbers and booleans are not turned into text.
    if (it == m_values.end() || it->second.kind != PlistValue::Kind::String) {
        return fallback;
    }
    return it->second.text;
}

std::optional<PlistDictionary> parsePlistDictionary(std::string_view xml, std::string* error) {
    Reader reader;
    std::optional<PlistDictionary> result = reader.read(xml);
    // `error` is written on failure alone, so after a success it still holds what the caller had
    // in it.
    if (!result && error != nullptr) {
        *error = reader.error();
    }
    return result;
}

}  // namespace loom
