// Music and effects on SDL2_mixer, on SDL's dummy driver (no sound card needed).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "sdl_audio.h"

namespace fs = std::filesystem;

namespace {

// A second of a quiet 440 Hz tone as 16-bit mono WAV.
void writeTone(const fs::path& path) {
    // One second of samples, two bytes each, so the data chunk holds 22050 * 2 = 44100 bytes.
    const uint32_t rate = 22050, samples = rate;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", 24 of format chunk and
    // 8 of data header make 36, plus the samples, 44136 in all.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is uncompressed PCM; the second 1 is the channel count.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // A square wave: the sign flips every 25 samples, so a full cycle takes 50 and the pitch is
    // 22050 / 50 = 441 Hz.
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t((i / 25) % 2 ? 2000 : -2000)));
}

// Gives each test its own open engine and a resource root holding two generated WAV files. The
// root and the driver variable are process-wide, so SetUp sets both again every time and a test
// may change them freely.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before open(), and the final 1 overwrites any driver already set in the
        // environment.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test processes running in parallel out of each other's directory.
        dir = fs::temp_directory_path() / ("vantorel-audio-" + std::to_string(getpid()));
        fs::create_directories(dir);
        writeTone(dir / "btn2.wav");
        writeTone(dir / "ambience.wav");
        engine::FileUtils::getInstance().setResourceRoot(dir.string() + "/");
        audio = engine::SdlAudioEngine::open();
        // A fatal failure here skips the test body, but TearDown still runs, with a null audio.
        ASSERT_TRUE(audio) << "SDL2_mixer could not open even the dummy driver";
    }
    void TearDown() override {
        // The engine closes before the directory it loaded from is removed.
        audio.reset();
        fs::remove_all(dir);
    }
    fs::path dir;
    std::unique_ptr<engine::SdlAudioEngine> audio;
};

