/*
 * Encodes and decodes UTF-8, putting the replacement character where input is malformed.
 * Whole-string functions walk the text with decodeUtf8At and step on by the length it reports, so
 * that length must never be zero or they would not end.
 */
#include "loom/base/Utf8.h"

#include <cstdint>

namespace loom {

namespace {

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

void appendUtf8(std::string& out, char32_t c) {
    // Surrogates and values past U+10FFFF have no UTF-8 form, so the output stays well formed for
    // any input.
    if (isSurrogate(c) || c > 0x10FFFF) {
        c = kReplacementCharacter;
    }
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // U+20AC gives E2 82 AC: the top 4 bits, then two groups of 6.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// pos must be below text.size(), since the lead byte is read unchecked.
Utf8Character decodeUtf8At(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(pos);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    // The range the second byte must fall in rules out overlong forms, surrogates and values
    // past U+10FFFF before they are read; every later byte is a plain continuation byte.
    std::size_t length = 0;
    char32_t c = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (pos + i >= text.size()) {
            // Only the i bytes accepted so far are consumed, so the offending byte is read afresh.
            // In E2 82 41 the first two bytes give one replacement and the 41 still decodes as A.
            return {kReplacementCharacter, i, false};
        }
        const std::uint8_t next = byte(pos + i);
        if (next < low || next > high) {
            return {kReplacementCharacter, i, false};
        }
        // The narrowed range applies to the second byte alone.
        low = 0x80;
        high = 0xBF;
        c = (c << 6) | (next & 0x3F);
    }
    return {c, length, true};
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // Each character takes at least one byte, so this is always enough room.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Character ch = decodeUtf8At(text, pos);
        out.push_back(ch.codePoint);
        pos += ch.length;
    }
    return out;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Character ch = decodeUtf8At(text, pos);
        if (!ch.valid) {
            return false;
        }
        pos += ch.length;
    }
    return true;
}

std::string toValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Character ch = decodeUtf8At(text, pos);
        // The valid flag decides, not the code point, because a replacement character may be
        // properly encoded in the input.
        if (ch.valid) {
            out.append(text.substr(pos, ch.length));
        } else {
            appendUtf8(out, kReplacementCharacter);
        }
        pos += ch.length;
    }
    return out;
}

}  // namespace loom
