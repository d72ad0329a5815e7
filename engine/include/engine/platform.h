// The platform services the game reaches through the engine: audio, host
// calls, preferences, the resource root and the writable directory. A backend
// installs real ones at start-up; tests install recorders.
#pragma once

#include <string>

namespace engine {

class AudioEngine;
class HostCalls;
class UserPreferences;

class Platform {
public:
    static AudioEngine& audio();
    static HostCalls& hostCalls();
    static UserPreferences& preferences();

    // Not owned: the caller keeps the object alive while it is installed.
    static void setAudio(AudioEngine* audio);
    static void setHostCalls(HostCalls* host);
    static void setPreferences(UserPreferences* prefs);

    // The folder for the settings database, preferences and downloads; ends with '/'.
    static const std::string& writablePath();
    static void setWritablePath(const std::string& path);
};

}  // namespace engine
