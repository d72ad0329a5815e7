// A full-screen layer that can take touches and the Back key.
//
// Touches: setTouchEnabled(true) registers the layer as a targeted handler
// while it is running, at its touch priority (lower numbers are asked first;
// default 0) and swallowing by default. Override onTouchBegan and friends.
// Back key: setKeypadEnabled(true) delivers keyBackClicked() while it runs.
// A layer is the size of the design resolution; it scales and rotates about
// its centre, and its position places its bottom-left corner.
#pragma once

#include "engine/keypad_dispatcher.h"
#include "engine/node.h"
#include "engine/touch.h"

namespace engine {

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    ~Layer() override;
    bool init() override;

    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled);
    int getTouchPriority() const { return touchPriority_; }
    void setTouchPriority(int priority);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    void setSwallowsTouches(bool swallows);

    bool isKeypadEnabled() const { return keypadEnabled_; }
    void setKeypadEnabled(bool enabled);

    void onEnter() override;
    void onExit() override;
    Node* getTouchNode() override { return this; }

protected:
    Layer() = default;

private:
    void registerTouch();
    void unregisterTouch();
    void registerKeypad();
    void unregisterKeypad();

    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
    bool touchRegistered_ = false;
    bool keypadRegistered_ = false;
};

}  // namespace engine
