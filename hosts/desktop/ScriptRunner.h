#pragma once
// Runs a parsed script against the director, frame by frame.
//
// Touch and key commands are followed by one frame (a tap is down, frame, up, frame; a drag
// is press, frame, one move a frame, release, frame); the others take no time, except a shot
// while the surface holds no frame (at the start, after surface-lost), which first draws the
// next one. Targets are resolved when their command runs, against what is on screen then.

#include <string>

#include "HostHooks.h"
#include "Script.h"
#include "loom/base/Geometry.h"

namespace desktop {

// What the runner needs from the host around it.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // Advances one frame of 1/60 s; false once the run is over (game ended, window closed).
    virtual bool stepFrame() = 0;
    // Writes the last frame to `file` under the shots directory.
    virtual bool saveShot(const std::string& file, std::string& error) = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    // Re-creates the drawing surface; false with the reason when it cannot.
    virtual bool surfaceLost(std::string& error) = 0;
    virtual const HostCallbacks& callbacks() const = 0;
};

struct ScriptOutcome {
    // BadLine: a line met while running could not be read as a command.
    enum class Kind { Done, Stopped, Failed, BadLine };
    Kind kind = Kind::Done;
    std::string message;  // "NAME:LINE: why" when failed

    int exitCode() const { return kind == Kind::Failed ? 1 : kind == Kind::BadLine ? 2 : 0; }
};

class ScriptRunner {
public:
    explicit ScriptRunner(ScriptHost& host) : m_host(host) {}
    ScriptOutcome run(const Script& script);
    // Runs each command as it is read.
    ScriptOutcome run(ScriptReader& reader);

    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // Whole frames in `seconds` of simulated time.
    static long framesFor(double seconds);

private:
    void begin(const std::string& scriptName);
    // False when the run is over or failed; `m_outcome` says which.
    bool execute(const ScriptCommand& command);
    bool frames(long count);
    bool resolve(const ScriptCommand& command, const ScriptTarget& target, loom::Point& pixels);
    bool fail(const ScriptCommand& command, const std::string& why);

    // One a command, each followed by the frames the header names.
    bool tap(const ScriptCommand& command);
    bool press(const ScriptCommand& command);
    bool move(const ScriptCommand& command);
    bool release(const ScriptCommand& command);
    bool drag(const ScriptCommand& command);
    bool key(const ScriptCommand& command);
    bool surfaceLost(const ScriptCommand& command);
    bool shot(const ScriptCommand& command);
    bool expectScene(const ScriptCommand& command);
    // The host's callbacks (ad-ready .. show-loading): the game's handler, or a log line
    // when the game has none.
    void hostCallback(const ScriptCommand& command);

    ScriptHost& m_host;
    ScriptOutcome m_outcome;
    std::string m_scriptName;
    loom::Point m_touch;        // where the finger is while pressed
    bool m_frameDrawn = false;  // the surface holds a frame to shoot
};

}  // namespace desktop
