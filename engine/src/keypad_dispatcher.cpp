/*
 * Passes back and menu key presses to registered delegates, the latest added first. Delegates may
 * add or remove themselves or others from inside a callback: removal then just marks the entry,
 * and the outermost dispatch erases the marked ones when it ends.
 */
#include "engine/keypad_dispatcher.h"

#include <algorithm>

#include "engine/ref.h"

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    // Entries marked as removed do not count as present, so a delegate removed and added again
    // during a dispatch gets a fresh entry.
    if (!delegate || hasDelegate(delegate)) return;
    delegates_.push_back({delegate});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    for (Entry& entry : delegates_) {
        if (entry.delegate == delegate) entry.removed = true;
    }
    // Erasing during a dispatch would shift the entries under its loop.
    if (dispatching_ == 0) std::erase_if(delegates_, [](const Entry& e) { return e.removed; });
}

void KeypadDispatcher::removeAllDelegates() {
    for (Entry& entry : delegates_) entry.removed = true;
    if (dispatching_ == 0) delegates_.clear();
}

bool KeypadDispatcher::hasDelegate(const KeypadDelegate* delegate) const {
    return std::any_of(delegates_.begin(), delegates_.end(),
                       [&](const Entry& e) { return e.delegate == delegate && !e.removed; });
}

void KeypadDispatcher::dispatchBackClicked() { dispatch(true); }

void KeypadDispatcher::dispatchMenuClicked() { dispatch(false); }

void KeypadDispatcher::dispatch(bool back) {
    ObservedInput observed(observer_);
    ++dispatching_;
    // Newest first; delegates added by a callback sit past `count` and wait for the next press.
    const std::size_t count = delegates_.size();
    // Goes by index because a callback may add a delegate and reallocate the vector.
    for (std::size_t i = count; i-- > 0;) {
        if (delegates_[i].removed) continue;
        KeypadDelegate* delegate = delegates_[i].delegate;
        // A layer that removes itself from its handler stays alive until the handler returns.
        Ref* keepAlive = dynamic_cast<Ref*>(delegate);
        if (keepAlive) keepAlive->retain();
        if (back)
            delegate->keyBackClicked();
        else
            delegate->keyMenuClicked();
        if (keepAlive) keepAlive->release();
    }
    --dispatching_;
    // A nested dispatch leaves the erasing to the outer one.
    if (dispatching_ == 0) std::erase_if(delegates_, [](const Entry& e) { return e.removed; });
}

}  // namespace engine
