/*
 * Keeps named values in memory, reads them from a JSON file on first use and writes them back only
 * on flush. Setters change the map and note the key; flush writes the whole map, then tells the
 * observer about each noted key. A file that could not be read or parsed is renamed aside before
 * anything is saved in its place, so its contents are not lost.
 */
#include "loom/platform/Settings.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "loom/base/Log.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/RealText.h"
#include "platform/SettingsJson.h"

namespace loom {

namespace {

std::unique_ptr<Settings>& instanceSlot() {
    static std::unique_ptr<Settings> instance;
    return instance;
}

template <class T>
bool parseWhole(const std::string& text, T& out) {
    // The whole text must be a number that fits the type. For an int, "42" is read, while "",
    // "42px", "2.5" and "3000000000" all fail. Reals go through real_text, which does not depend
    // on the locale.
    if constexpr (std::is_floating_point_v<T>) {
        return real_text::read(text, out);
    } else {
        const char* begin = text.data();
        const char* end = begin + text.size();
        const auto result = std::from_chars(begin, end, out);
        return result.ec == std::errc() && result.ptr == end;
    }
}

// What the numeric getters read: a number's text, or a string's own bytes.
std::string textOf(const Settings::Value& value) {
    if (const std::string* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    return settings_json::numberText(value);
}

template <class T>
bool readNumber(const Settings::Value* value, T& out) {
    // Booleans are excluded, so a stored true never reads as a number. A null value is a missing
    // key.
    return value != nullptr && !std::holds_alternative<bool>(*value) && parseWhole(textOf(*value), out);
}

}  // namespace

Settings& Settings::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot = std::make_unique<Settings>(FileUtils::getInstance().getWritablePath() + kFileName);
    }
    return *slot;
}

// References from getInstance end here; the next call builds a new Settings, which reads the file
// again on first use.
void Settings::resetInstance() { instanceSlot().reset(); }

Settings::Settings(std::string path) : m_path(std::move(path)) {}

void Settings::ensureLoaded() {
    if (m_loaded) {
        return;
    }
    // Set before the read, so a failed load is not repeated on each access and cannot later
    // replace values set in the meantime.
    m_loaded = true;
    std::string detail;
    int errorNumber = 0;
    const auto data = FileUtils::readPathQuietly(m_path, &detail, &errorNumber);
    const std::string asidePath = m_path + kSetAsideSuffix;
    if (!data) {
        // No file yet is the first run, not a problem.
        if (errorNumber != ENOENT) {
            m_unreadableOnDisk = true;
            log("Settings: cannot read %s (%s); using defaults, the next flush keeps it as %s", m_path.c_str(),
                detail.c_str(), asidePath.c_str());
        }
        return;
    }
    std::string error;
    if (!settings_json::parse(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()), m_values,
                              error)) {
        m_unreadableOnDisk = true;
        log("Settings: %s is damaged (%s); using defaults, the next flush keeps it as %s", m_path.c_str(),
            error.c_str(), asidePath.c_str());
        // parse works directly on m_values, so anything it stored before failing is dropped and
        // the getters see only defaults.
        m_values.clear();
    }
}

bool Settings::setAsideUnreadableFile() {
    if (!m_unreadableOnDisk) {
        return true;
    }
    const std::string asidePath = m_path + kSetAsideSuffix;
    // Renaming replaces the copy an earlier damage left, so copies never pile up.
    if (std::rename(m_path.c_str(), asidePath.c_str()) != 0 && errno != ENOENT) {
        log("Settings: cannot keep the unreadable %s as %s (%s); not saving over it", m_path.c_str(),
            asidePath.c_str(), std::strerror(errno));
        return false;
    }
    log("Settings: the unreadable %s is kept as %s", m_path.c_str(), asidePath.c_str());
    // Later flushes must skip the rename, or they would replace the kept copy with a file that is
    // in order.
    m_unreadableOnDisk = false;
    return true;
}

