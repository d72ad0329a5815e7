/*
 * Checks how the sound and music switches decide which calls reach the audio engine. The fixture
 * puts a recording engine, a log sink and a fresh database under the manager, so a test reads the
 * calls as plain strings instead of hearing anything. The manager is a singleton that takes its
 * switches from the database when it is created, so a test stores them first, destroys the old
 * manager and then asks for a new one. The booster cases also depend on a global flag that the
 * tests set by hand.
 */
#include "Common/AudioManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Common/FtmUtil.h"
#include "Common/StoredKeys.h"
#include "Persistence/DatabaseManager.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/platform.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/vantorel-audio-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        DatabaseManager::getInstance()->openAtPath(dir_ + "/sr.sqlite");
        engine::Platform::setAudio(&audio_);
        // The sink captures this fixture, so TearDown has to take it out before the fixture is
        // gone.
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { logs_.push_back(line); });
        FtmUtil::resetSession();
        // Comes last so that a manager left from earlier, with its old switches, cannot serve the
        // test; the next getInstance then reads this database.
        AudioManager::destroyInstance();
    }
    // Goes backwards: the manager goes while the database and the recorder still exist, and the
    // directory is deleted only after the database in it is closed.
    void TearDown() override {
        AudioManager::destroyInstance();
        FtmUtil::resetSession();
        DatabaseManager::getInstance()->close();
        engine::setLogSink(nullptr);
        engine::Platform::setAudio(nullptr);
        std::filesystem::remove_all(dir_);
    }

    // A manager created over the given stored switches, with a clean record.
    AudioManager* managerWith(const char* sound, const char* music) {
        DatabaseManager::setDbValueWithkey(Key::SoundOn, sound);
        DatabaseManager::setDbValueWithkey(Key::MusicOn, music);
        AudioManager::destroyInstance();
        AudioManager* manager = AudioManager::getInstance();
        // Creation logs both switches, so the records are emptied here and a test sees only what
        // its own calls cause. Pointers from an earlier managerWith are dead by now.
        audio_.clear();
        logs_.clear();
        return manager;
    }
    // Reads the database and not the manager's field, to show that a switch was really saved.
    std::string stored(const char* key) { return DatabaseManager::getDbValueForKey(key).getString(); }

    std::string dir_;
    engine::RecordingAudioEngine audio_;
    std::vector<std::string> logs_;
};

TEST_F(AudioManagerTest, CreationReadsBothSwitchesAndLogsThem) {
    struct Case {
        const char *sound, *music;
        bool soundOn, musicOn;
        const char *soundLine, *musicLine;
    };
    // All four combinations, which would expose switches that are swapped or tied together. The
    // sound line is logged before the music line.
    for (const Case& c : {Case{"1", "1", true, true, "SFX TRUE", "MUSIC TRUE"},
                          Case{"0", "1", false, true, "SFX FALSE", "MUSIC TRUE"},
                          Case{"1", "0", true, false, "SFX TRUE", "MUSIC FALSE"},
                          Case{"0", "0", false, false, "SFX FALSE", "MUSIC FALSE"}}) {
        DatabaseManager::setDbValueWithkey(Key::SoundOn, c.sound);
        DatabaseManager::setDbValueWithkey(Key::MusicOn, c.music);
        AudioManager::destroyInstance();
        logs_.clear();
        AudioManager* manager = AudioManager::getInstance();
        EXPECT_EQ(manager->soundOn, c.soundOn) << c.sound << c.music;
        EXPECT_EQ(manager->musicOn, c.musicOn) << c.sound << c.music;
        EXPECT_THAT(logs_, ElementsAre(c.soundLine, c.musicLine));
        // A second request returns the same manager and does not build another.
        EXPECT_EQ(AudioManager::getInstance(), manager);
    }
}

TEST_F(AudioManagerTest, EffectsPlayOnlyWhileSoundIsOn) {
    AudioManager* manager = managerWith("1", "1");
    manager->playEffect("btn2.mp3");
    manager->playEffect("engine1.mp3", true);
    manager->stopAllEffects();
    // The last digit is the loop flag: 0 when the argument is left out, 1 when true is passed.
    EXPECT_THAT(audio_.calls(),
                ElementsAre("playEffect btn2.mp3 0", "playEffect engine1.mp3 1", "stopAllEffects"));

    manager = managerWith("0", "1");
    manager->playEffect("btn2.mp3");
    manager->playEffect("engine1.mp3", true);
    EXPECT_THAT(audio_.calls(), IsEmpty());
}

