// Named notifications between parts of the game that hold no pointers to
// each other. One thread. Observers may add or remove observers (themselves
// included) while a notification is being posted: a removed observer is not
// called afterwards, and one added during a post is first called on the next post.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& getInstance();

    // `target` identifies the observer for removal; it is not retained.
    void addObserver(const void* target, const std::string& name, Callback callback);
    void removeObserver(const void* target, const std::string& name);
    // Removes every observer registered by `target`; returns how many.
    int removeAllObservers(const void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);

    int observerCount(const std::string& name) const;

private:
    struct Observer {
        const void* target;
        std::string name;
        Callback callback;
        uint64_t id;
        bool removed = false;
    };
    std::vector<Observer> observers_;
    uint64_t nextId_ = 1;
    int postDepth_ = 0;
    void compact();
};

}  // namespace engine
