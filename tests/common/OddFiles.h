#pragma once
// Entries that are not regular files, made where a test expects a file: what a reader or a
// writer must refuse without hanging or following them.

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace testcommon {

inline bool makeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }

inline bool makeDirectory(const std::string& path) { return std::filesystem::create_directory(path); }

// A bound (and closed) socket's entry in the file system.
inline bool makeSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return bound;
}

// A symbolic link at `path` to an entry `makeTarget` makes beside it.
inline bool makeLinkTo(const std::string& path, const std::function<bool(const std::string&)>& makeTarget) {
    const std::string target = path + ".target";
    return makeTarget(target) && ::symlink(target.c_str(), path.c_str()) == 0;
}

}  // namespace testcommon
