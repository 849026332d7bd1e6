#include "service/FileOperation.h"

#include <cstdint>
#include <filesystem>

#include "loom/platform/FileUtils.h"
#include "service/ServiceLog.h"
#include "shell/BuildSettings.h"

namespace {

// Larger than any answer the client would have cached: someone else's file, not read whole.
bool isOversize(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size <= static_cast<std::uintmax_t>(buildsettings::kServiceAnswerMaxBytes)) {
        return false;
    }
    ServiceLog::line("SDK::Cache file of %ju bytes is larger than any answer; not read", size);
    return true;
}

}  // namespace

std::string FileOperation::cachePath() { return loom::FileUtils::getInstance().getWritablePath() + kCacheName; }

bool FileOperation::saveToFile(const std::string& text) {
    const std::string path = cachePath();
    if (!loom::FileUtils::getInstance().writeStringAtomically(path, text)) {
        ServiceLog::line("can not create file %s", path.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> FileOperation::readFile() {
    loom::FileUtils& files = loom::FileUtils::getInstance();
    const bool notified = files.isPopupNotify();
    // A first run has no cache; that is no reason for a message box.
    files.setPopupNotify(false);
    const std::string path = cachePath();
    std::optional<std::string> text;
    if (!isOversize(path)) {
        text = files.getStringFromFile(path);
    }
    if (!text) {
        text = files.getStringFromFile(kSampleName);
        if (text) {
            ServiceLog::line("str %s", ServiceLog::dumpable(*text).c_str());
        }
    }
    files.setPopupNotify(notified);
    if (text) {
        ServiceLog::line("%s", ServiceLog::dumpable(*text).c_str());
    }
    return text;
}