TEST_F(AudioManagerTest, MusicPlaysOnlyWhileMusicIsOn) {
    AudioManager* manager = managerWith("1", "1");
    manager->playBgMusic("ambience.mp3", true);
    // A stop goes out before the new track, even though nothing was playing yet.
    EXPECT_THAT(audio_.calls(), ElementsAre("stopBackgroundMusic", "playBackgroundMusic ambience.mp3 1"));
    EXPECT_TRUE(manager->isBgMusicPlaying());

    manager = managerWith("1", "0");
    manager->playBgMusic("ambience.mp3", true);
    EXPECT_THAT(audio_.calls(), IsEmpty());
}

TEST_F(AudioManagerTest, PauseActsOnlyOnAPlayingTrack) {
    AudioManager* manager = managerWith("1", "1");
    manager->pauseBgMusic();
    EXPECT_THAT(audio_.calls(), IsEmpty());
    manager->playBgMusic("ambience.mp3", true);
    // Empties only the list of calls; the track still counts as playing, otherwise the pause below
    // would be dropped like the first one.
    audio_.clear();
    manager->pauseBgMusic();
    EXPECT_THAT(audio_.calls(), ElementsAre("pauseBackgroundMusic"));
    EXPECT_FALSE(manager->isBgMusicPlaying());
}

TEST_F(AudioManagerTest, ResumeNeedsMusicOnOrARunningBooster) {
    struct Case {
        const char* music;
        bool booster;
        bool resumes;
    };
    for (const Case& c :
         {Case{"1", false, true}, Case{"1", true, true}, Case{"0", true, true}, Case{"0", false, false}}) {
        AudioManager* manager = managerWith("1", c.music);
        // Set in each round, since the flag is global and would otherwise carry over from the case
        // before.
        FtmUtil::isBoosterPowerUp = c.booster;
        manager->resumeBgMusic();
        EXPECT_EQ(audio_.calls() == std::vector<std::string>{"resumeBackgroundMusic"}, c.resumes)
            << "music " << c.music << " booster " << c.booster;
    }
}

TEST_F(AudioManagerTest, BoosterSoundIsTheTrackOnlyWithMusicOffAndSoundOn) {
    struct Case {
        const char *sound, *music;
        bool playsTrack, stopsTrack;
    };
    // The two answers follow different rules: starting needs music off and sound on, while
    // stopping looks at music alone. With both off, nothing starts, yet the stop is still sent and
    // reported.
    for (const Case& c : {Case{"1", "0", true, true}, Case{"0", "0", false, true},
                          Case{"1", "1", false, false}, Case{"0", "1", false, false}}) {
        AudioManager* manager = managerWith(c.sound, c.music);
        EXPECT_EQ(manager->playBoosterMusic(), c.playsTrack) << c.sound << c.music;
        if (c.playsTrack) {
            EXPECT_THAT(audio_.calls(), ElementsAre("playBackgroundMusic boost.mp3 1"));
        } else {
            EXPECT_THAT(audio_.calls(), IsEmpty()) << c.sound << c.music;
        }
        audio_.clear();
        EXPECT_EQ(manager->stopBoosterMusic(), c.stopsTrack) << c.sound << c.music;
        if (c.stopsTrack) {
            EXPECT_THAT(audio_.calls(), ElementsAre("stopBackgroundMusic"));
        } else {
            EXPECT_THAT(audio_.calls(), IsEmpty()) << c.sound << c.music;
        }
    }
}

TEST_F(AudioManagerTest, MenuMusicKeepsPlayingThroughABoosterWhenMusicIsOn) {
    AudioManager* manager = managerWith("1", "1");
    manager->playBgMusic("ambience.mp3", true);
    EXPECT_FALSE(manager->playBoosterMusic());
    EXPECT_FALSE(manager->stopBoosterMusic());
    EXPECT_TRUE(manager->isBgMusicPlaying());
    EXPECT_EQ(audio_.currentMusic(), "ambience.mp3");
}

