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
// Called by a loader thread (pictures, sounds) on itself: it runs below the
// frame thread and the driver's threads, so that on a machine with few cores a
// decode waits for a frame rather than a frame for a decode. As a batch thread
// it also never takes the core from the frame thread on waking for a new job
// (the frame that queued the job would wait for the loader's slice).
void yieldToIt();
}  // namespace FrameThread

}  // namespace engine
