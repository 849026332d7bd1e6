/*
 * Finds the user's pictures directory from settings, without creating it or looking for it on
 * disk. picturesDirectory() works out the home and configuration folders, reads user-dirs.dirs
 * there and hands its text to picturesDirectoryFromUserDirs(), which goes through it line by line.
 * Where a step yields nothing, the next default takes over, down to an empty string when there is
 * no home.
 */
#include "PicturesFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <sstream>

#include "loom/platform/FileUtils.h"

namespace desktop {

namespace {

std::string variable(const EnvironmentReader& environment, const char* name) {
    const char* value = environment ? environment(name) : nullptr;
    return value != nullptr ? std::string(value) : std::string();
}

std::string homeFolder(const EnvironmentReader& environment) {
    std::string home = variable(environment, "HOME");
    if (home.empty()) {
        // With HOME unset or empty, the password database is asked for the entry of the real user
        // id.
        if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
            home = entry->pw_dir;
        }
    }
    // Trailing slashes go so that joined paths have no double one: "/home/u/" with "/Pictures"
    // added would give "/home/u//Pictures". A lone "/" is kept.
    while (home.size() > 1 && home.back() == '/') {
        home.pop_back();
    }
    return home;
}

// The quoted value of a shell assignment, its escapes undone; nothing unless it is one
// double-quoted string (with at most a comment after it).
std::optional<std::string> quotedValue(std::string_view text) {
    if (text.empty() || text.front() != '"') {
        return std::nullopt;
    }
    std::string value;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            value.push_back(text[++i]);
        } else if (c == '"') {
            // After the closing quote and blanks only the end or a '#' may come: "/a" # x gives
            // /a, while "/a" b gives nothing.
            const std::size_t rest = text.find_first_not_of(" \t", i + 1);
            if (rest != std::string_view::npos && text[rest] != '#') {
                return std::nullopt;
            }
            return value;
        } else {
            value.push_back(c);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> picturesDirectoryFromUserDirs(const std::string& text, const std::string& home) {
    static constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    std::optional<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::string_view rest(line);
        const std::size_t start = rest.find_first_not_of(" \t");
        if (start == std::string_view::npos || !rest.substr(start).starts_with(kKey)) {
            continue;
        }
        const std::optional<std::string> value = quotedValue(rest.substr(start + kKey.size()));
        if (!value) {
            continue;
        }
        if (*value == "$HOME" || value->starts_with("$HOME/")) {
            if (!home.empty()) {
                // "$HOME" is five characters long, so with the home /home/u the value $HOME/Pics
                // becomes /home/u/Pics. Without a home the line is passed over and an earlier
                // result stays.
                found = home + value->substr(5);
            }
        } else if (value->starts_with("/")) {
            found = *value;
        }
    }
    return found;
}

std::string picturesDirectory(const EnvironmentReader& environment) {
    const std::string home = homeFolder(environment);
    std::string config = variable(environment, "XDG_CONFIG_HOME");
    // Relative XDG values are invalid and must be ignored.
    if (config.empty() || config.front() != '/') {
        config = home.empty() ? std::string() : home + "/.config";
    }
    if (!config.empty()) {
        // Missing is the usual case (no desktop set it up); a pipe under the name is never waited on.
        if (const auto data = loom::FileUtils::readPathQuietly(config + "/user-dirs.dirs")) {
            const std::string text(data->begin(), data->end());
            if (const std::optional<std::string> configured = picturesDirectoryFromUserDirs(text, home)) {
                return *configured;
            }
        }
    }
    return home.empty() ? std::string() : home + "/Pictures";
}

}  // namespace desktop
