/*
 * Turns script text into checked commands. ScriptReader::next() takes a line from readLine(), cuts
 * the comment, splits the words, finds the command in kCommands and lets parseArguments() fill its
 * fields; then it checks the command against the touch state left by the lines before. The first
 * error is stored as the message, which doubles as the failed state and ends the reading.
 * checkScript() and parseScript() both use this reader, so they accept the same scripts.
 */
#include "Script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace desktop {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Runs of blanks, also at either end, give no empty words: "  tap  a " becomes tap and a. Quotes
// have no meaning here, so an argument cannot hold a blank.
std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) {
            ++i;
        }
        if (i > start) {
            words.emplace_back(line.substr(start, i - start));
        }
    }
    return words;
}

// A finite number in plain decimal or exponent form; "nan", "inf" and friends are not.
bool parseNumber(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [after, error] = std::from_chars(text.data(), end, out);
    // from_chars() stops at the first character it cannot use, so after == end is what refuses
    // "1.5s". It does accept "inf" and "nan", hence the test for a finite value.
    return !text.empty() && error == std::errc() && after == end && std::isfinite(out);
}

// Broader than parseNumber(): a number too large for a double, such as 1e999, still counts, and so
// do inf and nan, so parseTarget() does not take them for picture paths.
bool looksLikeANumber(std::string_view text) {
    double ignored = 0.0;
    const char* end = text.data() + text.size();
    auto [after, error] = std::from_chars(text.data(), end, ignored);
    return !text.empty() && after == end && (error == std::errc() || error == std::errc::result_out_of_range);
}

bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [after, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc() && after == end;
}

bool parseSeconds(const std::string& text, double& out) {
    // Both ends of the range are allowed: 0 and 86400 pass, -1 and 86401 do not.
    return parseNumber(text, out) && out >= 0.0 && out <= kMaxScriptSeconds;
}

// Text with a comma is a point "x,y" of the window, both fractions from 0 to 1; other text
// is a picture path, unless it is a lone number (a point with a part missing).
bool parseTarget(const std::string& text, ScriptTarget& out, std::string& why) {
    constexpr std::string_view kTextPrefix = "text:";
    // Looked for before the comma, so that a label with a comma in it, as in text:Yes,no, is not
    // read as a point.
    if (text.rfind(kTextPrefix, 0) == 0) {
        if (text.size() == kTextPrefix.size()) {
            why = "bad target '" + text + "' (expected text:WORDS)";
            return false;
        }
        out.kind = ScriptTarget::Kind::Text;
        out.picture = text.substr(kTextPrefix.size());
        return true;
    }
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
        if (looksLikeANumber(text)) {
            why = "bad target '" + text + "' (expected x,y or a picture path)";
            return false;
        }
        out.kind = ScriptTarget::Kind::Picture;
        out.picture = text;
        return true;
    }
    double x = 0.0;
    double y = 0.0;
    const std::string_view view(text);
    // The first comma divides the text. A missing half is an empty view, which parseNumber()
    // refuses; a second comma stays in the right half and makes that fail, as 0.5,0.5,1 leaves
    // "0.5,1".
    if (!parseNumber(view.substr(0, comma), x) || !parseNumber(view.substr(comma + 1), y)) {
        why = "bad point '" + text + "' (expected x,y: two numbers from 0 to 1)";
        return false;
    }
    // Compared as doubles, before the narrowing to float, so that a value just above 1 cannot
    // round down to 1 and pass.
    if (x < 0.0 || x > 1.0 || y < 0.0 || y > 1.0) {
        why = "target '" + text + "' lies outside the window (fractions run from 0 to 1)";
        return false;
    }
    out.kind = ScriptTarget::Kind::Fraction;
    out.fraction = loom::Point(static_cast<float>(x), static_cast<float>(y));
    return true;
}

