// The desktop player's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct PlayerOptions {
    bool headless = false;      // offscreen, no window
    int frames = 0;             // stop after this many frames (0: run until quit)
    std::string screenshot;     // written at exit
    int screenshotEvery = 0;    // every N frames ...
    std::string screenshotDir;  // ... into this folder
    std::string dataDir;        // the writable folder (settings, preferences, downloads)
    std::optional<unsigned long long> seed;
    // The wall clock starts at this Unix time and moves 1/60 s a frame (unset: the real clock).
    std::optional<double> clock;
    bool autoplay = false;
    bool menus = false;      // --autoplay goes through the menus: home after a game over, then play
    int flightBudget = 0;    // --autoplay steers this many frames of each flight (0: all of it)
    bool respawns = true;    // --autoplay buys respawns when the relics suffice (--no-respawns: never)
    bool demo = false;       // the engine demo instead of the game
    bool startup = false;    // stop at the main menu taking presses and print how long start-up took
    std::string script;      // timed input
    std::string dump;        // JSON of the end state
    std::string resources;   // the resource root (default: the build's Resources)
    std::string pictureUrl;  // where friends' pictures come from: this + id + "/picture?type=square"
    std::string commitLog;   // every commit of the settings store with its frame, written as it happens
    int width = 960;         // the window or offscreen frame, pixels
    int height = 640;
    bool sizeSet = false;  // --size was given
    // Every input of the session with its frame, in the --script format, for a replay
    std::string record;
    // CSV, a row a frame: where its time went
    std::string frameTimes;
};

// Parses argv; on a bad command line returns nothing and puts the reason in `error`.
std::optional<PlayerOptions> parsePlayerOptions(const std::vector<std::string>& args, std::string& error);
const char* playerUsage();

// The options a recording keeps, as on a command line: those that shape the run.
std::vector<std::string> recordedOptions(const PlayerOptions& options);
// Takes the recording's `recorded` options for those the command line left unset. A
// recorded option that is not one of those a recording keeps is refused (returns false
// with the reason in `error`); one the command line set differently is noted in `notes`.
bool adoptRecordedOptions(PlayerOptions& options, const std::vector<std::string>& recorded,
                          std::string& error, std::vector<std::string>& notes);
