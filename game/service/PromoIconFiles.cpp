/*
 * Keeps the set of written icon names in one text file and deletes icons on the strength of that
 * file alone. No copy stays in memory: each public call reads the file afresh, works on a sorted
 * set without duplicates, and writes the whole file back only when the set has changed.
 */
#include "service/PromoIconFiles.h"

#include <filesystem>
#include <sstream>
#include <system_error>

#include "loom/platform/FileUtils.h"
#include "service/ServiceAnswer.h"
#include "service/ServiceLog.h"

namespace {

std::string listPath() { return loom::FileUtils::getInstance().getWritablePath() + PromoIconFiles::kListName; }

void store(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += name + "\n";
    }
    if (!loom::FileUtils::getInstance().writeStringAtomically(listPath(), text)) {
        ServiceLog::line("SDK::Could not write the list of icon files %s", listPath().c_str());
    }
}

}  // namespace

std::set<std::string> PromoIconFiles::listed() {
    std::set<std::string> names;
    const auto data = loom::FileUtils::readPathQuietly(listPath());
    if (!data) {
        return names;
    }
    // A missing or unreadable file has already answered an empty set, so from here the text is
    // split at newlines, the separator store() writes after each name.
    std::istringstream lines(std::string(data->begin(), data->end()));
    for (std::string name; std::getline(lines, name);) {
        // Only names the game could have written: the list is a file anyone may edit.
        if (ServiceAnswer::isUsableFileName(name)) {
            names.insert(name);
        }
    }
    return names;
}

void PromoIconFiles::noteWritten(const std::string& gameName) {
    std::set<std::string> names = listed();
    if (names.insert(gameName).second) {
        store(names);
    }
}

void PromoIconFiles::removeAllBut(const std::set<std::string>& kept) {
    const std::set<std::string> names = listed();
    std::set<std::string> left;
    const std::string folder = loom::FileUtils::getInstance().getWritablePath();
    for (const std::string& name : names) {
        if (kept.count(name) != 0) {
            left.insert(name);
            continue;
        }
        const std::filesystem::path icon = folder + name + ".png";
        std::error_code error;
        // symlink_status looks at the link itself, so a link under an icon's name is removed
        // without touching what it points to.
        const std::filesystem::file_status status = std::filesystem::symlink_status(icon, error);
        // Gone already, or something else in its place (a folder, say): not the game's to remove.
        if (!std::filesystem::is_regular_file(status) && !std::filesystem::is_symlink(status)) {
            continue;
        }
        // remove() also answers false, without an error, when the file vanished since the check.
        // Only a real error keeps the name listed, so that a later call tries again.
        if (!std::filesystem::remove(icon, error) && error) {
            ServiceLog::line("SDK::Could not remove the icon %s: %s", icon.c_str(), error.message().c_str());
            left.insert(name);
            continue;
        }
        ServiceLog::line("SDK::Removed the icon %s: no answer names its game", icon.c_str());
    }
    if (left != names) {
        store(left);
    }
}
