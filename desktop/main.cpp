// The desktop player: the game in an SDL2 window, or offscreen for tests.
#include <cstdio>
#include <string>
#include <vector>

#include "player.h"
#include "player_options.h"

#ifdef VANTOREL_SANITIZE
#include <sanitizer/lsan_interface.h>
#endif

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
    const int status = runPlayer(*options);
#ifdef VANTOREL_SANITIZE
    // In sanitizer builds, look for leaks now, with the player gone and its
    // threads joined, rather than at exit, after the graphics and sound
    // libraries' own teardown: the leak checker once crashed in its own code
    // at that point on a loaded machine. The check itself is the same.
    __lsan_do_leak_check();
#endif
    return status;
}
