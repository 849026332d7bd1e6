/*
 * Checks which calls HostAudioBackend makes on its host and how the host's answers shape what
 * AudioEngine returns. A HostCallRecorder takes the host's place, and the fixture builds a small
 * resource tree that the engine's path resolver searches. Tests act through the engine, then
 * takeCalls turns the recorded calls into text lines and empties the recorder. Each comparison
 * therefore covers just the calls made since the previous one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "loom/platform/AudioEngine.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/HostAudioBackend.h"
#include "loom/platform/HostCall.h"
#include "loom/platform/HostCallRecorder.h"

namespace loom {
namespace {

constexpr const char* kAudio = "org/loom/LoomAudio";
// JNI notation: a String and a boolean go in, an int comes back. Answers are set per class, method
// and signature, so this has to match what the backend calls.
constexpr const char* kPlayEffect = "(Ljava/lang/String;Z)I";

// The engine with the host backend over a recording host, and a small resource tree.
class HostAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        m_root = std::filesystem::temp_directory_path() / ("loom-host-audio-" + std::to_string(::getpid()));
        // The files only have to exist for the path lookup. Nothing decodes them, because the host
        // is a recorder.
        for (const char* name : {"Sounds/click.wav", "Sounds/tailor_bgm_loop.wav", "Sounds/cutting.wav",
                                 "Images/Sounds/only_in_images.wav"}) {
            std::filesystem::create_directories((m_root / name).parent_path());
            std::ofstream(m_root / name) << "RIFF";
        }
        // A sibling of the root and not a child of it: a root ending in loom-host-audio-123 gives
        // loom-host-audio-123-outside.wav. Removing the root does not remove it, so TearDown
        // deletes it separately.
        m_outside = m_root.string() + "-outside.wav";
        std::ofstream(m_outside) << "RIFF";
        FileUtils::getInstance().setResourceRoot(m_root.string());
        FileUtils::getInstance().setResourceDirectory("Images");
        // Installed before the engine gets its backend, so that whatever the backend sends lands
        // in the recorder. The returned backend is kept for TearDown to put back.
        m_previousBackend = HostCalls::shared().setBackend(m_host);
        AudioEngine::destroyInstance();
        audio()->setPathResolver([](const std::string& path) { return FileUtils::getInstance().fullPathForFilename(path); });
        audio()->setBackend(std::make_unique<HostAudioBackend>());
    }
    void TearDown() override {
        // The engine goes first, so its backend is gone before the shared host is switched back.
        AudioEngine::destroyInstance();
        HostCalls::shared().setBackend(m_previousBackend);
        FileUtils::getInstance().resetForTests();
        std::filesystem::remove_all(m_root);
        std::filesystem::remove(m_outside);
    }

    static AudioEngine* audio() { return AudioEngine::getInstance(); }

    // "method sig args..." for each call that reached the host, and forgets them.
    std::vector<std::string> takeCalls() {
        std::vector<std::string> lines;
        for (const HostCallRecord& call : m_host->calls()) {
            // Checked here because the text line leaves the class out.
            EXPECT_EQ(call.classPath, kAudio);
            std::string line = call.method + " " + call.signature;
            for (const HostArg& arg : call.args) {
                // An argument of some other type would add nothing to the line. A one-shot click
                // becomes "playEffect (Ljava/lang/String;Z)I Sounds/click.wav false".
                if (const auto* text = std::get_if<std::string>(&arg)) {
                    line += " " + *text;
                } else if (const auto* flag = std::get_if<bool>(&arg)) {
                    line += *flag ? " true" : " false";
                } else if (const auto* number = std::get_if<std::int32_t>(&arg)) {
                    line += " " + std::to_string(*number);
                }
            }
            lines.push_back(line);
        }
        m_host->clearCalls();
        return lines;
    }

    std::filesystem::path m_root;
    std::string m_outside;  // a sound outside the resource tree, by its absolute path
    // Shared with HostCalls: the test keeps its own reference to set answers and read the calls.
    std::shared_ptr<HostCallRecorder> m_host = std::make_shared<HostCallRecorder>();
    std::shared_ptr<HostCallBackend> m_previousBackend;
};

TEST_F(HostAudioBackendTest, EveryOperationReachesLoomAudioWithItsSignatureAndThePathUnderTheRoot) {
    // The host has to answer with a nonzero id, as 0 would mean the effect did not start. All
    // three effects below get 41, which does no harm here because none is stopped by id.
    m_host->setAnswer(kAudio, "playEffect", kPlayEffect, std::int32_t{41});
    audio()->stopBackgroundMusic();
    audio()->playBackgroundMusic("Sounds/tailor_bgm_loop.wav", true);
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->preloadBackgroundMusic("Sounds/tailor_bgm_loop.wav");
    audio()->preloadEffect("Sounds/click.wav");
    EXPECT_NE(audio()->playEffect("Sounds/cutting.wav", true), 0u);
    audio()->playEffect("Sounds/only_in_images.wav");
    audio()->playEffect(m_outside);
    audio()->stopAllEffects();
    audio()->unloadEffect("Sounds/click.wav");
    // Volumes reach the host as whole percentages, after being limited to 0 to 1: 0.333 arrives as
    // 33, 2.0 as 100 and -1.0 as 0.
    audio()->setBackgroundMusicVolume(0.333f);
    audio()->setEffectsVolume(2.0f);
    audio()->setEffectsVolume(-1.0f);
    // NaN leaves the volume at 0 and sends nothing, so the list below has two setEffectsVolume
    // lines for three calls.
    audio()->setEffectsVolume(std::nanf(""));
    EXPECT_EQ(audio()->getEffectsVolume(), 0.0f);

    EXPECT_EQ(takeCalls(), (std::vector<std::string>{
                               "stopMusic ()V",
                               "playMusic (Ljava/lang/String;Z)V Sounds/tailor_bgm_loop.wav true",
                               "pauseMusic ()V",
                               "resumeMusic ()V",
                               "preloadMusic (Ljava/lang/String;)V Sounds/tailor_bgm_loop.wav",
                               "preloadEffect (Ljava/lang/String;)V Sounds/click.wav",
                               "playEffect (Ljava/lang/String;Z)I Sounds/cutting.wav true",
                               // Found in the resource directory: the host is told where it is.
                               "playEffect (Ljava/lang/String;Z)I Images/Sounds/only_in_images.wav false",
                               "playEffect (Ljava/lang/String;Z)I " + m_outside + " false",
                               "stopAllEffects ()V",
                               "unloadEffect (Ljava/lang/String;)V Sounds/click.wav",
                               "setMusicVolume (I)V 33",
                               "setEffectsVolume (I)V 100",
                               "setEffectsVolume (I)V 0",
                           }));

    // A file that is not there reaches no host.
    EXPECT_EQ(audio()->playEffect("Sounds/missing.wav"), 0u);
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(HostAudioBackendTest, AnEffectIsStoppedByTheIdTheHostGaveIt) {
    m_host->setAnswer(kAudio, "playEffect", kPlayEffect, std::int32_t{7001});
    const EffectId sewing = audio()->playEffect("Sounds/cutting.wav", true);
    // Changing the answer between the plays gives each effect its own host id, so the stop below
    // shows which one was looked up.
    m_host->setAnswer(kAudio, "playEffect", kPlayEffect, std::int32_t{7002});
    const EffectId click = audio()->playEffect("Sounds/click.wav");
    ASSERT_NE(sewing, 0u);
    ASSERT_NE(click, 0u);
    // Drops the two playEffect lines, leaving only stops for the comparisons below.
    takeCalls();

    audio()->stopEffect(sewing);
    audio()->stopEffect(sewing);  // already stopped: the host hears of it once
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"stopEffect (I)V 7001"}));

    // Stopping everything also forgets the host ids, so the stopEffect after it sends nothing.
    audio()->stopAllEffects();
    audio()->stopEffect(click);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"stopAllEffects ()V"}));

    // The host started nothing (0): the engine has no effect either, and nothing to stop.
    m_host->setAnswer(kAudio, "playEffect", kPlayEffect, std::int32_t{0});
    EXPECT_EQ(audio()->playEffect("Sounds/click.wav"), 0u);
}

TEST_F(HostAudioBackendTest, OnlyTheLatestEffectsKeepTheirHostIds) {
    std::vector<EffectId> ids;
    // Starts ten effects more than the backend keeps, with host ids counting up from 1. With a
    // limit of 4 that would be ids 1 to 14: the first is long forgotten and its stop stays silent,
    // while the last is stopped as 14.
    for (std::int32_t i = 1; i <= static_cast<std::int32_t>(HostAudioBackend::kKeptEffects) + 10; ++i) {
        m_host->setAnswer(kAudio, "playEffect", kPlayEffect, i);
        ids.push_back(audio()->playEffect("Sounds/click.wav"));
    }
    takeCalls();
    audio()->stopEffect(ids.front());
    audio()->stopEffect(ids.back());
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{
                               "stopEffect (I)V " + std::to_string(HostAudioBackend::kKeptEffects + 10)}));
}

TEST_F(HostAudioBackendTest, AHostWithoutTheMethodsLeavesEverythingSilentAndStopped) {
    m_host->setFindsUnconfigured(false);
    audio()->playBackgroundMusic("Sounds/tailor_bgm_loop.wav");
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->playEffect("Sounds/click.wav"), 0u);
    audio()->stopAllEffects();
    // The music, the effect and the stop were each still tried on the host. Asking whether music
    // plays sends no call.
    EXPECT_EQ(takeCalls().size(), 3u);
}

TEST_F(HostAudioBackendTest, VolumesSetBeforeTheBackendApplyToIt) {
    // Drops the engine from SetUp, so the volume is set while no host backend is installed. The
    // engine remembers it and passes it on when the backend arrives. The effects volume was never
    // touched, and no line is sent for it.
    AudioEngine::destroyInstance();
    audio()->setBackgroundMusicVolume(0.5f);
    audio()->setBackend(std::make_unique<HostAudioBackend>());
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"setMusicVolume (I)V 50"}));
}

}  // namespace
}  // namespace loom
