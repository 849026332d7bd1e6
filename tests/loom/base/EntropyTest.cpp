/*
 * Checks where entropy64 takes its eight bytes from, and what seedRandomFromEntropy does to the
 * shared generator when there are none. EntropySources carries both the getrandom call and the
 * device path, so the tests replace either one with known bytes or with failures. The last test
 * runs on the system's real sources.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "loom/base/Entropy.h"
#include "loom/base/Log.h"
#include "loom/base/Random.h"

namespace loom {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kFromCall = 0x0807060504030201ULL;  // bytes 1..8, little-endian
// The first byte read ends up lowest: 'a' is 0x61 and 'h' is 0x68.
constexpr std::uint64_t kFromFile = 0x6867666564636261ULL;  // "abcdefgh"

class EntropyTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("entropy-test-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        std::ofstream(m_dir / "urandom", std::ios::binary) << "abcdefgh";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // A getrandom that hands out 1, 2, 3... `perCall` bytes at a time, after `failures` calls
    // that fail with `error`.
    static EntropySources call(std::size_t perCall, int failures = 0, int error = EINTR) {
        EntropySources sources;
        // The counters sit behind shared pointers so that the lambda can change them and copies of
        // the sources continue one sequence instead of starting again at 1.
        auto next = std::make_shared<std::uint8_t>(1);
        auto left = std::make_shared<int>(failures);
        sources.getrandom = [=](void* buffer, std::size_t size) -> long {
            if ((*left)-- > 0) {
                errno = error;
                return -1;
            }
            // With perCall 3, a request for eight bytes can be met by reads of 3, 3 and 2, which
            // still yield 1 to 8 in order.
            const std::size_t n = std::min(size, perCall);
            for (std::size_t i = 0; i < n; ++i) {
                static_cast<std::uint8_t*>(buffer)[i] = (*next)++;
            }
            return static_cast<long>(n);
        };
        return sources;
    }
    fs::path m_dir;
};

TEST_F(EntropyTest, TakesTheCallFirstAndTheDeviceWhenTheCallIsMissingOrRefused) {
    struct Case {
        const char* what;
        EntropySources sources;
        std::optional<std::uint64_t> seed;
    };
    EntropySources missing;  // a C library without the call
    EntropySources refused = call(8, 1000, ENOSYS);  // a kernel without it
    std::vector<Case> cases = {
        {"whole", call(8), kFromCall},
        {"in short reads", call(3), kFromCall},
        {"after an interruption", call(8, 1, EINTR), kFromCall},
        {"missing", missing, kFromFile},
        {"refused", refused, kFromFile},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The device file is present in each case and holds different bytes, so the seed tells
        // which source was used.
        c.sources.urandomPath = (m_dir / "urandom").string();
        EXPECT_EQ(entropy64(c.sources), c.seed);
    }
}

TEST_F(EntropyTest, WithoutEitherTheSourceKeepsItsSeedAndSaysSo) {
    // A plain open of a FIFO for reading waits for a writer, and there is none here, so a blocking
    // open would hang this test.
    ASSERT_EQ(::mkfifo((m_dir / "fifo").c_str(), 0600), 0);
    std::ofstream(m_dir / "short", std::ios::binary) << "abc";
    std::vector<std::string> logged;
    const LogSink previous = setLogSink([&](std::string_view line) { logged.emplace_back(line); });
    for (const char* device : {"absent", "fifo", "short"}) {
        SCOPED_TRACE(device);
        EntropySources none = call(8, 1000, ENOSYS);
        none.urandomPath = (m_dir / device).string();
        EXPECT_EQ(entropy64(none), std::nullopt);
        seedRandom(5);
        // A separate generator with the same seed gives the first draw. The shared one must still
        // produce it after the failed reseeding, which proves it was neither reseeded nor
        // advanced.
        const std::uint32_t expected = Random(5).next32();
        EXPECT_FALSE(seedRandomFromEntropy(none));
        EXPECT_EQ(random32(), expected);
    }
    setLogSink(previous);
    // One line per device, although each round asks for entropy twice.
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[0].find("no entropy"), std::string::npos) << logged[0];
}

TEST_F(EntropyTest, TheSystemsSourcesGiveSeedsThatDiffer) {
    EntropySources device = EntropySources::system();
    // Without the call, this copy has to read the device.
    device.getrandom = nullptr;
    for (const EntropySources& sources : {EntropySources::system(), device}) {
        const std::optional<std::uint64_t> a = entropy64(sources);
        const std::optional<std::uint64_t> b = entropy64(sources);
        // Fatal, because the next line dereferences both optionals.
        ASSERT_TRUE(a && b);
        EXPECT_NE(*a, *b);
    }
    EXPECT_TRUE(EntropySources::system().getrandom) << "this system's getrandom was not found";
}

}  // namespace
}  // namespace loom
