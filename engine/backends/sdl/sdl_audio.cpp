#include "sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/file_utils.h"
#include "engine/log.h"

namespace engine {

namespace {

constexpr int StartChannels = 32;
constexpr int MostChannels = 256;

bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

int toMixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME); }

}  // namespace

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::open() {
    if (!openMixer()) {
        // No sound card: SDL's dummy driver still decodes and "plays" in time.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!openMixer()) return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    std::unique_ptr<SdlAudioEngine> audio(new SdlAudioEngine());
    const char* driver = SDL_GetCurrentAudioDriver();
    audio->driver_ = driver ? driver : "";
    Mix_AllocateChannels(StartChannels);
    audio->channelEffect_.assign(StartChannels, 0);
    return audio;
}

SdlAudioEngine::~SdlAudioEngine() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    for (auto& [name, music] : music_) {
        if (music) Mix_FreeMusic(music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A name that cannot be found or decoded is reported once and stays silent.
Mix_Music* SdlAudioEngine::music(const std::string& path) {
    auto it = music_.find(path);
    if (it != music_.end()) return it->second;
    Mix_Music* music = nullptr;
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) {
        logLevel(LogLevel::Error, "AUDIO: cannot find \"%s\"", path.c_str());
    } else if (!(music = Mix_LoadMUS(full.c_str()))) {
        logLevel(LogLevel::Error, "AUDIO: cannot load \"%s\": %s", path.c_str(), Mix_GetError());
    }
    music_[path] = music;
    return music;
}

Mix_Chunk* SdlAudioEngine::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) {
        logLevel(LogLevel::Error, "AUDIO: cannot find \"%s\"", path.c_str());
    } else if (!(chunk = Mix_LoadWAV(full.c_str()))) {
        logLevel(LogLevel::Error, "AUDIO: cannot load \"%s\": %s", path.c_str(), Mix_GetError());
    }
    chunks_[path] = chunk;
    return chunk;
}

void SdlAudioEngine::preloadBackgroundMusic(const std::string& path) { music(path); }

void SdlAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    Mix_Music* track = music(path);
    if (!track) return;
    Mix_PlayMusic(track, loop ? -1 : 0);
}

void SdlAudioEngine::stopBackgroundMusic() { Mix_HaltMusic(); }

void SdlAudioEngine::pauseBackgroundMusic() { Mix_PauseMusic(); }

void SdlAudioEngine::resumeBackgroundMusic() { Mix_ResumeMusic(); }

bool SdlAudioEngine::isBackgroundMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SdlAudioEngine::setBackgroundMusicVolume(float volume) { Mix_VolumeMusic(toMixerVolume(volume)); }

void SdlAudioEngine::preloadEffect(const std::string& path) { chunk(path); }

void SdlAudioEngine::unloadEffect(const std::string& path) {
    auto it = chunks_.find(path);
    if (it == chunks_.end()) return;
    if (it->second) {
        // A chunk must not be freed while a channel still plays it.
        for (int channel = 0; channel < static_cast<int>(channelEffect_.size()); ++channel) {
            if (Mix_GetChunk(channel) == it->second) Mix_HaltChannel(channel);
        }
        Mix_FreeChunk(it->second);
    }
    chunks_.erase(it);
}

unsigned SdlAudioEngine::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* effect = chunk(path);
    if (!effect) return 0;
    int channel = Mix_PlayChannel(-1, effect, loop ? -1 : 0);
    if (channel < 0 && channelEffect_.size() < MostChannels) {
        // Every channel is busy: add more and try once again.
        const int more = static_cast<int>(channelEffect_.size()) * 2;
        Mix_AllocateChannels(more);
        channelEffect_.resize(std::size_t(more), 0);
        channel = Mix_PlayChannel(-1, effect, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= static_cast<int>(channelEffect_.size())) return 0;
    Mix_Volume(channel, toMixerVolume(effectsVolume_));
    const unsigned id = nextEffectId_++;
    channelEffect_[std::size_t(channel)] = id;
    return id;
}

void SdlAudioEngine::stopEffect(unsigned id) {
    if (id == 0) return;
    auto it = std::find(channelEffect_.begin(), channelEffect_.end(), id);
    if (it == channelEffect_.end()) return;
    const int channel = static_cast<int>(it - channelEffect_.begin());
    *it = 0;
    Mix_HaltChannel(channel);
}

void SdlAudioEngine::pauseAllEffects() { Mix_Pause(-1); }

void SdlAudioEngine::resumeAllEffects() { Mix_Resume(-1); }

void SdlAudioEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(channelEffect_.begin(), channelEffect_.end(), 0);
}

void SdlAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.f, 1.f);
    Mix_Volume(-1, toMixerVolume(effectsVolume_));
}

std::unique_ptr<AudioEngine> createSdlAudio() {
    if (auto audio = SdlAudioEngine::open()) return audio;
    return std::make_unique<RecordingAudioEngine>();
}

}  // namespace engine
