/*
 * Turns audio requests into host calls on the class kClassPath names, with file paths made
 * relative to the resource root and volumes sent as whole percentages. Whether music plays is
 * tracked here in m_music and not asked of the host. Effects have two ids, the caller's EffectId
 * and the number the host returns; m_hostIds joins them so that stopEffect can translate.
 */
#include "loom/platform/HostAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "loom/platform/FileUtils.h"
#include "loom/platform/HostCall.h"

namespace loom {

namespace {

constexpr const char* kPathSig = "(Ljava/lang/String;)V";
constexpr const char* kNoArgs = "()V";

HostCalls& host() { return HostCalls::shared(); }

// The resolved file relative to the resource root, which is how the host's assets are named.
std::string hostPath(const SoundFile& file) {
    if (file.path.empty()) {
        return file.name;
    }
    const std::string root = FileUtils::getInstance().getResourceRoot();
    // The strict size test keeps the result from being empty. With the root "assets/", the path
    // "assets/sfx/hit.ogg" becomes "sfx/hit.ogg"; a path outside the root goes through unchanged.
    if (!root.empty() && file.path.size() > root.size() && file.path.compare(0, root.size(), root) == 0) {
        return file.path.substr(root.size());
    }
    return file.path;
}

// Clamped first, so the host gets 0 to 100: 0.5 gives 50, 1.7 gives 100, and 0.125 is rounded from
// 12.5 up to 13.
std::int32_t percent(float volume) {
    return static_cast<std::int32_t>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 100.0f));
}

}  // namespace

bool HostAudioBackend::playMusic(const SoundFile& file, bool loop) {
    const bool found = host()
                           .call(HostType::Void, kClassPath, "playMusic", "(Ljava/lang/String;Z)V",
                                 {toHostArg(hostPath(file)), toHostArg(loop)})
                           .found;
    // If the host method is not found, music started earlier counts as stopped too.
    m_music = found ? Music::Playing : Music::Stopped;
    return found;
}

void HostAudioBackend::pauseMusic() {
    host().callVoid(kClassPath, "pauseMusic", kNoArgs);
    if (m_music == Music::Playing) {
        m_music = Music::Paused;
    }
}

void HostAudioBackend::resumeMusic() {
    host().callVoid(kClassPath, "resumeMusic", kNoArgs);
    if (m_music == Music::Paused) {
        m_music = Music::Playing;
    }
}

void HostAudioBackend::stopMusic() {
    host().callVoid(kClassPath, "stopMusic", kNoArgs);
    m_music = Music::Stopped;
}

bool HostAudioBackend::isMusicPlaying() const { return m_music == Music::Playing; }

bool HostAudioBackend::preloadMusic(const SoundFile& file) {
    return host().call(HostType::Void, kClassPath, "preloadMusic", kPathSig, {toHostArg(hostPath(file))}).found;
}

bool HostAudioBackend::playEffect(EffectId id, const SoundFile& file, bool loop) {
    const std::int32_t hostId =
        host().callInt(kClassPath, "playEffect", "(Ljava/lang/String;Z)I", hostPath(file), loop);
    // A host id of 0 means nothing was started, so it must not enter the map.
    if (hostId == 0) {
        return false;
    }
    m_hostIds[id] = hostId;
    // Entries leave on a stop, not when a sound ends by itself, so the map needs a cap. An id
    // dropped here can no longer be stopped singly, only through stopAllEffects.
    if (m_hostIds.size() > kKeptEffects) {
        m_hostIds.erase(m_hostIds.begin());
    }
    return true;
}

void HostAudioBackend::stopEffect(EffectId id) {
    const auto found = m_hostIds.find(id);
    if (found == m_hostIds.end()) {
        return;
    }
    // Read before the erase, which invalidates the iterator.
    const std::int32_t hostId = found->second;
    m_hostIds.erase(found);
    host().callVoid(kClassPath, "stopEffect", "(I)V", hostId);
}

void HostAudioBackend::stopAllEffects() {
    m_hostIds.clear();
    host().callVoid(kClassPath, "stopAllEffects", kNoArgs);
}

bool HostAudioBackend::preloadEffect(const SoundFile& file) {
    return host().call(HostType::Void, kClassPath, "preloadEffect", kPathSig, {toHostArg(hostPath(file))}).found;
}

void HostAudioBackend::unloadEffect(const SoundFile& file) {
    host().callVoid(kClassPath, "unloadEffect", kPathSig, hostPath(file));
}

void HostAudioBackend::setMusicVolume(float volume) {
    host().callVoid(kClassPath, "setMusicVolume", "(I)V", percent(volume));
}

void HostAudioBackend::setEffectsVolume(float volume) {
    host().callVoid(kClassPath, "setEffectsVolume", "(I)V", percent(volume));
}

}  // namespace loom
