/*
 * Makes labels and buttons, fits them to their boxes and animates the scale of popups. The
 * functions keep no state between calls: each works on the nodes it is given. A maker returns null
 * when a piece is missing, and both fitting functions accept that null, so a label can be made and
 * fitted without a test between. The pops run to absolute scales, with popOpen and popClose taking
 * 1 as full size, whereas pulse works from the node's present scale.
 */
#include "Common/MenuParts.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "Common/FtmUtil.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "engine/transition.h"

namespace MenuParts {

std::string numberText(const char* pattern, int value) {
    // Room for 63 characters and the closing zero; snprintf cuts longer text short.
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

engine::Label* addLabel(engine::Node* parent, const char* font, const std::string& text, float scale,
                        engine::Vec2 at, int z, engine::Vec2 anchor) {
    engine::Label* label = engine::Label::createWithBMFont(font, text);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setScale(scale);
    label->setPosition(at);
    parent->addChild(label, z);
    return label;
}

void fitToWidth(engine::Label* label, float maxWidth, float scaleX, float scaleY) {
    if (!label) return;
    // Measured at the requested scale, not the label's current one, so repeated calls do not
    // compound. Content 400 wide at scaleX 0.5 is 200; a maxWidth of 150 gives a shrink of 0.75
    // and a final scaleX of 0.375.
    const float width = label->getContentSize().width * scaleX;
    // Empty text has width 0 and skips the division; a negative maxWidth counts as 0, which hides
    // the label instead of mirroring it.
    const float shrink = width > maxWidth && width > 0 ? std::max(maxWidth, 0.0f) / width : 1.0f;
    label->setScale(scaleX * shrink, scaleY * shrink);
}

void shrinkToWidth(engine::Node* node, float width) {
    if (!node) return;
    // Starts from the node's present scale, so repeated calls can only shrink it further;
    // fitToWidth can grow a label back.
    const float drawn = node->getContentSize().width * node->getScaleX();
    if (drawn <= width || drawn <= 0) return;
    const float shrink = width / drawn;
    node->setScale(node->getScaleX() * shrink, node->getScaleY() * shrink);
}

engine::MenuItemImage* imageButton(const char* normal, const char* pressed, int tag, engine::Vec2 at,
                                   engine::MenuItem::Callback callback) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(normal, pressed, std::move(callback));
    if (!item) return nullptr;
    item->setTag(tag);
    item->setPosition(at);
    FtmUtil::adjust_Y_Scale(item);
    return item;
}

engine::MenuItemSprite* pictureButton(const char* normal, const char* pressed, int tag, engine::Vec2 at,
                                      engine::MenuItem::Callback callback) {
    engine::Sprite* normalPicture = picture(normal);
    engine::Sprite* pressedPicture = picture(pressed);
    if (!normalPicture || !pressedPicture) return nullptr;
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(normalPicture, pressedPicture, std::move(callback));
    if (!item) return nullptr;
    item->setTag(tag);
    item->setPosition(at);
    FtmUtil::adjust_Y_Scale(item);
    return item;
}

engine::MenuItemSprite* frameButton(const char* normal, const char* pressed, int tag, engine::Vec2 at,
                                    engine::MenuItem::Callback callback) {
    engine::Sprite* normalFrame = engine::Sprite::createWithSpriteFrameName(normal);
    engine::Sprite* pressedFrame = engine::Sprite::createWithSpriteFrameName(pressed);
    if (!normalFrame || !pressedFrame) return nullptr;
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(normalFrame, pressedFrame, std::move(callback));
    if (!item) return nullptr;
    item->setTag(tag);
    item->setPosition(at);
    FtmUtil::adjust_Y_Scale(item);
    return item;
}

engine::Sprite* picture(const char* name) {
    // A loose file wins over an atlas frame of the same name.
    return engine::FileUtils::getInstance().isFileExist(name)
               ? engine::Sprite::create(name)
               : engine::Sprite::createWithSpriteFrameName(name);
}

void pulse(engine::Node* node, float halfPeriod, float grow) {
    // Both targets are absolute, so the cycles do not drift. Started in mid-pulse, though, it
    // would take the swollen scale as its base.
    const float sx = node->getScaleX(), sy = node->getScaleY();
    node->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::ScaleTo::create(halfPeriod, sx + grow, sy + grow),
        engine::ScaleTo::create(halfPeriod, sx, sy),
    })));
}

void fadeTo(engine::Scene* scene) {
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.2f, scene));
}

engine::FiniteTimeAction* popIn(float scaleX, float scaleY) {
    return engine::Sequence::create({
        engine::ScaleTo::create(PopStage, scaleX * 1.15f, scaleY * 1.15f),
        engine::ScaleTo::create(PopStage, scaleX, scaleY),
    });
}

engine::FiniteTimeAction* popOut(float scaleX, float scaleY) {
    return engine::Sequence::create({
        engine::ScaleTo::create(PopStage, scaleX * 1.15f, scaleY * 1.15f),
        engine::ScaleTo::create(PopStage, 0),
    });
}

void popOpen(engine::Node* node) {
    node->setScale(0.3f);
    node->runAction(popIn(1.0f, 1.0f));
}

void popClose(engine::Node* node, std::function<void()> done) {
    // An entrance still running would go on setting the scale against the exit. `done` is the last
    // step of the node's own sequence, so stopping the node's actions before both stages end
    // (about 0.31 s) also drops `done`.
    node->stopAllActions();
    node->runAction(engine::Sequence::create({
        popOut(1.0f, 1.0f),
        engine::CallFunc::create(std::move(done)),
    }));
}

}  // namespace MenuParts
