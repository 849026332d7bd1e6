#pragma once
// The settings file's text, read and written with jansson: one flat JSON object of booleans,
// numbers and strings, two spaces of indent, keys in byte order, a final newline.
//
// Strings are bytes, not necessarily UTF-8, and the file has always kept them unchanged;
// jansson carries only UTF-8, so every byte that is not part of a UTF-8 character crosses
// it as two characters (the noncharacter U+FDD0, reserved for uses like this one, then
// U+0100 plus the byte) and is put back on the other side. A NUL in a key, which jansson
// cannot read, stays in the file in that form; a U+FDD0 of a value or key itself is written
// twice, so that what follows it reads back as it was.

#include <map>
#include <string>
#include <string_view>

#include "loom/platform/Settings.h"

namespace loom::settings_json {

using Values = std::map<std::string, Settings::Value>;

// False with a description of the fault; `out` is filled only on success. Nulls are
// skipped; anything else that is not a boolean, number or string is a fault.
bool parse(std::string_view text, Values& out, std::string& error);
// Empty when jansson could not write the text (out of memory).
std::string serialize(const Values& values);
// One value as a JSON literal: true, 12, 0.5, "text". Non-finite numbers, which JSON cannot
// write, are strings ("inf", "nan") that the numeric getters read back.
std::string toJson(const Settings::Value& value);

// The text a number had in the files of this store: the shortest that reads back exactly.
std::string numberText(const Settings::Value& value);

}  // namespace loom::settings_json
