// The audio engine on SDL2_mixer: one music track and any number of effects,
// files found by name through the search paths and kept loaded once used.
//
// preloadEffect decodes ahead, on a loader thread: an mp3 is decoded by
// libmpg123 and converted by SDL to the mixer's own format there, and the
// frame thread only wraps the samples in a chunk when the effect first plays
// (SDL2_mixer promises nothing about loading a chunk off the thread that
// opened it, so it is never called on the loader). An effect played before
// its decode is done waits for it; one never preloaded, or one the loader
// cannot decode, is loaded by SDL2_mixer on the frame thread at its first play.
//
// createSdlAudio() opens the sound device; on a machine without one (CI,
// servers) it falls back to SDL's dummy driver, and when even that fails, to
// the recorder. Neither fallback logs: a silent game is a working game there.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlAudioEngine final : public AudioEngine {
public:
    // Opens the device (or the dummy driver); null when SDL2_mixer cannot open any.
    static std::unique_ptr<SdlAudioEngine> open();
    ~SdlAudioEngine() override;

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    // The name of the SDL audio driver in use ("pulseaudio", "dummy", ...).
    const std::string& getDriverName() const { return driver_; }
    // How many effects SDL2_mixer has decoded on the frame thread so far, each
    // one a frame that waited for it; preloaded effects keep it still.
    std::size_t frameThreadDecodes() const { return frameThreadDecodes_; }
    // The bytes of decoded effect samples held for chunks (made or still to make).
    std::size_t decodedBytes() const;

private:
    SdlAudioEngine() = default;
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    // Frame thread: waits for the loader's samples of `path` and makes its chunk (null when they failed).
    Mix_Chunk* takeDecoded(const std::string& path);
    void startLoader();
    void runLoader();
    void stopLoader();

    // What the loader sees: paths in, samples out, under `mutex_`.
    struct Decode {
        std::string path;      // the name as asked
        std::string fullPath;  // resolved on the frame thread
    };
    mutable std::mutex mutex_;
    std::condition_variable wake_;     // the loader: a job arrived or stop
    std::condition_variable decoded_;  // the frame thread: a decode finished
    std::deque<Decode> jobs_;
    std::map<std::string, std::vector<std::uint8_t>> finished_;  // empty samples: the decode failed
    bool stop_ = false;
    std::thread loader_;
    // The mixer's format, read on opening, for the loader's conversions.
    int rate_ = 0;
    std::uint16_t format_ = 0;
    int channels_ = 0;

    std::string driver_;
    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
    // Frame thread: effects handed to the loader and not yet taken back.
    std::set<std::string> inFlight_;
    // The samples under chunks made from the loader's decodes: they must
    // outlive the chunk, which does not own them.
    std::map<std::string, std::vector<std::uint8_t>> samples_;
    std::size_t frameThreadDecodes_ = 0;
    float effectsVolume_ = 1;
    // The id of the effect each mixer channel plays now (0: none), so that a
    // stale id cannot stop a later effect on a reused channel.
    std::vector<unsigned> channelEffect_;
    unsigned nextEffectId_ = 1;
};

// The desktop's audio: SDL2_mixer when any driver opens, else the recorder.
std::unique_ptr<AudioEngine> createSdlAudio();

}  // namespace engine
