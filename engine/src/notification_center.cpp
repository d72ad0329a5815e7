/*
 * Delivers named notifications to registered callbacks through one shared centre, in order of
 * registration. Removal only marks an entry, and marked entries are erased once no post is under
 * way, so callbacks may add and remove observers freely.
 */
#include "engine/notification_center.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Callback callback) {
    // Duplicates are not filtered: registering the same target and name twice gives two calls for
    // each post.
    observers_.push_back({target, name, std::move(callback), nextId_++});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (auto& o : observers_) {
        if (o.target == target && o.name == name) o.removed = true;
    }
    compact();
}

int NotificationCenter::removeAllObservers(const void* target) {
    int count = 0;
    for (auto& o : observers_) {
        // Entries marked earlier in a running post are not counted again.
        if (o.target == target && !o.removed) {
            o.removed = true;
            ++count;
        }
    }
    compact();
    return count;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Observers added during this post have ids at or above `limit`.
    const uint64_t limit = nextId_;
    // A depth rather than a flag, because a callback may post in turn. When the inner post ends
    // the depth is still 1, so compact leaves the outer loop's indexes intact.
    ++postDepth_;
    // Index loop: callbacks may append to observers_, which can reallocate.
    for (std::size_t i = 0; i < observers_.size(); ++i) {
        if (observers_[i].removed || observers_[i].id >= limit || observers_[i].name != name) continue;
        Callback callback = observers_[i].callback;  // the observer may remove itself while running
        callback(object);
    }
    --postDepth_;
    compact();
}

int NotificationCenter::observerCount(const std::string& name) const {
    return int(std::count_if(observers_.begin(), observers_.end(),
                             [&](const Observer& o) { return !o.removed && o.name == name; }));
}

void NotificationCenter::compact() {
    if (postDepth_ > 0) return;
    std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

}  // namespace engine
