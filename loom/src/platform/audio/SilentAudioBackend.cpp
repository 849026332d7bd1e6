/*
 * Accepts sound requests without producing sound, and reports success so that callers carry on as
 * usual. Only the music state is remembered, so that isMusicPlaying follows play, pause, resume
 * and stop; effects leave no trace.
 */
#include "loom/platform/AudioBackend.h"

namespace loom {

bool SilentAudioBackend::playMusic(const SoundFile&, bool) {
    m_music = Music::Playing;
    return true;
}

void SilentAudioBackend::pauseMusic() {
    if (m_music == Music::Playing) {
        m_music = Music::Paused;
    }
}

void SilentAudioBackend::resumeMusic() {
    // Resuming works after a pause only; stopped music stays stopped.
    if (m_music == Music::Paused) {
        m_music = Music::Playing;
    }
}

void SilentAudioBackend::stopMusic() { m_music = Music::Stopped; }

bool SilentAudioBackend::isMusicPlaying() const { return m_music == Music::Playing; }

bool SilentAudioBackend::preloadMusic(const SoundFile&) { return true; }

bool SilentAudioBackend::playEffect(EffectId, const SoundFile&, bool) { return true; }

void SilentAudioBackend::stopEffect(EffectId) {}

void SilentAudioBackend::stopAllEffects() {}

bool SilentAudioBackend::preloadEffect(const SoundFile&) { return true; }

void SilentAudioBackend::unloadEffect(const SoundFile&) {}

void SilentAudioBackend::setMusicVolume(float) {}

void SilentAudioBackend::setEffectsVolume(float) {}

}  // namespace loom
