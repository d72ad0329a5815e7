// The desktop player: the game in an SDL2 window, or offscreen for tests.
#include <cstdio>
#include <string>
#include <vector>

#include "player.h"
#include "player_options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(playerUsage(), stdout);
        return 0;
    }
    std::string error;
    auto options = parsePlayerOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "vantorel: %s\n%s", error.c_str(), playerUsage());
        return 2;
    }
    return runPlayer(*options);
}
