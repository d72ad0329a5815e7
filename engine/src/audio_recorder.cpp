/*
 * Appends each audio call to calls_ as text, the name followed by its arguments, and plays nothing
 * itself. Beside that log it keeps a small music state: the last path played and whether music
 * counts as playing. Effects get rising ids but no further state, so stopping one only adds a
 * line.
 */
#include "engine/audio.h"

namespace engine {

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& path) {
    calls_.push_back("preloadBackgroundMusic " + path);
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    // A looping request for a.ogg is recorded as "playBackgroundMusic a.ogg 1".
    calls_.push_back("playBackgroundMusic " + path + (loop ? " 1" : " 0"));
    music_ = path;
    musicPlaying_ = true;
}

void RecordingAudioEngine::stopBackgroundMusic() {
    calls_.push_back("stopBackgroundMusic");
    musicPlaying_ = false;
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    calls_.push_back("pauseBackgroundMusic");
    musicPlaying_ = false;
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    calls_.push_back("resumeBackgroundMusic");
    // With no path stored there is nothing to resume, so the flag stays as it was.
    if (!music_.empty()) musicPlaying_ = true;
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    // std::to_string writes six decimals, so 0.5 is recorded as 0.500000.
    calls_.push_back("setBackgroundMusicVolume " + std::to_string(volume));
}

void RecordingAudioEngine::preloadEffect(const std::string& path) {
    calls_.push_back("preloadEffect " + path);
}

void RecordingAudioEngine::unloadEffect(const std::string& path) { calls_.push_back("unloadEffect " + path); }

unsigned RecordingAudioEngine::playEffect(const std::string& path, bool loop) {
    calls_.push_back("playEffect " + path + (loop ? " 1" : " 0"));
    return nextEffectId_++;
}

void RecordingAudioEngine::stopEffect(unsigned id) { calls_.push_back("stopEffect " + std::to_string(id)); }

void RecordingAudioEngine::pauseAllEffects() { calls_.push_back("pauseAllEffects"); }

void RecordingAudioEngine::resumeAllEffects() { calls_.push_back("resumeAllEffects"); }

void RecordingAudioEngine::stopAllEffects() { calls_.push_back("stopAllEffects"); }

void RecordingAudioEngine::setEffectsVolume(float volume) {
    calls_.push_back("setEffectsVolume " + std::to_string(volume));
}

}  // namespace engine
