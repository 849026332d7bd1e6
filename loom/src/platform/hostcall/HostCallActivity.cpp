/*
 * Asks the host's activity class to open a URL, end the process or show a message box.
 */
#include "loom/platform/HostCallActivity.h"

#include "loom/platform/HostCall.h"

namespace loom {

void openURL(const std::string& url) {
    HostCalls::shared().callVoid(kLoomActivityClass, "openURL", "(Ljava/lang/String;)V", url);
}

void terminateProcess() { HostCalls::shared().callVoid(kLoomActivityClass, "terminateProcess", "()V"); }

void showMessageBoxOnHost(const std::string& message, const std::string& title) {
    // The title goes first here, unlike in the parameters; both are strings, so the signature
    // check would not notice a swap.
    HostCalls::shared().callVoid(kLoomActivityClass, "showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V",
                                 title, message);
}

}  // namespace loom
