// The Back (and Menu) key, delivered to every registered delegate, the most
// recently registered first. A delegate removed during delivery is not
// called; one added during delivery gets the next key press.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input_observer.h"

namespace engine {

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
public:
    // Not retained: a delegate removes itself before it goes away.
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const KeypadDelegate* delegate) const;

    void dispatchBackClicked();
    void dispatchMenuClicked();
    // Told around each key's delivery (not owned; null: nobody). Cleared by its owner before it goes.
    void setInputObserver(InputObserver* observer) { observer_ = observer; }

private:
    void dispatch(bool back);
    struct Entry {
        KeypadDelegate* delegate;
        bool removed = false;
    };
    std::vector<Entry> delegates_;  // in registration order
    int dispatching_ = 0;
    InputObserver* observer_ = nullptr;
};

}  // namespace engine
