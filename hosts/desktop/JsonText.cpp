#include "JsonText.h"

#include <cmath>
#include <cstdio>

#include "loom/base/Utf8.h"

namespace desktop {

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char ch = text[pos];
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x80) {
            const loom::Utf8Character character = loom::decodeUtf8At(text, pos);
            if (character.valid) {
                out.append(text.substr(pos, character.length));
            } else {
                loom::appendUtf8(out, loom::kReplacementCharacter);
            }
            pos += character.length - 1;
            continue;
        }
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                out += "\\u00";
                out.push_back(kHex[byte >> 4]);
                out.push_back(kHex[byte & 0xf]);
            } else {
                out.push_back(ch);
            }
        }
    }
    out.push_back('"');
}

std::string jsonString(std::string_view text) {
    std::string out;
    appendJsonString(out, text);
    return out;
}

std::string jsonSeconds(double seconds) {
    if (!std::isfinite(seconds)) {
        seconds = 0.0;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", seconds);
    return buffer;
}

}  // namespace desktop
