/*
 * Parses an answer with Jansson and turns its two parts into records, log lines and explanations.
 * The constructor holds the parsed tree; the accessors hand out pointers into it, which the static
 * readers walk. A wrong value inside an entry is replaced by a default and noted, whereas an entry
 * of the wrong shape ends the reading: the problem is set, usable stays false and the entries
 * before it are kept.
 */
#include "service/ServiceAnswer.h"

#include <jansson.h>

#include <climits>

#include "loom/base/Log.h"
#include "loom/base/PrintableText.h"

namespace {

// A missing or non-string member is a null text.
std::optional<std::string> stringMember(json_t* object, const char* key) {
    // The pointer is borrowed from the object. An absent key gives null, which the type check
    // below also turns down, so both cases share one exit.
    json_t* value = json_object_get(object, key);
    if (!json_is_string(value)) {
        return std::nullopt;
    }
    return std::string(json_string_value(value), json_string_length(value));
}

// A missing or non-integer member is 0; integers beyond int are held at its bounds.
int intMember(json_t* object, const char* key) {
    json_t* value = json_object_get(object, key);
    if (!json_is_integer(value)) {
        return 0;
    }
    // The value is compared in Jansson's own integer type before it is narrowed: 3000000000
    // becomes 2147483647 instead of wrapping to a negative priority.
    const json_int_t number = json_integer_value(value);
    if (number > INT_MAX) {
        return INT_MAX;
    }
    if (number < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(number);
}

// Lets the log tell a missing text, "(null)", from an empty one, though the record gets "" for
// both. The pointer belongs to the given text, so that must outlive its use.
const char* shown(const std::optional<std::string>& text) { return text ? text->c_str() : "(null)"; }

// Needs a non-null value, because json_typeof reads through the pointer. Callers rule out an
// absent member first or pass an element taken at a valid index.
const char* typeName(json_t* value) {
    switch (json_typeof(value)) {
    case JSON_OBJECT: return "an object";
    case JSON_ARRAY: return "an array";
    case JSON_STRING: return "a string";
    case JSON_INTEGER: return "an integer";
    case JSON_REAL: return "a real number";
    case JSON_TRUE:
    case JSON_FALSE: return "a boolean";
    case JSON_NULL: return "null";
    }
    return "a value";
}

// Why a member the reader wanted was not there as it should be, or empty when it was.
std::string missingOrMistyped(json_t* object, const char* key, bool (*wanted)(const json_t*), const char* what) {
    json_t* value = json_object_get(object, key);
    // An absent key is told apart from a JSON null, which is a real value: the first reads
    // "priority" is missing, the second "priority" is null, not an integer.
    if (value == nullptr) {
        return loom::formatString("\"%s\" is missing", key);
    }
    if (!wanted(value)) {
        return loom::formatString("\"%s\" is %s, not %s", key, typeName(value), what);
    }
    return {};
}

// Jansson's type checks are macros and have no address, so these wrappers, like the lambdas
// further down, supply the function that missingOrMistyped calls.
bool isString(const json_t* value) { return json_is_string(value); }
bool isInteger(const json_t* value) { return json_is_integer(value); }

void noteString(std::vector<std::string>& defaults, const std::string& where, json_t* object, const char* key,
                const char* takenAs) {
    // The finished sentence reads, for a second game without a link: crossPromoDetails entry 2:
    // "link" is missing, taken as "". The last part only describes the default; the reader applies
    // it separately, so the two must be changed together.
    const std::string why = missingOrMistyped(object, key, isString, "a string");
    if (!why.empty()) {
        defaults.push_back(where + ": " + why + ", taken as " + takenAs);
    }
}

void notePriority(std::vector<std::string>& defaults, const std::string& where, json_t* object) {
    const std::string why = missingOrMistyped(object, "priority", isInteger, "an integer");
    if (!why.empty()) {
        defaults.push_back(where + ": " + why + ", taken as 0");
        // At most one sentence is noted for each priority, and the range check below can count on
        // an integer being there.
        return;
    }
    const json_int_t number = json_integer_value(json_object_get(object, "priority"));
    if (number > INT_MAX || number < INT_MIN) {
        // The bound is taken from intMember, so the note names the very number the record gets,
        // such as 2147483647 for 3000000000.
        defaults.push_back(where + ": \"priority\" is out of range, held at " +
                           std::to_string(intMember(object, "priority")));
    }
}

ServiceLine logText(const char* text) { return {false, text}; }

}  // namespace

ServiceAnswer::ServiceAnswer(const std::string& text) {
    json_error_t error;
    // Without flags Jansson takes only an object or an array as the root, refuses text after it
    // and keeps the last value of a duplicate key. Empty text fails here too.
    m_root = json_loadb(text.data(), text.size(), 0, &error);
    if (m_root == nullptr) {
        m_rootError = loom::formatString("error: on line %d: %s\n", error.line, error.text);
    } else if (!json_is_object(m_root)) {
        // The tree of an array root is kept, so isJson() is true while isObject() is false; it is
        // this error text that makes the difference.
        m_rootError = "error: root is not a valid JSON object\n";
    }
}

// Frees the whole tree, and with it whatever the accessors handed out, so their pointers must not
// be used after the answer is gone. A null root is fine for json_decref.
ServiceAnswer::~ServiceAnswer() { json_decref(m_root); }

ServiceAnswer::Mode ServiceAnswer::crossPromoMode() const {
    json_t* mode = isObject() ? json_object_get(m_root, "crossPromoMode") : nullptr;
    if (mode == nullptr) {
        return Mode::Missing;
    }
    // A JSON null, the number 1 and the string "true" all end here, since a present value is not
    // converted to a boolean.
    if (!json_is_boolean(mode)) {
        return Mode::NotBoolean;
    }
    return json_is_true(mode) ? Mode::On : Mode::Off;
}

json_t* ServiceAnswer::adPlacementPriorities() const {
    json_t* value = isObject() ? json_object_get(m_root, "adPlacementPriorities") : nullptr;
    // The check accepts null, so a root that is no object, an absent key and a wrong type all come
    // out as null.
    return json_is_array(value) ? value : nullptr;
}

json_t* ServiceAnswer::crossPromo() const {
    json_t* value = isObject() ? json_object_get(m_root, "crossPromo") : nullptr;
    return json_is_object(value) ? value : nullptr;
}

// Runs the same test as adPlacementPriorities(), so it answers an empty text exactly when that
// gives an array. The two conditions have to stay alike.
std::string ServiceAnswer::adPlacementPrioritiesProblem() const {
    if (!isObject()) {
        return "the answer is not an object";
    }
    return missingOrMistyped(m_root, "adPlacementPriorities", [](const json_t* v) {
        return static_cast<bool>(json_is_array(v));
    }, "an array");
}

std::string ServiceAnswer::crossPromoProblem() const {
    if (!isObject()) {
        return "the answer is not an object";
    }
    return missingOrMistyped(m_root, "crossPromo", [](const json_t* v) {
        return static_cast<bool>(json_is_object(v));
    }, "an object");
}

// The tests run in order: front() may only be called once the text is known to exist and not to be
// empty. "Maze 2" passes, while "../Maze", "a\b" and ".Maze" do not.
bool ServiceAnswer::isUsableFileName(const std::optional<std::string>& name) {
    // A leading dot would make a hidden file (or "." and ".."); a control character a name
    // that no listing shows as it is and that could speak to a terminal.
    return name && !name->empty() && name->front() != '.' && name->find('/') == std::string::npos &&
           name->find('\\') == std::string::npos && !loom::hasControlCharacter(*name);
}

// Reads placement by placement and adds each only after its last network. If the third network of
// entry 2 is a number, entry 1 is kept, entry 2 is left out whole, and the problem reads:
// adPlacementPriorities entry 2, network 3 is an integer, not an object.
PlacementsReading ServiceAnswer::readAdPlacementPriorities(json_t* array) {
    PlacementsReading reading;
    const std::size_t placements = json_array_size(array);
    for (std::size_t i = 0; i < placements; ++i) {
        json_t* placement = json_array_get(array, i);
        // Explanations count entries from 1, while the ids in the log lines count from 0, so the
        // first placement is "entry 1" here and "id: 0" there.
        const std::string where = loom::formatString("adPlacementPriorities entry %d", static_cast<int>(i + 1));
        if (!json_is_object(placement)) {
            reading.lines.push_back(logText("SDK::adPlacementPriorities data not find 1"));
            reading.lines.push_back(
                {true, loom::formatString("error: commit data %d is not an object\n", static_cast<int>(i + 1))});
            reading.problem = where + " is " + typeName(placement) + ", not an object";
            return reading;
        }
        const std::optional<std::string> tag = stringMember(placement, "adPlacementTag");
        // Written before the networks are looked at, so the log shows the tag even of a placement
        // that is then turned down.
        reading.lines.push_back(
            logText(loom::formatString("SDK::id: %d, Placement Tag: %s", static_cast<int>(i), shown(tag)).c_str()));
        noteString(reading.defaults, where, placement, "adPlacementTag", "\"\"");
        json_t* networks = json_object_get(placement, "adPriorities");
        if (!json_is_array(networks)) {
            reading.lines.push_back(logText("SDK::adNetworks data not find"));
            reading.lines.push_back({true, "error: Ad Network Priorities is not a valid JSON Array\n"});
            reading.problem = where + ": " + missingOrMistyped(placement, "adPriorities", [](const json_t* v) {
                                  return static_cast<bool>(json_is_array(v));
                              }, "an array");
            return reading;
        }
        NetworkAdList* list = NetworkAdList::create();
        const std::size_t count = json_array_size(networks);
        for (std::size_t j = 0; j < count; ++j) {
            json_t* network = json_array_get(networks, j);
            const std::string entry = where + loom::formatString(", network %d", static_cast<int>(j + 1));
            if (!json_is_object(network)) {
                reading.lines.push_back(
                    {true, loom::formatString("error: commit data %d is not an object\n", static_cast<int>(j + 1))});
                reading.problem = entry + " is " + typeName(network) + ", not an object";
                return reading;
            }
            const std::optional<std::string> name = stringMember(network, "adNetworkName");
            const std::optional<std::string> type = stringMember(network, "adTypeTag");
            const int priority = intMember(network, "priority");
            // The id is the position in the sent array, not a value of the answer, so it starts
            // again at 0 for each placement.
            const int id = static_cast<int>(j);
            noteString(reading.defaults, entry, network, "adNetworkName", "\"\"");
            noteString(reading.defaults, entry, network, "adTypeTag", "\"\"");
            notePriority(reading.defaults, entry, network);
            list->addObject(NetworkAdObj::create(name.value_or(""), id, priority, type.value_or("")));
            reading.lines.push_back(logText(loom::formatString("SDK::Network id: %d | Name: %s | Priority : %d | Type: %s",
                                                           id, shown(name), priority, shown(type))
                                            .c_str()));
        }
        // Placements with the same tag, or with "" for a missing one, are not merged here; each
        // stays a pair of its own.
        reading.placements.emplace_back(tag.value_or(""), list);
    }
    // An empty array gets here too and is usable with no placements, unlike an empty list of
    // games.
    reading.usable = true;
    return reading;
}

// Works as the placements reader does, but each game carries its own log lines, so that a caller
// can act on one game right after writing its lines.
GamesReading ServiceAnswer::readCrossPromo(json_t* object, const std::string& writablePath) {
    GamesReading reading;
    json_t* details = json_object_get(object, "crossPromoDetails");
    if (!json_is_array(details)) {
        reading.lines.push_back(logText("SDK::cross Promo Details tag empty"));
        reading.lines.push_back({true, "error: Cross Promo Details is not a valid JSON Array\n"});
        reading.problem = missingOrMistyped(object, "crossPromoDetails", [](const json_t* v) {
            return static_cast<bool>(json_is_array(v));
        }, "an array");
        return reading;
    }
    const std::size_t entries = json_array_size(details);
    // No games counts as a failure, not as an answer that clears the games.
    if (entries == 0) {
        reading.problem = "\"crossPromoDetails\" is empty";
        return reading;
    }
    reading.lines.push_back(logText(loom::formatString("SDK::cross promo array size %i", static_cast<int>(entries)).c_str()));
    for (std::size_t k = 0; k < entries; ++k) {
        json_t* entry = json_array_get(details, k);
        const std::string where = loom::formatString("crossPromoDetails entry %d", static_cast<int>(k + 1));
        if (!json_is_object(entry)) {
            // The lines of a bad entry go to the closing lines because they come after those of
            // the games already read, which sit in their own readings.
            reading.closingLines.push_back(
                logText(loom::formatString("SDK::cross Promo Details object empty == %i", static_cast<int>(k)).c_str()));
            reading.closingLines.push_back(
                {true, loom::formatString("error: commit data %d is not an object\n", static_cast<int>(k + 1))});
            reading.problem = where + " is " + typeName(entry) + ", not an object";
            return reading;
        }
        const int priority = intMember(entry, "priority");
        json_t* game = json_object_get(entry, "gameImpl");
        if (!json_is_object(game)) {
            reading.closingLines.push_back(logText(
                loom::formatString("SDK::Game Implementation Details object empty == %i", static_cast<int>(k)).c_str()));
            reading.closingLines.push_back(
                {true, loom::formatString("error: commit data %d is not an object\n", static_cast<int>(k + 1))});
            reading.problem = where + ": " + missingOrMistyped(entry, "gameImpl", [](const json_t* v) {
                                  return static_cast<bool>(json_is_object(v));
                              }, "an object");
            return reading;
        }
        // Noted only once the game object is known to be there, so an entry turned down above
        // leaves a problem but no note about its priority.
        notePriority(reading.defaults, where, entry);
        const std::optional<std::string> name = stringMember(game, "gameImplementationName");
        const std::optional<std::string> icon = stringMember(game, "icon");
        const std::optional<std::string> link = stringMember(game, "link");
        const std::optional<std::string> key = stringMember(game, "gameImplementationKey");
        const std::optional<std::string> package = stringMember(game, "packageName");
        noteString(reading.defaults, where, game, "gameImplementationName", "\"\"");
        noteString(reading.defaults, where, game, "icon", "\"\"");
        noteString(reading.defaults, where, game, "link", "\"\"");
        noteString(reading.defaults, where, game, "gameImplementationKey", "\"\"");
        noteString(reading.defaults, where, game, "packageName", "\"\"");
        // The name is outside input: it names a file only when it cannot leave the directory.
        GameReading read;
        read.fetchesIcon = isUsableFileName(name);
        // A missing name was already noted as taken as "". This covers a name that was sent but
        // cannot serve, such as "" or "../Maze"; the game is still recorded, only without an icon
        // file.
        if (name && !read.fetchesIcon) {
            reading.defaults.push_back(where + ": \"gameImplementationName\" \"" + loom::printableText(*name) +
                                       "\" cannot be a file name, so the game gets no icon file");
            read.lines.push_back(logText(
                loom::formatString("SDK::Game name %s cannot be a file name; the game gets no icon",
                                   loom::printableText(*name).c_str())
                    .c_str()));
        }
        // The name may be dereferenced because fetchesIcon is true only for a present one. No
        // separator is added, so the writable path must end with its own: "/data/" and "Maze" give
        // "/data/Maze.png".
        const std::string localPath = read.fetchesIcon ? writablePath + *name + ".png" : std::string();
        read.record = CrossPromo::create(priority, name.value_or(""), icon.value_or(""), localPath, link.value_or(""),
                                         key.value_or(""), package.value_or(""));
        read.lines.push_back(logText(
            loom::formatString(
                "SDK::cPromoObj Name : %s, Image url : %s, LocalImagePath : %s , Market url == %s, Package Name : %s",
                shown(name), shown(icon), localPath.c_str(), shown(link), shown(package))
                .c_str()));
        // The reading is moved into the list, so its record and lines must be complete by now.
        reading.games.push_back(std::move(read));
    }
    reading.usable = true;
    return reading;
}
