/*
 * Sends message boxes to a replaceable presenter, which writes them to the log by default.
 */
#include "loom/base/MessageBox.h"

#include "loom/base/Log.h"

namespace loom {

namespace {

void logPresenter(const std::string& message, const std::string& title) {
    log("message box: %s: %s", title.c_str(), message.c_str());
}

MessageBoxPresenter& presenter() {
    static MessageBoxPresenter current = logPresenter;
    return current;
}

}  // namespace

void messageBox(const std::string& message, const std::string& title) { presenter()(message, title); }

MessageBoxPresenter setMessageBoxPresenter(MessageBoxPresenter next) {
    MessageBoxPresenter previous = std::move(presenter());
    // An empty presenter restores the logging one, so messageBox never calls an empty function.
    // The previous one is returned for putting back later.
    presenter() = next ? std::move(next) : MessageBoxPresenter(logPresenter);
    return previous;
}

}  // namespace loom
