#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "loom/base/Log.h"
#include "loom/platform/AudioEngine.h"

namespace {

using loom::AudioEngine;

// Writes a short mono 16-bit tone as a WAV file.
void writeTone(const std::filesystem::path& path, float seconds) {
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i) {
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.05))));
    }
}

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class SdlMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* value = std::getenv("SDL_AUDIODRIVER")) {
            m_savedDriver = value;
        }
        AudioEngine::destroyInstance();
        m_previousSink = loom::setLogSink([this](std::string_view line) { m_lines.emplace_back(line); });
    }
    void TearDown() override {
        AudioEngine::destroyInstance();
        loom::setLogSink(std::move(m_previousSink));
        if (m_savedDriver) {
            setenv("SDL_AUDIODRIVER", m_savedDriver->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

    static AudioEngine* audio() { return AudioEngine::getInstance(); }

    // Every call of the engine answers and the silent fallback keeps the music's state.
    void expectSilentButWorking() {
        audio()->setBackend(loom::makeSdlMixerAudioBackend());
        audio()->preloadEffect("Sounds/click.wav");
        EXPECT_FALSE(audio()->getBackend()->hasDevice());
        EXPECT_NE(audio()->playEffect("Sounds/click.wav"), 0u);
        EXPECT_NE(audio()->playEffect("Sounds/cutting.wav", true), 0u);
        audio()->playBackgroundMusic("Sounds/bgm.wav");
        EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
        audio()->pauseBackgroundMusic();
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
        audio()->resumeBackgroundMusic();
        EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
        audio()->stopAllEffects();
        audio()->stopBackgroundMusic();
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
        // The fallback is told once, not on every call.
        int notices = 0;
        for (const auto& line : m_lines) {
            notices += line.find("no sound device") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(notices, 1);
    }

    std::optional<std::string> m_savedDriver;
    loom::LogSink m_previousSink;
    std::vector<std::string> m_lines;
};

TEST_F(SdlMixerTest, UnavailableDriverFallsBackToSilence) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    expectSilentButWorking();
}

TEST_F(SdlMixerTest, MachineWithoutSoundCardFallsBackToSilence) {
    if (std::filesystem::exists("/dev/snd")) {
        GTEST_SKIP() << "this machine has a sound card";
    }
    unsetenv("SDL_AUDIODRIVER");
    expectSilentButWorking();
}

TEST_F(SdlMixerTest, MixesRealFilesOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto dir = std::filesystem::temp_directory_path() / ("loom-audio-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "Sounds");
    writeTone(dir / "Sounds/bgm.wav", 0.5f);
    writeTone(dir / "Sounds/click.wav", 0.1f);
    audio()->setPathResolver([dir](const std::string& path) { return (dir / path).string(); });
    audio()->setBackend(loom::makeSdlMixerAudioBackend());

    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());  // a question does not open the device
    audio()->playBackgroundMusic("Sounds/bgm.wav");
    ASSERT_TRUE(audio()->getBackend()->hasDevice());
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    audio()->pauseBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    audio()->resumeBackgroundMusic();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());

    // More looping effects than the mixer starts with: the channels grow.
    std::vector<loom::EffectId> ids;
    for (int i = 0; i < 40; ++i) {
        ids.push_back(audio()->playEffect("Sounds/click.wav", true));
        EXPECT_NE(ids.back(), 0u) << i;
    }
    audio()->stopEffect(ids.front());
    audio()->setEffectsVolume(0.5f);
    audio()->setBackgroundMusicVolume(0.25f);
    // Unloading while the loops sound stops them and frees the data: the next play reads the
    // file again, and it is gone.
    audio()->unloadEffect("Sounds/click.wav");
    std::filesystem::remove(dir / "Sounds/click.wav");
    EXPECT_EQ(audio()->playEffect("Sounds/click.wav"), 0u);
    writeTone(dir / "Sounds/click.wav", 0.1f);
    EXPECT_NE(audio()->playEffect("Sounds/click.wav"), 0u);
    audio()->stopAllEffects();
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());

    m_lines.clear();
    EXPECT_EQ(audio()->playEffect("Sounds/missing.wav"), 0u);
    ASSERT_EQ(m_lines.size(), 1u);
    EXPECT_NE(m_lines[0].find("Sounds/missing.wav"), std::string::npos);

    // The stopped music keeps its data: playing again needs no file.
    audio()->stopBackgroundMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    std::filesystem::remove(dir / "Sounds/bgm.wav");
    audio()->playBackgroundMusic("Sounds/bgm.wav");
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());

    AudioEngine::destroyInstance();
    std::filesystem::remove_all(dir);
}

// ALSA without the card it is told to use writes its complaints to standard error itself, as
// on a machine without a sound card; they must reach the log, not the player's terminal.
TEST_F(SdlMixerTest, TheSoundDriversComplaintsBecomeLogLinesAndTheHostHearsOfTheMissingDevice) {
    const char* savedDevice = std::getenv("AUDIODEV");
    const std::optional<std::string> device = savedDevice ? std::optional<std::string>(savedDevice) : std::nullopt;
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "hw:99", 1);
    std::vector<std::string> told;
    audio()->setBackend(loom::makeSdlMixerAudioBackend([&told](const std::string& why) { told.push_back(why); }));

    // Standard error into a file while the device is asked for.
    std::FILE* capture = std::tmpfile();
    ASSERT_NE(capture, nullptr);
    std::fflush(stderr);
    const int console = ::dup(STDERR_FILENO);
    ::dup2(::fileno(capture), STDERR_FILENO);
    audio()->playEffect("Sounds/click.wav");
    audio()->playBackgroundMusic("Sounds/bgm.wav");
    std::fflush(stderr);
    ::dup2(console, STDERR_FILENO);
    ::close(console);
    const long written = std::ftell(capture);
    std::fclose(capture);
    if (device) {
        setenv("AUDIODEV", device->c_str(), 1);
    } else {
        unsetenv("AUDIODEV");
    }

    EXPECT_EQ(written, 0) << "the sound driver wrote to standard error";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FALSE(told[0].empty());
    EXPECT_FALSE(audio()->getBackend()->hasDevice());
    if (void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY)) {
        ::dlclose(alsa);
        const bool heard = std::any_of(m_lines.begin(), m_lines.end(), [](const std::string& line) {
            return line.starts_with("audio: the sound driver says: ALSA lib");
        });
        EXPECT_TRUE(heard) << "ALSA's lines did not reach the log";
    }
}

}  // namespace
