// Timed input for the player, one event a line:
//
//   FRAME touch-down X Y     FRAME touch-move X Y     FRAME touch-up X Y   (design points)
//   FRAME back               FRAME background         FRAME foreground
//   FRAME host NAME ARGS...  (an exported host callback, as the Android host would call it)
//
// FRAME counts the frames already run: an event at frame 0 comes before the
// first frame. Blank lines and lines starting with '#' are skipped; an
// argument with spaces is written in double quotes.
#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"

struct ScriptEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, Back, Background, Foreground, Host };
    long long frame = 0;
    Kind kind = Kind::Back;
    engine::Vec2 point;
    std::string name;               // Host: the callback's export name
    std::vector<std::string> args;  // Host: its arguments
    int line = 0;
};

// The events in frame order (lines of the same frame keep their order). A line
// that cannot be read is logged ("SCRIPT: line N: ...") and skipped.
std::vector<ScriptEvent> parseScript(const std::string& text);
