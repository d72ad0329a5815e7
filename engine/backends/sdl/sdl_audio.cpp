/*
 * Plays one music track and many overlapping effects through SDL2_mixer, decoding preloaded mp3
 * effects on a loader thread. preloadEffect queues a job, runLoader turns it into samples, and
 * takeDecoded wraps them in a chunk once chunk or unloadEffect asks for them. Jobs, results and
 * the stop flag are shared under mutex_, while the chunk, music, sample and in-flight maps are
 * used without a lock and belong to the frame thread. The loader also reads the mixer's format
 * without a lock, which works because open sets it before the thread starts.
 */
#include "sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <mpg123.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/file_utils.h"
#include "engine/frame_thread.h"
#include "engine/log.h"

namespace engine {

namespace {

// playEffect doubles the channels when all are busy: 32, 64, 128, then 256, where it stops
// growing.
constexpr int StartChannels = 32;
constexpr int MostChannels = 256;

// The length test comes first because the subtraction would wrap around for a text shorter than
// `end`. Case matters: "a.MP3" does not end with ".mp3".
bool endsWith(const std::string& text, const char* end) {
    const std::size_t n = std::strlen(end);
    return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

// The whole mp3 as 16-bit samples at its own rate and channels; empty on any failure.
std::vector<std::uint8_t> decodeMp3(const std::string& fullPath, long& rate, int& channels) {
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (!handle) return {};
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    int encoding = 0;
    bool ok = mpg123_open(handle, fullPath.c_str()) == MPG123_OK &&
              mpg123_getformat(handle, &rate, &channels, &encoding) == MPG123_OK;
    if (ok) {
        // Clears the accepted output formats so that the next call leaves just one: 16-bit at the
        // rate and channel count reported to the caller, which is the layout decodeEffect converts
        // from.
        mpg123_format_none(handle);
        ok = mpg123_format(handle, rate, channels, MPG123_ENC_SIGNED_16) == MPG123_OK;
    }
    std::vector<std::uint8_t> samples;
    unsigned char block[16384];
    while (ok) {
        std::size_t got = 0;
        const int result = mpg123_read(handle, block, sizeof block, &got);
        // Kept before the result is looked at, since a read can deliver bytes together with a
        // result other than MPG123_OK.
        samples.insert(samples.end(), block, block + got);
        if (result == MPG123_DONE) break;
        // MPG123_NEW_FORMAT is a notice, not a failure, and reading goes on after it.
        ok = result == MPG123_OK || result == MPG123_NEW_FORMAT;
    }
    mpg123_close(handle);
    mpg123_delete(handle);
    // A file that breaks off halfway gives nothing rather than a part, so that empty can stand for
    // failure.
    if (!ok) samples.clear();
    return samples;
}

// An mp3 decoded and converted to the mixer's format, ready for Mix_QuickLoad_RAW; empty on failure.
std::vector<std::uint8_t> decodeEffect(const std::string& fullPath, int rate, Uint16 format, int channels) {
    long fileRate = 0;
    int fileChannels = 0;
    std::vector<std::uint8_t> samples = decodeMp3(fullPath, fileRate, fileChannels);
    if (samples.empty() || fileRate <= 0 || fileRate > INT_MAX || fileChannels <= 0) return {};
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(fileChannels), int(fileRate), format,
                                        Uint8(channels), rate);
    // SDL counts bytes in an int, and the buffer grows by len_mult during conversion. With a
    // len_mult of 8, anything over 268435455 bytes is refused.
    if (built < 0 || samples.size() > std::size_t(INT_MAX / std::max(1, cvt.len_mult))) return {};
    // Zero means that the samples already have the mixer's format.
    if (built == 0) return samples;
    cvt.len = int(samples.size());
    // SDL converts in place and needs room for the largest intermediate step. The resize can move
    // the samples, so cvt.buf is set after it.
    samples.resize(samples.size() * std::size_t(cvt.len_mult));
    cvt.buf = samples.data();
    if (SDL_ConvertAudio(&cvt) != 0) return {};
    // len_cvt is the size after conversion, often less than the room reserved. The spare memory is
    // given back because the samples stay as long as their chunk.
    samples.resize(std::size_t(cvt.len_cvt));
    samples.shrink_to_fit();
    return samples;
}

bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    // Undone so that the next attempt initializes audio afresh and reads SDL_AUDIODRIVER again.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// Maps 0..1 to SDL2_mixer's 0..128, rounding down: 0.3 gives 38. Values outside the range are
// clamped.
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
    // A rate of 0 marks the format as unknown: the loader is not started, and preloadEffect loads
    // everything on the frame thread.
    if (Mix_QuerySpec(&audio->rate_, &audio->format_, &audio->channels_) == 0) audio->rate_ = 0;
    // Started with the device, as its own thread was: a thread made later, while
    // another thread loads a shared library (a graphics driver), waits for it.
    if (audio->rate_ > 0) audio->startLoader();
    return audio;
}

SdlAudioEngine::~SdlAudioEngine() {
    // The loader uses this object's members, so it is joined before anything is torn down.
    // Playback then stops before chunks and music are freed, and samples_ goes last, after this
    // body, since chunks point into it.
    stopLoader();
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
    // A null is stored too, which is what keeps a failed name from being tried and logged again.
    music_[path] = music;
    return music;
}

Mix_Chunk* SdlAudioEngine::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    if (inFlight_.count(path)) {
        // takeDecoded also removes the path from inFlight_, so after a failure the code below
        // makes the one remaining attempt.
        if (Mix_Chunk* made = takeDecoded(path)) return chunks_[path] = made;
        // The loader could not decode it: SDL2_mixer tries, and says why it fails.
    }
    Mix_Chunk* chunk = nullptr;
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) {
        logLevel(LogLevel::Error, "AUDIO: cannot find \"%s\"", path.c_str());
    } else {
        // Counted before the load, so failed attempts are included.
        ++frameThreadDecodes_;
        if (!(chunk = Mix_LoadWAV(full.c_str())))
            logLevel(LogLevel::Error, "AUDIO: cannot load \"%s\": %s", path.c_str(), Mix_GetError());
    }
    chunks_[path] = chunk;
    return chunk;
}

