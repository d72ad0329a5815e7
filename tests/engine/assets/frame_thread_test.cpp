/*
 * Checks the queue that carries work to the frame thread: post stores a task from whichever thread
 * calls it, and runPending runs the stored tasks and returns their number. The queue is shared by
 * the whole process, so each test empties it first.
 */
#include "engine/frame_thread.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(FrameThread, TasksFromWorkersRunOnlyWhenTheFrameThreadAsks) {
    FrameThread::runPending();
    std::vector<int> ran;  // touched on this thread only
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([w, &ran] {
            // The value codes worker and position: task 7 of worker 2 pushes 207, which the check
            // below splits with / 100 and % 100.
            for (int i = 0; i < 50; ++i) FrameThread::post([w, i, &ran] { ran.push_back(w * 100 + i); });
        });
    }
    for (auto& worker : workers) worker.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(FrameThread::runPending(), 200);
    ASSERT_EQ(ran.size(), 200u);
    // Each worker's tasks keep the order it posted them in.
    std::vector<int> last(4, -1);
    for (int value : ran) {
        EXPECT_GT(value % 100, last[std::size_t(value / 100)]);
        last[std::size_t(value / 100)] = value % 100;
    }
    EXPECT_EQ(FrameThread::runPending(), 0);
}

TEST(FrameThread, TaskPostedWhileRunningWaitsForTheNextTick) {
    FrameThread::runPending();
    int second = 0;
    FrameThread::post([&second] { FrameThread::post([&second] { ++second; }); });
    EXPECT_EQ(FrameThread::runPending(), 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(FrameThread::runPending(), 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace engine
