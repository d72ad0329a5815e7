#include "Economy/InfoPopUp.h"

InfoPopUp* InfoPopUp::create() {
    InfoPopUp* popup = new InfoPopUp();
    if (popup->init()) {
        popup->autorelease();
        return popup;
    }
    popup->release();
    return nullptr;
}

bool InfoPopUp::init() { return engine::LayerColor::initWithColor(engine::Color4B{0, 0, 0, 128}); }

void InfoPopUp::setMessageWithId(int id) { messageId = id; }
void InfoPopUp::addButtonWithActionType(int) {}
void InfoPopUp::menuCloseCallback(engine::Ref*) {}
void InfoPopUp::closeCallback() {}
void InfoPopUp::keyBackClicked() {}
void InfoPopUp::buildBox() {}
void InfoPopUp::buildCloseButton() {}
void InfoPopUp::finishClosing() {}
