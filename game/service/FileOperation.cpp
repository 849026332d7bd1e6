#include "service/FileOperation.h"

#include "loom/platform/FileUtils.h"
#include "service/ServiceLog.h"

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
    std::optional<std::string> text = files.getStringFromFile(cachePath());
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
