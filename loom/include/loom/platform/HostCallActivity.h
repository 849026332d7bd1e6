#pragma once
// The engine's own calls into the host activity: links, the native message box and the end of
// the game, as static methods of org.loom.LoomActivity reached through the host-call seam.

#include <string>

namespace loom {

inline constexpr const char* kLoomActivityClass = "org/loom/LoomActivity";

// A web or store link ("market://details?id=...").
void openURL(const std::string& url);
// Called once, when the director ends.
void terminateProcess();
// The native message box on the host: showMessageBox(title, message). The JNI host installs it
// with setMessageBoxPresenter.
void showMessageBoxOnHost(const std::string& message, const std::string& title);

}  // namespace loom
