/*
 * Turns the game's named sound operations into calls on loom's AudioEngine, which is fetched anew
 * for every call, so the manager has no playback state of its own. The fixed effects go through
 * one helper whose Start value decides whether effects already sounding are cut off first.
 * Background music takes a separate path and is not touched by stopping effects.
 */
#include "shell/SoundManager.h"

#include "loom/platform/AudioEngine.h"

SoundManager* SoundManager::m_mySingleton = nullptr;

namespace {

enum class Start { OverOthers, AfterStoppingEffects };

// The stop has to come before playEffect; the other way round it would silence the sound just
// started.
void effect(const char* path, Start start, bool loop = false) {
    loom::AudioEngine* audio = loom::AudioEngine::getInstance();
    if (start == Start::AfterStoppingEffects) {
        audio->stopAllEffects();
    }
    audio->playEffect(path, loop);
}

}  // namespace

SoundManager* SoundManager::sharedSoundManager() {
    // Built on first use without a lock, so it belongs to one thread.
    if (m_mySingleton == nullptr) {
        m_mySingleton = new SoundManager();  // kept for the life of the process
        m_mySingleton->init();
    }
    return m_mySingleton;
}

void SoundManager::pauseBackgroundMusic() { loom::AudioEngine::getInstance()->pauseBackgroundMusic(); }

void SoundManager::resumeBackgroundMusic() { loom::AudioEngine::getInstance()->resumeBackgroundMusic(); }

void SoundManager::playBGMLoop() {
    loom::AudioEngine* audio = loom::AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->playBackgroundMusic("Sounds/tailor_bgm_loop.wav", true);
}

void SoundManager::play_welcomeToMendora() { effect("Sounds/welcom_tailor.wav", Start::OverOthers); }
void SoundManager::play_Selectkid() { effect("Sounds/select_kid.wav", Start::OverOthers); }
void SoundManager::play_DesignShirts() { effect("Sounds/design_shirts.wav", Start::OverOthers); }
void SoundManager::play_DesignPents() { effect("Sounds/design_pants.wav", Start::OverOthers); }
void SoundManager::playFXShower() { effect("Sounds/shower.wav", Start::OverOthers); }

// Takes its path from the caller and stops nothing, so a praise sound leaves a running loop
// audible unless the caller stops it first, as CuttingStage::enableTouch does.
void SoundManager::playRandomeAmazingSounds(const std::string& path) {
    loom::AudioEngine::getInstance()->playEffect(path, false);
}

void SoundManager::playFXClick() { effect("Sounds/click.wav", Start::AfterStoppingEffects); }
void SoundManager::play_clappings() { effect("Sounds/clapping.wav", Start::AfterStoppingEffects); }
void SoundManager::playCameraClick() { effect("Sounds/camera_shutter.wav", Start::AfterStoppingEffects); }
void SoundManager::playSprinkleSound() { effect("Sounds/sprinkle.wav", Start::AfterStoppingEffects); }
// This and the sewing sound loop until something stops the effects: stopAllEffect, or another
// sound started with AfterStoppingEffects.
void SoundManager::playFXCutting() { effect("Sounds/cutting.wav", Start::AfterStoppingEffects, true); }
void SoundManager::playFXSewing() { effect("Sounds/sewing_machine.wav", Start::AfterStoppingEffects, true); }

void SoundManager::stopAllEffect() { loom::AudioEngine::getInstance()->stopAllEffects(); }
