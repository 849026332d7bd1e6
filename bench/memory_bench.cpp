// Resident memory of whole plays of the production line, headless, with every frame drawn as
// a phone draws it: from the home screen through both garments, the dress-up and the finale
// (two photos, the gate opened and left) round to the next child, over and over.
//
// Reports, per play, the peak resident memory during that play and the resident memory at its
// end (back at character selection, the same point each time); then the peak of the first
// play, the highest peak of all, how much the end-of-play figure grew from the first play to
// the last, and how much each child's peak grew from the first of its plays to the last.
//
//   memory_bench [--plays N] [--size WxH] [--draw-every N | --shots-only] [--by-scene]
//
// --plays counts the rounds after the first (default 20). --draw-every N draws one frame in N
// (default 1; a play with every frame drawn takes minutes on the software rasteriser);
// --shots-only draws only the frames a script needs, as plain headless runs do; --by-scene
// adds a line as each scene starts.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DesktopHost.h"
#include "MendoraHooks.h"
#include "Script.h"
#include "ScriptRunner.h"
#include "loom/director/Director.h"
#include "loom/nodes/Scene.h"
#include "loom/platform/TextureCache.h"
#include "loom/render/Screen.h"

#ifndef MENDORA_BENCH_DIR
#error "MENDORA_BENCH_DIR names the folder of the benchmark's scripts"
#endif

namespace {

struct Options {
    int plays = 20;
    int width = 1366;
    int height = 768;
    int drawEvery = 1;  // 0: only the frames a script needs
    bool byScene = false;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--plays" && i + 1 < argc) {
            options.plays = std::atoi(argv[++i]);
            if (options.plays < 0) {
                return false;
            }
        } else if (arg == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
                options.height <= 0) {
                return false;
            }
        } else if (arg == "--draw-every" && i + 1 < argc) {
            options.drawEvery = std::atoi(argv[++i]);
            if (options.drawEvery <= 0) {
                return false;
            }
        } else if (arg == "--by-scene") {
            options.byScene = true;
        } else if (arg == "--shots-only") {
            options.drawEvery = 0;
        } else {
            return false;
        }
    }
    return true;
}

// A field of /proc/self/status in KiB (VmRSS, VmHWM); -1 when absent.
long statusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) {
            return std::atol(line.c_str() + prefix.size());
        }
    }
    return -1;
}

// Starts a new peak: the kernel's high-water mark drops to what is resident now.
bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return static_cast<bool>(clear.flush());
}

