// The audio engine on SDL2_mixer: one music track and any number of effects,
// files found by name through the search paths and kept loaded once used.
//
// createSdlAudio() opens the sound device; on a machine without one (CI,
// servers) it falls back to SDL's dummy driver, and when even that fails, to
// the recorder. Neither fallback logs: a silent game is a working game there.
#pragma once

#include <map>
#include <memory>
#include <string>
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

private:
    SdlAudioEngine() = default;
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);

    std::string driver_;
    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
    float effectsVolume_ = 1;
    // The id of the effect each mixer channel plays now (0: none), so that a
    // stale id cannot stop a later effect on a reused channel.
    std::vector<unsigned> channelEffect_;
    unsigned nextEffectId_ = 1;
};

// The desktop's audio: SDL2_mixer when any driver opens, else the recorder.
std::unique_ptr<AudioEngine> createSdlAudio();

}  // namespace engine