// Call it only for a path in inFlight_: for any other no result would arrive and the wait would
// not end.
Mix_Chunk* SdlAudioEngine::takeDecoded(const std::string& path) {
    std::vector<std::uint8_t> samples;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        decoded_.wait(lock, [&] { return finished_.count(path) > 0; });
        auto it = finished_.find(path);
        // Moved out under the lock, so that the chunk can be made after the loader is free to go
        // on.
        samples = std::move(it->second);
        finished_.erase(it);
    }
    inFlight_.erase(path);
    if (samples.empty() || samples.size() > UINT32_MAX) return nullptr;
    Mix_Chunk* made = Mix_QuickLoad_RAW(samples.data(), Uint32(samples.size()));
    // Moved, the samples keep their place in memory, where the chunk points.
    if (made) samples_[path] = std::move(samples);
    return made;
}

void SdlAudioEngine::startLoader() {
    // preloadEffect calls this for each mp3; once the thread runs, it does nothing.
    if (loader_.joinable()) return;
    loader_ = std::thread([this] { runLoader(); });
}

void SdlAudioEngine::runLoader() {
    FrameThread::yieldToIt();
    for (;;) {
        Decode job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            // Stop wins over waiting jobs, so closing waits for the current decode at most, not
            // for the whole queue.
            if (stop_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Decoded without the lock, so the frame thread can queue more jobs or collect finished
        // ones meanwhile.
        std::vector<std::uint8_t> samples = decodeEffect(job.fullPath, rate_, format_, channels_);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Stored even when empty: takeDecoded waits for an entry, and a failure without one
            // would block the frame thread for good.
            finished_[job.path] = std::move(samples);
        }
        decoded_.notify_all();
    }
}

void SdlAudioEngine::stopLoader() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the loader cannot miss it between testing its condition and going
        // to sleep.
        stop_ = true;
    }
    wake_.notify_all();
    if (loader_.joinable()) loader_.join();
}

std::size_t SdlAudioEngine::decodedBytes() const {
    std::size_t bytes = 0;
    // Read without the lock because the loader does not touch samples_; call this from the frame
    // thread.
    for (const auto& [path, samples] : samples_) bytes += samples.size();
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [path, samples] : finished_) bytes += samples.size();
    return bytes;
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

// Paused music still counts as playing for SDL2_mixer, so both are asked.
bool SdlAudioEngine::isBackgroundMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SdlAudioEngine::setBackgroundMusicVolume(float volume) { Mix_VolumeMusic(toMixerVolume(volume)); }

void SdlAudioEngine::preloadEffect(const std::string& path) {
    // A name that failed before has a null entry in chunks_ and is not tried again.
    if (chunks_.count(path) || inFlight_.count(path)) return;
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    // Only mp3s go to the loader; anything else (or a missing file, which says so) loads now.
    if (full.empty() || !endsWith(full, ".mp3") || rate_ <= 0) {
        chunk(path);
        return;
    }
    startLoader();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({path, full});
    }
    inFlight_.insert(path);
    wake_.notify_one();
}

void SdlAudioEngine::unloadEffect(const std::string& path) {
    // A job handed to the loader is not recalled, so its result is waited for and then freed
    // below. Left alone, the samples would stay in finished_.
    if (inFlight_.count(path)) {
        if (Mix_Chunk* made = takeDecoded(path)) chunks_[path] = made;
    }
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
    // Only after the chunk is freed, since it points into these samples.
    samples_.erase(path);
}

unsigned SdlAudioEngine::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* effect = chunk(path);
    if (!effect) return 0;
    // The last argument counts repeats: -1 loops without end, 0 plays once. With channel -1 the
    // mixer picks a free one.
    int channel = Mix_PlayChannel(-1, effect, loop ? -1 : 0);
    if (channel < 0 && channelEffect_.size() < MostChannels) {
        // Every channel is busy: add more and try once again.
        const int more = static_cast<int>(channelEffect_.size()) * 2;
        Mix_AllocateChannels(more);
        channelEffect_.resize(std::size_t(more), 0);
        channel = Mix_PlayChannel(-1, effect, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= static_cast<int>(channelEffect_.size())) return 0;
    // Set at each play, because channels added later have not had the volume from
    // setEffectsVolume.
    Mix_Volume(channel, toMixerVolume(effectsVolume_));
    const unsigned id = nextEffectId_++;
    channelEffect_[std::size_t(channel)] = id;
    return id;
}

void SdlAudioEngine::stopEffect(unsigned id) {
    // Zero marks channels without an effect, so searching for it would find one of those.
    if (id == 0) return;
    auto it = std::find(channelEffect_.begin(), channelEffect_.end(), id);
    if (it == channelEffect_.end()) return;
    // An effect that ended by itself keeps its id here until its channel is reused; halting the
    // idle channel then does no harm.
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
    // Kept for effects still to start; the next line applies it to the channels that exist now.
    effectsVolume_ = std::clamp(volume, 0.f, 1.f);
    Mix_Volume(-1, toMixerVolume(effectsVolume_));
}

std::unique_ptr<AudioEngine> createSdlAudio() {
    if (auto audio = SdlAudioEngine::open()) return audio;
    return std::make_unique<RecordingAudioEngine>();
}

}  // namespace engine
