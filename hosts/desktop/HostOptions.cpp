#include "HostOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "shell/BuildSettings.h"

namespace desktop {

namespace {

// "WxH" in whole pixels; each side is checked against the bound apart, so a side too big
// for an int is simply out of range.
bool parseSize(const std::string& text, long long& width, long long& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) {
        return false;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [afterWidth, widthError] = std::from_chars(begin, begin + x, width);
    auto [afterHeight, heightError] = std::from_chars(begin + x + 1, end, height);
    const auto whole = [](std::errc error) { return error == std::errc() || error == std::errc::result_out_of_range; };
    if (!whole(widthError) || afterWidth != begin + x || !whole(heightError) || afterHeight != end) {
        return false;
    }
    if (widthError != std::errc() || heightError != std::errc()) {
        width = height = kMaxFrameSide + 1LL;
    }
    return true;
}

bool parseSeed(const std::string& text, std::uint64_t& seed) {
    const char* end = text.data() + text.size();
    auto [after, error] = std::from_chars(text.data(), end, seed);
    return !text.empty() && error == std::errc() && after == end;
}

bool parseMinutes(const std::string& text, double& minutes) {
    const char* end = text.data() + text.size();
    auto [after, error] = std::from_chars(text.data(), end, minutes);
    return error == std::errc() && after == end && std::isfinite(minutes) && minutes > 0.0 &&
           minutes <= kMaxMonkeyMinutes;
}

ParseResult fail(const std::string& message) {
    ParseResult result;
    result.exitCode = 2;
    result.message = "mendora: " + message;
    return result;
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    HostOptions& o = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Every option but the switches takes the next argument as its value.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                return false;
            }
            out = arguments[++i];
            return true;
        };
        // `--script --data-dir X` forgot the script's name; "--data-dir" is no file name.
        auto looksLikeOption = [](const std::string& text) { return text.size() > 2 && text.starts_with("--"); };
        std::string v;
        if (option == "--help" || option == "-h") {
            o.helpRequested = true;
        } else if (option == "--headless") {
            o.headless = true;
        } else if (option == "--show-privacy") {
            o.showPrivacy = true;
        } else if (option == "--verbose") {
            o.verbose = true;
        } else if (option == "--draw-every-frame") {
            o.drawEveryFrame = true;
        } else if (option == "--script" || option == "--demo" || option == "--log" ||
                   option == "--shots" || option == "--data-dir" || option == "--size" ||
                   option == "--seed" || option == "--network" || option == "--installed" ||
                   option == "--service-url" || option == "--check-service" || option == "--monkey" ||
                   option == "--monkey-minutes" || option == "--monkey-scene") {
            if (!value(v)) {
                return fail("option " + option + " needs a value");
            }
            if (looksLikeOption(v)) {
                return fail("option " + option + " needs a value before the option " + v);
            }
            if (v.empty()) {
                return fail("option " + option + " needs a non-empty value");
            }
            if (option == "--script") {
                o.scriptPath = v;
            } else if (option == "--demo") {
                o.demoDir = v;
            } else if (option == "--log") {
                o.logPath = v;
            } else if (option == "--shots") {
                o.shotsDir = v;
            } else if (option == "--data-dir") {
                o.dataDir = v;
            } else if (option == "--size") {
                long long width = 0;
                long long height = 0;
                if (!parseSize(v, width, height)) {
                    return fail("bad value for --size: '" + v + "' (expected WxH, e.g. 1366x768)");
                }
                if (width < 1 || height < 1 || width > kMaxFrameSide || height > kMaxFrameSide) {
                    return fail("bad value for --size: '" + v + "' (each side from 1 to " +
                                std::to_string(kMaxFrameSide) + " pixels)");
                }
                o.width = static_cast<int>(width);
                o.height = static_cast<int>(height);
            } else if (option == "--seed") {
                std::uint64_t seed = 0;
                if (!parseSeed(v, seed)) {
                    return fail("bad value for --seed: '" + v + "' (expected a non-negative integer)");
                }
                o.seed = seed;
            } else if (option == "--network") {
                if (v == "off") {
                    o.network = NetworkMode::Off;
                } else if (v == "loopback") {
                    o.network = NetworkMode::Loopback;
                } else if (v == "on") {
                    o.network = NetworkMode::On;
                } else {
                    return fail("bad value for --network: '" + v + "' (expected off, loopback or on)");
                }
            } else if (option == "--installed") {
                o.installedPackages.push_back(v);
            } else if (option == "--check-service") {
                o.checkServicePath = v;
            } else if (option == "--monkey") {
                std::uint64_t seed = 0;
                if (!parseSeed(v, seed)) {
                    return fail("bad value for --monkey: '" + v + "' (expected a seed, a non-negative integer)");
                }
                o.monkeySeed = seed;
            } else if (option == "--monkey-minutes") {
                if (!parseMinutes(v, o.monkeyMinutes)) {
                    return fail("bad value for --monkey-minutes: '" + v + "' (expected minutes above 0, at most " +
                                std::to_string(static_cast<int>(kMaxMonkeyMinutes)) + ")");
                }
            } else if (option == "--monkey-scene") {
                o.monkeyScene = v;
            } else {
                o.serviceUrl = v;
            }
        } else if (option.starts_with("-")) {
            return fail("unknown option " + option);
        } else {
            return fail("unexpected argument '" + option + "'");
        }
    }
    if (!o.demoDir.empty() && !o.scriptPath.empty()) {
        return fail("--demo and --script cannot be combined");
    }
    if (o.monkeySeed && (!o.demoDir.empty() || !o.scriptPath.empty())) {
        return fail("--monkey cannot be combined with --demo or --script");
    }
    return result;
}

