#include "ScriptRunner.h"

#include <algorithm>
#include <cmath>

#include "TargetFinder.h"
#include "loom/base/Log.h"
#include "loom/director/Director.h"
#include "loom/nodes/Scene.h"

namespace desktop {

namespace {
constexpr int kTouchId = 0;
}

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

bool ScriptRunner::resolve(const ScriptCommand& command, const ScriptTarget& target, loom::Point& pixels) {
    const ResolvedTarget resolved = resolveTarget(target);
    if (!resolved.found) {
        return fail(command, resolved.why);
    }
    pixels = resolved.pixels;
    return true;
}

void ScriptRunner::callback(const char* what, const std::function<void()>& handler) {
    if (handler) {
        handler();
    } else {
        loom::log("mendora: nothing handles '%s' yet; ignored", what);
    }
}

bool ScriptRunner::execute(const ScriptCommand& command) {
    loom::Director* director = loom::Director::getInstance();
    const HostCallbacks& hooks = m_host.callbacks();
    const int id = command.number;
    const std::string& text = command.text;
    loom::Point at;
    switch (command.op) {
    case ScriptOp::Wait:
        return frames(framesFor(command.seconds));
    case ScriptOp::Tap:
        if (!resolve(command, command.target, at)) return false;
        director->handleTouchesBegin({kTouchId}, {at});
        if (!frames(1)) return false;
        director->handleTouchesEnd({kTouchId}, {at});
        return frames(1);
    case ScriptOp::Press:
        if (!resolve(command, command.target, m_touch)) return false;
        director->handleTouchesBegin({kTouchId}, {m_touch});
        return frames(1);
    case ScriptOp::Move:
        if (!resolve(command, command.target, m_touch)) return false;
        director->handleTouchesMove({kTouchId}, {m_touch});
        return frames(1);
    case ScriptOp::Release:
        if (command.hasTarget && !resolve(command, command.target, m_touch)) return false;
        director->handleTouchesEnd({kTouchId}, {m_touch});
        return frames(1);
    case ScriptOp::Drag: {
        loom::Point to;
        if (!resolve(command, command.target, at) || !resolve(command, command.to, to)) {
            return false;
        }
        director->handleTouchesBegin({kTouchId}, {at});
        if (!frames(1)) return false;
        const long steps = std::max(1L, framesFor(command.seconds));
        for (long i = 1; i <= steps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            director->handleTouchesMove({kTouchId}, {at + (to - at) * f});
            if (!frames(1)) return false;
        }
        director->handleTouchesEnd({kTouchId}, {to});
        return frames(1);
    }
    case ScriptOp::Key:
        director->handleKey(command.key);
        return frames(1);
    case ScriptOp::Background:
        m_host.background();
        return true;
    case ScriptOp::Foreground:
        m_host.foreground();
        return true;
    case ScriptOp::SurfaceLost: {
        std::string error;
        m_frameDrawn = false;
        return m_host.surfaceLost(error) || fail(command, "cannot re-create the surface: " + error);
    }
    case ScriptOp::Shot: {
        if (!m_frameDrawn && !frames(1)) {
            return false;
        }
        std::string error;
        return m_host.saveShot(text, error) || fail(command, "cannot save shot '" + text + "': " + error);
    }
    case ScriptOp::AdReady:
        callback("ad-ready", hooks.interstitialReady ? std::function<void()>([&] { hooks.interstitialReady(id, text); })
                                                     : nullptr);
        return true;
    case ScriptOp::AdFailed:
        callback("ad-failed", hooks.interstitialFailedToLoad
                                  ? std::function<void()>([&] { hooks.interstitialFailedToLoad(id, text); })
                                  : nullptr);
        return true;
    case ScriptOp::BannerLoaded:
        callback("banner-loaded",
                 hooks.bannerLoaded ? std::function<void()>([&] { hooks.bannerLoaded(id); }) : nullptr);
        return true;
    case ScriptOp::BannerFailed:
        callback("banner-failed",
                 hooks.bannerFailedToLoad ? std::function<void()>([&] { hooks.bannerFailedToLoad(id); }) : nullptr);
        return true;
    case ScriptOp::SignIn:
        callback("signin", hooks.signInStatus ? std::function<void()>([&] { hooks.signInStatus(id); }) : nullptr);
        return true;
    case ScriptOp::StartService:
        callback("start-service", hooks.startService);
        return true;
    case ScriptOp::ShowLoading:
        callback("show-loading", hooks.showLoading);
        return true;
    case ScriptOp::ExpectScene: {
        const loom::Scene* scene = director->getRunningScene();
        const std::string running = scene ? scene->getName() : std::string("(none)");
        if (running != text) {
            return fail(command, "expected scene '" + text + "', running '" + running + "'");
        }
        return true;
    }
    }
    return true;
}

}  // namespace desktop
