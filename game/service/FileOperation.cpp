#include "service/FileOperation.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "loom/base/Log.h"
#include "loom/platform/FileUtils.h"
#include "service/ServiceLog.h"
#include "shell/BuildSettings.h"

AnswerFile FileOperation::readAnswerFile(const std::string& path) {
    AnswerFile file;
    const auto cap = static_cast<std::size_t>(buildsettings::kServiceAnswerMaxBytes);
    int errorNumber = 0;
    const auto data = loom::FileUtils::readPathQuietly(path, &file.problem, &errorNumber, cap);
    if (data) {
        file.text.emplace(data->begin(), data->end());
        return file;
    }
    if (errorNumber == EFBIG) {
        // The words of the service's own refusal.
        file.tooLarge = true;
        std::error_code error;
        file.size = std::filesystem::file_size(path, error);
        file.problem = "the answer is larger than " + std::to_string(cap) + " bytes";
    }
    return file;
}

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
    const AnswerFile cache = readAnswerFile(path);
    std::optional<std::string> text = cache.text;
    if (cache.tooLarge) {
        ServiceLog::line("SDK::Cache file of %ju bytes is larger than any answer; not read", cache.size);
    } else if (!text) {
        loom::log("FileUtils: cannot read %s: %s", path.c_str(), cache.problem.c_str());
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
