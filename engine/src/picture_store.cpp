/*
 * Re-encodes PNG or JPEG bytes as RGB PNG files on one background thread. A request becomes a job
 * in a mutex-guarded queue; the worker takes jobs in order, saves each one outside the lock and
 * posts the callback through FrameThread. The callback gets an empty string on success and an
 * error message otherwise.
 */
#include "engine/picture_store.h"

#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/frame_thread.h"
#include "engine/image.h"

namespace engine {

namespace {

struct Job {
    std::vector<uint8_t> bytes;
    std::string fullPath;
    std::function<void(const std::string&)> done;
};

// Writes to a temporary name beside the target and then renames it, so a failed save leaves an
// existing target untouched. Saves run one at a time, so the per-process name cannot clash between
// two jobs.
std::string save(const Job& job) {
    Image image = tryDecodeImage(job.bytes.data(), job.bytes.size());
    if (image.empty()) return "not a whole PNG or JPEG picture";
    // A name of this process's own, so that no other writer shares it.
    const std::string temporary = job.fullPath + ".part" + std::to_string(::getpid());
    if (!tryWritePng(temporary, image, PngChannels::Rgb)) {
        std::remove(temporary.c_str());
        return "cannot write \"" + temporary + "\"";
    }
    if (std::rename(temporary.c_str(), job.fullPath.c_str()) != 0) {
        std::remove(temporary.c_str());
        return "cannot rename \"" + temporary + "\"";
    }
    return {};
}

// One worker, started on first use, saving in the order asked.
class Worker {
public:
    static Worker& get() {
        static Worker worker;
        return worker;
    }
    // A save in progress is finished before the join returns, but jobs still queued are dropped,
    // because run tests the stop flag before taking another.
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }
    void add(Job job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(job));
            // Started under the lock, so two callers cannot both start a thread. A notification
            // sent before the thread waits is not lost, since its wait tests the queue first.
            if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        }
        wake_.notify_one();
    }
    // Blocks until nothing is queued or being saved. By then the callbacks have been posted,
    // though they may not have run yet.
    void waitForPending() {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }

private:
    void run() {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
                if (stop_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
                // Set under the same lock as the pop, so a waiter cannot see an empty queue and an
                // idle worker while a job is in hand.
                busy_ = true;
            }
            auto error = std::make_shared<std::string>(save(job));
            FrameThread::post([error, done = std::move(job.done)] {
                if (done) done(*error);
            });
            {
                std::lock_guard<std::mutex> lock(mutex_);
                busy_ = false;
                if (queue_.empty()) idle_.notify_all();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace

void PictureStore::saveAsRgbPng(std::vector<uint8_t> bytes, std::string fullPath,
                                std::function<void(const std::string& error)> done) {
    Worker::get().add({std::move(bytes), std::move(fullPath), std::move(done)});
}

void PictureStore::waitForPending() { Worker::get().waitForPending(); }

}  // namespace engine
