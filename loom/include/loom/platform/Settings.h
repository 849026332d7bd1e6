#pragma once
// The key-value settings store, kept as one JSON object in a file of the writable directory.
//
// Values are held in memory and reach the disk only on flush(), which replaces the file
// atomically: a crash at any moment leaves either the previous file or the new one. A file
// that cannot be read or parsed gives the defaults and is logged once; the first flush then
// moves it aside to "<name>.corrupt" (replacing the one kept there before), so what it held
// is never silently overwritten. Game thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace loom {

class Settings {
public:
    // Receives each key set since the previous flush, with its value as a JSON literal
    // (true, 12, 0.5, "text"), after the flush has reached the disk.
    using FlushObserver = std::function<void(const std::string& key, const std::string& valueAsJson)>;

    // The process-wide store: "settings.json" in the writable directory current at first use.
    static Settings& getInstance();
    // Drops the process-wide store so the next getInstance() starts anew; for tests.
    static void resetInstance();
    static constexpr const char* kFileName = "settings.json";
    // Appended to the file's name for the copy of an unreadable file; one is kept.
    static constexpr const char* kSetAsideSuffix = ".corrupt";

    // Nothing is read until the first get, set or flush.
    explicit Settings(std::string path);

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {});

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void removeKey(const std::string& key);

    // Writes every value; false (logged) when the file could not be replaced, in which case
    // the old file is intact and the unsaved keys stay pending for the next flush.
    bool flush();

    void setFlushObserver(FlushObserver observer);
    const std::string& getPath() const { return m_path; }

    // A stored value: a number keeps the kind it was read or set as, a string its bytes.
    using Value = std::variant<bool, std::int64_t, double, std::string>;

private:
    void ensureLoaded();
    void store(const std::string& key, Value value);
    const Value* find(const std::string& key);
    // Moves an unreadable file out of the way of the next write; false when it is still there.
    bool setAsideUnreadableFile();

    std::string m_path;
    bool m_loaded = false;
    bool m_unreadableOnDisk = false;  // something is at m_path that could not be read
    std::map<std::string, Value> m_values;
    std::vector<std::string> m_pendingKeys;  // in the order first set since the last flush
    FlushObserver m_flushObserver;
};

}  // namespace loom
