/*
 * Delivers one finger's touch to the registered delegates in ascending priority. touchBegan()
 * offers it to each in turn until one that swallows touches claims it, and only claimers then hear
 * of moves and of the end or cancellation. Delegates may add, remove or reprioritise handlers from
 * inside their callbacks: dispatching_ counts the dispatches under way, and while it is above zero
 * removals are only marked and additions wait in pending_. compact() applies both once the
 * outermost dispatch is over.
 */
#include "engine/touch.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/node.h"

namespace engine {

namespace {
// Keeps a delegate's node alive while its handler runs (a popup may remove itself from it).
struct KeepAlive {
    // Null for a delegate without a touch node; nothing is held then.
    Node* node;
    explicit KeepAlive(TouchDelegate* delegate) : node(delegate->getTouchNode()) {
        if (node) node->retain();
    }
    ~KeepAlive() {
        if (node) node->release();
    }
    // A copy would release the node twice for one retain.
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;
};
}  // namespace

void Touch::setTouchInfo(int id, Vec2 location) {
    id_ = id;
    location_ = previous_ = start_ = location;
}

void Touch::moveTo(Vec2 location) {
    previous_ = location_;
    location_ = location;
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) return;
    if (hasDelegate(delegate)) {
        log("TOUCH: delegate is already registered");
        return;
    }
    Handler handler{delegate, priority, swallowsTouches, nextOrder_++};
    // The list stays still while a touch is being dispatched.
    if (dispatching_ > 0)
        pending_.push_back(handler);
    else
        insert(handler);
}

void TouchDispatcher::insert(const Handler& handler) {
    // Priority ascending; at equal priority the newest first.
    auto it = std::find_if(handlers_.begin(), handlers_.end(),
                           [&](const Handler& h) { return h.priority >= handler.priority; });
    handlers_.insert(it, handler);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    for (auto* list : {&handlers_, &pending_}) {
        for (Handler& handler : *list) {
            if (handler.delegate == delegate) handler.removed = true;
        }
    }
    compact();
}

void TouchDispatcher::removeAllDelegates() {
    for (Handler& handler : handlers_) handler.removed = true;
    for (Handler& handler : pending_) handler.removed = true;
    // Forgets the finger too, so its later moves and lift are ignored and a new touch can begin.
    touchDown_ = false;
    compact();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    for (auto* list : {&handlers_, &pending_}) {
        for (Handler& handler : *list) {
            if (handler.delegate != delegate || handler.removed || handler.priority == priority) continue;
            Handler moved = handler;  // keeps its claim on a touch in progress
            moved.priority = priority;
            handler.removed = true;
            if (dispatching_ > 0)
                pending_.push_back(moved);
            else {
                // This erases the entry that handler refers to, so only the copy may be used from
                // here on and the loops must not continue.
                compact();
                insert(moved);
            }
            return;
        }
    }
}

// Entries marked removed don't count, so a delegate removed during a dispatch can be added again
// before compact() erases its old entry.
bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
    auto live = [&](const Handler& h) { return h.delegate == delegate && !h.removed; };
    return std::any_of(handlers_.begin(), handlers_.end(), live) ||
           std::any_of(pending_.begin(), pending_.end(), live);
}

// The removed check comes first because a removed delegate may already be destroyed. A delegate
// without a node is asked regardless; otherwise its node must be running, and it and every
// ancestor visible.
bool TouchDispatcher::asked(const Handler& handler) const {
    if (handler.removed) return false;
    Node* node = handler.delegate->getTouchNode();
    if (!node) return true;
    if (!node->isRunning()) return false;
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    // One touch at a time: other fingers are ignored until this one lifts.
    if (touchDown_) return;
    ObservedInput observed(observer_);
    touchDown_ = true;
    touch_.setTouchInfo(id, location);
    ++dispatching_;
    for (Handler& handler : handlers_) handler.claimed = false;
    // The reference stays valid across the callback, since handlers_ neither grows nor shrinks
    // while dispatching_ is above zero.
    for (Handler& handler : handlers_) {
        if (!asked(handler)) continue;
        KeepAlive keep(handler.delegate);
        const bool claimed = handler.delegate->onTouchBegan(&touch_);
        // A handler removed by its own callback claims nothing.
        if (!claimed || handler.removed) continue;
        handler.claimed = true;
        if (handler.swallows) break;
    }
    --dispatching_;
    compact();
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    if (!touchDown_ || id != touch_.getId()) return;
    ObservedInput observed(observer_);
    touch_.moveTo(location);
    ++dispatching_;
    for (Handler& handler : handlers_) {
        if (!handler.claimed || handler.removed) continue;
        KeepAlive keep(handler.delegate);
        handler.delegate->onTouchMoved(&touch_);
    }
    --dispatching_;
    compact();
}

void TouchDispatcher::touchEnded(int id, Vec2 location) {
    if (touchDown_ && id == touch_.getId()) finishTouch(location, false);
}

void TouchDispatcher::touchCancelled(int id, Vec2 location) {
    if (touchDown_ && id == touch_.getId()) finishTouch(location, true);
}

void TouchDispatcher::finishTouch(Vec2 location, bool cancelled) {
    ObservedInput observed(observer_);
    // A lift where the finger already was keeps the last step: after a move from x 10 to 14,
    // lifting at 14 leaves the previous point at 10.
    if (location != touch_.getLocation()) touch_.moveTo(location);
    touchDown_ = false;
    ++dispatching_;
    for (Handler& handler : handlers_) {
        if (!handler.claimed || handler.removed) continue;
        // Dropped before the callback, so a setPriority() made inside it copies no claim into the
        // new entry.
        handler.claimed = false;
        KeepAlive keep(handler.delegate);
        if (cancelled)
            handler.delegate->onTouchCancelled(&touch_);
        else
            handler.delegate->onTouchEnded(&touch_);
    }
    --dispatching_;
    compact();
}

// Pending entries go in oldest first and insert() puts each ahead of its equals: A then B, both at
// priority 0, end up as B, A.
void TouchDispatcher::compact() {
    if (dispatching_ > 0) return;
    std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
    std::vector<Handler> pending;
    pending.swap(pending_);
    for (const Handler& handler : pending) {
        if (!handler.removed) insert(handler);
    }
}

}  // namespace engine
