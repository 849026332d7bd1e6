// The desktop host's script language. Whatever the text: reading it whole and checking it line
// by line agree; a bad script names a line that exists; and every command read keeps to the
// language's bounds (times within a day, points inside the window, shots plain file names,
// finger phases in order).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "Script.h"

namespace {

using fuzzsupport::broken;

using desktop::ScriptCommand;
using desktop::ScriptOp;
using desktop::ScriptTarget;

// Both edges count as inside, so 0 and 1 pass. The range is tested as a negated conjunction
// because a NaN fails every one of these comparisons and is then reported as well.
void checkTarget(const ScriptTarget& target) {
    if (target.kind == ScriptTarget::Kind::Fraction) {
        const loom::Point p = target.fraction;
        if (!(p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f)) {
            broken("a point outside the window: " + target.describe());
        }
    } else if (target.picture.empty()) {
        broken("an empty picture or button text");
    }
}

// `previousLine` and `touchDown` carry the state from one command to the next. Line numbers must
// rise strictly, so two commands cannot share a line, and with a starting value of 0 the first
// must be at least 1.
void checkCommand(const ScriptCommand& command, int previousLine, bool& touchDown) {
    if (command.line <= previousLine) {
        broken("commands out of line order");
    }
    if (!(command.seconds >= 0.0 && command.seconds <= desktop::kMaxScriptSeconds)) {
        broken("a time outside a day");
    }
    if (command.hasTarget) {
        checkTarget(command.target);
    }
    switch (command.op) {
        case ScriptOp::Drag: checkTarget(command.to); [[fallthrough]];
        case ScriptOp::Tap:
            if (touchDown) broken("a tap or drag while a press is down");
            break;
        case ScriptOp::Press:
            if (touchDown) broken("a press while a press is down");
            touchDown = true;
            break;
        case ScriptOp::Move:
        case ScriptOp::Release:
            if (!touchDown) broken("a move or release without a press");
            // A move keeps the press down and a release ends it: press, move, release passes,
            // while a second release then fails.
            touchDown = command.op == ScriptOp::Move;
            break;
        case ScriptOp::Shot:
            // The two directory names need their own test because they contain no slash.
            if (command.text.empty() || command.text == "." || command.text == ".." ||
                command.text.find('/') != std::string::npos) {
                broken("a shot that is not a plain file name: " + command.text);
            }
            break;
        default: break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const desktop::ScriptParseResult parsed = desktop::parseScript(text, "fuzz.txt");
    std::istringstream in(text);
    std::string message;
    const bool checked = desktop::checkScript(in, "fuzz.txt", message);
    // Both calls get the same text and name, so even the messages must match.
    if (checked != parsed.ok || message != parsed.message) {
        broken("checking and reading the script disagree");
    }
    if (!parsed.ok) {
        const std::string prefix = "fuzz.txt:";
        if (message.compare(0, prefix.size(), prefix) != 0) {
            broken("a message that does not name the script: " + message);
        }
        // For a message starting with fuzz.txt:3: this reads 3. Without digits strtol gives 0,
        // which the range check below rejects.
        const long line = std::strtol(message.c_str() + prefix.size(), nullptr, 10);
        // One more than the newlines: an empty text has one line, and a text ending in a newline
        // has an empty last one.
        const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
        if (line < 1 || line > lines) {
            broken("a message that names no line of the script: " + message);
        }
        if (!parsed.script.commands.empty()) {
            broken("a bad script still gives commands");
        }
        return 0;
    }
    // State for the whole script; a press still down after the last command is accepted.
    int previousLine = 0;
    bool touchDown = false;
    for (const ScriptCommand& command : parsed.script.commands) {
        checkCommand(command, previousLine, touchDown);
        previousLine = command.line;
    }
    return 0;
}