double mib(long kib) { return static_cast<double>(kib) / 1024.0; }
double mb(long kib) { return static_cast<double>(kib) * 1024.0 / 1e6; }

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string replaced(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

// Home screen to character selection: the start of the first play.
constexpr const char* kPrelude =
    "ad-ready 8 game_end\n"
    "wait 0.05\n"
    "tap Images/0_MainScene/button_play.png\n"
    "wait 0.6\n"
    "expect-scene CharacterSelection\n"
    "wait 1.2\n";

bool play(desktop::ScriptRunner& runner, const std::string& text, const std::string& name) {
    desktop::ScriptParseResult parsed = desktop::parseScript(text, name);
    if (!parsed.ok) {
        std::printf("memory_bench: %s\n", parsed.message.c_str());
        return false;
    }
    const desktop::ScriptOutcome outcome = runner.run(parsed.script);
    if (outcome.kind != desktop::ScriptOutcome::Kind::Done) {
        std::printf("memory_bench: %s did not play through: %s\n", name.c_str(), outcome.message.c_str());
        return false;
    }
    return true;
}

// Resident memory now, in KiB, from the kernel's page count.
long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Stands in the director's renderer slot for every frame: draws one frame in `every` (none
// when 0), and presents each as a phone's host does: offscreen that waits for the frame, so the
// rasteriser never queues frames ahead (which would hold tens of MiB of its own that a play on
// a phone never needs). After each frame it notes the resident memory: the kernel's high-water
// mark misses a peak that is given back by madvise (as malloc_trim does), so both are read.
class FrameHook : public loom::FrameRenderer {
public:
    FrameHook(loom::Screen& screen, int every) : m_screen(screen), m_every(every) {}
    void renderFrame(loom::Scene* scene, loom::Node* notificationNode) override {
        if (m_every > 0 && m_count % m_every == 0) {
            m_screen.frameRenderer()->renderFrame(scene, notificationNode);
            m_screen.present();
        }
        ++m_count;
        m_highestKiB = std::max(m_highestKiB, residentKiB());
    }
    long takeHighestKiB() { return std::exchange(m_highestKiB, 0); }

private:
    loom::Screen& m_screen;
    long m_every;
    long m_count = 0;
    long m_highestKiB = 0;
};

struct PlayFigures {
    long peakKiB = 0;
    long endKiB = 0;
    double seconds = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: memory_bench [--plays N] [--size WxH] [--draw-every N | --shots-only] [--by-scene]\n");
        return 2;
    }
    const std::string playText = readFile(std::string(MENDORA_BENCH_DIR) + "/scripts/memory_play.txt");
    if (playText.empty()) {
        std::fprintf(stderr, "memory_bench: cannot read %s/scripts/memory_play.txt\n", MENDORA_BENCH_DIR);
        return 1;
    }
    char folder[] = "/tmp/mendora-memory-bench-XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        std::perror("memory_bench: mkdtemp");
        return 1;
    }

    desktop::HostOptions host;
    host.headless = true;
    host.width = options.width;
    host.height = options.height;
    host.seed = 1;
    host.dataDir = std::string(folder) + "/data";
    host.shotsDir = std::string(folder) + "/shots";
    loom::Screen* screen = nullptr;
    desktop::DesktopHost desk(host, desktop::mendoraGameHooks(), [&screen](bool, int width, int height) {
        std::unique_ptr<loom::Screen> made = loom::Screen::createHeadless(width, height);
        screen = made.get();
        return made;
    });
    std::string error;
    if (!desk.start(desktop::RunMode::Headless, error)) {
        std::printf("memory_bench: %s\n", error.c_str());
        return 1;
    }
    FrameHook hook(*screen, options.drawEvery);
    loom::Director::getInstance()->setRenderer(&hook);
    const std::string drawn = options.drawEvery == 0   ? std::string("only the frames a script needs drawn")
                              : options.drawEvery == 1 ? std::string("every frame drawn")
                                                       : "one frame in " + std::to_string(options.drawEvery) + " drawn";
    std::printf("memory_bench: %dx%d, %s, %d plays after the first\n", options.width, options.height, drawn.c_str(),
                options.plays);
    std::printf("started: resident %.1f MiB, peak so far %.1f MiB\n", mib(statusKiB("VmRSS")), mib(statusKiB("VmHWM")));

    if (options.byScene) {
        loom::Director::getInstance()->setSceneObserver([&screen](loom::Scene* scene) {
            std::printf("  %-20s resident %6.1f MiB (anonymous %.1f), %zu pictures cached, %zu on the GPU\n",
                        scene->getName().c_str(), mib(statusKiB("VmRSS")), mib(statusKiB("RssAnon")),
                        loom::TextureCache::getInstance().getTextureCount(), screen->lastFrameStats().texturesOnGpu);
        });
    }
    desktop::ScriptRunner runner(desk);
    const char* children[] = {"girl", "boy_black", "boy_white"};
    std::vector<PlayFigures> figures;
    bool ok = true;
    for (int round = 0; round <= options.plays && ok; ++round) {
        // The first play's peak counts the start-up too.
        const bool peakReset = round == 0 || resetPeak();
        const auto begin = std::chrono::steady_clock::now();
        std::string text = replaced(playText, "CHARACTER", children[round % 3]);
        if (round == 0) {
            text = kPrelude + text;
        }
        ok = play(runner, text, "play " + std::to_string(round + 1));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
        PlayFigures f;
        // Without a peak reset (an old kernel) the high-water mark is the process's so far.
        f.peakKiB = std::max(statusKiB("VmHWM"), hook.takeHighestKiB());
        f.endKiB = statusKiB("VmRSS");
        f.seconds = took.count();
        figures.push_back(f);
        std::printf("play %2d (%-9s): peak %6.1f MiB%s, at its end %6.1f MiB (anonymous %.1f, files %.1f), "
                    "%zu pictures cached, %zu on the GPU, %.1f s\n",
                    round + 1, children[round % 3], mib(f.peakKiB), peakReset ? "" : " (since start)", mib(f.endKiB),
                    mib(statusKiB("RssAnon")), mib(statusKiB("RssFile")),
                    loom::TextureCache::getInstance().getTextureCount(), screen->lastFrameStats().texturesOnGpu,
                    f.seconds);
        std::fflush(stdout);
    }
    desk.shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!ok) {
        return 1;
    }

    const PlayFigures& first = figures.front();
    const PlayFigures& last = figures.back();
    long highest = 0;
    for (const PlayFigures& f : figures) {
        highest = std::max(highest, f.peakKiB);
    }
    std::printf("peak of the first play: %.1f MiB = %.1f MB (highest of all plays %.1f MiB = %.1f MB)\n",
                mib(first.peakKiB), mb(first.peakKiB), mib(highest), mb(highest));
    if (figures.size() > 1) {
        std::printf("growth over %zu plays: %+.2f MB at the end of a play\n", figures.size() - 1,
                    mb(last.endKiB - first.endKiB));
    }
    // Each child's pictures differ, so a peak is compared with the same child's first one (the
    // girl's first counts the start-up, so hers is compared from her second play).
    for (std::size_t child = 0; child < 3; ++child) {
        const std::size_t from = child == 0 ? 3 : child;
        std::size_t to = from;
        for (std::size_t i = from; i < figures.size(); i += 3) {
            to = i;
        }
        if (to > from) {
            std::printf("growth of the %s's peak from play %zu to play %zu: %+.2f MB\n", children[child], from + 1,
                        to + 1, mb(figures[to].peakKiB - figures[from].peakKiB));
        }
    }
    return 0;
}
