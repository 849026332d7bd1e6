/*
 * Finds and reads resource files, and writes files so that a reader sees the old or the new
 * content, never half of it. A relative name is resolved by the current ResourceReader, first in
 * the resource directory and then in the root, while an absolute path goes straight to the disk.
 * Low-level reads hand their error text back quietly; getFileData is where failures are logged
 * and, if enabled, shown in a message box. Settings are shared between threads under m_mutex,
 * which is held only while they are copied or replaced, not during resource reads.
 */
#include "loom/platform/FileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "loom/base/Log.h"
#include "loom/base/MessageBox.h"

namespace loom {

namespace {

constexpr const char* kApplicationFolder = "mendora";

std::string withTrailingSlash(std::string path) {
    // An empty path stays empty; a slash added to it would turn "no directory" into the file
    // system's root.
    if (!path.empty() && path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

std::string environment(const char* name) {
    // An unset variable and an empty one look the same to callers, and both lead to the next
    // default.
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to a regular file counts. Any error, such as a missing folder,
    // counts as no.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string errnoText(int error) { return std::strerror(error); }

const char* kindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "something else";
}

void notRegular(mode_t mode, std::string& detail, int& errorNumber) {
    // A directory gets its own error number so that callers can tell it from other unsuitable
    // kinds.
    errorNumber = S_ISDIR(mode) ? EISDIR : EINVAL;
    detail = std::string("it is ") + kindOfFile(mode) + ", not a regular file";
}

void tooLarge(std::size_t maxBytes, std::string& detail, int& errorNumber) {
    errorNumber = EFBIG;
    detail = "it is larger than " + std::to_string(maxBytes) + " bytes";
}

// Reads until end of file rather than trusting st_size, which may change while reading; more
// than `maxBytes` is refused, also when the file grows while it is read.
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::string& detail,
                   int& errorNumber, std::size_t maxBytes) {
    // The descriptor belongs to this function from here on, so each way out below has to close it.
    const int fd = FileUtils::openRegularFile(path, &detail, &errorNumber);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        // Refuses an oversized file before reading anything. The check in the loop is still needed
        // for a file that grows or reports no size.
        if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
            tooLarge(maxBytes, detail, errorNumber);
            ::close(fd);
            return false;
        }
        out.reserve(static_cast<std::size_t>(info.st_size));
    }
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            // A signal interrupted the read before any data arrived, so it is simply tried again.
            if (errno == EINTR) {
                continue;
            }
            errorNumber = errno;
            detail = errnoText(errorNumber);
            ::close(fd);
            return false;
        }
        if (got == 0) {
            break;
        }
        // out never holds more than maxBytes, so the subtraction cannot wrap. With a limit of
        // 100000 and 65536 bytes held, up to 34464 more are accepted.
        if (static_cast<std::size_t>(got) > maxBytes - out.size()) {
            tooLarge(maxBytes, detail, errorNumber);
            ::close(fd);
            return false;
        }
        out.insert(out.end(), buffer, buffer + got);
    }
    ::close(fd);
    return true;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        // write may take only part of the data, so the loop goes on from where it stopped. On
        // failure errno is left for the caller to report.
        const ssize_t put = ::write(fd, data, size);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// The default reader, for resources kept as plain files. What locate returns is a path that read
// can open, and an empty string means not found.
class FolderResourceReader : public ResourceReader {
public:
    std::string locate(const std::string& root, const std::string& name) const override {
        std::string candidate = root + name;
        return isRegularFile(candidate) ? candidate : std::string();
    }
    std::optional<std::vector<std::uint8_t>> read(const std::string& located, std::string* detail,
                                                  int* errorNumber) const override {
        return FileUtils::readPathQuietly(located, detail, errorNumber);
    }
};

std::shared_ptr<const ResourceReader> folderReader() {
    // One stateless reader is shared by all users; it is created on first use, which the language
    // makes thread-safe for a local static.
    static const auto reader = std::make_shared<const FolderResourceReader>();
    return reader;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils()
    : m_reader(folderReader()), m_resourceRoot(defaultResourceRoot()), m_writablePath(defaultWritablePath()) {}

void FileUtils::resetForTests() {
    // m_mutex is not recursive. The functions called below do not lock it, and must not start to.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reader = folderReader();
    m_resourceRoot = defaultResourceRoot();
    m_resourceDirectory.clear();
    m_writablePath = defaultWritablePath();
    m_popupNotify = true;
}

std::string FileUtils::defaultResourceRoot() {
    const std::string fromEnvironment = environment("LOOM_RESOURCE_ROOT");
    if (!fromEnvironment.empty()) {
        return withTrailingSlash(fromEnvironment);
    }
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        log("FileUtils: cannot resolve /proc/self/exe (%s); resources are looked up in ./resources/",
            error.message().c_str());
        return "resources/";
    }
    // Example: an executable at /opt/app/bin/game gives /opt/app/resources/. The link is read from
    // /proc, so the working directory does not matter.
    const std::filesystem::path root = (exe.parent_path() / ".." / "resources").lexically_normal();
    return withTrailingSlash(root.string());
}

