// Music and sound effects for every screen, on the engine's audio engine (one
// background track, any number of effects). Honours the player's two switches,
// kept in the settings store under `sOnOff` and `mOnOff`, and knows the
// booster's special case: with the music off but sound on, the booster sound
// runs as a looping music track instead of a repeated effect.
#pragma once

#include <string>
#include <vector>

class AudioManager {
public:
    // Created on first use (reading both switches), never destroyed.
    static AudioManager* getInstance();

    // Every effect the game plays, menus and runs.
    static const std::vector<std::string>& effectNames();
    // Has the audio engine decode every effect ahead, off the frame thread
    // (at launch): no first play then decodes in a frame. Plays nothing, so
    // it is the same with the sound off.
    static void preloadEffects();

    // Effects play only while `soundOn`.
    void playEffect(const std::string& name);
    void playEffect(const std::string& name, bool loop);
    void stopAllEffects();

    // The background track plays only while `musicOn`.
    void playBgMusic(const std::string& name, bool loop);
    void stopBgMusic();
    void pauseBgMusic();
    // Resumes while the music is on, or while a booster may hold the track.
    void resumeBgMusic();
    bool isBgMusicPlaying();
    // The music volume, 0..1.
    float getVolume();
    void setVolume(float volume);

    // With the music off and sound on, "boost.mp3" becomes the looping track
    // and this returns true; otherwise false and the caller plays it as an effect.
    bool playBoosterMusic();
    // With the music off, stops the track (the booster's) and returns true.
    bool stopBoosterMusic();

    // The settings screen's switches; each is stored at once.
    void setMusicMute(bool mute);
    void setSoundMute(bool mute);

    bool soundOn = true;
    bool musicOn = true;

    // Drops the instance so the next getInstance() reads the store afresh (tests).
    static void destroyInstance();

private:
    AudioManager();

    float volume_ = 1.0f;
    static AudioManager* instance_;
};
