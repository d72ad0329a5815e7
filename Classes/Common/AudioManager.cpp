/*
 * Plays music and effects through the engine's audio engine, gated by two switches that are read
 * from the settings store when the singleton is built. Play requests are tested against `soundOn`
 * or `musicOn` here, so callers need not test them first. The one music track serves two users:
 * ordinary music while `musicOn`, and the booster's loop while the music is off and the sound on.
 * The booster, resume and mute methods tell the two apart by these flags and
 * `FtmUtil::isBoosterPowerUp`.
 */
#include "Common/AudioManager.h"

#include <algorithm>

#include "Common/FtmUtil.h"
#include "Common/StoredKeys.h"
#include "Persistence/DatabaseManager.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/platform.h"

namespace {
const char* const kAmbienceTrack = "ambience.mp3";
const char* const kBoosterTrack = "boost.mp3";

engine::AudioEngine& audio() { return engine::Platform::audio(); }
}  // namespace

AudioManager* AudioManager::instance_ = nullptr;

AudioManager* AudioManager::getInstance() {
    if (!instance_) instance_ = new AudioManager();
    return instance_;
}

void AudioManager::destroyInstance() {
    delete instance_;
    instance_ = nullptr;
}

// Only a stored value of exactly 1 turns a switch on; 0, 2 or any other number leaves it off.
AudioManager::AudioManager() {
    soundOn = DatabaseManager::getDbValueForKey(Key::SoundOn).intValue() == 1;
    musicOn = DatabaseManager::getDbValueForKey(Key::MusicOn).intValue() == 1;
    engine::log(soundOn ? "SFX TRUE" : "SFX FALSE");
    engine::log(musicOn ? "MUSIC TRUE" : "MUSIC FALSE");
}

const std::vector<std::string>& AudioManager::effectNames() {
    static const std::vector<std::string> names = {
        // The menus' buttons.
        "btn2.mp3", "btntik.mp3",
        // A run: its start and engine, pick-ups, the booster, the crash, a mission done, the count-up.
        "start.mp3", "engine1.mp3", "collect.mp3", "r_collect.mp3", "r_use.mp3", "distan.mp3", "multi.mp3",
        "magnet.mp3", kBoosterTrack, "crash.mp3", "scoring.mp3", "mcomp.mp3"};
    return names;
}

void AudioManager::preloadEffects() {
    for (const std::string& name : effectNames()) audio().preloadEffect(name);
}

void AudioManager::playEffect(const std::string& name) { playEffect(name, false); }

void AudioManager::playEffect(const std::string& name, bool loop) {
    if (soundOn) audio().playEffect(name, loop);
}

void AudioManager::stopAllEffects() { audio().stopAllEffects(); }

void AudioManager::playBgMusic(const std::string& name, bool loop) {
    // Returning before the stop matters: with the music off, the track may carry the booster's
    // loop, which a music request would otherwise cut.
    if (!musicOn) return;
    audio().stopBackgroundMusic();
    audio().playBackgroundMusic(name, loop);
}

void AudioManager::stopBgMusic() { audio().stopBackgroundMusic(); }

void AudioManager::pauseBgMusic() {
    if (audio().isBackgroundMusicPlaying()) audio().pauseBackgroundMusic();
}

void AudioManager::resumeBgMusic() {
    if (musicOn || FtmUtil::isBoosterPowerUp) audio().resumeBackgroundMusic();
}

bool AudioManager::isBgMusicPlaying() { return audio().isBackgroundMusicPlaying(); }

float AudioManager::getVolume() { return volume_; }

void AudioManager::setVolume(float volume) {
    // A volume of 1.4 is kept as 1 and -0.2 as 0. The booster's loop shares the track, so it
    // follows this volume too.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    audio().setBackgroundMusicVolume(volume_);
}

bool AudioManager::playBoosterMusic() {
    // With both switches off this is false as well, and the caller's fallback to `playEffect`
    // stays silent.
    if (musicOn || !soundOn) return false;
    audio().playBackgroundMusic(kBoosterTrack, true);
    return true;
}

bool AudioManager::stopBoosterMusic() {
    // `soundOn` is not tested, so a loop started earlier is stopped even if the sound was switched
    // off since.
    if (musicOn) return false;
    audio().stopBackgroundMusic();
    return true;
}

void AudioManager::setMusicMute(bool mute) {
    if (mute) {
        audio().stopBackgroundMusic();
        musicOn = false;
        DatabaseManager::setDbValueWithkey(Key::MusicOn, "0");
    } else {
        // No track name is remembered, so unmuting starts the ambience track whatever was playing
        // before.
        musicOn = true;
        audio().playBackgroundMusic(kAmbienceTrack, true);
        DatabaseManager::setDbValueWithkey(Key::MusicOn, "1");
    }
}

void AudioManager::setSoundMute(bool mute) {
    // With the music off, a running booster's sound is the music track.
    bool boosterHoldsTrack = FtmUtil::isBoosterPowerUp && !musicOn;
    if (mute) {
        audio().stopAllEffects();
        soundOn = false;
        // The loop runs on the music track, apart from the effects stopped above, and needs its
        // own stop.
        if (boosterHoldsTrack) audio().stopBackgroundMusic();
        DatabaseManager::setDbValueWithkey(Key::SoundOn, "0");
    } else {
        soundOn = true;
        // The run is paused while the settings are open: the track waits for resume.
        if (boosterHoldsTrack) {
            // Started and paused at once, the loop is ready for `resumeBgMusic`, which lets it
            // through on the booster flag although the music is off.
            audio().playBackgroundMusic(kBoosterTrack, true);
            audio().pauseBackgroundMusic();
        }
        DatabaseManager::setDbValueWithkey(Key::SoundOn, "1");
    }
}
