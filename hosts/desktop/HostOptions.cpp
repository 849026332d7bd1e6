#include "HostOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "ProgramNames.h"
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

// Stores an option's value; answers why the value is bad ("expected ..."), empty when good.
// A switch is handed an empty value.
using ApplyOption = std::string (*)(HostOptions& o, const std::string& value);

// One option of the command line, as --help shows it: the name, what its value is (none for a
// switch) and a description, one line of the help a '\n'.
struct OptionRow {
    const char* name;
    const char* alias;      // another spelling, not shown in the help; may be null
    const char* valueName;  // null for a switch
    const char* help;
    ApplyOption apply;
};

std::string applySize(HostOptions& o, const std::string& v) {
    long long width = 0;
    long long height = 0;
    if (!parseSize(v, width, height)) {
        return "expected WxH, e.g. 1366x768";
    }
    if (width < 1 || height < 1 || width > kMaxFrameSide || height > kMaxFrameSide) {
        return "each side from 1 to " + std::to_string(kMaxFrameSide) + " pixels";
    }
    // Every scene is laid out for a frame at least as wide as it is high.
    if (height > width) {
        return "the game plays in landscape: the height may not exceed the width";
    }
    o.width = static_cast<int>(width);
    o.height = static_cast<int>(height);
    return {};
}

std::string applyNetwork(HostOptions& o, const std::string& v) {
    static constexpr std::pair<const char*, NetworkMode> kModes[] = {
        {"off", NetworkMode::Off}, {"loopback", NetworkMode::Loopback}, {"on", NetworkMode::On}};
    for (const auto& [name, mode] : kModes) {
        if (v == name) {
            o.network = mode;
            return {};
        }
    }
    return "expected off, loopback or on";
}

std::string applyRender(HostOptions& o, const std::string& v) {
    static constexpr std::pair<const char*, RenderMode> kModes[] = {
        {"shipped", RenderMode::Shipped}, {"whole", RenderMode::Whole}, {"plain", RenderMode::Plain}};
    for (const auto& [name, mode] : kModes) {
        if (v == name) {
            o.render = mode;
            return {};
        }
    }
    return "expected shipped, whole or plain";
}

// The help shows the rows in this order.
const OptionRow kOptionRows[] = {
    {"--headless", nullptr, nullptr,
     "no window; simulated time at 60 frames a second, as fast as it runs\n"
     "(without --script it runs until the game ends)",
     [](HostOptions& o, const std::string&) { o.headless = true; return std::string(); }},
    {"--script", nullptr, "FILE", "drive the game from a script; the run ends at its end",
     [](HostOptions& o, const std::string& v) { o.scriptPath = v; return std::string(); }},
    {"--demo", nullptr, "DIR",
     "headless demo: a PNG per station and a contact sheet into DIR,\n"
     "with the data folder in DIR/data unless --data-dir names one",
     [](HostOptions& o, const std::string& v) { o.demoDir = v; return std::string(); }},
    {"--log", nullptr, "FILE", "event log, one JSON object a line",
     [](HostOptions& o, const std::string& v) { o.logPath = v; return std::string(); }},
    {"--shots", nullptr, "DIR", "where a script's `shot` writes (default: the current directory)",
     [](HostOptions& o, const std::string& v) { o.shotsDir = v; return std::string(); }},
    {"--data-dir", nullptr, "DIR",
     "the writable directory (settings, cache, icons, gallery); default\n"
     "$XDG_DATA_HOME/mendora, else ~/.local/share/mendora",
     [](HostOptions& o, const std::string& v) { o.dataDir = v; return std::string(); }},
    {"--size", nullptr, "WxH",
     "the game's frame size in pixels, whatever the window's size\n"
     "(default 1366x768; each side from 1 to 8192, landscape or square)",
     applySize},
    {"--seed", nullptr, "N",
     "seed of the random source (without it: the system's entropy,\n"
     "except in the demo and the monkey, which keep fixed seeds)",
     [](HostOptions& o, const std::string& v) {
         std::uint64_t seed = 0;
         if (!parseSeed(v, seed)) {
             return std::string("expected a non-negative integer");
         }
         o.seed = seed;
         return std::string();
     }},
    {"--network", nullptr, "off|loopback|on",
     "what the game may reach: nothing (the default; the network is\n"
     "reported off), this machine's loopback addresses only (reported\n"
     "on), or anywhere",
     applyNetwork},
    {"--installed", nullptr, "PKG", "the host reports this package as installed (repeatable)",
     [](HostOptions& o, const std::string& v) { o.installedPackages.push_back(v); return std::string(); }},
    {"--service-url", nullptr, "URL", "production base URL of the configuration service",
     [](HostOptions& o, const std::string& v) { o.serviceUrl = v; return std::string(); }},
    {"--show-privacy", nullptr, nullptr, "open the privacy notice over the first scene",
     [](HostOptions& o, const std::string&) { o.showPrivacy = true; return std::string(); }},
    {"--verbose", nullptr, nullptr, "the engine's log lines on the terminal too (they always go to --log)",
     [](HostOptions& o, const std::string&) { o.verbose = true; return std::string(); }},
    {"--draw-every-frame", nullptr, nullptr,
     "headless, draw every frame as a window does (by default a headless\n"
     "run draws only the frames it takes a picture of, and its last one)",
     [](HostOptions& o, const std::string&) { o.drawEveryFrame = true; return std::string(); }},
    {"--render", nullptr, "shipped|whole|plain",
     "how frames are drawn, the same pixels each way: with the drawing\n"
     "shortcuts and only what changed redrawn (the default), with the\n"
     "shortcuts but every frame drawn whole, or plainly (neither)",
     applyRender},
    {"--check-service", nullptr, "FILE",
     "do not play: say what the game would do with this service answer\n"
     "(with --installed and --data-dir as the device would have them);\n"
     "exit 0 usable, 1 the game falls back from it, 2 unreadable",
     [](HostOptions& o, const std::string& v) { o.checkServicePath = v; return std::string(); }},
    {"--monkey", nullptr, "SEED",
     "random taps, drags, many-finger touches, keys, background and\n"
     "foreground, surface losses and host callbacks, the same for the\n"
     "same seed; when the game ends it is started again, as a phone would;\n"
     "afterwards the whole line is played to the finale (exit 1 if that\n"
     "fails or a message box came up); always headless",
     [](HostOptions& o, const std::string& v) {
         std::uint64_t seed = 0;
         if (!parseSeed(v, seed)) {
             return std::string("expected a seed, a non-negative integer");
         }
         o.monkeySeed = seed;
         return std::string();
     }},
    {"--monkey-minutes", nullptr, "N", "simulated minutes of it (default 30)",
     [](HostOptions& o, const std::string& v) {
         if (!parseMinutes(v, o.monkeyMinutes)) {
             return "expected minutes above 0, at most " + std::to_string(static_cast<int>(kMaxMonkeyMinutes));
         }
         return std::string();
     }},
    {"--monkey-scene", nullptr, "NAME|all",
     "keep it in one scene of the line (e.g. DressupScene), or N minutes\n"
     "in each scene of the line in turn; it walks back in when it leaves",
     [](HostOptions& o, const std::string& v) { o.monkeyScene = v; return std::string(); }},
    {"--help", "-h", nullptr, "this text",
     [](HostOptions& o, const std::string&) { o.helpRequested = true; return std::string(); }},
};

