// Runs the game (or, with --demo, the engine demo) with the
// given options: window or offscreen, timed script input, screenshots and the
// end-of-run dump. Returns the process exit code.
#pragma once

#include "player_options.h"

int runPlayer(const PlayerOptions& options);
