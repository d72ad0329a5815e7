// Timers and per-frame updates, run once per frame by the director.
//
// Timers are keyed by (target, key): scheduling a key again replaces its
// timer, and a key can be unscheduled by name, also from inside its own
// callback (which may then schedule the key afresh). Per-frame updates run
// before timers, lower priority first, equal priorities in the order they
// were scheduled. Anything scheduled while the scheduler runs starts on the
// next frame. A paused target's timers and update neither run nor count time.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Callback = std::function<void(float elapsed)>;
    static constexpr unsigned RepeatForever = std::numeric_limits<unsigned>::max();

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Fires every `interval` seconds (0: every frame), `repeat` + 1 times in
    // all (RepeatForever: until unscheduled). With `delay` above 0 the first
    // call comes after `delay`, else after one interval. The callback gets the
    // time since its previous call (or since it was scheduled).
    void schedule(Callback callback, const void* target, const std::string& key, float interval,
                  unsigned repeat = RepeatForever, float delay = 0, bool paused = false);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // `callback` runs every frame with dt; one per target (scheduling again changes the priority).
    void scheduleUpdate(Callback callback, const void* target, int priority, bool paused = false);
    void unscheduleUpdate(const void* target);

    // Timers and the update of one target; of everything.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // One frame: per-frame updates, then timers.
    void update(float dt);

    // Counts for tests and debugging.
    std::size_t timerCount() const;
    std::size_t updateCount() const;

private:
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        unsigned repeat;       // further calls after the first; RepeatForever
        double elapsed = 0;    // towards the next call, leftover of the last one included
        double sinceCall = 0;  // since the last call (or the start): what the callback is given
        unsigned timesFired = 0;
        bool useDelay = false;
        bool removed = false;
    };
    struct Update {
        const void* target;
        Callback callback;
        int priority;
        bool removed = false;
    };
    bool isPaused(const void* target) const {
        return !pausedTargets_.empty() && pausedTargets_.count(target);
    }
    void fire(Timer& timer, float dt);
    void insertUpdate(std::unique_ptr<Update> update);
    void compact();

    // Heap entries: a callback stays valid while it reschedules its own key.
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Update>> updates_;         // sorted by priority, then scheduling order
    std::vector<std::unique_ptr<Update>> pendingUpdates_;  // scheduled while updating
    std::unordered_set<const void*> pausedTargets_;
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace engine
