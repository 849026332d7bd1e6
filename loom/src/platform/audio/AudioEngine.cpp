/*
 * Passes the game's music and effect requests to a replaceable backend, which does the playing. A
 * play or preload request is first reported to the observer, then its path goes through the
 * resolver, and only a path that resolves is played or loaded. The engine itself keeps the volumes
 * and the next effect id; whether music is playing is asked of the backend. m_backend is never
 * null, as a silent backend stands in when none is given, so the methods call it unchecked.
 */
#include "loom/platform/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "loom/base/Log.h"

namespace loom {

namespace {
// Holds the one engine. After destroyInstance the next getInstance builds a new one with a silent
// backend, so pointers to the old engine must not be kept, and backend, resolver and observer have
// to be set again.
std::unique_ptr<AudioEngine>& instanceSlot() {
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}
}  // namespace

// With no default case, a compiler can warn when a new AudioOp lacks a name; the last return
// covers values outside the enum.
const char* audioOpName(AudioOp op) {
    switch (op) {
        case AudioOp::Music: return "music";
        case AudioOp::Effect: return "effect";
        case AudioOp::Pause: return "pause";
        case AudioOp::Resume: return "resume";
        case AudioOp::StopEffects: return "stop-effects";
        case AudioOp::StopMusic: return "stop-music";
        case AudioOp::StopEffect: return "stop-effect";
        case AudioOp::Preload: return "preload";
    }
    return "unknown";
}

AudioEngine* AudioEngine::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new AudioEngine());
    }
    return slot.get();
}

void AudioEngine::destroyInstance() { instanceSlot().reset(); }

AudioEngine::AudioEngine() : m_backend(std::make_unique<SilentAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Passing null goes back to silence. The previous backend is destroyed by this assignment, and
    // what it was playing is not carried over.
    m_backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // A backend installed later plays at the volumes already asked for.
    if (m_musicVolume != 1.0f) {
        m_backend->setMusicVolume(m_musicVolume);
    }
    if (m_effectsVolume != 1.0f) {
        m_backend->setEffectsVolume(m_effectsVolume);
    }
}

void AudioEngine::setPathResolver(AudioPathResolver resolver) { m_resolver = std::move(resolver); }

// Hands back the previous observer, so a caller can restore it later or pass events on to it.
AudioObserver AudioEngine::setObserver(AudioObserver observer) {
    AudioObserver previous = std::move(m_observer);
    m_observer = std::move(observer);
    return previous;
}

// The observer gets the path as the game gave it, before resolving, so it also hears of requests
// whose file turns out to be missing.
void AudioEngine::notify(AudioOp op, const std::string& path, bool loop) const {
    if (m_observer) {
        m_observer(AudioEvent{op, path, loop});
    }
}

// Failure is a SoundFile whose path is empty, which callers test before using the backend. Without
// a resolver the given path is used as it is, so an empty one counts as missing there too.
SoundFile AudioEngine::resolve(const std::string& path) const {
    if (!m_resolver) {
        return SoundFile{path, path};
    }
    std::string resolved = m_resolver(path);
    if (resolved.empty()) {
        log("audio: no file for \"%s\"", path.c_str());
        return {};
    }
    return SoundFile{path, std::move(resolved)};
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    notify(AudioOp::Music, path, loop);
    const SoundFile file = resolve(path);
    if (file.path.empty()) {
        // The old music stops all the same: the game asked for different music.
        m_backend->stopMusic();
        return;
    }
    m_backend->playMusic(file, loop);
}

void AudioEngine::pauseBackgroundMusic() {
    notify(AudioOp::Pause, {}, false);
    m_backend->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    notify(AudioOp::Resume, {}, false);
    m_backend->resumeMusic();
}

void AudioEngine::stopBackgroundMusic() {
    notify(AudioOp::StopMusic, {}, false);
    m_backend->stopMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const { return m_backend->isMusicPlaying(); }

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    notify(AudioOp::Preload, path, false);
    const SoundFile file = resolve(path);
    if (!file.path.empty()) {
        m_backend->preloadMusic(file);
    }
}

// Returns 0 when the file is missing or the backend refuses; otherwise the id to hand to
// stopEffect.
EffectId AudioEngine::playEffect(const std::string& path, bool loop) {
    notify(AudioOp::Effect, path, loop);
    const SoundFile file = resolve(path);
    if (file.path.empty()) {
        return 0;
    }
    // The engine proposes the id and uses it up only once the backend accepts. If the next id is 5
    // and the play is refused, the caller gets 0 and the following effect is offered 5 again.
    const EffectId id = m_nextEffectId;
    if (!m_backend->playEffect(id, file, loop)) {
        return 0;
    }
    // Skip 0 on wrap-around: it means "none".
    m_nextEffectId = m_nextEffectId + 1 == 0 ? 1 : m_nextEffectId + 1;
    return id;
}

void AudioEngine::stopEffect(EffectId id) {
    notify(AudioOp::StopEffect, {}, false);
    // A caller may pass on the 0 of a failed playEffect: the observer still hears of the stop, the
    // backend does not. The event carries no id.
    if (id != 0) {
        m_backend->stopEffect(id);
    }
}

void AudioEngine::stopAllEffects() {
    notify(AudioOp::StopEffects, {}, false);
    m_backend->stopAllEffects();
}

void AudioEngine::preloadEffect(const std::string& path) {
    notify(AudioOp::Preload, path, false);
    const SoundFile file = resolve(path);
    if (!file.path.empty()) {
        m_backend->preloadEffect(file);
    }
}

// Resolves the path just as preloadEffect does, so with the same resolver answer the backend is
// given the same file for both. The observer is not told, and no AudioOp stands for it.
void AudioEngine::unloadEffect(const std::string& path) {
    const SoundFile file = resolve(path);
    if (!file.path.empty()) {
        m_backend->unloadEffect(file);
    }
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // NaN has to be caught here because clamp would let it through, all its comparisons being
    // false. The last volume then stays. Other values are limited: 1.5 becomes 1 and -0.2 becomes
    // 0.
    if (std::isnan(volume)) {
        return;
    }
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    m_backend->setMusicVolume(m_musicVolume);
}

void AudioEngine::setEffectsVolume(float volume) {
    if (std::isnan(volume)) {
        return;
    }
    // Stored as well as sent, so that setBackend can apply it to a backend installed later.
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    m_backend->setEffectsVolume(m_effectsVolume);
}

}  // namespace loom
