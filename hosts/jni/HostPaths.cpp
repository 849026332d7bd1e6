/*
 * Checks the two folders the host hands over and installs them in FileUtils. setHostPaths treats
 * the resource root first and the writable folder second: folderProblem answers a reason or none,
 * report passes a reason on to the log and the message box, and the path is then installed if it
 * is absolute. markRendererStarted ends this phase; from then on setHostPaths compares and logs
 * but installs nothing. Both functions take the same mutex, so an installation and the start of
 * the renderer cannot overlap.
 */
#include "HostPaths.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include "loom/base/Log.h"
#include "loom/base/MessageBox.h"
#include "loom/platform/FileUtils.h"

namespace mendora_jni {

namespace {

// Becomes true once setHostPaths has run through before the start, even when a path was reported
// as bad. GameHostEntry then does not look for resources beside the library.
std::atomic<bool> g_given{false};
std::atomic<bool> g_started{false};
std::mutex g_mutex;

// The folder the game finds its pictures in, relative to the root.
constexpr const char* kPictures = "Images";

// "/data/game" becomes "/data/game/" and "/data/game/" stays as it is. An empty path stays empty,
// since a slash added to it would name the file system's root.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

// A path that says where it is; anything else would depend on the process's working folder.
bool isAbsolute(const std::string* path) { return path != nullptr && !path->empty() && path->front() == '/'; }

// Why `path` cannot be a folder the game uses, or none. `access` is the access(2) mode needed.
std::optional<std::string> folderProblem(const std::string* path, int access) {
    // The null test has to come first, because the later tests dereference the pointer.
    if (path == nullptr) {
        return "no path was given (null)";
    }
    if (path->empty()) {
        return "the path is empty";
    }
    if (!isAbsolute(path)) {
        return "it is not an absolute path";
    }
    // With an error_code a failed lookup, such as a missing folder, becomes a reason text instead
    // of an exception.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(*path, error);
    if (error) {
        return error.message();
    }
    if (!std::filesystem::is_directory(status)) {
        return "it is not a folder";
    }
    // On a folder X_OK is the right to reach the entries inside it, so both callers ask for it
    // beside R_OK or W_OK. errno is read at once, before another call can change it.
    if (::access(path->c_str(), access) != 0) {
        return std::strerror(errno);
    }
    return std::nullopt;
}

void report(const char* what, const std::string* path, const std::string& why, const std::string& message,
            const char* title) {
    const std::string shown = path != nullptr ? *path : std::string("(null)");
    loom::log("nativeSetPaths: the %s \"%s\" cannot be used: %s", what, shown.c_str(), why.c_str());
    loom::messageBox(message + " \"" + shown + "\": " + why + ".", title);
}

void useResourceRoot(const std::string* root) {
    loom::FileUtils& files = loom::FileUtils::getInstance();
    std::optional<std::string> problem = folderProblem(root, R_OK | X_OK);
    // The subfolder is tested only when the root itself passed, so the first reason found is the
    // one reported. For "/data/game" the folder tested is "/data/game/Images".
    if (!problem) {
        const std::string pictures = withSlash(*root) + kPictures;
        if (folderProblem(&pictures, R_OK | X_OK)) {
            problem = std::string("it holds no readable ") + kPictures + " folder";
        }
    }
    if (problem) {
        report("resource root", root, *problem, "The game's pictures and sounds cannot be read from",
               "Missing resources");
        files.setPopupNotify(false);
    }
    if (isAbsolute(root)) {
        files.setResourceRoot(*root);
    }
}

void useWritableDir(const std::string* dir) {
    loom::FileUtils& files = loom::FileUtils::getInstance();
    if (isAbsolute(dir)) {
        // The app's files folder exists; a subfolder of it may not yet.
        std::error_code ignored;
        // The error can be dropped: if the folder could not be made, folderProblem finds that out
        // just below and gives the reason.
        std::filesystem::create_directories(*dir, ignored);
    }
    if (const std::optional<std::string> problem = folderProblem(dir, W_OK | X_OK)) {
        report("writable folder", dir, *problem, "The game cannot keep its settings in", "Cannot save");
    }
    if (isAbsolute(dir)) {
        files.setWritablePath(*dir);
    }
}

}  // namespace

void setHostPaths(const std::string* resourceRoot, const std::string* writableDir) {
    std::lock_guard<std::mutex> lock(g_mutex);
    loom::FileUtils& files = loom::FileUtils::getInstance();
    if (g_started.load()) {
        // The host's paths get their closing slash before the comparison, so "/data/game" counts
        // as the same as a stored "/data/game/".
        const bool same = resourceRoot != nullptr && writableDir != nullptr &&
                          withSlash(*resourceRoot) == files.getResourceRoot() &&
                          withSlash(*writableDir) == files.getWritablePath();
        if (!same) {
            loom::log("nativeSetPaths: the renderer has started; the game keeps its resource root %s and "
                      "writable folder %s",
                      files.getResourceRoot().c_str(), files.getWritablePath().c_str());
        }
        return;
    }
    useResourceRoot(resourceRoot);
    useWritableDir(writableDir);
    g_given.store(true);
}

bool hostGavePaths() { return g_given.load(); }

// GameHostEntry::init calls this before it reads hostGavePaths. A setHostPaths still running is
// waited for, and a later one can no longer change the root that the start settles on.
void markRendererStarted() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_started.store(true);
}

}  // namespace mendora_jni
