// SDL_mixer behind the AudioBackend seam. The device opens lazily; if SDL cannot open one
// (no sound card, no audio server) every call goes to a silent backend instead.

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "loom/base/Log.h"
#include "loom/platform/AudioBackend.h"

namespace loom {

namespace {

// While it lives, what the process writes to standard error goes into a temporary file instead.
// The sound drivers below SDL write their complaints there directly (a machine without a sound
// card gets a dozen lines from ALSA); taken back, they become log lines like the engine's own.
class StderrHush {
public:
    // Either the file or the saved descriptor may be unobtainable; m_saved is then -1 and standard
    // error stays as it was.
    StderrHush() {
        // Text already buffered belongs to the real standard error, so it is flushed before the
        // descriptor is switched.
        std::fflush(stderr);
        m_file = std::tmpfile();
        m_saved = m_file != nullptr ? ::dup(STDERR_FILENO) : -1;
        if (m_saved >= 0 && ::dup2(::fileno(m_file), STDERR_FILENO) < 0) {
            ::close(m_saved);
            m_saved = -1;
        }
    }
    // Restores standard error if the scope is left without a call to end(); after one there is
    // nothing left to do.
    ~StderrHush() { static_cast<void>(end()); }
    // A copy would close the same descriptor and file a second time.
    StderrHush(const StderrHush&) = delete;
    StderrHush& operator=(const StderrHush&) = delete;

    // Puts standard error back; answers the lines written meanwhile.
    std::vector<std::string> end() {
        std::vector<std::string> lines;
        if (m_saved >= 0) {
            // Anything still in the stdio buffer must reach the temporary file before the
            // descriptor points elsewhere.
            std::fflush(stderr);
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
            m_saved = -1;
            // The redirected descriptor shares its file offset with m_file, so the position is
            // behind the written text and has to go back to the start.
            std::rewind(m_file);
            std::ostringstream text;
            char buffer[4096];
            for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;) {
                text.write(buffer, static_cast<std::streamsize>(got));
            }
            std::istringstream in(text.str());
            for (std::string line; std::getline(in, line);) {
                if (!line.empty()) {
                    lines.push_back(line);
                }
            }
        }
        // Runs also when the redirection failed, since the file may exist without a saved
        // descriptor. With m_file and m_saved reset, a second end() does nothing and returns no
        // lines.
        if (m_file != nullptr) {
            std::fclose(m_file);
            m_file = nullptr;
        }
        return lines;
    }

private:
    std::FILE* m_file = nullptr;
    int m_saved = -1;
};

// Starting pool; growChannels doubles it on demand: 16, 32, 64, 128, 256.
constexpr int kInitialChannels = 16;
// Enough for any scene; past this a new effect is refused rather than growing without bound.
constexpr int kMaxChannels = 256;

// Moves through three states: Unopened becomes Open or Silent at the first play or preload, and
// pause, resume, stop and volume calls never open the device themselves. Open works through
// SDL_mixer; Silent keeps its music state in m_silent. Loaded files are cached by path and owned
// here, effects until unloadEffect or closeDevice, music until closeDevice. m_channelEffects has
// one slot per mixer channel and must be resized together with the channels.
class SdlMixerAudioBackend : public AudioBackend {
public:
    explicit SdlMixerAudioBackend(std::function<void(const std::string&)> noDevice) : m_noDevice(std::move(noDevice)) {}
    ~SdlMixerAudioBackend() override { closeDevice(); }

    bool playMusic(const SoundFile& file, bool loop) override {
        if (!openDevice()) {
            return m_silent.playMusic(file, loop);
        }
        Mix_Music* music = loadMusic(file);
        if (music == nullptr) {
            // A file that cannot be loaded still ends the track before it, as a successful load
            // does.
            Mix_HaltMusic();
            return false;
        }
        Mix_HaltMusic();
        // Here the count is the number of plays: 1 plays once and -1 repeats until halted.
        // Mix_PlayChannel counts extra repeats instead, which is why playEffect passes 0 for a
        // single play.
        if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
            log("audio: cannot play music \"%s\": %s", file.name.c_str(), Mix_GetError());
            return false;
        }
        return true;
    }