TEST_F(SdlAudioTest, MusicPlaysPausesResumesAndStops) {
    EXPECT_EQ(audio->getDriverName(), "dummy");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->preloadBackgroundMusic("ambience.wav");
    audio->playBackgroundMusic("ambience.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    // Paused counts as not playing here, unlike Mix_PlayingMusic, which still reports paused music
    // as playing.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->setBackgroundMusicVolume(0.5f);
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SdlAudioTest, AStaleEffectIdDoesNotStopALaterEffect) {
    const unsigned first = audio->playEffect("btn2.wav", false);
    ASSERT_NE(first, 0u);
    audio->stopEffect(first);
    // The next effect probably reuses the freed channel; the old id must not reach it.
    const unsigned second = audio->playEffect("btn2.wav", true);
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    audio->stopEffect(first);
    // Mix_Playing(-1) counts the busy channels. The second effect loops, so it cannot run out by
    // itself: a count of 0 would mean the stale id had stopped it.
    EXPECT_GE(Mix_Playing(-1), 1);
    audio->stopEffect(second);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, ManyEffectsAtOnceAllGetAChannel) {
    // 40 is well above SDL2_mixer's default of 8 channels, and looping keeps the early ones busy
    // until the count below.
    for (int i = 0; i < 40; ++i) EXPECT_NE(audio->playEffect("btn2.wav", true), 0u) << i;
    EXPECT_EQ(Mix_Playing(-1), 40);
    audio->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, MissingFileIsLoggedOnceAndPlaysNothing) {
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(audio->playEffect("nothere.mp3", false), 0u);
    EXPECT_EQ(audio->playEffect("nothere.mp3", false), 0u);
    audio->playBackgroundMusic("nomusic.mp3", true);
    // The sink refers to the local vector, so it is removed before the ASSERT below can return
    // from the test.
    engine::setLogSink(nullptr);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Three failed calls give two lines: one for the effect, whose second try is silent, and one
    // for the music.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "AUDIO: cannot find \"nothere.mp3\"");
}

TEST_F(SdlAudioTest, UnloadingAPlayingEffectStopsIt) {
    ASSERT_NE(audio->playEffect("btn2.wav", true), 0u);
    audio->unloadEffect("btn2.wav");
    EXPECT_EQ(Mix_Playing(-1), 0);
    // And it loads again on the next play.
    EXPECT_NE(audio->playEffect("btn2.wav", false), 0u);
}

TEST_F(SdlAudioTest, TheGamesMp3FilesPlayAsMusicAndAsEffects) {
    const fs::path sounds = fs::path(VANTOREL_RESOURCES) / "UI" / "sfxs";
    ASSERT_TRUE(fs::exists(sounds / "ambience.mp3")) << "the generated sounds are missing in " << sounds;
    engine::FileUtils::getInstance().setResourceRoot(sounds.string() + "/");
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    audio->preloadBackgroundMusic("ambience.mp3");
    audio->playBackgroundMusic("ambience.mp3", true);
    // Looping, so the short click is still playing when it is looked at, however late.
    const unsigned effect = audio->playEffect("btn2.mp3", true);
    engine::setLogSink(nullptr);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_NE(effect, 0u);
    // Music does not occupy a mixer channel, so the 1 is the effect alone.
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->stopAllEffects();
    audio->stopBackgroundMusic();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// Preloaded, the game's effects are decoded on the loader: playing them
// decodes nothing on the frame thread, and the samples last as long as
// SDL2_mixer's own decode of the same file.
TEST_F(SdlAudioTest, PreloadedEffectsPlayWithoutADecodeOnTheFrameThread) {
    const fs::path sounds = fs::path(VANTOREL_RESOURCES) / "UI" / "sfxs";
    engine::FileUtils::getInstance().setResourceRoot(sounds.string() + "/");
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    audio->preloadEffect("engine1.mp3");
    audio->preloadEffect("btn2.mp3");
    // The same name again on purpose: the byte total below is compared with one copy of each file.
    audio->preloadEffect("btn2.mp3");
    // Nothing waits for the loader between preload and play, so the play itself has to cope with a
    // decode that is still unfinished.
    EXPECT_NE(audio->playEffect("engine1.mp3", true), 0u);
    EXPECT_NE(audio->playEffect("btn2.mp3", true), 0u);
    EXPECT_EQ(audio->frameThreadDecodes(), 0u);
    EXPECT_EQ(Mix_Playing(-1), 2);
    const std::size_t decoded = audio->decodedBytes();

    // Loaded directly, past the engine, so it does not add to frameThreadDecodes(). The mixer must
    // be open, since the samples are converted to its output format and only then compare byte for
    // byte in length.
    Mix_Chunk* own = Mix_LoadWAV((sounds / "engine1.mp3").c_str());
    ASSERT_NE(own, nullptr) << Mix_GetError();
    Mix_Chunk* click = Mix_LoadWAV((sounds / "btn2.mp3").c_str());
    ASSERT_NE(click, nullptr) << Mix_GetError();
    const double expected = double(own->alen) + double(click->alen);
    Mix_FreeChunk(own);
    Mix_FreeChunk(click);
    // The decoders may trim the mp3's padding differently, by a frame or two.
    EXPECT_NEAR(double(decoded), expected, expected * 0.05);

    // Not preloaded: SDL2_mixer decodes it at its first play, once.
    EXPECT_NE(audio->playEffect("crash.mp3", false), 0u);
    EXPECT_NE(audio->playEffect("crash.mp3", false), 0u);
    EXPECT_EQ(audio->frameThreadDecodes(), 1u);
    engine::setLogSink(nullptr);
    EXPECT_TRUE(lines.empty()) << lines.front();
    // Unloaded, the loader's samples go with the chunk.
    audio->unloadEffect("engine1.mp3");
    audio->unloadEffect("btn2.mp3");
    // crash.mp3 is still loaded at this point, so the total covers only what the loader decoded.
    EXPECT_EQ(audio->decodedBytes(), 0u);
}

TEST_F(SdlAudioTest, AnEffectTheLoaderCannotDecodeIsLoggedAndSilentAndTheEngineCloses) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // preload.
    std::ofstream(dir / "broken.mp3") << std::string(4000, 'x');
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) lines.push_back(line);
    });
    audio->preloadEffect("broken.mp3");
    EXPECT_EQ(audio->playEffect("broken.mp3", false), 0u);
    EXPECT_EQ(audio->playEffect("broken.mp3", false), 0u);
    engine::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    // rfind from position 0 matches only at the start, which leaves the rest of the message free
    // to vary.
    EXPECT_EQ(lines[0].rfind("AUDIO: cannot load \"broken.mp3\"", 0), 0u) << lines[0];
    // Closed with decodes still queued or under way, and one unloaded while in flight.
    const fs::path sounds = fs::path(VANTOREL_RESOURCES) / "UI" / "sfxs";
    engine::FileUtils::getInstance().setResourceRoot(sounds.string() + "/");
    for (const char* name : {"engine1.mp3", "start.mp3", "boost.mp3", "scoring.mp3"})
        audio->preloadEffect(name);
    audio->unloadEffect("start.mp3");
    // Closes the engine inside the test body; the reset in TearDown then finds a null pointer and
    // does nothing.
    audio.reset();
}

// Does not use the fixture, whose SetUp would select the dummy driver and open an engine first.
TEST(SdlAudioFallback, ADriverThatCannotOpenFallsBackToTheDummyDriverSilently) {
    SDL_setenv("SDL_AUDIODRIVER", "no-such-sound-card", 1);
    std::vector<std::string> lines;
    // Installed before open(), so that any line logged during the fallback is caught.
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    auto audio = engine::SdlAudioEngine::open();
    engine::setLogSink(nullptr);
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->getDriverName(), "dummy");
    EXPECT_TRUE(lines.empty());
}

}  // namespace
