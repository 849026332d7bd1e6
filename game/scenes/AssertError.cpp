/*
 * Formats the place of a failed assumption and shows it in a message box.
 */
#include "scenes/AssertError.h"

#include <cstdio>

#include "loom/base/MessageBox.h"

namespace scenes {

void showAssertError(const std::string& source, const std::string& function, int line) {
    char text[512];
    // A longer text is cut to 511 characters and stays terminated.
    std::snprintf(text, sizeof text, "%s function:%s line:%d", source.c_str(), function.c_str(), line);
    loom::messageBox(text, "Assert error");
}

std::string classSource(const std::string& className) { return "jni/Classes/" + className; }

}  // namespace scenes
