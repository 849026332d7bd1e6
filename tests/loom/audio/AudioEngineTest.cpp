/*
 * Drives the AudioEngine singleton against in-memory backends and compares what the engine answers
 * with what its backend was told. The fixture starts each test with a fresh engine, hands it a
 * recorder while keeping a raw pointer to it, and collects the observer's events. Tests then call
 * the engine as a game would and read the outcome from the recorder. Effects run out when a test
 * advances the recorder, so no test waits for real time. One test swaps in a backend that captures
 * files, and the last runs on the backend a new engine starts with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loom/base/Log.h"
#include "loom/platform/AudioEngine.h"
#include "loom/platform/AudioRecorder.h"

namespace {

using loom::AudioEngine;
using loom::AudioEvent;
using loom::AudioOp;
using loom::AudioRecorder;
using MusicState = loom::AudioRecorder::MusicState;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioEngine::destroyInstance();
        auto recorder = std::make_unique<AudioRecorder>();
        // Taken before the move below, which leaves the unique_ptr empty.
        m_recorder = recorder.get();
        audio()->setBackend(std::move(recorder));
        // The lambda holds this, so the engine must not outlive the fixture; TearDown destroys it
        // for that reason.
        audio()->setObserver([this](const AudioEvent& event) { m_events.push_back(event); });
    }
    void TearDown() override { AudioEngine::destroyInstance(); }

    static AudioEngine* audio() { return AudioEngine::getInstance(); }

    // Not to be used once a test installs another backend or destroys the engine, since ownership
    // went with the move.
    AudioRecorder* m_recorder = nullptr;  // owned by the engine
    std::vector<AudioEvent> m_events;
};

TEST_F(AudioEngineTest, StopAllSilencesLoopingEffectsWhileTheMusicPlaysOn) {
    audio()->playBackgroundMusic("Sounds/tailor_bgm_loop.wav");
    // An id of 0 means that nothing started. Two distinct nonzero ids are what lets a caller stop
    // one effect and leave the other.
    const auto sewing = audio()->playEffect("Sounds/sewing_machine.wav", true);
    const auto click = audio()->playEffect("Sounds/click.wav");
    EXPECT_NE(sewing, 0u);
    EXPECT_NE(click, 0u);
    EXPECT_NE(sewing, click);

    // Time passes: the one-shot ends, the loop keeps going.
    m_recorder->advance(5.0f);
    // Comparing the whole list checks two things at once: the click has run out within the 5 s,
    // and the loop is the one effect left.
    EXPECT_EQ(m_recorder->soundingEffectNames(), std::vector<std::string>{"Sounds/sewing_machine.wav"});

    audio()->stopAllEffects();
    EXPECT_TRUE(m_recorder->soundingEffects().empty());
    EXPECT_EQ(m_recorder->musicState(), MusicState::Playing);
    EXPECT_EQ(m_recorder->musicName(), "Sounds/tailor_bgm_loop.wav");
    EXPECT_TRUE(m_recorder->musicLoops());
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, EffectsStartedTogetherSoundTogetherAndStopOneByOne) {
    // On the test's clock amazing.wav runs from 0 to 2.0 s. wow.wav has no length set here, so it
    // gets the recorder's 1 s and runs from 0.5 to 1.5 s. The advance by 1.0 reaches 1.5, where
    // amazing.wav still has 0.5 s left, and the final advance reaches 2.0.
    m_recorder->setEffectLength("Sounds/amazing.wav", 2.0f);
    const auto first = audio()->playEffect("Sounds/amazing.wav");
    m_recorder->advance(0.5f);
    const auto second = audio()->playEffect("Sounds/wow.wav");
    const auto loop = audio()->playEffect("Sounds/cutting.wav", true);
    EXPECT_EQ(m_recorder->soundingEffects().size(), 3u);

    audio()->stopEffect(loop);
    EXPECT_FALSE(m_recorder->isSounding(loop));
    EXPECT_TRUE(m_recorder->isSounding(first));
    EXPECT_TRUE(m_recorder->isSounding(second));

    // wow.wav (1 s) ends first; amazing.wav (2 s, started 0.5 s earlier) ends with it here.
    m_recorder->advance(1.0f);
    EXPECT_FALSE(m_recorder->isSounding(second));
    EXPECT_TRUE(m_recorder->isSounding(first));
    m_recorder->advance(0.5f);
    EXPECT_TRUE(m_recorder->soundingEffects().empty());
}

TEST_F(AudioEngineTest, MusicFollowsPauseResumeStopAndRestartsFromAnyState) {
    struct Step {
        // A plain function pointer is enough because the lambdas capture nothing: they reach the
        // engine through the static audio().
        void (*call)();
        MusicState expected;
    };
    // Each row starts from the state the row before it left, so rows cannot be moved or removed on
    // their own. For example, the pause after the stop expects Stopped, while the same call after
    // a play expects Paused.
    const Step steps[] = {
        {.call = [] { audio()->resumeBackgroundMusic(); }, .expected = MusicState::Stopped},  // nothing to resume
        {.call = [] { audio()->playBackgroundMusic("Sounds/bgm.wav"); }, .expected = MusicState::Playing},
        {.call = [] { audio()->pauseBackgroundMusic(); }, .expected = MusicState::Paused},
        {.call = [] { audio()->pauseBackgroundMusic(); }, .expected = MusicState::Paused},
        {.call = [] { audio()->resumeBackgroundMusic(); }, .expected = MusicState::Playing},
        {.call = [] { audio()->pauseBackgroundMusic(); }, .expected = MusicState::Paused},
        {.call = [] { audio()->playBackgroundMusic("Sounds/bgm.wav"); }, .expected = MusicState::Playing},
        {.call = [] { audio()->stopBackgroundMusic(); }, .expected = MusicState::Stopped},
        {.call = [] { audio()->pauseBackgroundMusic(); }, .expected = MusicState::Stopped},
        {.call = [] { audio()->playBackgroundMusic("Sounds/bgm.wav"); }, .expected = MusicState::Playing},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        steps[i].call();
        EXPECT_EQ(m_recorder->musicState(), steps[i].expected) << "step " << i;
        // The engine's own answer must agree with the recorder, and Paused counts as not playing.
        EXPECT_EQ(audio()->isBackgroundMusicPlaying(), steps[i].expected == MusicState::Playing)
            << "step " << i;
    }
}

TEST_F(AudioEngineTest, ObserverSeesEveryCallWithThePathAsNamed) {
    // The resolver adds a prefix that the expected paths below lack, which shows that events carry
    // the name the caller gave and not the resolved file.
    audio()->setPathResolver([](const std::string& path) { return "/res/" + path; });
    audio()->playBackgroundMusic("Sounds/bgm.wav");
    audio()->playEffect("Sounds/click.wav");
    audio()->playEffect("Sounds/cutting.wav", true);
    audio()->pauseBackgroundMusic();
    audio()->resumeBackgroundMusic();
    audio()->stopAllEffects();
    audio()->stopBackgroundMusic();

    // Columns are operation name, path and loop flag. The music row expects true although the call
    // passed no flag, because music loops by default while effects do not.
    const std::vector<std::tuple<std::string, std::string, bool>> expected = {
        {"music", "Sounds/bgm.wav", true},      {"effect", "Sounds/click.wav", false},
        {"effect", "Sounds/cutting.wav", true}, {"pause", "", false},
        {"resume", "", false},                  {"stop-effects", "", false},
        {"stop-music", "", false},
    };
    // Fatal on a mismatch, because the loop below indexes m_events by the expected size.
    ASSERT_EQ(m_events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(loom::audioOpName(m_events[i].op), std::get<0>(expected[i])) << i;
        EXPECT_EQ(m_events[i].path, std::get<1>(expected[i])) << i;
        EXPECT_EQ(m_events[i].loop, std::get<2>(expected[i])) << i;
    }
    // The backend got the same sequence.
    ASSERT_EQ(m_recorder->calls().size(), expected.size());
    EXPECT_EQ(m_recorder->calls()[1].path, "Sounds/click.wav");
}

// Captures the file the backend was handed, to see the resolver at work.
class FileCapture : public loom::SilentAudioBackend {
public:
    // The vector is borrowed and is touched only by the two play methods. The test's vector goes
    // away before TearDown destroys the engine, so a destructor here must not use it.
    explicit FileCapture(std::vector<loom::SoundFile>* files) : m_files(files) {}
    bool playMusic(const loom::SoundFile& file, bool loop) override {
        m_files->push_back(file);
        return SilentAudioBackend::playMusic(file, loop);
    }
    bool playEffect(loom::EffectId id, const loom::SoundFile& file, bool loop) override {
        m_files->push_back(file);
        return SilentAudioBackend::playEffect(id, file, loop);
    }

private:
    std::vector<loom::SoundFile>* m_files;
};

TEST_F(AudioEngineTest, BackendGetsTheResolvedFileAndAnUnresolvedPathStartsNothing) {
    std::vector<loom::SoundFile> files;
    // This replaces the recorder, so m_recorder is off limits from here on. The observer from
    // SetUp stays in place and m_events keeps filling.
    audio()->setBackend(std::make_unique<FileCapture>(&files));
    audio()->setPathResolver([](const std::string& path) {
        return path == "Sounds/missing.wav" ? std::string() : "/res/" + path;
    });
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it has to be put back before the body ends. Keep
    // fatal assertions out of the stretch up to the restore: one would return early and leave the
    // sink pointing at a dead vector.
    auto previous = loom::setLogSink([&](std::string_view line) { lines.emplace_back(line); });

    audio()->playBackgroundMusic("Sounds/bgm.wav");
    EXPECT_NE(audio()->playEffect("Sounds/click.wav"), 0u);
    EXPECT_EQ(audio()->playEffect("Sounds/missing.wav"), 0u);
    loom::setLogSink(std::move(previous));

    // Three plays were asked for and two files arrived: the unresolved one was stopped in the
    // engine.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "Sounds/bgm.wav");
    EXPECT_EQ(files[0].path, "/res/Sounds/bgm.wav");
    EXPECT_EQ(files[1].path, "/res/Sounds/click.wav");
    // The game asked, so the event log shows it even though nothing sounds.
    EXPECT_EQ(m_events.back().path, "Sounds/missing.wav");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Sounds/missing.wav"), std::string::npos);
}

TEST(AudioEngineDefaults, SilentUntilAHostInstallsABackend) {
    // There is no fixture here, so the test itself drops the engine before and after.
    AudioEngine::destroyInstance();
    AudioEngine* audio = AudioEngine::getInstance();
    EXPECT_FALSE(audio->getBackend()->hasDevice());
    EXPECT_NE(audio->playEffect("Sounds/click.wav"), 0u);
    audio->playBackgroundMusic("Sounds/bgm.wav");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->setBackend(nullptr);  // back to silent, still answers
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    AudioEngine::destroyInstance();
}

}  // namespace
