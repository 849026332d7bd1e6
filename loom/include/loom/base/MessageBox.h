#pragma once
// The native message box. The presenter decides how it shows: the Android host opens a
// dialog, the desktop host records it in the event log, tests capture it.

#include <functional>
#include <string>

namespace loom {

using MessageBoxPresenter = std::function<void(const std::string& message, const std::string& title)>;

void messageBox(const std::string& message, const std::string& title);

// Installs a presenter and answers the previous one; an empty one restores the default,
// which writes the box to the log.
MessageBoxPresenter setMessageBoxPresenter(MessageBoxPresenter presenter);

}  // namespace loom
