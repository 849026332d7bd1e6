#pragma once
// The command line of `mendora`: what a run does and what the host reports to the game.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "loom/platform/HttpAccess.h"

namespace desktop {

enum class RunMode {
    Window,    // interactive play in a window (a script may still drive it)
    Headless,  // no window, simulated time as fast as it runs
    Demo,      // headless demo into a directory of pictures
};

// Which transfers the game's HTTP client may make, and what the host says of the network.
enum class NetworkMode {
    Off,       // no transfer; the network is reported off
    Loopback,  // only to this machine's loopback addresses; the network is reported on
    On,        // anywhere
};

// How the renderer draws: the shortcuts and the redraw boxes (as shipped), the shortcuts with
// every frame drawn whole, or neither.
enum class RenderMode { Shipped, Whole, Plain };

struct HostOptions {
    bool headless = false;
    std::string scriptPath;
    std::string demoDir;
    std::string logPath;
    std::string shotsDir;
    std::string dataDir;
    int width = 1366;
    int height = 768;
    std::optional<std::uint64_t> seed;
    // Read by the host-bridge backend: the answers the desktop host gives the game.
    NetworkMode network = NetworkMode::Off;
    std::vector<std::string> installedPackages;
    std::string serviceUrl;
    // Opens the privacy notice over the first scene, for a look at it.
    bool showPrivacy = false;
    // The engine's log lines on the terminal too, not only in the event log.
    bool verbose = false;
    // Headless: draw every frame, as a window does, not only the frames a picture is taken of.
    bool drawEveryFrame = false;
    RenderMode render = RenderMode::Shipped;
    // Instead of playing: say what the game would do with this service answer.
    std::string checkServicePath;
    // The monkey: random input under this seed for this many simulated minutes (in every
    // scene it is pinned to: one scene of the line by name, or "all" of them in turn).
    std::optional<std::uint64_t> monkeySeed;
    double monkeyMinutes = 30.0;
    std::string monkeyScene;
    bool helpRequested = false;
};

struct ParseResult {
    HostOptions options;
    int exitCode = 0;     // 0 when the options are good
    std::string message;  // why not, ready to print
};

ParseResult parseCommandLine(const std::vector<std::string>& arguments);

// What the engine's HTTP client is allowed under a mode.
loom::NetworkAccess networkAccessFor(NetworkMode mode);

// Which loop a run uses: an explicit --demo or --headless wins; otherwise a window when a
// display is there. Without a display a script runs headless and plain play becomes the demo.
RunMode chooseRunMode(const HostOptions& options, bool displayAvailable);
// True when DISPLAY or WAYLAND_DISPLAY names a display.
bool displayAvailableFromEnvironment();

// Largest side of a frame --size accepts: beyond any screen the game runs on (8K is 7680
// wide), and the largest the headless renderer draws.
constexpr int kMaxFrameSide = 8192;

// Where plain play without a display writes its demo.
constexpr const char* kFallbackDemoDir = "demo";
// The demo's data folder inside its own, unless --data-dir names one.
constexpr const char* kDemoDataFolder = "data";

// Longest --monkey-minutes: a week of simulated time.
constexpr double kMaxMonkeyMinutes = 7.0 * 24.0 * 60.0;

const char* usageText();

}  // namespace desktop
