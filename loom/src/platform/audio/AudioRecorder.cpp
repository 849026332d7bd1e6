/*
 * Stands in for real sound output by keeping notes: play, pause, resume, stop and preload requests
 * go into m_calls in the order they arrive, while separate fields model what would be audible.
 * Music is a small state machine of playing, paused and stopped. Effects sit in m_sounding from
 * playEffect until a stop, an unload or advance removes them, and time passes only when advance is
 * called. Lengths are looked up when an effect starts, so setEffectLength has to come before
 * playEffect.
 */
#include "loom/platform/AudioRecorder.h"

#include <algorithm>

namespace loom {

namespace {
constexpr float kDefaultEffectLength = 1.0f;
}

void AudioRecorder::record(AudioOp op, const std::string& name, bool loop) {
    m_calls.push_back(AudioEvent{op, name, loop});
}

bool AudioRecorder::playMusic(const SoundFile& file, bool loop) {
    record(AudioOp::Music, file.name, loop);
    m_musicState = MusicState::Playing;
    m_musicName = file.name;
    m_musicLoop = loop;
    return true;
}

void AudioRecorder::pauseMusic() {
    record(AudioOp::Pause, {}, false);
    // The request is recorded even when it changes nothing. Stopped music must not become paused,
    // or a later resume would start it.
    if (m_musicState == MusicState::Playing) {
        m_musicState = MusicState::Paused;
    }
}

void AudioRecorder::resumeMusic() {
    record(AudioOp::Resume, {}, false);
    if (m_musicState == MusicState::Paused) {
        m_musicState = MusicState::Playing;
    }
}

void AudioRecorder::stopMusic() {
    record(AudioOp::StopMusic, {}, false);
    m_musicState = MusicState::Stopped;
}

bool AudioRecorder::isMusicPlaying() const { return m_musicState == MusicState::Playing; }

bool AudioRecorder::preloadMusic(const SoundFile& file) {
    record(AudioOp::Preload, file.name, false);
    return true;
}

bool AudioRecorder::playEffect(EffectId id, const SoundFile& file, bool loop) {
    record(AudioOp::Effect, file.name, loop);
    const auto length = m_lengths.find(file.name);
    // The length is copied into the entry, one second if none was set. Ids are not checked for
    // duplicates; stopEffect erases every entry that carries the id.
    m_sounding.push_back(SoundingEffect{
        id, file.name, loop, length == m_lengths.end() ? kDefaultEffectLength : length->second});
    return true;
}

void AudioRecorder::stopEffect(EffectId id) {
    record(AudioOp::StopEffect, {}, false);
    std::erase_if(m_sounding, [id](const SoundingEffect& effect) { return effect.id == id; });
}

void AudioRecorder::stopAllEffects() {
    record(AudioOp::StopEffects, {}, false);
    m_sounding.clear();
}

bool AudioRecorder::preloadEffect(const SoundFile& file) {
    record(AudioOp::Preload, file.name, false);
    return true;
}

void AudioRecorder::unloadEffect(const SoundFile& file) {
    // Unloads go to their own list and not to m_calls.
    m_unloaded.push_back(file.name);
    std::erase_if(m_sounding, [&file](const SoundingEffect& effect) { return effect.name == file.name; });
}

void AudioRecorder::setMusicVolume(float volume) { m_musicVolume = volume; }

void AudioRecorder::setEffectsVolume(float volume) { m_effectsVolume = volume; }

std::vector<std::string> AudioRecorder::soundingEffectNames() const {
    std::vector<std::string> names;
    names.reserve(m_sounding.size());
    for (const auto& effect : m_sounding) {
        names.push_back(effect.name);
    }
    return names;
}

bool AudioRecorder::isSounding(EffectId id) const {
    return std::any_of(m_sounding.begin(), m_sounding.end(),
                       [id](const SoundingEffect& effect) { return effect.id == id; });
}

void AudioRecorder::setEffectLength(const std::string& name, float seconds) {
    m_lengths[name] = seconds;
}

// Looping effects never run out here. A one-shot of 1.0 second has 0.6 left after advance(0.4),
// 0.2 after a second such call, and is erased by a third.
void AudioRecorder::advance(float seconds) {
    for (auto& effect : m_sounding) {
        if (!effect.loop) {
            effect.remaining -= seconds;
        }
    }
    std::erase_if(m_sounding, [](const SoundingEffect& effect) {
        return !effect.loop && effect.remaining <= 0.0f;
    });
}

}  // namespace loom
