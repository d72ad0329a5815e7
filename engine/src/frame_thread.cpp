#include "engine/frame_thread.h"

#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gQueue;
}  // namespace

void FrameThread::post(std::function<void()> task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(gMutex);
    gQueue.push_back(std::move(task));
}

int FrameThread::runPending() {
    // Take the whole queue first: tasks run unlocked, so they may post again
    // (those run on the next tick) and workers are never held up by them.
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(gMutex);
        tasks.swap(gQueue);
    }
    for (auto& task : tasks) task();
    return int(tasks.size());
}

}  // namespace engine
