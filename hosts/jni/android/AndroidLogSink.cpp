// A phone discards standard error, so the engine's lines go to the system log under the tag
// "Mendora" (adb logcat -s Mendora). Installed when the library is loaded, before JNI_OnLoad.
// Built only for Android.

#include <android/log.h>

#include <string>
#include <string_view>

#include "loom/base/Log.h"

namespace {

void systemLogSink(std::string_view line) {
    const std::string text(line);  // the system log takes C strings
    __android_log_write(ANDROID_LOG_INFO, "Mendora", text.c_str());
}

struct InstallSystemLog {
    InstallSystemLog() { loom::setLogSink(systemLogSink); }
};

const InstallSystemLog g_installSystemLog;

}  // namespace
