#pragma once
// Where files are: the read-only resource tree and the writable directory, and whole-file
// reads and writes.
//
// Resource names are relative paths ("Images/title.png"). They are looked up first under
// <root>/<resource directory>/, then under <root>/. Absolute paths are used as they are.
// Safe to call from any thread.

#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace loom {

// Where resources are read from: a folder on disk unless the host installs another reader (a
// reader of the app package's assets, say). Only relative resource names go through it; the
// writable directory and absolute paths are always the disk's. Safe to call from any thread.
class ResourceReader {
public:
    virtual ~ResourceReader() = default;
    // What `name`, relative to `root`, is read by; "" when there is no such regular file.
    virtual std::string locate(const std::string& root, const std::string& name) const = 0;
    // The whole of a located resource, or none with `detail` saying why and `errorNumber` the errno.
    virtual std::optional<std::vector<std::uint8_t>> read(const std::string& located, std::string* detail,
                                                          int* errorNumber) const = 0;
};

class FileUtils {
public:
    static FileUtils& getInstance();

    // Back to the defaults read from the environment; for tests.
    void resetForTests();

    // A trailing '/' is added when missing.
    void setResourceRoot(const std::string& path);
    std::string getResourceRoot() const;
    // Null restores the folder reader.
    void setResourceReader(std::shared_ptr<const ResourceReader> reader);
    // Relative to the root, searched before it ("Images"); empty searches the root only.
    void setResourceDirectory(const std::string& directory);
    std::string getResourceDirectory() const;

    // The path of an existing regular file for a resource name, or "" when there is none.
    // Absolute paths are answered unchanged.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // The whole file, or nothing when it cannot be read (logged; a message box too while the
    // missing-file notice is on).
    std::optional<std::vector<std::uint8_t>> getFileData(const std::string& name) const;
    std::optional<std::string> getStringFromFile(const std::string& name) const;

    // Opens a path for reading only when it is a regular file (links followed), and never
    // blocks doing so: a FIFO, a device, a socket or a directory under the name is refused.
    // Answers a close-on-exec descriptor in blocking mode for the caller to close, or -1 with
    // `detail` saying why (what the path is, when that is the reason) and `errorNumber` the
    // errno (EISDIR for a directory, EINVAL for the other kinds).
    static int openRegularFile(const std::string& path, std::string* detail = nullptr, int* errorNumber = nullptr);

    // Reads a regular file by its path without looking it up, logging or notifying; on failure
    // `detail` (when given) says why and `errorNumber` holds the errno. A file of more than
    // `maxBytes` is refused with EFBIG ("it is larger than N bytes"), without reading it all.
    static std::optional<std::vector<std::uint8_t>> readPathQuietly(
        const std::string& path, std::string* detail = nullptr, int* errorNumber = nullptr,
        std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

    // Writes through a temporary file in the same directory, synced and renamed over the
    // target, so readers see the old content or the new one, never a torn mix. False on
    // any failure, with the old file left as it was.
    bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> data) const;
    bool writeStringAtomically(const std::string& path, const std::string& text) const;

    // Always ends in '/'; the directory is created (with its parents) when missing.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // On by default: a failed read shows the engine's message box naming the file.
    void setPopupNotify(bool notify);
    bool isPopupNotify() const;

    // The defaults, computed from the environment of this process.
    static std::string defaultResourceRoot();
    static std::string defaultWritablePath();

private:
    FileUtils();
    std::optional<std::vector<std::uint8_t>> readFailed(const std::string& name,
                                                        const std::string& detail) const;

    std::shared_ptr<const ResourceReader> reader() const;

    mutable std::mutex m_mutex;
    std::shared_ptr<const ResourceReader> m_reader;
    std::string m_resourceRoot;
    std::string m_resourceDirectory;
    std::string m_writablePath;
    bool m_popupNotify = true;
};

}  // namespace loom
