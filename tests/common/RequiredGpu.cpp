/*
 * Decides whether a missing GL context must fail the run, and makes an offscreen screen while
 * collecting the engine's log lines as the reason for a failure.
 */
#include "common/RequiredGpu.h"

#include <cstdlib>
#include <string_view>

#include "loom/base/Log.h"
#include "loom/render/Screen.h"

namespace mendora::test {

bool gpuRequired() {
    const char* ci = std::getenv("CI");
    const char* asked = std::getenv("MENDORA_REQUIRE_GPU");
    return (ci != nullptr && ci[0] != '\0') || (asked != nullptr && std::string_view(asked) == "1");
}

std::unique_ptr<loom::Screen> makeHeadlessScreen(int width, int height, std::string& why) {
    std::string said;
    // The sink refers to the local `said`, so the previous sink must be back before this function
    // returns.
    const loom::LogSink previous = loom::setLogSink([&said](std::string_view line) {
        said += said.empty() ? "" : "; ";
        said += line;
    });
    std::unique_ptr<loom::Screen> screen = loom::Screen::createHeadless(width, height);
    loom::setLogSink(previous);
    if (!screen) {
        why = said.empty() ? "the engine said nothing about why" : said;
    }
    return screen;
}

}  // namespace mendora::test
