#pragma once
// The script language that drives a run: one command a line, '#' starts a comment, times in
// seconds of simulated time. Parsing checks every line before anything runs, so a bad line
// costs no run.

#include <string>
#include <vector>

#include "loom/base/Geometry.h"
#include "loom/director/Director.h"

namespace desktop {

// A picture the game names ("Images/BaseScene/button_next.png"), or a point given as
// fractions of the window with origin bottom left.
struct ScriptTarget {
    enum class Kind { Picture, Fraction };
    Kind kind = Kind::Fraction;
    std::string picture;
    loom::Point fraction;

    std::string describe() const;
};

enum class ScriptOp {
    Wait,
    Tap,
    Press,
    Move,
    Release,
    Drag,
    Key,
    Background,
    Foreground,
    SurfaceLost,
    Shot,
    AdReady,
    AdFailed,
    BannerLoaded,
    BannerFailed,
    SignIn,
    StartService,
    ShowLoading,
    ExpectScene,
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Wait;
    int line = 0;
    double seconds = 0.0;      // wait, drag
    ScriptTarget target;       // tap, press, move, release (when given), drag (from)
    bool hasTarget = false;
    ScriptTarget to;           // drag
    loom::KeyCode key = loom::KeyCode::Back;
    int number = 0;            // network id or sign-in status
    std::string text;          // placement, shot file or scene name
};

struct Script {
    std::string name;  // the file as given, for messages
    std::vector<ScriptCommand> commands;
};

struct ScriptParseResult {
    Script script;
    bool ok = true;
    std::string message;  // "NAME:LINE: why", when not ok
};

ScriptParseResult parseScript(const std::string& text, const std::string& name);

// Longest wait or drag a script may ask for: a day of simulated time.
constexpr double kMaxScriptSeconds = 86400.0;

}  // namespace desktop