TEST_F(AudioManagerTest, MusicSwitchIsStoredAndReadByTheNextManager) {
    AudioManager* manager = managerWith("1", "1");
    // The argument is the reverse of the switch: mute true leaves musicOn false and stores "0".
    manager->setMusicMute(true);
    EXPECT_FALSE(manager->musicOn);
    EXPECT_EQ(stored(Key::MusicOn), "0");
    EXPECT_THAT(audio_.calls(), ElementsAre("stopBackgroundMusic"));
    AudioManager::destroyInstance();
    EXPECT_FALSE(AudioManager::getInstance()->musicOn);

    // The earlier pointer died with destroyInstance, so it is fetched again before use.
    manager = AudioManager::getInstance();
    audio_.clear();
    manager->setMusicMute(false);
    EXPECT_TRUE(manager->musicOn);
    EXPECT_EQ(stored(Key::MusicOn), "1");
    // Unmuting starts the menu track by itself, looped, with no call to playBgMusic.
    EXPECT_THAT(audio_.calls(), ElementsAre("playBackgroundMusic ambience.mp3 1"));
    AudioManager::destroyInstance();
    EXPECT_TRUE(AudioManager::getInstance()->musicOn);
}

TEST_F(AudioManagerTest, SoundSwitchIsStoredAndTakesTheBoosterTrackAlong) {
    struct Case {
        const char* music;
        bool booster;
        std::vector<std::string> onMute, onUnmute;
    };
    // With no booster, or with music on, the sound switch has no track to bring back, so unmuting
    // sends nothing.
    const std::vector<std::string> none;
    for (const Case& c : {
             // Music off during a booster: the booster's track goes with the sound and
             // comes back paused, since the run is paused behind the settings.
             Case{"0",
                  true,
                  {"stopAllEffects", "stopBackgroundMusic"},
                  {"playBackgroundMusic boost.mp3 1", "pauseBackgroundMusic"}},
             Case{"0", false, {"stopAllEffects"}, none},
             Case{"1", true, {"stopAllEffects"}, none},
         }) {
        AudioManager* manager = managerWith("1", c.music);
        FtmUtil::isBoosterPowerUp = c.booster;
        manager->setSoundMute(true);
        EXPECT_FALSE(manager->soundOn);
        EXPECT_EQ(stored(Key::SoundOn), "0");
        EXPECT_EQ(audio_.calls(), c.onMute) << "music " << c.music << " booster " << c.booster;
        audio_.clear();
        manager->setSoundMute(false);
        EXPECT_TRUE(manager->soundOn);
        EXPECT_EQ(stored(Key::SoundOn), "1");
        EXPECT_EQ(audio_.calls(), c.onUnmute) << "music " << c.music << " booster " << c.booster;
        // Holds in all three cases for different reasons: the booster track was started and then
        // paused, and in the other two no track was started.
        EXPECT_FALSE(manager->isBgMusicPlaying());
    }
}

TEST_F(AudioManagerTest, VolumeIsKeptWithinZeroToOne) {
    AudioManager* manager = managerWith("1", "1");
    EXPECT_FLOAT_EQ(manager->getVolume(), 1.0f);
    // Values outside the range go to the nearest end: -0.5 becomes 0 and 3 becomes 1, while 0.4
    // passes unchanged.
    for (auto [set, kept] : {std::pair{0.4f, 0.4f}, std::pair{-0.5f, 0.0f}, std::pair{3.0f, 1.0f}}) {
        manager->setVolume(set);
        EXPECT_FLOAT_EQ(manager->getVolume(), kept) << set;
    }
    // The engine gets the limited value, not the one asked for. to_string writes six decimals, so
    // the first entry ends in 0.400000.
    EXPECT_THAT(audio_.calls(), ElementsAre("setBackgroundMusicVolume " + std::to_string(0.4f),
                                            "setBackgroundMusicVolume " + std::to_string(0.0f),
                                            "setBackgroundMusicVolume " + std::to_string(1.0f)));
}

}  // namespace
