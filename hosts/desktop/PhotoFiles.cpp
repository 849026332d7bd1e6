#include "PhotoFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace desktop {

namespace {

namespace fs = std::filesystem;

// Far more photos than one folder ever holds: past this the folder is taken as full of them.
constexpr int kMostNumbers = 1000000;

std::string errorText(int error) { return std::strerror(error); }

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The bytes in a hidden file of the folder, synced; its path, or empty (with a line) on failure.
std::string writeHidden(const fs::path& folder, const std::string& stem, const std::vector<std::uint8_t>& bytes,
                        PhotoOutcome& outcome) {
    std::string path = (folder / ("." + stem + ".png.tmp-XXXXXX")).string();
    const int fd = ::mkstemp(path.data());
    if (fd < 0) {
        outcome.lines.push_back("gallery: cannot write into " + folder.string() + ": " + errorText(errno));
        return {};
    }
    const char* step = nullptr;
    int error = 0;
    if (!writeAll(fd, bytes)) {
        step = "write";
    } else if (::fchmod(fd, 0644) != 0) {
        step = "chmod";
    } else if (::fsync(fd) != 0) {
        step = "fsync";
    }
    error = step != nullptr ? errno : 0;
    if (::close(fd) != 0 && step == nullptr) {
        step = "close";
        error = errno;
    }
    if (step != nullptr) {
        // A full disk shows here, in the write, the sync or the close.
        outcome.lines.push_back("gallery: cannot write " + path + " (" + step + "): " + errorText(error));
        ::unlink(path.c_str());
        return {};
    }
    return path;
}

// Gives the hidden file the name `target` unless that name is taken; errno tells why not.
bool claimName(const std::string& hidden, const std::string& target) {
    if (::renameat2(AT_FDCWD, hidden.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return false;
    }
    // A file system without the exclusive rename: a second link is just as exclusive.
    if (::link(hidden.c_str(), target.c_str()) != 0) {
        return false;
    }
    ::unlink(hidden.c_str());
    return true;
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Puts the photo's bytes into the folder under the first free name; its path, or empty.
std::string placeInFolder(const fs::path& folder, const std::string& stem, const std::vector<std::uint8_t>& bytes,
                          PhotoOutcome& outcome) {
    const std::string hidden = writeHidden(folder, stem, bytes, outcome);
    if (hidden.empty()) {
        return {};
    }
    for (int n = 1; n <= kMostNumbers; ++n) {
        const std::string target = (folder / (stem + "-" + std::to_string(n) + ".png")).string();
        std::error_code ec;
        if (fs::exists(fs::symlink_status(target, ec))) {
            continue;  // taken before we came: no need to try
        }
        if (claimName(hidden, target)) {
            syncFolder(folder);
            return target;
        }
        if (errno != EEXIST) {
            outcome.lines.push_back("gallery: cannot name " + target + ": " + errorText(errno));
            break;
        }
        // Taken by another game a moment ago: the next number.
    }
    ::unlink(hidden.c_str());
    return {};
}

}  // namespace

std::string safePhotoStem(const std::string& stem) {
    std::string safe;
    for (char c : stem) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') {
            safe.push_back(c);
        }
    }
    return safe.empty() ? std::string("picture") : safe;
}

PhotoOutcome savePhoto(const loom::Image& frame, const std::vector<std::string>& folders, const std::string& stem) {
    PhotoOutcome outcome;
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!frame.encodeToPNG(bytes, error)) {
        outcome.lines.push_back("gallery: cannot encode the photo: " + error);
        return outcome;
    }
    const std::string safe = safePhotoStem(stem);
    for (const std::string& folder : folders) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (!fs::is_directory(folder, ec)) {
            outcome.lines.push_back("gallery: cannot make the folder " + folder + (ec ? ": " + ec.message() : ""));
            continue;
        }
        outcome.path = placeInFolder(folder, safe, bytes, outcome);
        if (!outcome.path.empty()) {
            return outcome;
        }
        outcome.lines.push_back("gallery: could not save a photo into " + folder);
    }
    return outcome;
}

}  // namespace desktop
