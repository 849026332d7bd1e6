/*
 * Plays script commands against the host. Both forms of run() start with begin() and pass commands
 * to execute() in order until one answers false; by then frames() or fail() has put the reason
 * into m_outcome. Touches and keys go to the Director, after which frames() steps the host so that
 * the game can react. Between commands, m_touch keeps where the held finger is, and m_frameDrawn
 * whether a shot has a frame to save.
 */
#include "ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "TargetFinder.h"
#include "loom/base/Log.h"
#include "loom/director/Director.h"
#include "loom/nodes/Scene.h"

namespace desktop {

namespace {
constexpr int kTouchId = 0;
}

// Rounds to the nearest whole frame: a time worth 2.6 frames gives 3, and one below half a frame
// gives 0, so such a wait steps nothing.
long ScriptRunner::framesFor(double seconds) { return std::lround(seconds / kFrameSeconds); }

void ScriptRunner::begin(const std::string& scriptName) {
    m_outcome = {};
    m_scriptName = scriptName;
    m_frameDrawn = false;
}

ScriptOutcome ScriptRunner::run(const Script& script) {
    begin(script.name);
    for (const ScriptCommand& command : script.commands) {
        if (!execute(command)) {
            return m_outcome;
        }
    }
    return m_outcome;
}

ScriptOutcome ScriptRunner::run(ScriptReader& reader) {
    begin(reader.name());
    // Each command runs before the next line is read, so a bad line is met only after those above
    // it have run.
    for (ScriptCommand command; reader.next(command);) {
        if (!execute(command)) {
            return m_outcome;
        }
    }
    if (reader.failed()) {
        m_outcome.kind = ScriptOutcome::Kind::BadLine;
        m_outcome.message = reader.message();
    }
    return m_outcome;
}

// When the host answers false the run ends as Stopped, not Failed, and callers pass the false on
// at once. A count of 0 steps nothing and succeeds.
bool ScriptRunner::frames(long count) {
    for (long i = 0; i < count; ++i) {
        if (!m_host.stepFrame()) {
            m_outcome.kind = ScriptOutcome::Kind::Stopped;
            return false;
        }
        m_frameDrawn = true;
    }
    return true;
}

bool ScriptRunner::fail(const ScriptCommand& command, const std::string& why) {
    m_outcome.kind = ScriptOutcome::Kind::Failed;
    m_outcome.message = m_scriptName + ":" + std::to_string(command.line) + ": " + why;
    return false;
}

// Looks the target up at the moment the command runs. Writes pixels only when it is found, so a
// failed press or move leaves m_touch as it was.
bool ScriptRunner::resolve(const ScriptCommand& command, const ScriptTarget& target, loom::Point& pixels) {
    const ResolvedTarget resolved = resolveTarget(target);
    if (!resolved.found) {
        return fail(command, resolved.why);
    }
    pixels = resolved.pixels;
    return true;
}

namespace {

loom::Director* director() { return loom::Director::getInstance(); }

// The handler with the command's arguments bound; empty when the game has no handler.
template <class Signature, class... Args>
std::function<void()> bound(const std::function<Signature>& handler, Args... args) {
    if (!handler) {
        return {};
    }
    // The arguments are copied but the handler is held by reference, so the result must be called
    // while the HostCallbacks it came from still exists.
    return [&handler, args...] { handler(args...); };
}

using BindCallback = std::function<void()> (*)(const HostCallbacks& hooks, const ScriptCommand& command);

// Which of the host's callbacks each command makes, and with what.
const std::pair<ScriptOp, BindCallback> kHostCallbacks[] = {
    {ScriptOp::AdReady, [](const HostCallbacks& h, const ScriptCommand& c) {
         return bound(h.interstitialReady, c.number, c.text); }},
    {ScriptOp::AdFailed, [](const HostCallbacks& h, const ScriptCommand& c) {
         return bound(h.interstitialFailedToLoad, c.number, c.text); }},
    {ScriptOp::BannerLoaded, [](const HostCallbacks& h, const ScriptCommand& c) {
         return bound(h.bannerLoaded, c.number); }},
    {ScriptOp::BannerFailed, [](const HostCallbacks& h, const ScriptCommand& c) {
         return bound(h.bannerFailedToLoad, c.number); }},
    {ScriptOp::SignIn, [](const HostCallbacks& h, const ScriptCommand& c) {
         return bound(h.signInStatus, c.number); }},
    {ScriptOp::StartService, [](const HostCallbacks& h, const ScriptCommand&) { return bound(h.startService); }},
    {ScriptOp::ShowLoading, [](const HostCallbacks& h, const ScriptCommand&) { return bound(h.showLoading); }},
};

}  // namespace

bool ScriptRunner::execute(const ScriptCommand& command) {
    switch (command.op) {
    case ScriptOp::Wait:
        return frames(framesFor(command.seconds));
    case ScriptOp::Tap:
        return tap(command);
    case ScriptOp::Press:
        return press(command);
    case ScriptOp::Move:
        return move(command);
    case ScriptOp::Release:
        return release(command);
    case ScriptOp::Drag:
        return drag(command);
    case ScriptOp::Key:
        return key(command);
    case ScriptOp::Background:
        m_host.background();
        return true;
    case ScriptOp::Foreground:
        m_host.foreground();
        return true;
    case ScriptOp::SurfaceLost:
        return surfaceLost(command);
    case ScriptOp::Shot:
        return shot(command);
    case ScriptOp::ExpectScene:
        return expectScene(command);
    case ScriptOp::AdReady:
    case ScriptOp::AdFailed:
    case ScriptOp::BannerLoaded:
    case ScriptOp::BannerFailed:
    case ScriptOp::SignIn:
    case ScriptOp::StartService:
    case ScriptOp::ShowLoading:
        // A callback that the game has no handler for is logged and is no failure, so the run goes
        // on either way.
        hostCallback(command);
        return true;
    }
    return true;
}

bool ScriptRunner::tap(const ScriptCommand& command) {
    loom::Point at;
    if (!resolve(command, command.target, at)) {
        return false;
    }
    director()->handleTouchesBegin({kTouchId}, {at});
    // This frame lets the game see the finger down before it lifts; a tap takes two frames in all.
    if (!frames(1)) {
        return false;
    }
    director()->handleTouchesEnd({kTouchId}, {at});
    return frames(1);
}

bool ScriptRunner::press(const ScriptCommand& command) {
    if (!resolve(command, command.target, m_touch)) {
        return false;
    }
    director()->handleTouchesBegin({kTouchId}, {m_touch});
    return frames(1);
}

bool ScriptRunner::move(const ScriptCommand& command) {
    if (!resolve(command, command.target, m_touch)) {
        return false;
    }
    director()->handleTouchesMove({kTouchId}, {m_touch});
    return frames(1);
}

bool ScriptRunner::release(const ScriptCommand& command) {
    // Without a target m_touch still holds the last point: after a press at 0.2,0.5 and a move to
    // 0.6,0.5, a bare release lifts the finger at the second.
    if (command.hasTarget && !resolve(command, command.target, m_touch)) {
        return false;
    }
    director()->handleTouchesEnd({kTouchId}, {m_touch});
    return frames(1);
}

bool ScriptRunner::drag(const ScriptCommand& command) {
    loom::Point from;
    loom::Point to;
    // Both ends are found before the finger goes down, so a missing one fails the command with no
    // touch begun. The end is not looked up again while the drag runs.
    if (!resolve(command, command.target, from) || !resolve(command, command.to, to)) {
        return false;
    }
    director()->handleTouchesBegin({kTouchId}, {from});
    if (!frames(1)) {
        return false;
    }
    // At least one step, so that a drag of 0 seconds still moves to its end and the division below
    // never has a zero divisor.
    const long steps = std::max(1L, framesFor(command.seconds));
    for (long i = 1; i <= steps; ++i) {
        // Counting starts at 1 because the start point has had its own frame: 4 steps give 0.25,
        // 0.5, 0.75 and 1, and six frames with the first and the last.
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        director()->handleTouchesMove({kTouchId}, {from + (to - from) * f});
        if (!frames(1)) {
            return false;
        }
    }
    director()->handleTouchesEnd({kTouchId}, {to});
    return frames(1);
}

bool ScriptRunner::key(const ScriptCommand& command) {
    director()->handleKey(command.key);
    return frames(1);
}

bool ScriptRunner::surfaceLost(const ScriptCommand& command) {
    std::string error;
    // The frame drawn before belongs to the lost surface, so the next shot must draw a new one
    // first.
    m_frameDrawn = false;
    return m_host.surfaceLost(error) || fail(command, "cannot re-create the surface: " + error);
}

bool ScriptRunner::shot(const ScriptCommand& command) {
    // Steps a frame only when none has been drawn since the run began or the surface was last
    // lost, so further shots in a row do not move the game on.
    if (!m_frameDrawn && !frames(1)) {
        return false;
    }
    std::string error;
    return m_host.saveShot(command.text, error) || fail(command, "cannot save shot '" + command.text + "': " + error);
}

bool ScriptRunner::expectScene(const ScriptCommand& command) {
    const loom::Scene* scene = director()->getRunningScene();
    // Looks at the scene running now and steps no frame, so it does not wait for a change still to
    // come. No scene at all compares as "(none)".
    const std::string running = scene ? scene->getName() : std::string("(none)");
    if (running != command.text) {
        return fail(command, "expected scene '" + command.text + "', running '" + running + "'");
    }
    return true;
}

void ScriptRunner::hostCallback(const ScriptCommand& command) {
    for (const auto& [op, bind] : kHostCallbacks) {
        if (op != command.op) {
            continue;
        }
        if (const std::function<void()> call = bind(m_host.callbacks(), command)) {
            call();
        } else {
            loom::log("mendora: nothing handles '%s' yet; ignored", scriptWord(command.op));
        }
        return;
    }
}

}  // namespace desktop
