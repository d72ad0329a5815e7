// Touches and their dispatch to targeted handlers.
//
// One touch at a time: while a finger is down, other fingers are ignored.
// Handlers are asked in order of priority, lower numbers first; at equal
// priority the handler registered last is asked first (an overlay added over
// a screen sees touches before the screen). A handler claims a touch by
// returning true from onTouchBegan and then gets its moves and its end. A
// swallowing handler that claims a touch hides it from the handlers after it.
// Handlers whose node is not running, or is hidden (itself or an ancestor),
// are skipped. Handlers added or removed during a dispatch take effect at once
// for removal and from the next touch for addition.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry.h"
#include "engine/input_observer.h"

namespace engine {

class Node;

class Touch {
public:
    int getId() const { return id_; }
    // Design points.
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    void setTouchInfo(int id, Vec2 location);  // starts a touch
    void moveTo(Vec2 location);

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

// Something that takes targeted touches; layers are the usual ones.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    // Return true to claim the touch (and its moves and end).
    virtual bool onTouchBegan(Touch* touch) { return false; }
    virtual void onTouchMoved(Touch* touch) {}
    virtual void onTouchEnded(Touch* touch) {}
    virtual void onTouchCancelled(Touch* touch) {}
    // The node whose running state and visibility decide whether the delegate
    // is asked; null: always asked.
    virtual Node* getTouchNode() { return nullptr; }
};

class TouchDispatcher {
public:
    // Not retained: a delegate removes itself before it goes away (layers do on exit).
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    bool hasDelegate(const TouchDelegate* delegate) const;

    // Input from the backend, in design points.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    bool isTouchDown() const { return touchDown_; }
    // Told around each dispatch (not owned; null: nobody). Cleared by its owner before it goes.
    void setInputObserver(InputObserver* observer) { observer_ = observer; }

private:
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        uint64_t order;  // registration order
        bool claimed = false;
        bool removed = false;
    };
    void insert(const Handler& handler);
    void finishTouch(Vec2 location, bool cancelled);
    void compact();
    bool asked(const Handler& handler) const;

    std::vector<Handler> handlers_;  // sorted: priority ascending, then newest first
    std::vector<Handler> pending_;   // registered during a dispatch
    uint64_t nextOrder_ = 0;
    int dispatching_ = 0;
    bool touchDown_ = false;
    Touch touch_;
    InputObserver* observer_ = nullptr;
};

}  // namespace engine
