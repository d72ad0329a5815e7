#include "engine/frame_thread.h"

#include <mutex>
#include <vector>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {

namespace {
// The niceness of a loader thread (a background thread's on a phone).
constexpr int LoaderNice = 10;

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

void FrameThread::yieldToIt() {
#if defined(__linux__)
    const sched_param batch{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
    setpriority(PRIO_PROCESS, id_t(gettid()), LoaderNice);
#endif
}

}  // namespace engine
