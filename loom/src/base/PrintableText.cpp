/*
 * Makes text fit for a single visible line by escaping control characters, and tells whether text
 * holds any.
 */
#include "loom/base/PrintableText.h"

#include "loom/base/Log.h"
#include "loom/base/Utf8.h"

namespace loom {

namespace {

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

}  // namespace

std::string printableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Character ch = decodeUtf8At(text, pos);
        pos += ch.length;
        const char32_t c = ch.codePoint;
        // Backslashes are doubled so that a real newline, written as \n, differs from a backslash
        // followed by n in the input.
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x80 && isControl(c)) {
            out += formatString("\\x%02x", static_cast<unsigned>(c));
        } else if (isControl(c)) {
            out += formatString("\\u%04x", static_cast<unsigned>(c));
        } else {
            appendUtf8(out, c);
        }
    }
    return out;
}

bool hasControlCharacter(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Character ch = decodeUtf8At(text, pos);
        pos += ch.length;
        // Malformed bytes are passed over and do not count as control characters.
        if (ch.valid && isControl(ch.codePoint)) {
            return true;
        }
    }
    return false;
}

}  // namespace loom