const OptionRow* findOption(const std::string& argument) {
    for (const OptionRow& row : kOptionRows) {
        if (argument == row.name || (row.alias != nullptr && argument == row.alias)) {
            return &row;
        }
    }
    return nullptr;
}

// Where the descriptions start in the help; a longer name and value put theirs on the next line.
constexpr std::size_t kHelpColumn = 26;

std::string optionHelp() {
    std::string text;
    for (const OptionRow& row : kOptionRows) {
        std::string line = std::string("  ") + row.name;
        if (row.valueName != nullptr) {
            line += std::string(" ") + row.valueName;
        }
        line += line.size() < kHelpColumn ? std::string(kHelpColumn - line.size(), ' ')
                                          : "\n" + std::string(kHelpColumn, ' ');
        for (const char c : std::string(row.help)) {
            line += c;
            if (c == '\n') {
                line += std::string(kHelpColumn, ' ');
            }
        }
        text += line + "\n";
    }
    return text;
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const OptionRow* row = findOption(argument);
        if (row == nullptr) {
            return fail(argument.starts_with("-") ? "unknown option " + argument
                                                  : "unexpected argument '" + argument + "'");
        }
        std::string value;
        if (row->valueName != nullptr) {
            if (i + 1 >= arguments.size()) {
                return fail("option " + argument + " needs a value");
            }
            value = arguments[++i];
            // `--script --data-dir X` forgot the script's name; "--data-dir" is no file name.
            if (value.size() > 2 && value.starts_with("--")) {
                return fail("option " + argument + " needs a value before the option " + value);
            }
            if (value.empty()) {
                return fail("option " + argument + " needs a non-empty value");
            }
        }
        if (const std::string why = row->apply(result.options, value); !why.empty()) {
            return fail("bad value for " + argument + ": '" + value + "' (" + why + ")");
        }
    }
    const HostOptions& o = result.options;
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
    static const std::string text =
        "usage: " + std::string(names::kProgram) + R"( [options]
Plays the game: in a window when a display is there (DISPLAY or WAYLAND_DISPLAY), else the
headless demo into ./demo (as with --demo demo).
In the window the mouse is the finger; Escape is the phone's back key (on a game screen it
ends the game, as on the phone), F1 its menu key, F11 full screen and back. The window takes
any size: the game keeps its frame (--size) and shows it scaled to fit, with bars beside it.
Photos taken in the window go to the pictures folder (XDG_PICTURES_DIR, else ~/Pictures), in
Mendora/; settings stay in the data folder (--data-dir).
)" + optionHelp() +
        R"(Script commands (one a line, '#' starts a comment, times in simulated seconds; TARGET is an
image path as the game names it, x,y as fractions of the window from the bottom left, or
text:WORDS, the button that reads WORDS):
  wait S | tap TARGET | press TARGET | move TARGET | release [TARGET] | drag TARGET TO S
  key back|menu | background | foreground | surface-lost | shot FILE
  ad-ready ID PLACEMENT | ad-failed ID PLACEMENT | banner-loaded ID | banner-failed ID
  signin STATUS | start-service | show-loading | expect-scene NAME
Touch and key commands are followed by one frame; the others take no time.
Exit status: 0 when the run ended normally (script done, game ended, window closed),
2 for a bad option or script line, 1 for any other failure.
)" + (buildsettings::kKidSafe
                 ? "This build is kid-safe: every link out of the game waits for a grown-up's answer at the parental gate.\n"
                 : "This build is the standard one: only sharing waits for the parental gate.\n");
    return text.c_str();
}

}  // namespace desktop
