#pragma once
// The cache of the last good service answer: "ads.data" in the writable directory, holding the
// answer's body as text. When it is missing, the answer shipped with the app stands in.

#include <optional>
#include <string>

class FileOperation {
public:
    // Replaces the cache as a whole: a crash or a full disk leaves the previous answer in place.
    // False (logged) when the file cannot be written.
    static bool saveToFile(const std::string& text);
    // The cache (unless it is larger than any answer is allowed to be), else the shipped
    // "SampleJson.txt", else nothing.
    static std::optional<std::string> readFile();
    static std::string getFilePath() { return ""; }

    static std::string cachePath();
    static constexpr const char* kCacheName = "ads.data";
    static constexpr const char* kSampleName = "SampleJson.txt";
};
