#include "Script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace desktop {

namespace {

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

bool parseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [after, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc() && after == end && std::isfinite(out);
}

bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [after, error] = std::from_chars(text.data(), end, out);
    return !text.empty() && error == std::errc() && after == end;
}

bool parseSeconds(const std::string& text, double& out) {
    return parseNumber(text, out) && out >= 0.0 && out <= kMaxScriptSeconds;
}

// "x,y" with both in [0, 1] is a point of the window; anything else is a picture path.
bool parseTarget(const std::string& text, ScriptTarget& out, std::string& why) {
    const std::size_t comma = text.find(',');
    double x = 0.0;
    double y = 0.0;
    if (comma != std::string::npos && parseNumber(text.substr(0, comma), x) &&
        parseNumber(text.substr(comma + 1), y)) {
        if (x < 0.0 || x > 1.0 || y < 0.0 || y > 1.0) {
            why = "target '" + text + "' lies outside the window (fractions run from 0 to 1)";
            return false;
        }
        out.kind = ScriptTarget::Kind::Fraction;
        out.fraction = loom::Point(static_cast<float>(x), static_cast<float>(y));
        return true;
    }
    out.kind = ScriptTarget::Kind::Picture;
    out.picture = text;
    return true;
}

// Shots stay inside the shots directory: a plain relative path without "..".
bool isSafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/') {
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) {
            slash = path.size();
        }
        const std::string part = path.substr(start, slash - start);
        if (part == "..") {
            return false;
        }
        start = slash + 1;
    }
    return path.back() != '/';
}

struct CommandShape {
    const char* word;
    ScriptOp op;
    const char* usage;
};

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
        if (!isSafeRelativePath(args[0])) {
            return "shot file '" + args[0] + "' must be a relative path inside the shots directory";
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

std::string ScriptTarget::describe() const {
    if (kind == Kind::Picture) {
        return picture;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g,%g", fraction.x, fraction.y);
    return buffer;
}

ScriptParseResult parseScript(const std::string& text, const std::string& name) {
    ScriptParseResult result;
    result.script.name = name;
    bool touchDown = false;
    std::istringstream in(text);
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        result.ok = false;
        result.message = name + ":" + std::to_string(lineNumber) + ": " + why;
        result.script.commands.clear();
        return result;
    };
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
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
        ScriptCommand command;
        command.op = shape->op;
        command.line = lineNumber;
        const std::string why = parseArguments(*shape, {words.begin() + 1, words.end()}, command);
        if (!why.empty()) {
            return fail(why);
        }
        // The finger's phases must pair up, as they would on a real screen.
        if (command.op == ScriptOp::Press || command.op == ScriptOp::Tap || command.op == ScriptOp::Drag) {
            if (touchDown) {
                return fail(std::string("'") + shape->word + "' while a press is still down");
            }
            touchDown = command.op == ScriptOp::Press;
        } else if (command.op == ScriptOp::Move || command.op == ScriptOp::Release) {
            if (!touchDown) {
                return fail(std::string("'") + shape->word + "' without a press");
            }
            touchDown = command.op == ScriptOp::Move;
        }
        result.script.commands.push_back(std::move(command));
    }
    return result;
}

}  // namespace desktop