std::string FileUtils::defaultWritablePath() {
    const std::string fromEnvironment = environment("LOOM_WRITABLE_DIR");
    if (!fromEnvironment.empty()) {
        return withTrailingSlash(fromEnvironment);
    }
    // Relative XDG values are invalid and must be ignored.
    const std::string xdg = environment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') {
        return withTrailingSlash(xdg) + kApplicationFolder + "/";
    }
    std::string home = environment("HOME");
    if (home.empty()) {
        // Without HOME, the user database is asked for the home directory, and /tmp is the last
        // resort.
        if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
            home = entry->pw_dir;
        }
    }
    if (home.empty()) {
        home = "/tmp";
    }
    // With HOME set to /srv/app this gives /srv/app/.local/share/mendora/. The folder is not
    // created until getWritablePath is called.
    return withTrailingSlash(home) + ".local/share/" + kApplicationFolder + "/";
}

void FileUtils::setResourceRoot(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resourceRoot = withTrailingSlash(path);
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_resourceRoot;
}

void FileUtils::setResourceReader(std::shared_ptr<const ResourceReader> reader) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Null restores the folder reader, so m_reader is never null and callers use it without a
    // check.
    m_reader = reader ? std::move(reader) : folderReader();
}

std::shared_ptr<const ResourceReader> FileUtils::reader() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returning a shared pointer keeps the reader alive for the caller even if another thread
    // replaces it meanwhile.
    return m_reader;
}

void FileUtils::setResourceDirectory(const std::string& directory) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_resourceDirectory = withTrailingSlash(directory);
}

std::string FileUtils::getResourceDirectory() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_resourceDirectory;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    if (name.front() == '/') {
        // An absolute path is returned without checking that it exists, which is why isFileExist
        // tests such paths itself.
        return name;
    }
    std::string root;
    std::string directory;
    std::shared_ptr<const ResourceReader> resources;
    {
        // The settings are copied together and the lock is released before locate, so slow lookups
        // block nobody and a reader may call back into this class without deadlock.
        std::lock_guard<std::mutex> lock(m_mutex);
        root = m_resourceRoot;
        directory = m_resourceDirectory;
        resources = m_reader;
    }
    if (!directory.empty()) {
        // With root "res/", directory "hd/" and name "a.png", res/hd/a.png is tried first and
        // res/a.png second.
        std::string located = resources->locate(root, directory + name);
        if (!located.empty()) {
            return located;
        }
    }
    return resources->locate(root, name);
}

bool FileUtils::isFileExist(const std::string& name) const {
    if (name.empty()) {
        return false;
    }
    if (name.front() == '/') {
        return isRegularFile(name);
    }
    return !fullPathForFilename(name).empty();
}

std::optional<std::vector<std::uint8_t>> FileUtils::readFailed(const std::string& name,
                                                               const std::string& detail) const {
    log("FileUtils: cannot read %s: %s", name.c_str(), detail.c_str());
    // Always returns an empty optional, so callers can return its result directly.
    if (isPopupNotify()) {
        messageBox("Cannot read the file \"" + name + "\".", "Missing file");
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> FileUtils::getFileData(const std::string& name) const {
    if (name.empty()) {
        return readFailed(name, "empty file name");
    }
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        // Something other than a file under the name is worth naming: it is not simply missing.
        const std::string root = getResourceRoot();
        const std::string directory = getResourceDirectory();
        // Same order as the lookup in fullPathForFilename. With no resource directory both
        // candidates are the same path.
        for (const std::string& candidate : {root + directory + name, root + name}) {
            struct stat info {};
            if (::stat(candidate.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
                std::string detail;
                int error = 0;
                notRegular(info.st_mode, detail, error);
                return readFailed(candidate, detail);
            }
        }
        return readFailed(name, "not found under " + root + directory + " or " + root);
    }
    std::string detail;
    // A relative name was located by the reader, so its result is only meaningful to a reader. An
    // absolute path bypasses it and is read from disk.
    auto data = name.front() == '/' ? readPathQuietly(path, &detail) : reader()->read(path, &detail, nullptr);
    if (!data) {
        return readFailed(path, detail);
    }
    return data;
}

int FileUtils::openRegularFile(const std::string& path, std::string* detail, int* errorNumber) {
    std::string why;
    int error = 0;
    // Copies the reason to whichever outputs the caller supplied and returns -1, so each failure
    // below can return it directly.
    auto fail = [&] {
        if (detail != nullptr) {
            *detail = why;
        }
        if (errorNumber != nullptr) {
            *errorNumber = error;
        }
        return -1;
    };
    // Links are followed: what must be a regular file is what they lead to. Looking first
    // spares a device the side effects of being opened at all.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = errno;
        why = errnoText(error);
        return fail();
    }
    if (!S_ISREG(info.st_mode)) {
        notRegular(info.st_mode, why, error);
        return fail();
    }
    // Non-blocking, so that a FIFO put in its place meanwhile cannot hold the open for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        why = errnoText(error);
        return fail();
    }
    // Checked again on the open descriptor, because the path may have come to lead elsewhere since
    // the first look.
    if (::fstat(fd, &info) != 0) {
        error = errno;
        why = errnoText(error);
        ::close(fd);
        return fail();
    }
    if (!S_ISREG(info.st_mode)) {
        notRegular(info.st_mode, why, error);
        ::close(fd);
        return fail();
    }
    // Non-blocking mode was wanted for the open only; clearing it gives callers ordinary blocking
    // reads.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return fd;
}