loom::NetworkAccess networkAccessFor(NetworkMode mode) {
    switch (mode) {
    case NetworkMode::On:
        return loom::NetworkAccess::All;
    case NetworkMode::Loopback:
        return loom::NetworkAccess::Loopback;
    case NetworkMode::Off:
        break;
    }
    return loom::NetworkAccess::None;
}

RunMode chooseRunMode(const HostOptions& options, bool displayAvailable) {
    if (!options.demoDir.empty()) {
        return RunMode::Demo;
    }
    if (options.headless || options.monkeySeed) {
        return RunMode::Headless;
    }
    if (displayAvailable) {
        return RunMode::Window;
    }
    return options.scriptPath.empty() ? RunMode::Demo : RunMode::Headless;
}

bool displayAvailableFromEnvironment() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') {
            return true;
        }
    }
    return false;
}

const char* usageText() {
    // The build setting shows on the last line.
    static const std::string text = std::string(R"(usage: mendora [options]
Plays the game: in a window when a display is there (DISPLAY or WAYLAND_DISPLAY), else the
headless demo into ./demo (as with --demo demo).
In the window the mouse is the finger; Escape is the phone's back key (on a game screen it
ends the game, as on the phone), F1 its menu key, F11 full screen and back. The window takes
any size: the game keeps its frame (--size) and shows it scaled to fit, with bars beside it.
Photos taken in the window go to the pictures folder (XDG_PICTURES_DIR, else ~/Pictures), in
Mendora/; settings stay in the data folder (--data-dir).
  --headless              no window; simulated time at 60 frames a second, as fast as it runs
                          (without --script it runs until the game ends)
  --script FILE           drive the game from a script; the run ends at its end
  --demo DIR              headless demo: a PNG per station and a contact sheet into DIR,
                          with the data folder in DIR/data unless --data-dir names one
  --log FILE              event log, one JSON object a line
  --shots DIR             where a script's `shot` writes (default: the current directory)
  --data-dir DIR          the writable directory (settings, cache, icons, gallery); default
                          $XDG_DATA_HOME/mendora, else ~/.local/share/mendora
  --size WxH              the game's frame size in pixels, whatever the window's size
                          (default 1366x768; each side from 1 to 8192)
  --seed N                seed of the random source
  --network off|loopback|on
                          what the game may reach: nothing (the default; the network is
                          reported off), this machine's loopback addresses only (reported
                          on), or anywhere
  --installed PKG         the host reports this package as installed (repeatable)
  --service-url URL       production base URL of the configuration service
  --show-privacy          open the privacy notice over the first scene
  --verbose               the engine's log lines on the terminal too (they always go to --log)
  --draw-every-frame      headless, draw every frame as a window does (by default a headless
                          run draws only the frames it takes a picture of, and its last one)
  --check-service FILE    do not play: say what the game would do with this service answer
                          (with --installed and --data-dir as the device would have them);
                          exit 0 usable, 1 the game falls back from it, 2 unreadable
  --monkey SEED           random taps, drags, many-finger touches, keys, background and
                          foreground, surface losses and host callbacks, the same for the
                          same seed; when the game ends it is started again, as a phone would;
                          afterwards the whole line is played to the finale (exit 1 if that
                          fails or a message box came up); always headless
  --monkey-minutes N      simulated minutes of it (default 30)
  --monkey-scene NAME|all keep it in one scene of the line (e.g. DressupScene), or N minutes
                          in each scene of the line in turn; it walks back in when it leaves
  --help                  this text
Script commands (one a line, '#' starts a comment, times in simulated seconds; TARGET is an
image path as the game names it, x,y as fractions of the window from the bottom left, or
text:WORDS, the button that reads WORDS):
  wait S | tap TARGET | press TARGET | move TARGET | release [TARGET] | drag TARGET TO S
  key back|menu | background | foreground | surface-lost | shot FILE
  ad-ready ID PLACEMENT | ad-failed ID PLACEMENT | banner-loaded ID | banner-failed ID
  signin STATUS | start-service | show-loading | expect-scene NAME
Touch and key commands are followed by one frame; the others take no time.
Exit status: 0 when the run ended normally (script done, game ended, window closed),
2 for a bad option or script line, 1 for any other failure.
)") + (buildsettings::kKidSafe
                 ? "This build is kid-safe: every link out of the game waits for a grown-up's answer at the parental gate.\n"
                 : "This build is the standard one: only sharing waits for the parental gate.\n");
    return text.c_str();
}

}  // namespace desktop