// A shot lands in the shots directory itself: a plain file name, never a path.
bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (const char c : name) {
        // Without the cast, bytes from 0x80 up, as in UTF-8 names, would be negative where char is
        // signed and would count as control characters.
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

struct CommandShape {
    const char* word;
    ScriptOp op;
    const char* usage;
};

// One row for each ScriptOp: next() finds a row by its word, scriptWord() by its op. A new command
// needs a row here, a case in parseArguments() and one in ScriptRunner::execute().
constexpr CommandShape kCommands[] = {
    {"wait", ScriptOp::Wait, "wait S"},
    {"tap", ScriptOp::Tap, "tap TARGET"},
    {"press", ScriptOp::Press, "press TARGET"},
    {"move", ScriptOp::Move, "move TARGET"},
    {"release", ScriptOp::Release, "release [TARGET]"},
    {"drag", ScriptOp::Drag, "drag TARGET TO S"},
    {"key", ScriptOp::Key, "key back|menu"},
    {"background", ScriptOp::Background, "background"},
    {"foreground", ScriptOp::Foreground, "foreground"},
    {"surface-lost", ScriptOp::SurfaceLost, "surface-lost"},
    {"shot", ScriptOp::Shot, "shot FILE"},
    {"ad-ready", ScriptOp::AdReady, "ad-ready ID PLACEMENT"},
    {"ad-failed", ScriptOp::AdFailed, "ad-failed ID PLACEMENT"},
    {"banner-loaded", ScriptOp::BannerLoaded, "banner-loaded ID"},
    {"banner-failed", ScriptOp::BannerFailed, "banner-failed ID"},
    {"signin", ScriptOp::SignIn, "signin STATUS"},
    {"start-service", ScriptOp::StartService, "start-service"},
    {"show-loading", ScriptOp::ShowLoading, "show-loading"},
    {"expect-scene", ScriptOp::ExpectScene, "expect-scene NAME"},
};

// Fills `command` from the words after the command word; answers why not.
std::string parseArguments(const CommandShape& shape, const std::vector<std::string>& args,
                           ScriptCommand& command) {
    auto expectCount = [&](std::size_t least, std::size_t most) {
        return args.size() >= least && args.size() <= most;
    };
    const std::string usage = std::string("expected '") + shape.usage + "'";
    std::string why;
    // The cases that read args check the count first, since indexing past the end is undefined. An
    // empty answer means success; after any other the command may be partly filled and must not be
    // used.
    switch (shape.op) {
    case ScriptOp::Wait:
        if (!expectCount(1, 1)) return usage;
        if (!parseSeconds(args[0], command.seconds)) return "bad time '" + args[0] + "'";
        return {};
    case ScriptOp::Tap:
    case ScriptOp::Press:
    case ScriptOp::Move:
        if (!expectCount(1, 1)) return usage;
        command.hasTarget = true;
        return parseTarget(args[0], command.target, why) ? std::string() : why;
    case ScriptOp::Release:
        if (!expectCount(0, 1)) return usage;
        command.hasTarget = args.size() == 1;
        if (command.hasTarget && !parseTarget(args[0], command.target, why)) return why;
        return {};
    case ScriptOp::Drag:
        if (!expectCount(3, 3)) return usage;
        command.hasTarget = true;
        if (!parseTarget(args[0], command.target, why) || !parseTarget(args[1], command.to, why)) return why;
        if (!parseSeconds(args[2], command.seconds)) return "bad time '" + args[2] + "'";
        return {};
    case ScriptOp::Key:
        if (!expectCount(1, 1)) return usage;
        if (args[0] == "back") {
            command.key = loom::KeyCode::Back;
        } else if (args[0] == "menu") {
            command.key = loom::KeyCode::Menu;
        } else {
            return "unknown key '" + args[0] + "' (expected back or menu)";
        }
        return {};
    case ScriptOp::Shot:
        if (!expectCount(1, 1)) return usage;
        if (!isPlainFileName(args[0])) {
            return "shot file '" + args[0] + "' must be a plain file name (it goes into the shots directory)";
        }
        command.text = args[0];
        return {};
    case ScriptOp::AdReady:
    case ScriptOp::AdFailed:
        if (!expectCount(2, 2)) return usage;
        if (!parseInt(args[0], command.number)) return "bad network id '" + args[0] + "'";
        command.text = args[1];
        return {};
    case ScriptOp::BannerLoaded:
    case ScriptOp::BannerFailed:
        if (!expectCount(1, 1)) return usage;
        if (!parseInt(args[0], command.number)) return "bad network id '" + args[0] + "'";
        return {};
    case ScriptOp::SignIn:
        if (!expectCount(1, 1)) return usage;
        if (!parseInt(args[0], command.number)) return "bad sign-in status '" + args[0] + "'";
        return {};
    case ScriptOp::ExpectScene:
        if (!expectCount(1, 1)) return usage;
        command.text = args[0];
        return {};
    case ScriptOp::Background:
    case ScriptOp::Foreground:
    case ScriptOp::SurfaceLost:
    case ScriptOp::StartService:
    case ScriptOp::ShowLoading:
        return expectCount(0, 0) ? std::string() : usage;
    }
    return usage;
}

}  // namespace

