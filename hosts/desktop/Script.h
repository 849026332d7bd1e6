#pragma once
// The script language that drives a run: one command a line, '#' starts a comment, times in
// seconds of simulated time.
//
// A script is read a line at a time, so one of any length takes the memory of one line. The
// host reads it twice: once to check every line before anything runs (a bad line costs no
// run), then again to run it.

#include <istream>
#include <string>
#include <vector>

#include "loom/base/Geometry.h"
#include "loom/director/Director.h"

namespace desktop {

// A picture the game names ("Images/BaseScene/button_next.png"), a point given as
// fractions of the window with origin bottom left, or the words on a button ("text:Done",
// written without spaces in a script line).
struct ScriptTarget {
    enum class Kind { Picture, Fraction, Text };
    Kind kind = Kind::Fraction;
    std::string picture;  // the picture, or the label's words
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

// The word that starts the command's line ("ad-ready").
const char* scriptWord(ScriptOp op);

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

// Reads commands from a stream one line at a time, checking each line as it is read.
class ScriptReader {
public:
    // `name` is the file as given, for messages.
    ScriptReader(std::istream& in, std::string name) : m_in(in), m_name(std::move(name)) {}

    // The next command; false at the end of the script or at a bad line, told apart by failed().
    bool next(ScriptCommand& command);
    bool failed() const { return !m_message.empty(); }
    // "NAME:LINE: why" once failed.
    const std::string& message() const { return m_message; }
    const std::string& name() const { return m_name; }

private:
    // False at the end of the stream; a line too long to be a command fails the reader.
    bool readLine(std::string& line);
    bool fail(const std::string& why);

    std::istream& m_in;
    std::string m_name;
    int m_lineNumber = 0;
    bool m_touchDown = false;  // between a press and its release
    std::string m_message;
};

// Reads all of `in`; false with the message of the first bad line.
bool checkScript(std::istream& in, const std::string& name, std::string& message);

// A script held whole: the built-in demo's and the tests'.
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
// Longest line: far beyond any command, short enough that a file that is not a script
// (one huge line) is refused without being read whole.
constexpr std::size_t kMaxScriptLineBytes = 4096;

}  // namespace desktop
