#pragma once
// A backend for tests: records every call and keeps track of what is sounding right now.
// Threading: game thread only.
//
// One-shot effects sound for a length that tests can set per file (1 s unless told) and end
// when advance() has moved time past it; looping effects sound until they are stopped.

#include <map>
#include <string>
#include <vector>

#include "loom/platform/AudioBackend.h"
#include "loom/platform/AudioEngine.h"

namespace loom {

class AudioRecorder : public AudioBackend {
public:
    enum class MusicState { Stopped, Playing, Paused };

    struct SoundingEffect {
        EffectId id = 0;
        std::string name;
        bool loop = false;
        float remaining = 0.0f;  // seconds left for a one-shot
    };

    bool playMusic(const SoundFile& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    bool preloadMusic(const SoundFile& file) override;
    bool playEffect(EffectId id, const SoundFile& file, bool loop) override;
    void stopEffect(EffectId id) override;
    void stopAllEffects() override;
    bool preloadEffect(const SoundFile& file) override;
    void unloadEffect(const SoundFile& file) override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

    // Every call in order, with the name the game gave (ops as in the event log).
    const std::vector<AudioEvent>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    // The names unloaded, in order; the volumes last set (1 until set).
    const std::vector<std::string>& unloaded() const { return m_unloaded; }
    float musicVolume() const { return m_musicVolume; }
    float effectsVolume() const { return m_effectsVolume; }

    MusicState musicState() const { return m_musicState; }
    const std::string& musicName() const { return m_musicName; }
    bool musicLoops() const { return m_musicLoop; }

    // In the order they started.
    const std::vector<SoundingEffect>& soundingEffects() const { return m_sounding; }
    std::vector<std::string> soundingEffectNames() const;
    bool isSounding(EffectId id) const;

    void setEffectLength(const std::string& name, float seconds);
    // Moves simulated time on; one-shots whose length has passed stop sounding.
    void advance(float seconds);

private:
    void record(AudioOp op, const std::string& name, bool loop);

    std::vector<AudioEvent> m_calls;
    MusicState m_musicState = MusicState::Stopped;
    std::string m_musicName;
    bool m_musicLoop = false;
    std::vector<SoundingEffect> m_sounding;
    std::map<std::string, float> m_lengths;
    std::vector<std::string> m_unloaded;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

}  // namespace loom
