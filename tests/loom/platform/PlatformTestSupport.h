/*
 * Redirects process-wide state, namely the log sink, the message box presenter and the FileUtils
 * paths, for the length of a test. The capture classes install themselves on construction and put
 * the previous handler back on destruction, so nested captures have to end in reverse order, as
 * local variables do. PlatformTest owns the scratch directory as a member, so it outlives TearDown
 * and is deleted last.
 */
#pragma once
// Shared fixtures for the platform tests: a scratch directory, captured log lines and
// message boxes, and FileUtils/Settings put back to their defaults afterwards.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "loom/base/Log.h"
#include "loom/base/MessageBox.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/Settings.h"

namespace loom::testing {

class ScratchDirectory {
public:
    ScratchDirectory() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/loom-test-XXXXXX";
        // mkdtemp replaces the X characters in place, so pattern then holds the real name. On
        // failure m_path stays empty, which SetUp turns into a failed test.
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        // Gives the owner access again in case a test took it away from the top folder, which
        // would block the removal. The error code overloads keep the destructor from throwing.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would delete the directory while the other object still uses it.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& relative) const { return m_path + "/" + relative; }

    // Writes bytes at a relative path, creating folders on the way; answers the full path.
    std::string write(const std::string& relative, const std::string& bytes) const {
        const std::string full = file(relative);
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        // The stream is closed on return, so the bytes are written out before the caller opens the
        // path.
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return full;
    }
    std::string write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
        return write(relative, std::string(bytes.begin(), bytes.end()));
    }

private:
    std::string m_path;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lists one level, in no particular order, so sort before comparing several names.
inline std::vector<std::string> directoryEntries(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class LogCapture {
public:
    LogCapture() {
        // The sink holds this object's address, so the capture must stay in place while installed.
        // Each line is copied, as a string_view does not own its text.
        m_previous = setLogSink([this](std::string_view line) { m_lines.emplace_back(line); });
    }
    ~LogCapture() { setLogSink(m_previous); }
    const std::vector<std::string>& lines() const { return m_lines; }
    // Counts matching lines, not occurrences: a line that holds the text twice adds 1.
    std::size_t countContaining(const std::string& text) const {
        std::size_t count = 0;
        for (const auto& line : m_lines) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    void clear() { m_lines.clear(); }

private:
    LogSink m_previous;
    std::vector<std::string> m_lines;
};

struct ShownBox {
    std::string message;
    std::string title;
};

// Records each box where the presenter would have shown it, so a test can count them.
class MessageBoxCapture {
public:
    MessageBoxCapture() {
        m_previous = setMessageBoxPresenter(
            [this](const std::string& message, const std::string& title) { m_boxes.push_back({message, title}); });
    }
    ~MessageBoxCapture() { setMessageBoxPresenter(m_previous); }
    const std::vector<ShownBox>& boxes() const { return m_boxes; }

private:
    MessageBoxPresenter m_previous;
    std::vector<ShownBox> m_boxes;
};

// Points the resource root and the writable directory into a scratch directory.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(m_scratch.path().empty());
        auto& files = FileUtils::getInstance();
        // Resets first, since a reset after the two setters would undo them.
        files.resetForTests();
        files.setResourceRoot(m_scratch.file("resources"));
        files.setWritablePath(m_scratch.file("data"));
        Settings::resetInstance();
    }
    void TearDown() override {
        // Settings goes first, while the writable path still points into the scratch directory.
        Settings::resetInstance();
        FileUtils::getInstance().resetForTests();
    }

    ScratchDirectory m_scratch;
};

}  // namespace loom::testing
