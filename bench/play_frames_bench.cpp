// Every frame of a whole play, timed: tests/scripts/whole_game.txt (home, the girl, a shirt and
// trousers station by station, the dress-up, the finale with its photos and gates, the next
// child's start) through the real game and the desktop host, headless, every frame drawn, on an
// offscreen surface (llvmpipe on machines without a GPU). See bench/README.md.
//
// A frame's cost is the CPU time, between the end of the frame before and its own end, of the
// game thread and of the rasteriser's threads together: what one core would have to do. Each
// frame is finished (glFinish) before it is measured, so its figure is its own drawing, not the
// frame before's that the rasteriser happened to be working on (frames are otherwise pipelined,
// one in flight, and a frame that waits for anything, a photo's file say, is charged two). The
// game thread's comes from its own CPU clock, each rasteriser thread's from its CPU clock read
// by thread id, so a busy machine does not inflate the figures the way it does the wall clock.
// Other threads (a photo's encoder, the HTTP worker) are counted apart: their work is not the
// frame's. Nor is a script's `shot` (reading the window back and encoding it, the harness's work,
// which no child's play does): its game-thread CPU is taken out of the frame after it and
// reported apart.
//
//   play_frames_bench [--size WxH] [--script FILE] [--frames FILE.csv]
//
// Prints, per scene (a hand-over counts as "> " and the scene it leads to) and overall, the
// frames, their median, 95th and 99th percentile and maximum in ms, and how many took over
// 16.7 ms. The rasteriser's threads are its own default number unless LP_NUM_THREADS says.
#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <GLES2/gl2.h>

#include "DesktopHost.h"
#include "HostOptions.h"
#include "MendoraHooks.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "loom/director/Director.h"
#include "loom/director/Transition.h"
#include "loom/nodes/Scene.h"
#include "loom/platform/Settings.h"
#include "loom/render/Screen.h"
#include "shell/SharedState.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;

