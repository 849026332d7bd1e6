#pragma once
// Sound played by the host app: every operation goes out through the host-call seam to a static
// method of org.loom.LoomAudio (on Android a MediaPlayer for the music, a SoundPool for effects).
// Threading: game thread only, like the AudioEngine that drives it.
//
// Paths go out relative to the resource root ("Sounds/click.wav"), absolute ones as they are.
// The host answers each effect with an id of its own, which stopEffect hands back to it; the
// engine's ids never leave the process. Volumes go out as percentages.

#include <cstdint>
#include <map>

#include "loom/platform/AudioBackend.h"

namespace loom {

class HostAudioBackend : public AudioBackend {
public:
    static constexpr const char* kClassPath = "org/loom/LoomAudio";

    bool playMusic(const SoundFile& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    bool preloadMusic(const SoundFile& file) override;
    // False when the host lacks the method or answers 0 (nothing started).
    bool playEffect(EffectId id, const SoundFile& file, bool loop) override;
    void stopEffect(EffectId id) override;
    void stopAllEffects() override;
    bool preloadEffect(const SoundFile& file) override;
    void unloadEffect(const SoundFile& file) override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    bool hasDevice() const override { return true; }

    // How many effects' host ids are kept: one-shots end without the host saying so, and one
    // this many effects old has long stopped sounding.
    static constexpr std::size_t kKeptEffects = 256;

private:
    enum class Music { Stopped, Playing, Paused };
    Music m_music = Music::Stopped;
    std::map<EffectId, std::int32_t> m_hostIds;
};

}  // namespace loom
