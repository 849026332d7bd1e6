// Headless speed: one whole play of the production line (tests/scripts/whole_game.txt: home,
// the girl, a shirt and trousers station by station, the dress-up, the finale with its photos
// and gates, and the next child's start) through the real game and the desktop host, on an
// offscreen surface (llvmpipe on machines without a GPU). The play runs once drawing only the
// frames it takes pictures of (the default) and once drawing every frame (--draw-every-frame).
//
// Counters: sim_s (simulated seconds played), wall_s, cpu_s (all threads, the rasteriser's
// included), x_real_time (sim_s / wall_s; the goal is at least 50 for the default run).
// Each iteration is one whole play; see bench/README.md for how to run it.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "DesktopHost.h"
#include "HostOptions.h"
#include "MendoraHooks.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "loom/director/Director.h"
#include "loom/platform/Settings.h"
#include "loom/render/Screen.h"
#include "shell/SharedState.h"

namespace {

// Passes everything on to the host and counts the frames the play steps.
class CountingHost : public desktop::ScriptHost {
public:
    explicit CountingHost(desktop::DesktopHost& host) : m_host(host) {}
    bool stepFrame() override {
        ++frames;
        return m_host.stepFrame();
    }
    bool saveShot(const std::string& file, std::string& error) override { return m_host.saveShot(file, error); }
    void background() override { m_host.background(); }
    void foreground() override { m_host.foreground(); }
    bool surfaceLost(std::string& error) override { return m_host.surfaceLost(error); }
    const desktop::HostCallbacks& callbacks() const override { return m_host.callbacks(); }

    long frames = 0;

private:
    desktop::DesktopHost& m_host;
};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Play {
    bool ok = false;
    std::string error;
    double simSeconds = 0;
    double wallSeconds = 0;
    double cpuSeconds = 0;
};

Play playOnce(const desktop::Script& script, bool everyFrame, int width, int height) {
    Play play;
    std::string scratch = (std::filesystem::temp_directory_path() / "mendora-bench-XXXXXX").string();
    if (::mkdtemp(scratch.data()) == nullptr) {
        play.error = "cannot make a scratch folder";
        return play;
    }
    // As a fresh process would meet them.
    loom::Director::getInstance()->reset();
    resetSharedState();
    loom::Settings::resetInstance();

    desktop::HostOptions options;
    options.headless = true;
    options.drawEveryFrame = everyFrame;
    options.width = width;
    options.height = height;
    options.seed = 1;
    options.dataDir = scratch + "/data";
    options.shotsDir = scratch + "/shots";
    {
        desktop::DesktopHost host(
            options, desktop::mendoraGameHooks(), [](bool, int w, int h) { return loom::Screen::createHeadless(w, h); });
        if (!host.start(desktop::RunMode::Headless, play.error)) {
            host.shutdown();
        } else {
            CountingHost counting(host);
            const double cpuStart = cpuSeconds();
            const auto wallStart = std::chrono::steady_clock::now();
            const desktop::ScriptOutcome outcome = desktop::ScriptRunner(counting).run(script);
            play.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            play.cpuSeconds = cpuSeconds() - cpuStart;
            play.simSeconds = static_cast<double>(counting.frames) * desktop::ScriptRunner::kFrameSeconds;
            play.ok = outcome.kind == desktop::ScriptOutcome::Kind::Done;
            play.error = outcome.message;
            host.shutdown();
        }
    }
    loom::Director::getInstance()->reset();
    resetSharedState();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return play;
}

void BM_WholePlayHeadless(benchmark::State& state) {
    const bool everyFrame = state.range(0) != 0;
    const int width = static_cast<int>(state.range(1));
    const int height = static_cast<int>(state.range(2));
    const std::string path = std::string(MENDORA_SCRIPT_DIR) + "/whole_game.txt";
    const desktop::ScriptParseResult parsed = desktop::parseScript(readFile(path), path);
    if (!parsed.ok) {
        state.SkipWithError(("cannot read the play: " + parsed.message).c_str());
        return;
    }
    Play total;
    int plays = 0;
    for (auto _ : state) {
        const Play play = playOnce(parsed.script, everyFrame, width, height);
        if (!play.ok) {
            state.SkipWithError(("the play did not go through: " + play.error).c_str());
            return;
        }
        state.SetIterationTime(play.wallSeconds);
        total.simSeconds += play.simSeconds;
        total.wallSeconds += play.wallSeconds;
        total.cpuSeconds += play.cpuSeconds;
        ++plays;
    }
    state.SetLabel(everyFrame ? "every frame drawn" : "only the frames taken");
    state.counters["sim_s"] = total.simSeconds / plays;
    state.counters["wall_s"] = total.wallSeconds / plays;
    state.counters["cpu_s"] = total.cpuSeconds / plays;
    state.counters["x_real_time"] = total.simSeconds / total.wallSeconds;
}

// Arguments: every frame drawn (0 or 1), frame width, frame height.
BENCHMARK(BM_WholePlayHeadless)
    ->ArgNames({"every_frame", "w", "h"})
    ->Args({0, 1366, 768})
    ->Args({0, 1024, 768})
    ->Args({1, 1366, 768})
    ->Args({1, 1024, 768})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
