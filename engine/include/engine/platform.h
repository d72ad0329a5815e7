// The platform services the game reaches through the engine: audio, host
// calls, preferences, the wall clock, the resource root and the writable directory. A backend
// installs real ones at start-up; tests install recorders.
#pragma once

#include <string>

namespace engine {

class AudioEngine;
class HostCalls;
class UserPreferences;
class WallClock;

class Platform {
public:
    static AudioEngine& audio();
    static HostCalls& hostCalls();
    static UserPreferences& preferences();
    // The real clock unless another is installed.
    static const WallClock& wallClock();

    // Not owned: the caller keeps the object alive while it is installed.
    static void setAudio(AudioEngine* audio);
    static void setHostCalls(HostCalls* host);
    static void setPreferences(UserPreferences* prefs);
    // Null puts the real clock back.
    static void setWallClock(const WallClock* clock);

    // The folder for the settings database, preferences and downloads; ends with '/'.
    static const std::string& writablePath();
    static void setWritablePath(const std::string& path);
};

}  // namespace engine
