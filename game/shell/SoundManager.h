#pragma once
// Every sound of the game as one named operation, so scenes never name sound files.
// Buttons and tool sounds stop every effect first (a click silences the cutting loop; two
// clicks never overlap); voices and praise sounds play over whatever sounds.

#include <string>

#include "loom/base/Ref.h"

class SoundManager : public loom::Ref {
public:
    static SoundManager* sharedSoundManager();
    bool init() { return true; }

    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Restarts the menu music from the beginning, whatever the sound button says.
    void playBGMLoop();

    void play_welcomeToMendora();
    void play_Selectkid();
    void play_DesignShirts();
    void play_DesignPents();
    void playFXShower();
    void playRandomeAmazingSounds(const std::string& path);

    void playFXClick();
    void play_clappings();
    void playCameraClick();
    void playSprinkleSound();
    void playFXCutting();
    void playFXSewing();
    void stopAllEffect();

private:
    static SoundManager* m_mySingleton;
};
