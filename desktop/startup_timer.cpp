#include "startup_timer.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

double bootClock() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The process's start on the boot clock, from /proc (in clock ticks, 10 ms
// here); the clock now when it cannot be read.
double processStartTime() {
    std::ifstream in("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold spaces: fields are counted after its closing parenthesis.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size()) return bootClock();
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // The start time is field 22 of the line, the 20th after the name.
    for (int i = 0; i < 19 && fields >> field; ++i) {
    }
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) return bootClock();
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

}  // namespace

StartupTimer::StartupTimer() : processStart_(processStartTime()) {}

void StartupTimer::frameBegins() { frameStart_ = bootClock(); }

void StartupTimer::frameEnds(long long frame, bool homeReady) {
    if (isDone()) return;
    const double now = bootClock();
    const double took = now - frameStart_;
    if (firstFrame_ < 0) firstFrame_ = now - processStart_;
    if (homeReady) {
        home_ = now - processStart_;
        homeFrame_ = frame;
        homeFrameTime_ = took;
        return;
    }
    if (took > longest_) {
        longest_ = took;
        longestFrame_ = frame;
    }
}

std::string StartupTimer::report() const {
    char line[320];
    if (isDone()) {
        std::snprintf(line, sizeof line,
                      "vantorel: start-up: first frame at %.3f s, main menu at %.3f s (frame %lld, drawn in "
                      "%.2f ms); longest frame before it %.2f ms (frame %lld)\n",
                      firstFrame_, home_, homeFrame_, homeFrameTime_ * 1000, longest_ * 1000, longestFrame_);
    } else {
        std::snprintf(line, sizeof line,
                      "vantorel: start-up: first frame at %.3f s, no main menu taking presses yet; longest "
                      "frame %.2f ms (frame %lld)\n",
                      firstFrame_, longest_ * 1000, longestFrame_);
    }
    return line;
}
