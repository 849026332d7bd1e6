// Names the game reads that hold something other than a regular file: each read fails at once
// (a FIFO without a writer would otherwise hold `open` for ever) with a line that says what
// the name holds, and a write either replaces the entry or fails, never blocks.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "PlatformTestSupport.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/Settings.h"
#include "common/OddFiles.h"

namespace {

using loom::FileUtils;
using loom::Settings;
using loom::testing::LogCapture;
using loom::testing::MessageBoxCapture;

using testcommon::makeDirectory;
using testcommon::makeFifo;
using testcommon::makeLinkTo;
using testcommon::makeSocket;

// One kind of entry, with what reading and overwriting it should give.
struct OddEntry {
    const char* kind;  // as the log line names it
    std::function<bool(const std::string&)> make;
    // The value openRegularFile should report: EISDIR for a directory, EINVAL for the other kinds.
    int errorNumber;
    bool replacedByAWrite;  // rename replaces any entry but a directory
};

// The last two rows reach their entry through a symbolic link. Reading follows the link and so
// reports what it leads to, while rename acts on the link itself; that is why a linked directory
// can be replaced but a real one cannot.
const OddEntry kOddEntries[] = {
    {.kind = "a FIFO", .make = makeFifo, .errorNumber = EINVAL, .replacedByAWrite = true},
    {.kind = "a directory", .make = makeDirectory, .errorNumber = EISDIR, .replacedByAWrite = false},
    {.kind = "a socket", .make = makeSocket, .errorNumber = EINVAL, .replacedByAWrite = true},
    {.kind = "a FIFO",
     .make = [](const std::string& p) { return makeLinkTo(p, makeFifo); },
     .errorNumber = EINVAL,
     .replacedByAWrite = true},
    {.kind = "a directory",
     .make = [](const std::string& p) { return makeLinkTo(p, makeDirectory); },
     .errorNumber = EISDIR,
     .replacedByAWrite = true},
};

class OddFilesTest : public loom::testing::PlatformTest {
protected:
    // Adds no separator, so the name lands inside the directory only if getWritablePath() ends in
    // one.
    std::string dataFile(const std::string& name) { return FileUtils::getInstance().getWritablePath() + name; }
};

TEST_F(OddFilesTest, ReadingAnythingButARegularFileFailsAtOnceAndSaysWhatItIs) {
    auto& files = FileUtils::getInstance();
    int index = 0;
    for (const OddEntry& entry : kOddEntries) {
        // Each entry gets its own name, because a directory left by one round would be in the way
        // of the next.
        const std::string path = dataFile("ads" + std::to_string(index++) + ".data");
        SCOPED_TRACE(path + " holding " + entry.kind);
        ASSERT_TRUE(entry.make(path)) << std::strerror(errno);
        const std::string what = std::string("it is ") + entry.kind + ", not a regular file";

        std::string detail;
        int errorNumber = 0;
        EXPECT_EQ(FileUtils::openRegularFile(path, &detail, &errorNumber), -1);
        EXPECT_EQ(detail, what);
        EXPECT_EQ(errorNumber, entry.errorNumber);
        EXPECT_FALSE(FileUtils::readPathQuietly(path).has_value());
        EXPECT_FALSE(files.isFileExist(path));
        {
            // The inner scope ends both captures before the write below, so the counts cover this
            // one read.
            LogCapture log;
            MessageBoxCapture boxes;
            EXPECT_FALSE(files.getStringFromFile(path).has_value());
            EXPECT_EQ(log.countContaining("FileUtils: cannot read " + path + ": " + what), 1u);
            EXPECT_EQ(boxes.boxes().size(), 1u);
        }

        // Tried after the reads, since a successful write puts a regular file where the odd entry
        // was.
        const bool written = files.writeStringAtomically(path, "new");
        EXPECT_EQ(written, entry.replacedByAWrite);
        if (written) {
            EXPECT_EQ(files.getStringFromFile(path), "new");
        }
    }
}

// The lookup starts with Images selected while the FIFO lies in the resource root above it. The
// log must give that root path and the kind of entry, so a name that was found but cannot be read
// is not reported as absent.
TEST_F(OddFilesTest, AResourceNameHoldingSomethingElseIsNamedAsSuchNotAsMissing) {
    auto& files = FileUtils::getInstance();
    files.setResourceDirectory("Images");
    std::filesystem::create_directories(m_scratch.file("resources/Images"));
    const std::string fifo = m_scratch.file("resources/SampleJson.txt");
    ASSERT_TRUE(makeFifo(fifo));
    LogCapture log;
    EXPECT_FALSE(files.getStringFromFile("SampleJson.txt").has_value());
    EXPECT_EQ(log.countContaining("FileUtils: cannot read " + fifo + ": it is a FIFO, not a regular file"), 1u);
}

TEST_F(OddFilesTest, ALinkToARegularFileIsFollowed) {
    const std::string target = m_scratch.write("elsewhere/real.data", std::string("linked"));
    const std::string link = dataFile("ads.data");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    EXPECT_EQ(FileUtils::getInstance().getStringFromFile(link), "linked");
    const int fd = FileUtils::openRegularFile(link);
    // Stops here on failure, as the descriptor is used by the calls below.
    ASSERT_GE(fd, 0);
    // Handed over in blocking mode, as an ordinary open would.
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    ::close(fd);
}

// An unreadable settings file must not stop the game from starting with defaults or from saving
// later.
TEST_F(OddFilesTest, ASettingsFileThatIsAFifoGivesTheDefaultsAndALine) {
    const std::string path = dataFile("settings.json");
    ASSERT_TRUE(makeFifo(path));
    LogCapture log;
    Settings settings(path);
    EXPECT_FALSE(settings.getBoolForKey("isAfterFirstSession"));
    EXPECT_EQ(log.countContaining("Settings: cannot read " + path + " (it is a FIFO, not a regular file)"), 1u);
    settings.setBoolForKey("isAfterFirstSession", true);
    // Saving replaces the FIFO with a regular file; without that, the read below would again give
    // the default.
    settings.flush();
    // A new Settings object has to load the value from disk, so this cannot pass on what the first
    // one holds in memory.
    EXPECT_TRUE(Settings(path).getBoolForKey("isAfterFirstSession"));
}

}  // namespace