const char* scriptWord(ScriptOp op) {
    for (const CommandShape& shape : kCommands) {
        if (shape.op == op) {
            return shape.word;
        }
    }
    return "?";
}

std::string ScriptTarget::describe() const {
    if (kind == Kind::Picture) {
        return picture;
    }
    if (kind == Kind::Text) {
        return "text:" + picture;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g,%g", fraction.x, fraction.y);
    return buffer;
}

// Answers false so that callers can return its result directly. The message holds at least the
// colons and the line number, so failed() is true from here on.
bool ScriptReader::fail(const std::string& why) {
    m_message = m_name + ":" + std::to_string(m_lineNumber) + ": " + why;
    return false;
}

bool ScriptReader::readLine(std::string& line) {
    line.clear();
    // Bytes come straight from the stream buffer, one at a time, so that an overlong line is
    // stopped at the limit; std::getline() would first take it in whole. Reading this way does not
    // set the stream's own eof and fail flags.
    std::streambuf* in = m_in.rdbuf();
    if (in == nullptr || failed()) {
        return false;
    }
    int c = in->sbumpc();
    // The end counts only in place of a line's first byte: a last line without a newline is still
    // read, and a newline at the very end starts no further line.
    if (c == std::char_traits<char>::eof()) {
        return false;
    }
    ++m_lineNumber;
    for (; c != std::char_traits<char>::eof() && c != '\n'; c = in->sbumpc()) {
        // Tested before the byte is added, so 4096 bytes pass and the 4097th fails.
        if (line.size() == kMaxScriptLineBytes) {
            return fail("line longer than " + std::to_string(kMaxScriptLineBytes) + " bytes");
        }
        line.push_back(static_cast<char>(c));
    }
    return true;
}

bool ScriptReader::next(ScriptCommand& command) {
    for (std::string line; readLine(line);) {
        // Cuts at the first '#' wherever it stands, even inside a word: tap a#b is read as tap a.
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        const std::vector<std::string> words = splitWords(line);
        if (words.empty()) {
            continue;
        }
        const CommandShape* shape = nullptr;
        for (const CommandShape& candidate : kCommands) {
            if (words[0] == candidate.word) {
                shape = &candidate;
            }
        }
        if (shape == nullptr) {
            return fail("unknown command '" + words[0] + "'");
        }
        // Callers pass the same object for line after line, so it is emptied first; otherwise
        // fields that this command does not set would keep the last one's values.
        command = ScriptCommand{};
        command.op = shape->op;
        command.line = m_lineNumber;
        const std::string why = parseArguments(*shape, {words.begin() + 1, words.end()}, command);
        if (!why.empty()) {
            return fail(why);
        }
        // The finger's phases must pair up, as they would on a real screen.
        if (command.op == ScriptOp::Press || command.op == ScriptOp::Tap || command.op == ScriptOp::Drag) {
            if (m_touchDown) {
                return fail(std::string("'") + shape->word + "' while a press is still down");
            }
            // Tap and drag lift the finger again themselves; only a press leaves it down for the
            // lines that follow.
            m_touchDown = command.op == ScriptOp::Press;
        } else if (command.op == ScriptOp::Move || command.op == ScriptOp::Release) {
            if (!m_touchDown) {
                return fail(std::string("'") + shape->word + "' without a press");
            }
            // A move leaves the finger down and a release lifts it: press, move, release takes
            // m_touchDown through true, true, false.
            m_touchDown = command.op == ScriptOp::Move;
        }
        return true;
    }
    return false;
}

bool checkScript(std::istream& in, const std::string& name, std::string& message) {
    ScriptReader reader(in, name);
    ScriptCommand command;
    while (reader.next(command)) {
    }
    message = reader.message();
    return !reader.failed();
}

ScriptParseResult parseScript(const std::string& text, const std::string& name) {
    ScriptParseResult result;
    result.script.name = name;
    std::istringstream in(text);
    ScriptReader reader(in, name);
    for (ScriptCommand command; reader.next(command);) {
        result.script.commands.push_back(std::move(command));
    }
    if (reader.failed()) {
        result.ok = false;
        result.message = reader.message();
        // The commands read before the bad line go too, so a failed result never holds half a
        // script.
        result.script.commands.clear();
    }
    return result;
}

}  // namespace desktop
