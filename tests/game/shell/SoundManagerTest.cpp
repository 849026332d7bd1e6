/*
 * Drives SoundManager against a recording audio backend and reads back which effects sound and
 * what the music does. Each test begins with a new AudioEngine and ends by destroying it, so no
 * sound carries over.
 */
#include <gtest/gtest.h>

#include "loom/platform/AudioEngine.h"
#include "loom/platform/AudioRecorder.h"
#include "shell/SoundManager.h"

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        loom::AudioEngine::destroyInstance();
        auto backend = std::make_unique<loom::AudioRecorder>();
        // The raw pointer is taken before ownership moves to the engine. It stays valid until the
        // engine is destroyed in TearDown.
        recorder = backend.get();
        loom::AudioEngine::getInstance()->setBackend(std::move(backend));
    }
    void TearDown() override { loom::AudioEngine::destroyInstance(); }
    SoundManager* sounds() { return SoundManager::sharedSoundManager(); }
    loom::AudioRecorder* recorder = nullptr;
};

TEST_F(SoundManagerTest, AClickSilencesTheSewingLoopButNotTheMusic) {
    sounds()->playBGMLoop();
    sounds()->playFXSewing();
    EXPECT_EQ(recorder->soundingEffectNames(), std::vector<std::string>{"Sounds/sewing_machine.wav"});
    // The click stops the effects already sounding before it plays, so it is the only one left.
    // Music is tracked separately and goes on.
    sounds()->playFXClick();
    EXPECT_EQ(recorder->soundingEffectNames(), std::vector<std::string>{"Sounds/click.wav"});
    EXPECT_EQ(recorder->musicState(), loom::AudioRecorder::MusicState::Playing);
    EXPECT_EQ(recorder->musicName(), "Sounds/tailor_bgm_loop.wav");
    EXPECT_TRUE(recorder->musicLoops());
}

TEST_F(SoundManagerTest, PraiseAndVoicesPlayOverOtherEffects) {
    sounds()->playFXCutting();
    sounds()->playRandomeAmazingSounds("Sounds/sound_2.wav");
    sounds()->playRandomeAmazingSounds("Sounds/sound_5.wav");
    sounds()->play_Selectkid();
    // The four names stand in the order they were started; none of these calls stopped an earlier
    // effect.
    EXPECT_EQ(recorder->soundingEffectNames(),
              (std::vector<std::string>{"Sounds/cutting.wav", "Sounds/sound_2.wav", "Sounds/sound_5.wav",
                                        "Sounds/select_kid.wav"}));
    sounds()->stopAllEffect();
    EXPECT_TRUE(recorder->soundingEffectNames().empty());
}

TEST_F(SoundManagerTest, MenuMusicRestartsEvenWhenPaused) {
    sounds()->playBGMLoop();
    sounds()->pauseBackgroundMusic();
    EXPECT_EQ(recorder->musicState(), loom::AudioRecorder::MusicState::Paused);
    // Without a resume in between, starting the loop again must be enough to leave the paused
    // state.
    sounds()->playBGMLoop();
    EXPECT_EQ(recorder->musicState(), loom::AudioRecorder::MusicState::Playing);
    sounds()->pauseBackgroundMusic();
    sounds()->resumeBackgroundMusic();
    EXPECT_EQ(recorder->musicState(), loom::AudioRecorder::MusicState::Playing);
}

}  // namespace
