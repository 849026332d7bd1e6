#pragma once
// Just enough JSON writing for the event log.

#include <string>
#include <string_view>

namespace desktop {

// Appends `text` as a JSON string literal, quotes included. Quotes, backslashes and control
// characters are escaped; UTF-8 passes through unchanged, and each ill-formed part of it (a
// byte of another encoding, a cut-short character) becomes U+FFFD, so the literal is always
// valid JSON.
void appendJsonString(std::string& out, std::string_view text);
std::string jsonString(std::string_view text);

// A number as the log writes it: fixed notation, no exponent, never NaN or infinity.
std::string jsonSeconds(double seconds);

}  // namespace desktop
