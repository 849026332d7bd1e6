/*
 * Reads an answer file, runs its contents through the mediation and HTTP client classes, and
 * writes down what those ended up with. An unreadable file, one that is too large or a root that
 * is not a JSON object ends the check early; otherwise the describe functions fill one Report,
 * whose notes are printed after its body. The verdict rests on the usable flags of the two
 * readings, so a note alone does not change the exit code. The log sink, the writable path and the
 * shared ad service are process-wide state, so two checks must not overlap.
 */
#include "ServiceCheck.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "ads/PindleAdServiceX.h"
#include "loom/base/AutoreleasePool.h"
#include "loom/base/Log.h"
#include "loom/base/PrintableText.h"
#include "loom/platform/FileUtils.h"
#include "promo/HouseIconsBannerLayer.h"
#include "promo/StoreLinks.h"
#include "service/AdPlacementDictionary.h"
#include "service/FileOperation.h"
#include "service/PindleHTTPServiceX.h"
#include "service/ServiceAnswer.h"

namespace desktop {

namespace {

// Completes a sentence such as "the game takes everything from", so it carries no full stop or
// line break of its own.
constexpr const char* kCacheFallback = "its cached answer (or the answer shipped with the game when it has none)";

// Notes turn up while the body is still being written, so they are held apart until the body is
// complete.
struct Report {
    std::ostringstream out;
    std::vector<std::string> notes;  // rejected or defaulted, one sentence each
};

// The answer's texts go into the report escaped: a name holding a line break or a terminal's
// command must not add lines of its own or reach the terminal.
std::string shown(const std::string& text) { return loom::printableText(text); }
std::string quoted(const std::string& text) { return "\"" + shown(text) + "\""; }

// Makes a parser message fit inside the parentheses of the verdict: "error: bad token\n\n" becomes
// "bad token". The prefix is taken off only at the very start of the text.
std::string withoutErrorFrame(std::string line) {
    if (line.rfind("error: ", 0) == 0) {
        line.erase(0, 7);
    }
    // The empty test guards back(), since a message of nothing but line breaks is eaten up
    // entirely.
    while (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    return line;
}

// Ids 3 and -1 come out as two names with "(3)" and "(-1)" after them, joined by a comma; the
// order is kept because it is the order of asking.
std::string networkList(const std::vector<int>& ids) {
    if (ids.empty()) {
        return "none";
    }
    std::string text;
    for (int id : ids) {
        text += (text.empty() ? "" : ", ") + std::string(PindleAdServiceX::getNetworkName(id)) + " (" +
                std::to_string(id) + ")";
    }
    return text;
}

// A missing switch and one of the wrong type both count as off. The missing one is explained in
// place, while the wrong type is a rejected value and so earns a note.
void describeMode(Report& r, ServiceAnswer::Mode mode) {
    r.out << "\nsuper cross promotion: ";
    switch (mode) {
    case ServiceAnswer::Mode::On:
        r.out << "on: only \"game_end\" interstitials are requested, and every interstitial shown uses the "
                 "\"game_end\" order\n";
        break;
    case ServiceAnswer::Mode::Off: r.out << "off\n"; break;
    case ServiceAnswer::Mode::Missing: r.out << "off (\"crossPromoMode\" is not given)\n"; break;
    case ServiceAnswer::Mode::NotBoolean:
        r.out << "off\n";
        r.notes.push_back("\"crossPromoMode\" is neither true nor false: it is not applied");
        break;
    }
}

// What the mediation does with each network entry that it does not simply take.
void noteEntries(Report& r, const PlacementsReading& reading) {
    static const char* const kRead[] = {"at_launch", "at_mid", "at_end"};
    for (std::size_t k = 0; k < reading.placements.size(); ++k) {
        const auto& [tag, list] = reading.placements[k];
        const std::string where = "adPlacementPriorities entry " + std::to_string(k + 1) + " (" + quoted(tag) + ")";
        // Unknown tags leave the loop before the duplicate search and the network checks, so such
        // an entry yields this one note however much it holds.
        if (std::find(std::begin(kRead), std::end(kRead), tag) == std::end(kRead)) {
            r.notes.push_back(where + " is not one the game reads (at_launch, at_mid, at_end): left out");
            continue;
        }
        // The last entry of a tag wins, and each earlier one names the next of its kind: with a
        // tag in entries 1, 3 and 4, entry 1 points to 3, entry 3 to 4, and entry 4 gets no note.
        // The break ends only this search, so the networks of a replaced entry are still examined.
        for (std::size_t later = k + 1; later < reading.placements.size(); ++later) {
            if (reading.placements[later].first == tag) {
                r.notes.push_back(where + " is replaced by entry " + std::to_string(later + 1) + " of the same tag");
                break;
            }
        }
        for (std::size_t j = 0; j < list->count(); ++j) {
            const NetworkAdObj* entry = list->objectAtIndex(j);
            const std::string at = where + ", network " + std::to_string(j + 1);
            const std::string& type = entry->getAdType();
            // Videos are turned away ahead of the other tests, whatever the tag, so that they get
            // their own reason and not the one for unknown types.
            if (type == "Video") {
                r.notes.push_back(at + " is a video: the game shows no videos, left out");
                continue;
            }
            if (type == "Banner" && tag != "at_launch") {
                r.notes.push_back(at + " is a banner: the chain takes banners of \"at_launch\" only, left out");
                continue;
            }
            if (type != "Interstitial" && type != "Banner") {
                r.notes.push_back(at + ": type " + quoted(type) + " is none of Interstitial, Banner, Video: left out");
                continue;
            }
            const std::string& name = entry->getAdName();
            // The value -1 stands for House Ads and is also what an unknown name yields, so
            // HOUSE_AD itself is excluded by name before the lookup.
            if (name != "HOUSE_AD" && PindleAdServiceX::IntegerValueforString(name) == -1) {
                r.notes.push_back(at + ": " + quoted(name) + " is no network the game knows: taken as House Ads (-1)");
            }
        }
    }
}

// Feeds the placements to the shared ad service and prints the lists it builds. A null or unusable
// reading returns before that service is touched.
void describePlacements(Report& r, const PlacementsReading* reading, const std::string& problem) {
    if (reading == nullptr || !reading->usable) {
        r.out << "\nad placements: not usable: " << shown(problem) << "\n"
              << "  the game takes the interstitial orders and the banner chain from " << kCacheFallback << "\n";
        return;
    }
    // Filled in the order sent, so a repeated tag replaces the earlier list, as noteEntries
    // reports.
    AdPlacementDictionary* dictionary = AdPlacementDictionary::create();
    for (const auto& [tag, list] : reading->placements) {
        dictionary->setObject(list.get(), tag);
    }
    // The mediation's own code turns the placements into its lists; its log is not wanted here.
    const loom::LogSink previous = loom::setLogSink([](std::string_view) {});
    // The two network lists printed below belong to this shared object, so PAS_Initialize has to
    // run before they are read.
    PindleAdServiceX* ads = PindleAdServiceX::sharedPindleAdServiceX();
    ads->PAS_Initialize(dictionary);
    loom::setLogSink(previous);

    r.out << "\ninterstitials, networks in the order the game asks them:\n";
    for (const std::string placement : {"game_start", "game_mid", "game_end"}) {
        // Pads the name to 12 columns: "game_start" has 10 characters and gets 2 spaces,
        // "game_mid" has 8 and gets 4. A name longer than 12 would wrap the unsigned subtraction.
        r.out << "  " << placement << std::string(12 - placement.size(), ' ')
              << networkList(ads->m_interstitialNetworks[placement])
              << (placement == "game_mid" ? "  (in the order sent)" : "") << "\n";
    }
    r.out << "banner chain: " << networkList(ads->m_bannerNetworks) << "\n";
    // Where House Ads (-1) stand in the chain decides when the strip appears: absent, first or
    // behind others.
    const auto house = std::find(ads->m_bannerNetworks.begin(), ads->m_bannerNetworks.end(), -1);
    r.out << "  house-icons strip: ";
    if (house == ads->m_bannerNetworks.end()) {
        r.out << "never (the chain does not hold House Ads)\n";
    } else if (house == ads->m_bannerNetworks.begin()) {
        r.out << "over every game scene from the start\n";
    } else {
        // The distance from the start equals the number of networks ahead: in a chain of 4, 7, -1
        // it is 2.
        const auto before = house - ads->m_bannerNetworks.begin();
        r.out << "once the " << before << (before == 1 ? " network" : " networks") << " before House Ads failed\n";
    }
    // Works from the reading and not from the service's lists, since entries that were left out
    // can no longer be found there.
    noteEntries(r, *reading);
}

// Without a data folder there is nowhere to look, so the answer is false. The error_code form
// makes a failed lookup count as a missing icon instead of throwing.
bool iconOnDevice(const std::string& dataDir, const CrossPromo* game) {
    if (dataDir.empty() || game->getLocalImagePath().empty()) {
        return false;
    }
    std::error_code ec;
    return std::filesystem::is_regular_file(game->getLocalImagePath(), ec);
}

// The games the client takes, in its own order and under its cap.
CrossPromoList* gamesTaken(Report& r, const GamesReading& reading) {
    CrossPromoList* games = CrossPromoList::create();
    for (const GameReading& game : reading.games) {
        games->addObject(game.record.get());
    }
    // Sorting must come before the cap: the other way round, games would be dropped by their place
    // in the answer and not by priority.
    PindleHTTPServiceX* client = PindleHTTPServiceX::create();
    client->sortPriorities(games);
    // Counted before the cap because the cap shortens this same list. With 5 sent and 3 kept, the
    // note says 2 games past the first 3 are not taken.
    const std::size_t sent = games->count();
    const loom::LogSink previous = loom::setLogSink([](std::string_view) {});  // the note says it
    client->keepFirstPromotedGames(games);
    loom::setLogSink(previous);
    if (games->count() < sent) {
        r.notes.push_back(std::to_string(sent - games->count()) + " promoted games past the first " +
                          std::to_string(games->count()) + " are not taken");
    }
    return games;
}

// Lists the games that survive the cap, gives each its place in the strip and on the page, and
// collects notes on links and packages. Notes are made for installed games too.
void describeGames(Report& r, const GamesReading* reading, const std::string& problem,
                   const std::vector<std::string>& installed, const std::string& dataDir) {
    if (reading == nullptr || !reading->usable) {
        r.out << "\npromoted games: not usable: " << shown(problem) << "\n"
              << "  the game takes the promoted games from " << kCacheFallback << "\n";
        return;
    }
    CrossPromoList* games = gamesTaken(r, *reading);

    r.out << "\npromoted games, in the order shown (" << games->count() << "):\n";
    std::size_t inStrip = 0;
    std::size_t onPage = 0;
    bool everyIconFile = true;
    bool everyIconThere = true;
    for (std::size_t i = 0; i < games->count(); ++i) {
        const CrossPromo* game = games->objectAtIndex(i);
        const std::string label = "game " + quoted(game->getName());
        const bool hasIconFile = !game->getLocalImagePath().empty();
        // One game without an icon file is enough to clear this for the whole list, which decides
        // the closing sentence.
        everyIconFile = everyIconFile && hasIconFile;
        // Once one icon is missing, the short circuit spares the remaining file lookups.
        everyIconThere = everyIconThere && iconOnDevice(dataDir, game);
        const bool isInstalled =
            std::find(installed.begin(), installed.end(), game->getPackageName()) != installed.end();
        std::string where;
        if (isInstalled) {
            where = "installed: not shown";
        } else {
            // Only games that are not installed take a place, so the numbers close up: if the
            // second of three is installed, the third is page 2. The strip stops counting at
            // kMaxIcons while the page goes on.
            ++onPage;
            where = inStrip < HouseIconsBannerLayer::kMaxIcons ? "strip " + std::to_string(++inStrip) + ", " : "";
            where += "page " + std::to_string(onPage);
        }
        r.out << "  " << (i + 1) << ". " << shown(game->getName()) << " (priority " << game->getPriority()
              << "): icon " << (hasIconFile ? shown(game->getName()) + ".png" : std::string("(none)")) << ", package "
              << shown(game->getPackageName()) << "; " << where << "\n";
        const std::string& link = game->getMarketUrl();
        // An absent link and a malformed one have the same effect on a tap, but are told apart so
        // that the reader knows what to correct.
        if (link.empty()) {
            r.notes.push_back(label + " has no link: a tap on it opens nothing");
        } else if (!StoreLinks::checkedDetailsLink(link)) {
            r.notes.push_back(label + ": link " + quoted(link) + " is not the store page of a package: a tap on it "
                              "opens nothing");
        }
        if (!StoreLinks::isPackageName(game->getPackageName())) {
            r.notes.push_back(label + ": package " + quoted(game->getPackageName()) +
                              " is not a package name: the device never reports it installed");
        }
    }
    // The missing file name is tested first because it settles the matter whatever lies in the
    // data folder. The last case also covers a run without a data folder, where no icon was looked
    // for.
    if (!everyIconFile) {
        r.out << "  a game without an icon file keeps the strip and the page on the built-in games\n";
    } else if (!dataDir.empty() && everyIconThere) {
        r.out << "  every icon is in the data folder: the strip and the page show these games\n";
    } else {
        r.out << "  the strip and the page show these games once every icon is on the device (the built-in "
                 "games until then)\n";
    }
}

ServiceCheck check(const std::string& path, const std::vector<std::string>& installed, const std::string& dataDir) {
    ServiceCheck check;
    // As the game reads its cached answer: a FIFO or a device is refused at once, never read.
    const AnswerFile file = FileOperation::readAnswerFile(path);
    // Tested ahead of the missing text because an oversized file is a verdict about the answer,
    // with a report and exit code 1, and not a failure to read.
    if (file.tooLarge) {
        check.exitCode = kServiceFallsBack;
        check.report = "service answer " + shown(path) + "\nverdict: the game falls back (exit 1): " + file.problem +
                       "\n  the game takes everything from " + kCacheFallback + "\n";
        return check;
    }
    // The exit code keeps its initial 2 here and the report stays empty; only the error text is
    // set.
    if (!file.text) {
        check.error = "mendora: cannot read service answer " + shown(path) + ": " + file.problem;
        return check;
    }
    // Has to precede readCrossPromo, which is handed the writable path. The setting outlasts this
    // call.
    if (!dataDir.empty()) {
        loom::FileUtils::getInstance().setWritablePath(dataDir);
    }
    // Read back from FileUtils and not copied from dataDir, so the reading gets the path in the
    // form getWritablePath returns.
    const std::string writable = dataDir.empty() ? std::string() : loom::FileUtils::getInstance().getWritablePath();

    const ServiceAnswer answer(*file.text);
    std::ostringstream out;
    out << "service answer " << shown(path) << "\n";
    if (!answer.isObject()) {
        out << "verdict: the game falls back (exit 1): "
            << (answer.isJson() ? "the answer is not a JSON object"
                                : "the answer is not JSON (" + shown(withoutErrorFrame(answer.rootError())) + ")")
            << "\n"
            << "  the game takes everything from " << kCacheFallback << "\n";
        check.exitCode = kServiceFallsBack;
        check.report = out.str();
        return check;
    }

    PlacementsReading placements;
    // This text explains why there may be no array at all; once there is one, the problem of its
    // own reading takes over. The promoted games follow the same pattern.
    std::string placementsProblem = answer.adPlacementPrioritiesProblem();
    if (json_t* array = answer.adPlacementPriorities()) {
        placements = ServiceAnswer::readAdPlacementPriorities(array);
        placementsProblem = placements.problem;
    }
    GamesReading games;
    std::string gamesProblem = answer.crossPromoProblem();
    if (json_t* object = answer.crossPromo()) {
        games = ServiceAnswer::readCrossPromo(object, writable);
        gamesProblem = games.problem;
    }

    Report r;
    describeMode(r, answer.crossPromoMode());
    describePlacements(r, &placements, placementsProblem);
    describeGames(r, &games, gamesProblem, installed, dataDir);

    // Both halves must be usable for exit code 0. Good placements with unusable games give 1, and
    // the verdict names only the promoted games.
    const bool usable = placements.usable && games.usable;
    check.exitCode = usable ? kServiceUsable : kServiceFallsBack;
    if (usable) {
        out << "verdict: usable (exit 0): the game takes all of it and keeps it as its last good answer\n";
    } else {
        out << "verdict: the game falls back (exit 1) from its "
            << (!placements.usable && !games.usable ? "ad placements and its promoted games"
                : !placements.usable                ? "ad placements"
                                                    : "promoted games")
            << ", and keeps its cached answer\n";
    }
    out << r.out.str();
    // Defaults found while parsing come first, placements before games, then what the describe
    // functions noted.
    std::vector<std::string> notes = placements.defaults;
    notes.insert(notes.end(), games.defaults.begin(), games.defaults.end());
    notes.insert(notes.end(), r.notes.begin(), r.notes.end());
    out << "\nrejected or defaulted:" << (notes.empty() ? " none\n" : "\n");
    // Each note names the answer's texts escaped already.
    for (const std::string& note : notes) {
        out << "  " << note << "\n";
    }
    check.report = out.str();
    return check;
}

}  // namespace

// The pool is drained after check() has returned, when its readings are gone and the result holds
// only a number and strings, so nothing still in use refers to pooled objects.
ServiceCheck checkServiceAnswer(const std::string& path, const std::vector<std::string>& installed,
                                const std::string& dataDir) {
    ServiceCheck result = check(path, installed, dataDir);
    // No frame runs here to let go of what the game's code left for release.
    loom::AutoreleasePool::current().drain();
    return result;
}

}  // namespace desktop
