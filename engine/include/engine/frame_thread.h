// Work handed back to the frame thread by worker threads (texture loads,
// HTTP replies). The director runs queued tasks first thing each tick.
#pragma once

#include <functional>

namespace engine {

namespace FrameThread {
// Thread-safe: queue `task` to run on the frame thread at the start of the next tick.
void post(std::function<void()> task);
// Frame thread only: runs everything queued so far. Returns how many ran.
int runPending();
}  // namespace FrameThread

}  // namespace engine
