// How long start-up takes, for --startup: from the process's start to the
// first frame, and to the first frame of the main menu with its buttons
// enabled, with the longest frame of the loading scene in between. Printed
// to stdout (not logged, so dumps stay the same from run to run).
#pragma once

#include <string>

class StartupTimer {
public:
    StartupTimer();
    // Around each frame the player draws (and shows, in a window).
    void frameBegins();
    // `homeReady`: the frame just drawn shows the main menu taking presses.
    void frameEnds(long long frame, bool homeReady);
    bool isDone() const { return homeFrame_ >= 0; }
    // One line of figures; the menu's part says so when it never came.
    std::string report() const;

private:
    double processStart_ = 0;  // seconds on the boot clock when the process started
    double frameStart_ = 0;
    double firstFrame_ = -1;
    double home_ = -1;
    double homeFrameTime_ = 0;  // how long the menu's first frame took
    long long homeFrame_ = -1;
    double longest_ = 0;  // the longest frame before the menu's
    long long longestFrame_ = -1;
};
