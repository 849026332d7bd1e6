#pragma once
// What actually makes sound: the engine's audio calls end here. The desktop uses SDL_mixer,
// headless runs and tests use the silent backend or the recorder.
// Threading: game thread only, like the AudioEngine that drives it.

#include <functional>
#include <memory>
#include <string>

namespace loom {

// Effect ids start at 1; 0 means "no effect was started".
using EffectId = unsigned;

// A sound as the game named it ("Sounds/click.wav") and the file it resolved to.
struct SoundFile {
    std::string name;
    std::string path;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Plays from the start, replacing whatever music was on. False when the file cannot be used.
    virtual bool playMusic(const SoundFile& file, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Keeps the music's data loaded so the next play starts without reading the file.
    virtual void stopMusic() = 0;
    // Playing and not paused.
    virtual bool isMusicPlaying() const = 0;
    virtual bool preloadMusic(const SoundFile& file) = 0;

    // The engine picks the id; the backend remembers which sound carries it.
    virtual bool playEffect(EffectId id, const SoundFile& file, bool loop) = 0;
    virtual void stopEffect(EffectId id) = 0;
    virtual void stopAllEffects() = 0;
    virtual bool preloadEffect(const SoundFile& file) = 0;
    // Frees what a preload or a play kept of the file; its effects still sounding stop first.
    virtual void unloadEffect(const SoundFile& file) = 0;

    // From 0 (silent) to 1 (as recorded); the engine clamps. The effects' volume applies to
    // every effect, those sounding and those to come.
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Whether sound reaches an output device; false for the silent backends.
    virtual bool hasDevice() const { return false; }
};

// Makes no sound and succeeds at everything; keeps the music's state so isMusicPlaying answers
// what a listener would expect.
class SilentAudioBackend : public AudioBackend {
public:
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

private:
    enum class Music { Stopped, Playing, Paused };
    Music m_music = Music::Stopped;
};

// SDL_mixer. The device opens on the first call that needs it; when SDL has no usable audio
// device the backend logs once, tells `noDevice` why, and carries on silently, so no call
// fails or waits for it. What the sound drivers write to standard error while the device
// opens becomes log lines instead.
std::unique_ptr<AudioBackend> makeSdlMixerAudioBackend(std::function<void(const std::string& why)> noDevice = {});

}  // namespace loom
