/*
 * Calls back registered functions each time update() runs: first the update callbacks in priority
 * order, then the timers that have come due. Removing an entry only marks it. compact() erases the
 * marked ones, and only outside update(), so a callback may schedule or unschedule while the loops
 * hold indices and references. Update callbacks added during a frame wait in pendingUpdates_ until
 * compact() merges them. Targets are told apart by address alone, and those in pausedTargets_ have
 * their entries skipped.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

namespace {
// Frame times arrive as floats; a timer is due when its time is reached to within this.
constexpr double Tolerance = 1e-6;
}  // namespace

// Keeps at most one live timer per target and key, so scheduling a pair again replaces its timer.
// The repeat count is the number of calls after the first: 0 fires once, 2 fires three times.
// Passing paused as false does not resume a target that is already paused.
void Scheduler::schedule(Callback callback, const void* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!callback) {
        logLevel(LogLevel::Error, "SCHEDULER: no callback for \"%s\"", key.c_str());
        return;
    }
    if (paused) pausedTargets_.insert(target);
    for (auto& timer : timers_) {
        if (!timer->removed && timer->target == target && timer->key == key) {
            timer->removed = true;
            needsCompact_ = true;
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    // A negative interval or delay counts as zero, and an interval of zero makes the timer due
    // every frame.
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    timer->useDelay = delay > 0;
    timers_.push_back(std::move(timer));
    if (!updating_) compact();
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto& timer : timers_) {
        if (!timer->removed && timer->target == target && timer->key == key) {
            timer->removed = true;
            needsCompact_ = true;
        }
    }
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const std::unique_ptr<Timer>& t) {
        return !t->removed && t->target == target && t->key == key;
    });
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused) {
    if (!callback) {
        logLevel(LogLevel::Error, "SCHEDULER: no update callback");
        return;
    }
    if (paused) pausedTargets_.insert(target);
    // Leaves one live update per target: scheduling again replaces both the callback and the
    // priority.
    unscheduleUpdate(target);
    auto update = std::make_unique<Update>();
    update->target = target;
    update->callback = std::move(callback);
    update->priority = priority;
    // update() walks updates_ by index, and a sorted insert would shift entries under it: one
    // could run twice and another be missed.
    if (updating_)
        pendingUpdates_.push_back(std::move(update));
    else
        insertUpdate(std::move(update));
}

void Scheduler::insertUpdate(std::unique_ptr<Update> update) {
    // Lower priorities run first and equal ones keep the order they were added in: a new 0 among
    // -1, 0, 0, 5 goes just before the 5.
    auto it = std::upper_bound(
        updates_.begin(), updates_.end(), update->priority,
        [](int priority, const std::unique_ptr<Update>& u) { return priority < u->priority; });
    updates_.insert(it, std::move(update));
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& update : *list) {
            if (!update->removed && update->target == target) {
                update->removed = true;
                needsCompact_ = true;
            }
        }
    }
    if (!updating_) compact();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& timer : timers_) {
        if (timer->target == target && !timer->removed) timer->removed = needsCompact_ = true;
    }
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& update : *list) {
            if (update->target == target && !update->removed) update->removed = needsCompact_ = true;
        }
    }
    // A leftover pause would hold back a new object created at the same address. unschedule() and
    // unscheduleUpdate() leave the pause in place.
    pausedTargets_.erase(target);
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_) timer->removed = true;
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& update : *list) update->removed = true;
    }
    pausedTargets_.clear();
    needsCompact_ = true;
    if (!updating_) compact();
}

void Scheduler::pauseTarget(const void* target) { pausedTargets_.insert(target); }

void Scheduler::resumeTarget(const void* target) { pausedTargets_.erase(target); }

bool Scheduler::isTargetPaused(const void* target) const { return isPaused(target); }

void Scheduler::update(float dt) {
    updating_ = true;
    // Entries added during this frame sit past these counts and start next frame.
    const std::size_t updateCount = updates_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        Update& update = *updates_[i];
        if (update.removed || isPaused(update.target)) continue;
        update.callback(dt);
    }
    // Counted after the update callbacks have run, so a timer that one of them schedules already
    // takes part in this frame.
    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        // The timer itself is on the heap, so this reference survives when a callback schedules
        // another one and timers_ reallocates.
        Timer& timer = *timers_[i];
        if (timer.removed || isPaused(timer.target)) continue;
        fire(timer, dt);
    }
    // Has to be cleared first, as compact() does nothing while it is set.
    updating_ = false;
    compact();
}

// Calls back at most once per frame and passes the time since the last call, not dt. With an
// interval of 1 and frames of 0.4, it fires at 1.2, passes 1.2 and keeps 0.2; two frames later it
// reaches 1.0 and passes 0.8.
void Scheduler::fire(Timer& timer, float dt) {
    timer.elapsed += dt;
    timer.sinceCall += dt;
    double due = timer.useDelay ? timer.delay : timer.interval;
    if (timer.elapsed + Tolerance < due) return;
    const float passed = float(timer.sinceCall);
    timer.sinceCall = 0;
    // Leftover time counts towards the next call, but at most one interval of
    // it: a timer faster than the frames fires once a frame without a backlog.
    timer.elapsed = due > 0 ? std::min(timer.elapsed - due, timer.interval) : 0;
    timer.useDelay = false;
    ++timer.timesFired;
    // Marked before the call, so a callback that schedules the same key again adds a fresh timer
    // and the spent one is still erased.
    if (timer.repeat != RepeatForever && timer.timesFired > timer.repeat) {
        timer.removed = true;
        needsCompact_ = true;
    }
    // May unschedule or reschedule this very key: the entry stays alive until compact().
    timer.callback(passed);
}

void Scheduler::compact() {
    if (updating_) return;
    if (!pendingUpdates_.empty()) {
        std::vector<std::unique_ptr<Update>> pending;
        pending.swap(pendingUpdates_);
        for (auto& update : pending) {
            // Updates unscheduled while they were still waiting are dropped here without ever
            // running.
            if (!update->removed) insertUpdate(std::move(update));
        }
    }
    if (!needsCompact_) return;
    // Cleared before the dead callbacks are destroyed at the end of the function, since their
    // captures may unschedule more entries and set it again.
    needsCompact_ = false;
    // Erasing destroys callbacks, whose captures may release objects: move them out first.
    std::vector<std::unique_ptr<Timer>> deadTimers;
    std::vector<std::unique_ptr<Update>> deadUpdates;
    for (auto& timer : timers_) {
        if (timer->removed) deadTimers.push_back(std::move(timer));
    }
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return !t; });
    for (auto& update : updates_) {
        if (update->removed) deadUpdates.push_back(std::move(update));
    }
    std::erase_if(updates_, [](const std::unique_ptr<Update>& u) { return !u; });
}

std::size_t Scheduler::timerCount() const {
    return std::size_t(std::count_if(timers_.begin(), timers_.end(),
                                     [](const std::unique_ptr<Timer>& t) { return !t->removed; }));
}

std::size_t Scheduler::updateCount() const {
    auto live = [](const std::unique_ptr<Update>& u) { return !u->removed; };
    return std::size_t(std::count_if(updates_.begin(), updates_.end(), live) +
                       std::count_if(pendingUpdates_.begin(), pendingUpdates_.end(), live));
}

}  // namespace engine
