/*
 * Gives the engine one place to reach its audio, host calls, preferences, clock and writable
 * directory. Setters install a backend as a plain pointer and take no ownership, so it must
 * outlive its use; passing null brings back the built-in default.
 */
#include "engine/platform.h"

#include "engine/audio.h"
#include "engine/host_calls.h"
#include "engine/preferences.h"
#include "engine/wall_clock.h"

namespace engine {

namespace {
RecordingAudioEngine gDefaultAudio;
RecordingHostCalls gDefaultHost;
AudioEngine* gAudio = nullptr;
HostCalls* gHost = nullptr;
UserPreferences* gPrefs = nullptr;
const SystemWallClock gSystemClock;
const WallClock* gClock = nullptr;
std::string gWritablePath = "./";
}  // namespace

AudioEngine& Platform::audio() { return gAudio ? *gAudio : gDefaultAudio; }
HostCalls& Platform::hostCalls() { return gHost ? *gHost : gDefaultHost; }

UserPreferences& Platform::preferences() {
    if (gPrefs) return *gPrefs;
    // Until a backend installs one, preferences live in the writable directory.
    static UserPreferences fallback(gWritablePath + "UserDefault.xml");
    return fallback;
}

const WallClock& Platform::wallClock() { return gClock ? *gClock : gSystemClock; }

void Platform::setAudio(AudioEngine* audio) { gAudio = audio; }
void Platform::setHostCalls(HostCalls* host) { gHost = host; }
void Platform::setPreferences(UserPreferences* prefs) { gPrefs = prefs; }
void Platform::setWallClock(const WallClock* clock) { gClock = clock; }

const std::string& Platform::writablePath() { return gWritablePath; }

void Platform::setWritablePath(const std::string& path) {
    gWritablePath = path.empty() ? "./" : path;
    // The path always ends in a slash, so callers can append a file name directly: "saves" becomes
    // "saves/". The line above guarantees that there is a last character to test.
    if (gWritablePath.back() != '/') gWritablePath += '/';
}

}  // namespace engine
