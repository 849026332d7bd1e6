#pragma once
// The cache of the last good service answer: "ads.data" in the writable directory, holding the
// answer's body as text. When it is missing, the answer shipped with the app stands in.

#include <cstdint>
#include <optional>
#include <string>

// An answer kept in a file, read as the game reads its cache.
struct AnswerFile {
    std::optional<std::string> text;
    bool tooLarge = false;    // a regular file past buildsettings::kServiceAnswerMaxBytes
    std::uintmax_t size = 0;  // its size, when too large
    std::string problem;      // why there is no text, in the game's words
};

class FileOperation {
public:
    // Only a regular file, refused at once when it is anything else (a FIFO, a device, a
    // folder), and never more of it than an answer may be: an answer past the cap is refused
    // as the service's would be. Logs nothing.
    static AnswerFile readAnswerFile(const std::string& path);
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