double clockMs(clockid_t clock) {
    timespec t{};
    if (clock_gettime(clock, &t) != 0) {
        return 0.0;
    }
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Linux names any thread's CPU clock of this process by its id (the per-thread scheduler clock).
clockid_t threadClock(pid_t tid) {
    return static_cast<clockid_t>((~static_cast<unsigned>(tid) << 3) | 6u);
}

std::string threadName(const std::string& tid) {
    std::ifstream in("/proc/self/task/" + tid + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

// The CPU time so far of this process's threads other than the calling one, split into the
// rasteriser's (named "llvmpipe-N") and the rest.
struct OtherThreads {
    double rasteriserMs = 0;
    double restMs = 0;
};

OtherThreads otherThreadsNow() {
    OtherThreads sum;
    const pid_t self = static_cast<pid_t>(gettid());
    DIR* dir = opendir("/proc/self/task");
    if (dir == nullptr) {
        return sum;
    }
    while (const dirent* entry = readdir(dir)) {
        const pid_t tid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (tid <= 0 || tid == self) {
            continue;
        }
        const double ms = clockMs(threadClock(tid));
        (threadName(entry->d_name).rfind("llvmpipe", 0) == 0 ? sum.rasteriserMs : sum.restMs) += ms;
    }
    closedir(dir);
    return sum;
}

std::string sceneLabel() {
    const loom::Scene* scene = loom::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return "(none)";
    }
    if (const auto* handOver = dynamic_cast<const loom::TransitionScene*>(scene)) {
        const loom::Scene* next = handOver->getInScene();
        return "> " + (next != nullptr && !next->getName().empty() ? next->getName() : std::string("?"));
    }
    return scene->getName().empty() ? std::string("(unnamed)") : scene->getName();
}

struct Frame {
    std::string scene;
    double gameMs = 0;
    double rasteriserMs = 0;
    double otherMs = 0;
    double wallMs = 0;
    loom::RenderStats drawn;  // what the renderer did in the frame
    double costMs() const { return gameMs + rasteriserMs; }
};

// Passes everything on to the host and times each frame it steps.
class TimingHost : public desktop::ScriptHost {
public:
    TimingHost(desktop::DesktopHost& host, const loom::Screen* const& screen) : m_host(host), m_screen(screen) {
        mark();
    }
    bool stepFrame() override {
        const bool goesOn = m_host.stepFrame();
        glFinish();  // the headless screen's context is current on this thread
        const Mark before = m_last;
        mark();
        frames.push_back(Frame{sceneLabel(), m_last.game - before.game - m_shotsSinceFrameMs,
                               m_last.other.rasteriserMs - before.other.rasteriserMs,
                               m_last.other.restMs - before.other.restMs, m_last.wall - before.wall,
                               m_screen != nullptr ? m_screen->lastFrameStats() : loom::RenderStats{}});
        m_shotsSinceFrameMs = 0;
        return goesOn;
    }
    bool saveShot(const std::string& file, std::string& error) override {
        const double start = clockMs(CLOCK_THREAD_CPUTIME_ID);
        const bool saved = m_host.saveShot(file, error);
        const double spent = clockMs(CLOCK_THREAD_CPUTIME_ID) - start;
        m_shotsSinceFrameMs += spent;
        shotsMs += spent;
        ++shots;
        return saved;
    }
    void background() override { m_host.background(); }
    void foreground() override { m_host.foreground(); }
    bool surfaceLost(std::string& error) override { return m_host.surfaceLost(error); }
    const desktop::HostCallbacks& callbacks() const override { return m_host.callbacks(); }

    std::vector<Frame> frames;
    int shots = 0;
    double shotsMs = 0;

private:
    struct Mark {
        double game = 0;
        double wall = 0;
        OtherThreads other;
    };
    void mark() {
        m_last.game = clockMs(CLOCK_THREAD_CPUTIME_ID);
        m_last.wall = clockMs(CLOCK_MONOTONIC);
        m_last.other = otherThreadsNow();
    }

    desktop::DesktopHost& m_host;
    const loom::Screen* const& m_screen;
    Mark m_last;
    double m_shotsSinceFrameMs = 0;
};

// Nearest rank: the smallest value with at least p of them at or below it.
double percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

void printRow(const std::string& label, const std::vector<double>& costs) {
    const auto over = std::count_if(costs.begin(), costs.end(), [](double ms) { return ms > kBudgetMs; });
    std::printf("| %-26s | %6zu | %6.2f | %6.2f | %6.2f | %6.2f | %5ld |\n", label.c_str(), costs.size(),
                percentile(costs, 0.5), percentile(costs, 0.95), percentile(costs, 0.99),
                costs.empty() ? 0.0 : *std::max_element(costs.begin(), costs.end()), static_cast<long>(over));
}

void printTable(const std::vector<Frame>& frames) {
    std::printf("| %-26s | %6s | %6s | %6s | %6s | %6s | %5s |\n", "scene", "frames", "median", "p95", "p99", "max",
                ">16.7");
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", std::string(28, '-').c_str(), "--------", "--------", "--------",
                "--------", "--------", "-------");
    // Scenes in the order the play first meets them.
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> byScene;
    std::vector<double> all;
    for (const Frame& f : frames) {
        if (byScene.find(f.scene) == byScene.end()) {
            order.push_back(f.scene);
        }
        byScene[f.scene].push_back(f.costMs());
        all.push_back(f.costMs());
    }
    for (const std::string& scene : order) {
        printRow(scene, byScene[scene]);
    }
    printRow("whole play", all);
}

bool writeCsv(const std::string& path, const std::vector<Frame>& frames) {
    std::ofstream out(path);
    out << "frame,scene,game_ms,rasteriser_ms,cost_ms,other_threads_ms,wall_ms,redrawn_px,still_quads,quads,"
           "issued_draws\n";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        out << i + 1 << ',' << f.scene << ',' << f.gameMs << ',' << f.rasteriserMs << ',' << f.costMs() << ','
            << f.otherMs << ',' << f.wallMs << ',' << f.drawn.redrawnPixels << ',' << f.drawn.stillQuads << ','
            << f.drawn.quads << ',' << f.drawn.issuedDrawCalls << '\n';
    }
    return static_cast<bool>(out);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Args {
    int width = 1366;
    int height = 768;
    std::string script = std::string(MENDORA_SCRIPT_DIR) + "/whole_game.txt";
    std::string csv;
};

bool parseArgs(int argc, char** argv, Args& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        const std::string value = argv[++i];
        if (option == "--size") {
            if (std::sscanf(value.c_str(), "%dx%d", &args.width, &args.height) != 2 || args.width <= 0 ||
                args.height <= 0) {
                return false;
            }
        } else if (option == "--script") {
            args.script = value;
        } else if (option == "--frames") {
            args.csv = value;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parseArgs(argc, argv, args)) {
        std::fprintf(stderr, "usage: play_frames_bench [--size WxH] [--script FILE] [--frames FILE.csv]\n");
        return 2;
    }
    const desktop::ScriptParseResult parsed = desktop::parseScript(readFile(args.script), args.script);
    if (!parsed.ok) {
        std::fprintf(stderr, "play_frames_bench: %s\n", parsed.message.c_str());
        return 2;
    }
    std::string scratch = (std::filesystem::temp_directory_path() / "mendora-bench-XXXXXX").string();
    if (::mkdtemp(scratch.data()) == nullptr) {
        std::fprintf(stderr, "play_frames_bench: cannot make a scratch folder\n");
        return 1;
    }
    desktop::HostOptions options;
    options.headless = true;
    options.drawEveryFrame = true;
    options.width = args.width;
    options.height = args.height;
    options.seed = 1;
    options.dataDir = scratch + "/data";
    options.shotsDir = scratch + "/shots";
    std::vector<Frame> frames;
    int shots = 0;
    double shotsMs = 0;
    std::string error;
    bool ok = false;
    {
        const loom::Screen* screen = nullptr;
        desktop::DesktopHost host(options, desktop::mendoraGameHooks(), [&screen](bool, int w, int h) {
            std::unique_ptr<loom::Screen> made = loom::Screen::createHeadless(w, h);
            screen = made.get();
            return made;
        });
        if (host.start(desktop::RunMode::Headless, error)) {
            TimingHost timing(host, screen);
            const desktop::ScriptOutcome outcome = desktop::ScriptRunner(timing).run(parsed.script);
            ok = outcome.kind == desktop::ScriptOutcome::Kind::Done;
            error = outcome.message;
            frames = std::move(timing.frames);
            shots = timing.shots;
            shotsMs = timing.shotsMs;
        }
        host.shutdown();
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    if (!ok) {
        std::fprintf(stderr, "play_frames_bench: the play did not go through: %s\n", error.c_str());
        return 1;
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("%s at %dx%d, every frame drawn; rasteriser threads: %s; CPU ms a frame (game + rasteriser)\n\n",
                args.script.c_str(), args.width, args.height, threads != nullptr ? threads : "its default");
    printTable(frames);
    double other = 0;
    for (const Frame& f : frames) {
        other += f.otherMs;
    }
    std::printf("\nother threads: %.1f ms in all; the script's %d shots: %.1f ms of game thread, in no frame\n", other,
                shots, shotsMs);
    if (!args.csv.empty() && !writeCsv(args.csv, frames)) {
        std::fprintf(stderr, "play_frames_bench: cannot write %s\n", args.csv.c_str());
        return 1;
    }
    return 0;
}
