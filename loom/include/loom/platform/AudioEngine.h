#pragma once
// The engine's audio: one music channel and any number of sound effects.
// Threading: game thread only (no locks inside).
//
// Paths are resolved like resources through a resolver the host installs; the observer sees
// every play, pause, stop and preload with the path as the game named it, which is what the
// desktop event log writes (unloads and volumes change no line of it).

#include <functional>
#include <memory>
#include <string>

#include "loom/platform/AudioBackend.h"

namespace loom {

enum class AudioOp { Music, Effect, Pause, Resume, StopEffects, StopMusic, StopEffect, Preload };

// The event log's spelling: "music", "effect", "pause", "resume", "stop-effects", "stop-music",
// "stop-effect", "preload".
const char* audioOpName(AudioOp op);

struct AudioEvent {
    AudioOp op = AudioOp::Music;
    std::string path;  // as the game named it; empty for pause, resume and the stops
    bool loop = false;
};

using AudioObserver = std::function<void(const AudioEvent& event)>;
using AudioPathResolver = std::function<std::string(const std::string& path)>;

class AudioEngine {
public:
    // Created on first use with the silent backend; hosts install the backend they want.
    static AudioEngine* getInstance();
    // Drops the singleton with its backend (tests use it to start afresh).
    static void destroyInstance();

    // Takes ownership; null installs the silent backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return m_backend.get(); }
    // Empty restores the identity.
    void setPathResolver(AudioPathResolver resolver);
    // Answers the previous observer; empty removes it.
    AudioObserver setObserver(AudioObserver observer);

    // Starts from the beginning, whatever was playing; the previous music's data stays loaded.
    void playBackgroundMusic(const std::string& path, bool loop = true);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Keeps the data loaded for the next play.
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void preloadBackgroundMusic(const std::string& path);

    // Answers the effect's id, or 0 when it could not start (the reason is logged).
    EffectId playEffect(const std::string& path, bool loop = false);
    void stopEffect(EffectId id);
    // Looping effects included; the music plays on.
    void stopAllEffects();
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);

    // From 0 (silent) to 1 (full, the start); values outside are clamped, NaN is ignored.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return m_effectsVolume; }

private:
    AudioEngine();
    void notify(AudioOp op, const std::string& path, bool loop) const;
    // Empty when the resolver found nothing (logged).
    SoundFile resolve(const std::string& path) const;

    std::unique_ptr<AudioBackend> m_backend;
    AudioPathResolver m_resolver;
    AudioObserver m_observer;
    EffectId m_nextEffectId = 1;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

}  // namespace loom
