// Timed input for the player, one event a line:
//
//   FRAME touch-down X Y     FRAME touch-move X Y     FRAME touch-up X Y   (design points)
//   FRAME touch-cancel X Y   FRAME back               FRAME background     FRAME foreground
//   FRAME host NAME ARGS...  (an exported host callback, as the Android host would call it)
//   FRAME end                (the session stopped after FRAME frames)
//
// A recording (--record) starts with a line of the options that shape the
// run, and keeps the desktop host's answers to the game's calls:
//
//   recording --seed N --clock SECONDS --size WxH [--demo] [--picture-url URL]
//   FRAME called METHOD      (the game called the host's METHOD during that frame ...)
//   FRAME reply NAME ARGS... (... and the host called back NAME with ARGS while answering)
//
// FRAME counts the frames already run: an event at frame 0 comes before the
// first frame. Blank lines and lines starting with '#' are skipped. An
// argument with spaces is written in double quotes, where \" \\ \n \r \t and
// \xHH stand for a quote, a backslash, the control characters and any byte.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

// A callback into the game: its export name and its arguments.
struct ScriptCall {
    std::string name;
    std::vector<std::string> args;
    bool operator==(const ScriptCall&) const = default;
};

struct ScriptEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        Back,
        Background,
        Foreground,
        Host,
        Called
    };
    long long frame = 0;
    Kind kind = Kind::Back;
    engine::Vec2 point;
    std::string name;                 // Host: the callback's export name; Called: the host's method
    std::vector<std::string> args;    // Host: its arguments
    std::vector<ScriptCall> replies;  // Called: the host's callbacks while answering, in order
    int line = 0;
};

struct Script {
    std::vector<ScriptEvent> events;  // in frame order (lines of the same frame keep their order)
    // A recording: the host's answers come from its `called` events, not from the host.
    bool recording = false;
    std::vector<std::string> options;  // the recording line's options, as on a command line
    int optionsLine = 0;
    std::optional<long long> end;  // the frame count of the `end` line
};

// A line that cannot be read is logged as an error ("SCRIPT: line N: ...")
// and skipped.
Script parseScript(const std::string& text);

// `word` as one argument of a script line: as it is when it can be, else quoted.
std::string scriptWord(const std::string& word);
// A coordinate that reads back as the same float.
std::string scriptNumber(float value);
