#pragma once
// Reading an answer of the configuration service, apart from acting on it: what each part
// becomes, the lines the client writes about it (in the order it writes them) and why a part
// cannot be used. Nothing here reports, stores or fetches, so the client and the answer checker
// of the desktop host read an answer with the same code.
// Threading: any thread; the records made are not shared.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "loom/base/RefPtr.h"
#include "service/CrossPromo.h"
#include "service/NetworkAdObj.h"

struct json_t;

// One line the client writes: to standard error (the text ends with its newline) or the log.
struct ServiceLine {
    bool toStandardError = false;
    std::string text;
};
using ServiceLines = std::vector<ServiceLine>;

// The "adPlacementPriorities" array.
struct PlacementsReading {
    bool usable = false;
    // The placements read in full, in the order sent, up to a bad element: they are stored
    // even when a later element spoils the array.
    std::vector<std::pair<std::string, loom::RefPtr<NetworkAdList>>> placements;
    ServiceLines lines;
    // What was taken for a missing or mistyped value, one sentence each.
    std::vector<std::string> defaults;
    std::string problem;  // why the array is not usable
};

struct GameReading {
    loom::RefPtr<CrossPromo> record;
    ServiceLines lines;
    // The name can be a file inside the writable directory: the icon is fetched into it.
    bool fetchesIcon = false;
};

// The "crossPromo" object.
struct GamesReading {
    bool usable = false;
    ServiceLines lines;              // before the first entry
    std::vector<GameReading> games;  // in the order sent, up to a bad entry
    ServiceLines closingLines;       // after the entries read
    std::vector<std::string> defaults;
    std::string problem;
};

class ServiceAnswer {
public:
    enum class Mode { Missing, On, Off, NotBoolean };

    explicit ServiceAnswer(const std::string& text);
    ~ServiceAnswer();
    ServiceAnswer(const ServiceAnswer&) = delete;
    ServiceAnswer& operator=(const ServiceAnswer&) = delete;

    // The text is a JSON object; when not, rootError() is what the client writes to standard error.
    bool isObject() const { return m_root != nullptr && m_rootError.empty(); }
    bool isJson() const { return m_root != nullptr; }
    const std::string& rootError() const { return m_rootError; }

    // "crossPromoMode": only true and false change the client's mode.
    Mode crossPromoMode() const;
    // Null when missing or not an array / not an object; then the problem says which.
    json_t* adPlacementPriorities() const;
    json_t* crossPromo() const;
    std::string adPlacementPrioritiesProblem() const;
    std::string crossPromoProblem() const;

    static PlacementsReading readAdPlacementPriorities(json_t* array);
    // Local icon paths are writablePath + name + ".png".
    static GamesReading readCrossPromo(json_t* object, const std::string& writablePath);

    // A name that stays one plain file inside the writable directory: not empty, no separator,
    // no leading dot, no control character.
    static bool isUsableFileName(const std::optional<std::string>& name);

private:
    json_t* m_root = nullptr;
    std::string m_rootError;
};
