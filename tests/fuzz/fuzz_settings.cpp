// The settings file as the store reads it at start-up. Whatever the file holds: each value
// the file gives reads back through the getters; a file that cannot be read is kept aside
// byte for byte at the first flush; and after values of any bytes are set and flushed, a
// restart reads back exactly what was held.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "loom/platform/Settings.h"
#include "platform/SettingsJson.h"

namespace {

using fuzzsupport::broken;

using loom::Settings;
using loom::settings_json::Values;

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeWhole(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// What a getter must answer for a value the file gave.
void checkGetters(Settings& settings, const std::string& key, const Settings::Value& value) {
    if (!settings.hasKey(key)) {
        broken("a key of the file is missing");
    }
    if (const bool* flag = std::get_if<bool>(&value)) {
        if (settings.getBoolForKey(key, !*flag) != *flag) {
            broken("a boolean does not read back");
        }
    } else if (const std::int64_t* number = std::get_if<std::int64_t>(&value)) {
        if (*number >= INT32_MIN && *number <= INT32_MAX && settings.getIntegerForKey(key, 0) != *number) {
            broken("an integer does not read back");
        }
        if (settings.getDoubleForKey(key, 0.5) != static_cast<double>(*number)) {
            broken("an integer does not read back as a double");
        }
    } else if (const double* real = std::get_if<double>(&value)) {
        if (settings.getDoubleForKey(key, std::nan("")) != *real) {
            broken("a real number does not read back");
        }
    } else if (settings.getStringForKey(key, "\x01") != std::get<std::string>(value)) {
        broken("a string does not read back byte for byte");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = [] {
        fuzzsupport::captureLog();
        return fuzzsupport::scratchDirectory() + Settings::kFileName;
    }();
    fuzzsupport::clearLog();
    const std::string aside = path + Settings::kSetAsideSuffix;
    const std::string file(reinterpret_cast<const char*>(data), size);
    std::error_code ignored;
    std::filesystem::remove(aside, ignored);
    writeWhole(path, file);

    Values expected;
    std::string error;
    const bool readable = loom::settings_json::parse(file, expected, error);
    if (!readable) {
        expected.clear();
    }
    {
        Settings settings(path);
        for (const auto& [key, value] : expected) {
            checkGetters(settings, key, value);
        }
        // Values of any bytes: the head of the file under a fixed key, and a number under a
        // key made of its tail.
        const std::string raw = file.substr(0, 64);
        const std::string tailKey = file.substr(file.size() - std::min<std::size_t>(file.size(), 16));
        settings.setStringForKey("fuzz.raw", raw);
        expected["fuzz.raw"] = raw;
        settings.setDoubleForKey(tailKey, static_cast<double>(size) / 7.0);
        expected[tailKey] = static_cast<double>(size) / 7.0;
        if (!settings.flush()) {
            broken("a flush failed");
        }
    }
    const bool damagedLogged = fuzzsupport::lastLogLines().find(" is damaged (") != std::string::npos;
    if (damagedLogged != !readable) {
        broken(readable ? "a readable file was logged as damaged" : "a damaged file was not logged");
    }
    if (!readable && readWhole(aside) != file) {
        broken("an unreadable file was not kept aside as it was");
    }
    if (readable && std::filesystem::exists(aside)) {
        broken("a readable file was kept aside");
    }

    Values reread;
    const std::string written = readWhole(path);
    if (!loom::settings_json::parse(written, reread, error)) {
        broken("the store cannot read its own file: " + error);
    }
    if (reread != expected) {
        for (const auto& [key, value] : expected) {
            const auto found = reread.find(key);
            if (found == reread.end() || found->second != value) {
                broken("a value changed across a restart under the key \"" + key + "\"");
            }
        }
        broken("a restart reads keys that were never set");
    }
    Settings restarted(path);
    for (const auto& [key, value] : expected) {
        checkGetters(restarted, key, value);
    }
    return 0;
}
