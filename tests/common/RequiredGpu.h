#pragma once
// Render tests that cannot make their GL context. On a developer's machine without a working
// GL they skip; in CI (CI set) or with MENDORA_REQUIRE_GPU=1 they fail with the reason, so a
// missing driver cannot turn every pixel check into a green run.

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace loom {
class Screen;
}

namespace mendora::test {

bool gpuRequired();

// An offscreen screen of the given size; when none can be made, null with the engine's own
// log lines of the attempt in `why`.
std::unique_ptr<loom::Screen> makeHeadlessScreen(int width, int height, std::string& why);

}  // namespace mendora::test

// Ends the current test or SetUp: a failure where a GPU is required, a skip elsewhere.
#define MENDORA_NO_GPU(why)                                                                       \
    do {                                                                                          \
        if (::mendora::test::gpuRequired()) {                                                     \
            GTEST_FAIL() << "no GL context, and this run requires one (CI or MENDORA_REQUIRE_GPU=1): " \
                         << (why);                                                                \
        }                                                                                         \
        GTEST_SKIP() << "no GL context on this machine: " << (why);                               \
    } while (false)