    void pauseMusic() override {
        // In the Unopened state there is no music to pause, so neither branch runs.
        if (m_state == State::Silent) {
            m_silent.pauseMusic();
        } else if (m_state == State::Open) {
            Mix_PauseMusic();
        }
    }

    void resumeMusic() override {
        if (m_state == State::Silent) {
            m_silent.resumeMusic();
        } else if (m_state == State::Open) {
            Mix_ResumeMusic();
        }
    }

    void stopMusic() override {
        if (m_state == State::Silent) {
            m_silent.stopMusic();
        } else if (m_state == State::Open) {
            Mix_HaltMusic();
        }
    }

    bool isMusicPlaying() const override {
        if (m_state == State::Silent) {
            return m_silent.isMusicPlaying();
        }
        // SDL_mixer counts paused music as playing, so the pause has to be tested as well.
        return m_state == State::Open && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
    }

    bool preloadMusic(const SoundFile& file) override {
        if (!openDevice()) {
            return m_silent.preloadMusic(file);
        }
        return loadMusic(file) != nullptr;
    }

    bool playEffect(EffectId id, const SoundFile& file, bool loop) override {
        if (!openDevice()) {
            return m_silent.playEffect(id, file, loop);
        }
        Mix_Chunk* chunk = loadChunk(file);
        if (chunk == nullptr) {
            return false;
        }
        // The -1 asks for the first free channel. A failure may mean that all are busy, so the
        // pool is enlarged and the play tried once more.
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 && growChannels()) {
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel < 0) {
            log("audio: cannot play effect \"%s\": %s", file.name.c_str(), Mix_GetError());
            return false;
        }
        m_channelEffects[static_cast<std::size_t>(channel)] = id;
        return true;
    }

    void stopEffect(EffectId id) override {
        if (m_state != State::Open) {
            return;
        }
        for (std::size_t channel = 0; channel < m_channelEffects.size(); ++channel) {
            // A finished channel may have been reused by a later effect; only its current id counts.
            if (m_channelEffects[channel] == id) {
                Mix_HaltChannel(static_cast<int>(channel));
                m_channelEffects[channel] = 0;
            }
        }
    }

    void stopAllEffects() override {
        if (m_state == State::Open) {
            // Here -1 addresses all channels. Their ids are cleared with them; 0 stands for no
            // effect.
            Mix_HaltChannel(-1);
            std::fill(m_channelEffects.begin(), m_channelEffects.end(), 0);
        }
    }

    bool preloadEffect(const SoundFile& file) override {
        if (!openDevice()) {
            return m_silent.preloadEffect(file);
        }
        return loadChunk(file) != nullptr;
    }

    void unloadEffect(const SoundFile& file) override {
        // The cache is empty unless the device is open, so this lookup also keeps the mixer calls
        // below from running without one.
        const auto found = m_chunks.find(file.path);
        if (found == m_chunks.end()) {
            return;
        }
        // The mixer must not read a freed chunk: its channels stop first.
        for (std::size_t channel = 0; channel < m_channelEffects.size(); ++channel) {
            if (Mix_GetChunk(static_cast<int>(channel)) == found->second) {
                Mix_HaltChannel(static_cast<int>(channel));
                m_channelEffects[channel] = 0;
            }
        }
        Mix_FreeChunk(found->second);
        m_chunks.erase(found);
    }

    void setMusicVolume(float volume) override {
        // Stored even with no device open; openDevice applies the value once there is one.
        m_musicVolume = mixerVolume(volume);
        if (m_state == State::Open) {
            Mix_VolumeMusic(m_musicVolume);
        }
    }

    void setEffectsVolume(float volume) override {
        m_effectsVolume = mixerVolume(volume);
        if (m_state == State::Open) {
            Mix_Volume(-1, m_effectsVolume);
        }
    }

    bool hasDevice() const override { return m_state == State::Open; }

