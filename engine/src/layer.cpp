/*
 * Connects a window-sized node to touch and keypad input. The enabled flags record what was asked
 * for, while touchRegistered_ and keypadRegistered_ record what the dispatchers hold. Setters
 * reach a dispatcher at once only while the layer runs; otherwise onEnter registers from the
 * flags, and onExit and the destructor withdraw what is still registered.
 */
#include "engine/layer.h"

#include "engine/director.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

Layer::~Layer() {
    unregisterTouch();
    unregisterKeypad();
}

bool Layer::init() {
    if (!Node::init()) return false;
    // The position names the lower left corner, while scaling and rotation still work about the
    // centre.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    // Off stage only the wish is stored; onEnter acts on it later.
    if (!isRunning()) return;
    if (enabled)
        registerTouch();
    else
        unregisterTouch();
}

void Layer::setTouchPriority(int priority) {
    if (priority == touchPriority_) return;
    touchPriority_ = priority;
    // An unregistered layer needs no call, since registerTouch passes the stored priority.
    if (touchRegistered_) Director::getInstance()->getTouchDispatcher()->setPriority(priority, this);
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallows == swallowsTouches_) return;
    swallowsTouches_ = swallows;
    if (touchRegistered_) {
        // The swallow flag is handed over at registration, so a live registration is removed and
        // made again.
        unregisterTouch();
        registerTouch();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        registerKeypad();
    else
        unregisterKeypad();
}

void Layer::registerTouch() {
    if (touchRegistered_) return;
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_,
                                                                       swallowsTouches_);
    touchRegistered_ = true;
}

void Layer::unregisterTouch() {
    if (!touchRegistered_) return;
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    touchRegistered_ = false;
}

void Layer::registerKeypad() {
    if (keypadRegistered_) return;
    Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
    keypadRegistered_ = true;
}

void Layer::unregisterKeypad() {
    if (!keypadRegistered_) return;
    Director::getInstance()->getKeypadDispatcher()->removeDelegate(this);
    keypadRegistered_ = false;
}

void Layer::onEnter() {
    // Registering before Node::onEnter means the layer's input is in place when its children
    // enter.
    if (touchEnabled_) registerTouch();
    if (keypadEnabled_) registerKeypad();
    Node::onEnter();
}

void Layer::onExit() {
    unregisterTouch();
    unregisterKeypad();
    Node::onExit();
}

}  // namespace engine
