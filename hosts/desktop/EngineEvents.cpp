/*
 * Connects four engine singletons to one event log by installing an observer on each, which turns
 * the engine's values into what the log's methods take. The observers hold the log by reference,
 * so the start and stop functions must cover the same sources: one left installed would write
 * through a dangling reference.
 */
#include "EngineEvents.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "EventLog.h"
#include "JsonText.h"
#include "loom/director/Director.h"
#include "loom/nodes/Scene.h"
#include "loom/platform/AudioEngine.h"
#include "loom/platform/HostCall.h"
#include "loom/platform/HostCallRegistry.h"
#include "loom/platform/Settings.h"

namespace desktop {

namespace {

// Tries the alternatives in turn and takes what is left to be a string. If HostArg gained a type
// without a branch here, std::get would throw std::bad_variant_access.
std::string hostArgAsJson(const loom::HostArg& arg) {
    if (const bool* b = std::get_if<bool>(&arg)) {
        return *b ? "true" : "false";
    }
    if (const std::int32_t* i = std::get_if<std::int32_t>(&arg)) {
        return std::to_string(*i);
    }
    if (const std::int64_t* l = std::get_if<std::int64_t>(&arg)) {
        return std::to_string(*l);
    }
    return jsonString(std::get<std::string>(arg));
}

// Only the operations that name a sound carry its path and looping in the log.
bool audioOpHasSound(loom::AudioOp op) { return op == loom::AudioOp::Music || op == loom::AudioOp::Effect; }

}  // namespace

void recordEngineEvents(EventLog& log) {
    loom::Settings::getInstance().setFlushObserver(
        [&log](const std::string& key, const std::string& value) { log.settings(key, value); });
    // A null scene is logged with an empty name.
    loom::Director::getInstance()->setSceneObserver(
        [&log](loom::Scene* scene) { log.scene(scene ? scene->getName() : std::string()); });
    loom::AudioEngine::getInstance()->setObserver([&log](const loom::AudioEvent& event) {
        const bool sound = audioOpHasSound(event.op);
        // The path goes through as it is, and the log leaves out an empty one. The loop flag
        // becomes nullopt for other operations, because a bare false would read as a sound that
        // does not loop.
        log.audio(loom::audioOpName(event.op), event.path, sound ? std::optional<bool>(event.loop) : std::nullopt);
    });
    loom::HostCalls::shared().setObserver([&log](const loom::HostCallRecord& call) {
        // An ad network's app signature is a credential: the log shows that it went, not what.
        const bool secret = call.method == "setAppSignature";
        std::vector<std::string> args;
        args.reserve(call.args.size());
        for (const loom::HostArg& arg : call.args) {
            // The log inserts arguments as finished JSON, so the placeholder brings its own
            // quotes. One placeholder per argument keeps their number visible.
            args.push_back(secret ? std::string("\"<hidden>\"") : hostArgAsJson(arg));
        }
        log.host(call.classPath, call.method, call.signature, args, call.found);
    });
}

void stopRecordingEngineEvents() {
    loom::Settings::getInstance().setFlushObserver({});
    loom::Director::getInstance()->setSceneObserver(nullptr);
    loom::AudioEngine::getInstance()->setObserver({});
    loom::HostCalls::shared().setObserver({});
}

}  // namespace desktop