// The pointer leads into m_values, so use it before the next change to the settings. Null means
// the key is absent.
const Settings::Value* Settings::find(const std::string& key) {
    ensureLoaded();
    const auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

// Only a stored boolean counts: the string "true" gives the default.
bool Settings::getBoolForKey(const std::string& key, bool defaultValue) {
    const Value* value = find(key);
    const bool* flag = value ? std::get_if<bool>(value) : nullptr;
    return flag ? *flag : defaultValue;
}

int Settings::getIntegerForKey(const std::string& key, int defaultValue) {
    int result = 0;
    return readNumber(find(key), result) ? result : defaultValue;
}

// Text beyond a float's range, such as "1e39", gives the default and not infinity.
float Settings::getFloatForKey(const std::string& key, float defaultValue) {
    float result = 0.0f;
    return readNumber(find(key), result) ? result : defaultValue;
}

double Settings::getDoubleForKey(const std::string& key, double defaultValue) {
    double result = 0.0;
    return readNumber(find(key), result) ? result : defaultValue;
}

// Values of other types are turned into text; the default is for missing keys only.
std::string Settings::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const Value* value = find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (const bool* flag = std::get_if<bool>(value)) {
        return *flag ? "true" : "false";
    }
    return textOf(*value);
}

void Settings::store(const std::string& key, Value value) {
    ensureLoaded();
    m_values[key] = std::move(value);
    // Each key is listed once, in the order of first change. Setting it twice before a flush
    // reports it once, with the last value.
    if (std::find(m_pendingKeys.begin(), m_pendingKeys.end(), key) == m_pendingKeys.end()) {
        m_pendingKeys.push_back(key);
    }
}

void Settings::setBoolForKey(const std::string& key, bool value) { store(key, value); }

void Settings::setIntegerForKey(const std::string& key, int value) { store(key, std::int64_t{value}); }

void Settings::setFloatForKey(const std::string& key, float value) {
    // The double nearest the float's shortest text, so that it reads back as exactly this
    // float and as the number the text says (0.1, not 0.100000001490116).
    double nearest = value;
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same float. It
    // adds no terminating zero, hence the explicit length below.
    const auto text = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (std::isfinite(value)) {
        real_text::read(std::string_view(buffer, static_cast<std::size_t>(text.ptr - buffer)), nearest);
    }
    store(key, nearest);
}

void Settings::setDoubleForKey(const std::string& key, double value) { store(key, value); }

void Settings::setStringForKey(const std::string& key, const std::string& value) { store(key, value); }

bool Settings::hasKey(const std::string& key) { return find(key) != nullptr; }

void Settings::removeKey(const std::string& key) {
    ensureLoaded();
    // Removing a key that is not there changes nothing, so nothing is noted for the observer.
    if (m_values.erase(key) > 0 &&
        std::find(m_pendingKeys.begin(), m_pendingKeys.end(), key) == m_pendingKeys.end()) {
        m_pendingKeys.push_back(key);
    }
}

bool Settings::flush() {
    ensureLoaded();
    const std::string text = settings_json::serialize(m_values);
    // Serializing comes first, so a failure here leaves the file on disk neither renamed nor
    // overwritten.
    if (text.empty()) {
        log("Settings: cannot write the values for %s; the previous file is unchanged", m_path.c_str());
        return false;
    }
    if (!setAsideUnreadableFile()) {
        return false;
    }
    // On failure the pending keys stay listed, and the next successful flush reports them.
    if (!FileUtils::getInstance().writeStringAtomically(m_path, text)) {
        log("Settings: flush to %s failed; the previous file is unchanged", m_path.c_str());
        return false;
    }
    std::vector<std::string> flushed;
    // The list is emptied before the observer runs, so a setter called from the observer notes its
    // key for the next flush and does not disturb this loop. Without an observer the keys are
    // dropped here as well.
    flushed.swap(m_pendingKeys);
    if (m_flushObserver) {
        for (const auto& key : flushed) {
            const auto it = m_values.find(key);
            // A key removed since it was noted is reported as "null".
            m_flushObserver(key, it == m_values.end() ? std::string("null") : settings_json::toJson(it->second));
        }
    }
    return true;
}

void Settings::setFlushObserver(FlushObserver observer) { m_flushObserver = std::move(observer); }

}  // namespace loom