std::optional<std::vector<std::uint8_t>> FileUtils::readPathQuietly(const std::string& path,
                                                                    std::string* detail,
                                                                    int* errorNumber, std::size_t maxBytes) {
    std::vector<std::uint8_t> data;
    std::string why;
    int error = 0;
    // Bytes read before a failure are dropped, never returned as a short file. On success detail
    // and errorNumber are left untouched.
    if (!readWholeFile(path, data, why, error, maxBytes)) {
        if (detail != nullptr) {
            *detail = why;
        }
        if (errorNumber != nullptr) {
            *errorNumber = error;
        }
        return std::nullopt;
    }
    return data;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    auto data = getFileData(name);
    if (!data) {
        return std::nullopt;
    }
    // The bytes are copied as they are: zero bytes are kept and no encoding is checked.
    return std::string(data->begin(), data->end());
}

bool FileUtils::writeFileAtomically(const std::string& path, std::span<const std::uint8_t> data) const {
    const std::filesystem::path target(path);
    std::filesystem::path directory = target.parent_path();
    if (directory.empty()) {
        // A bare file name has no parent path; it is written in the working directory.
        directory = ".";
    }
    // The temporary file sits beside the target because rename cannot cross file systems. mkstemp
    // replaces the X characters in place, so pattern then holds the real name.
    std::string pattern = (directory / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        log("FileUtils: cannot create a temporary file in %s to write %s: %s",
            directory.string().c_str(), path.c_str(), errnoText(errno).c_str());
        return false;
    }
    const char* step = nullptr;
    int error = 0;
    auto fail = [&](const char* what) {
        // Only the first failure is kept, so a later one, such as close after a failed write, does
        // not hide the cause.
        if (step == nullptr) {
            step = what;
            error = errno;
        }
    };
    // mkstemp creates the file readable by its owner only, hence the fchmod. fsync comes before
    // the rename so that after a crash the target name does not lead to data that never reached
    // the disk.
    if (!writeAll(fd, data.data(), data.size())) {
        fail("write");
    } else if (::fchmod(fd, 0644) != 0) {
        fail("chmod");
    } else if (::fsync(fd) != 0) {
        fail("fsync");
    }
    // Runs after a failed step too, so the descriptor is not leaked; close can itself report a
    // delayed write error.
    if (::close(fd) != 0) {
        fail("close");
    }
    // Reached only if all earlier steps succeeded. Until this call an existing target is
    // untouched, and rename replaces it in one step.
    if (step == nullptr && ::rename(pattern.c_str(), path.c_str()) != 0) {
        fail("rename");
    }
    if (step != nullptr) {
        log("FileUtils: cannot write %s (%s of %s failed: %s)", path.c_str(), step, pattern.c_str(),
            errnoText(error).c_str());
        ::unlink(pattern.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open or sync the directory does not fail the write, since the new file is already
    // in place under its name.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool FileUtils::writeStringAtomically(const std::string& path, const std::string& text) const {
    return writeFileAtomically(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        path = m_writablePath;
    }
    std::error_code error;
    // Done on each call and outside the lock. A failure is logged but the path is still returned,
    // so a later write there reports its own error.
    std::filesystem::create_directories(path, error);
    if (error) {
        log("FileUtils: cannot create the writable directory %s: %s", path.c_str(), error.message().c_str());
    }
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    // Kept absolute: a relative file name is looked up among the resources, so a relative
    // writable path would make files written there impossible to read back.
    std::error_code ec;
    const std::filesystem::path absolute = path.empty() ? std::filesystem::path() : std::filesystem::absolute(path, ec);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Example: "save" set while working in /srv/app is stored as /srv/app/save/, and a later
    // change of working directory does not move it. An empty path, or one that cannot be made
    // absolute, is kept as given.
    m_writablePath = withTrailingSlash(ec || absolute.empty() ? path : absolute.string());
}

void FileUtils::setPopupNotify(bool notify) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_popupNotify = notify;
}

bool FileUtils::isPopupNotify() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_popupNotify;
}

}  // namespace loom
