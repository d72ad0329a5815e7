// Plays through one audio engine and keeps every call, as the recorder does,
// so that the player's dump can list the sounds and music played.
#pragma once

#include "engine/audio.h"

// Each command goes to the recorder first and then, with the same arguments, to the real engine.
// Questions and returned ids come from the real engine alone, so the game behaves as if the tee
// were not there. The wrapped engine is held by reference and must outlive the tee.
class AudioTee final : public engine::AudioEngine {
public:
    explicit AudioTee(engine::AudioEngine& next) : next_(next) {}

    void preloadBackgroundMusic(const std::string& path) override {
        record_.preloadBackgroundMusic(path);
        next_.preloadBackgroundMusic(path);
    }
    void playBackgroundMusic(const std::string& path, bool loop) override {
        record_.playBackgroundMusic(path, loop);
        next_.playBackgroundMusic(path, loop);
    }
    void stopBackgroundMusic() override {
        record_.stopBackgroundMusic();
        next_.stopBackgroundMusic();
    }
    void pauseBackgroundMusic() override {
        record_.pauseBackgroundMusic();
        next_.pauseBackgroundMusic();
    }
    void resumeBackgroundMusic() override {
        record_.resumeBackgroundMusic();
        next_.resumeBackgroundMusic();
    }
    // A query, not a command: it is left out of the record and answered by the engine that really
    // plays.
    bool isBackgroundMusicPlaying() const override { return next_.isBackgroundMusicPlaying(); }
    void setBackgroundMusicVolume(float volume) override {
        record_.setBackgroundMusicVolume(volume);
        next_.setBackgroundMusicVolume(volume);
    }
    void preloadEffect(const std::string& path) override {
        record_.preloadEffect(path);
        next_.preloadEffect(path);
    }
    void unloadEffect(const std::string& path) override {
        record_.unloadEffect(path);
        next_.unloadEffect(path);
    }
    // The recorder's own return value is dropped. The caller gets the real engine's id, because
    // that is the one stopEffect must later hand back to it.
    unsigned playEffect(const std::string& path, bool loop) override {
        record_.playEffect(path, loop);
        return next_.playEffect(path, loop);
    }
    void stopEffect(unsigned id) override {
        record_.stopEffect(id);
        next_.stopEffect(id);
    }
    void pauseAllEffects() override {
        record_.pauseAllEffects();
        next_.pauseAllEffects();
    }
    void resumeAllEffects() override {
        record_.resumeAllEffects();
        next_.resumeAllEffects();
    }
    void stopAllEffects() override {
        record_.stopAllEffects();
        next_.stopAllEffects();
    }
    void setEffectsVolume(float volume) override {
        record_.setEffectsVolume(volume);
        next_.setEffectsVolume(volume);
    }

    // The list lives inside the tee, so the reference is good only as long as the tee is.
    const std::vector<std::string>& calls() const { return record_.calls(); }

private:
    engine::AudioEngine& next_;
    engine::RecordingAudioEngine record_;
};
