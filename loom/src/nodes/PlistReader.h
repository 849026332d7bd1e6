#pragma once
// A reader for XML property lists whose root is a dictionary of scalars, as particle
// descriptions are, on top of tinyxml2. Nested dictionaries and arrays are checked and
// skipped; anything that is not well-formed fails the whole document.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace loom {

struct PlistValue {
    enum class Kind { Number, String, Boolean };
    Kind kind = Kind::Number;
    double number = 0.0;
    std::string text;  // strings and data (data keeps its base64 text)
};

class PlistDictionary {
public:
    bool contains(const std::string& key) const { return m_values.count(key) != 0; }
    // Numbers, booleans (1/0) and numeric strings answer their value; anything else the fallback.
    double number(const std::string& key, double fallback = 0.0) const;
    // Strings answer their text; numbers and booleans and missing keys the fallback.
    std::string string(const std::string& key, const std::string& fallback = {}) const;

    void set(std::string key, PlistValue value) { m_values[std::move(key)] = std::move(value); }
    std::size_t size() const { return m_values.size(); }

private:
    std::unordered_map<std::string, PlistValue> m_values;
};

// Null with `error` set when the text is not a property list with a dictionary at its root.
std::optional<PlistDictionary> parsePlistDictionary(std::string_view xml, std::string* error);

}  // namespace loom
