#pragma once
// Just enough JSON writing for the event log.

#include <string>
#include <string_view>

namespace desktop {

// Appends `text` as a JSON string literal, quotes included. Quotes, backslashes and control
// characters are escaped; every other byte (UTF-8 included) passes through unchanged.
void appendJsonString(std::string& out, std::string_view text);
std::string jsonString(std::string_view text);

// A number as the log writes it: fixed notation, no exponent, never NaN or infinity.
std::string jsonSeconds(double seconds);

}  // namespace desktop