private:
    enum class State { Unopened, Open, Silent };

    // Clamps, then scales to the mixer's range. MIX_MAX_VOLUME is 128, so 0.5 becomes 64 and 2.0
    // becomes 128.
    static int mixerVolume(float volume) {
        return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    // Answers whether the device is open; decides once, the first time sound is needed.
    bool openDevice() {
        // A failed attempt is not repeated: Silent lasts for the life of the object.
        if (m_state != State::Unopened) {
            return m_state == State::Open;
        }
        std::string why;
        {
            StderrHush hush;
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                why = SDL_GetError();
            } else if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
                // Copied before the subsystem shuts down, which could change the error text. The
                // quit balances the init above, which had succeeded.
                why = Mix_GetError();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
            // end() gives standard error back before the first line is logged; otherwise log text
            // written there would land in the temporary file.
            for (const std::string& line : hush.end()) {
                log("audio: the sound driver says: %s", line.c_str());
            }
        }
        if (!why.empty()) {
            log("audio: no sound device (%s); sounds are silent", why.c_str());
            // Set before the callback runs, so a callback that plays a sound gets the silent
            // backend instead of another attempt to open the device.
            m_state = State::Silent;
            if (m_noDevice) {
                m_noDevice(why);
            }
            return false;
        }
        Mix_AllocateChannels(kInitialChannels);
        m_channelEffects.assign(kInitialChannels, 0);
        Mix_Volume(-1, m_effectsVolume);
        Mix_VolumeMusic(m_musicVolume);
        m_state = State::Open;
        return true;
    }

    void closeDevice() {
        if (m_state != State::Open) {
            return;
        }
        // Playback stops first, then chunks and music are freed while the mixer is still open, and
        // the device closes last.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : m_chunks) {
            Mix_FreeChunk(chunk);
        }
        for (auto& [path, music] : m_music) {
            Mix_FreeMusic(music);
        }
        m_chunks.clear();
        m_music.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_state = State::Unopened;
    }

    bool growChannels() {
        // With -1 the call only reports the current count and allocates nothing.
        const int current = Mix_AllocateChannels(-1);
        if (current >= kMaxChannels) {
            return false;
        }
        const int next = std::min(current * 2, kMaxChannels);
        Mix_AllocateChannels(next);
        // playEffect indexes this vector by channel number without a check, so it needs a slot for
        // each new channel.
        m_channelEffects.resize(static_cast<std::size_t>(next), 0);
        // New channels start at full volume.
        Mix_Volume(-1, m_effectsVolume);
        return true;
    }

    Mix_Music* loadMusic(const SoundFile& file) {
        const auto found = m_music.find(file.path);
        if (found != m_music.end()) {
            return found->second;
        }
        // Only successful loads are cached, so a file that failed is tried again, and logged
        // again, on the next request.
        Mix_Music* music = Mix_LoadMUS(file.path.c_str());
        if (music == nullptr) {
            log("audio: cannot load music \"%s\" from %s: %s", file.name.c_str(), file.path.c_str(),
                Mix_GetError());
            return nullptr;
        }
        m_music.emplace(file.path, music);
        return music;
    }

    // Works like loadMusic but holds the whole sound in memory. The pointer belongs to m_chunks
    // and must not be used after unloadEffect for the same path.
    Mix_Chunk* loadChunk(const SoundFile& file) {
        const auto found = m_chunks.find(file.path);
        if (found != m_chunks.end()) {
            return found->second;
        }
        Mix_Chunk* chunk = Mix_LoadWAV(file.path.c_str());
        if (chunk == nullptr) {
            log("audio: cannot load effect \"%s\" from %s: %s", file.name.c_str(), file.path.c_str(),
                Mix_GetError());
            return nullptr;
        }
        m_chunks.emplace(file.path, chunk);
        return chunk;
    }

    State m_state = State::Unopened;
    std::function<void(const std::string&)> m_noDevice;
    SilentAudioBackend m_silent;
    std::unordered_map<std::string, Mix_Chunk*> m_chunks;
    std::unordered_map<std::string, Mix_Music*> m_music;
    // The effect id each mixer channel last started.
    std::vector<EffectId> m_channelEffects;
    // Both volumes are held in mixer units, already scaled by mixerVolume.
    int m_musicVolume = MIX_MAX_VOLUME;
    int m_effectsVolume = MIX_MAX_VOLUME;
};

}  // namespace

// noDevice may be empty. It is called at most once, with the reason, when the first play or
// preload finds no device.
std::unique_ptr<AudioBackend> makeSdlMixerAudioBackend(std::function<void(const std::string& why)> noDevice) {
    return std::make_unique<SdlMixerAudioBackend>(std::move(noDevice));
}

}  // namespace loom
