#include "Designs/MovingObject.h"

#include <cstdio>
#include <vector>

#include "Common/FtmUtil.h"
#include "Designs/ObjectInfo.h"
#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/log.h"
#include "engine/sprite_frame_cache.h"

namespace {

// Object kinds with a set-up of their own.
constexpr int KindGround = 1;
constexpr int KindCoin = 4;
constexpr int KindCeiling = 5;
constexpr int KindMirroredSlope = 12;
constexpr int KindCloud1 = 17;
constexpr int KindCloud3 = 19;
constexpr int KindEnemyPlane = 23;
constexpr int KindBarrel = 27;
constexpr int KindRedCoins = 31;
constexpr int KindRelic = 39;

// Ground and ceiling platforms sit 30 points further in on the tablet and
// short phone screens.
constexpr float PlatformShift = 30;
// How far ahead of their place clouds and enemy planes start, in screen widths.
constexpr double FlyerLead = 0.3;

std::vector<engine::SpriteFrame*> framesOf(const std::string& format, int first, int last) {
    std::vector<engine::SpriteFrame*> frames;
    auto& cache = engine::SpriteFrameCache::getInstance();
    char name[128];
    for (int i = first; i <= last; ++i) {
        std::snprintf(name, sizeof name, format.c_str(), i);
        if (engine::SpriteFrame* frame = cache.getSpriteFrameByName(name)) frames.push_back(frame);
    }
    return frames;
}

}  // namespace

MovingObject* MovingObject::create(ObjectInfo* info) {
    auto* object = new MovingObject();
    if (object->initWithInfo(info)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

MovingObject::~MovingObject() { releaseInfo(); }

void MovingObject::releaseInfo() {
    if (!objectInfo) return;
    ObjectInfo* info = objectInfo;
    objectInfo = nullptr;
    info->release();
}

bool MovingObject::initWithInfo(ObjectInfo* info) {
    if (!info) {
        engine::log("DESIGN: cannot build an object without its record");
        return false;
    }
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance().getSpriteFrameByName(info->spriteName);
    if (!frame) {
        engine::log("DESIGN: no sprite frame \"%s\" for an object of kind %d", info->spriteName.c_str(),
                    info->kind);
        return false;
    }
    if (!initWithSpriteFrame(frame)) return false;

    objectInfo = info;
    objectInfo->retain();
    setScaleX(info->scaleX);
    setScaleY(info->scaleY);
    setFlipX(info->flipX);
    setFlipY(info->flipY);

    // Every coin row is drawn a tenth closer to the design's origin.
    if (info->kind == KindCoin) info->x = static_cast<float>(static_cast<double>(info->x) * 0.9);

    setPosition(info->x, info->y);
    FtmUtil::adjust_Y_Scale(this);

    const bool shortScreen = FtmUtil::isDeviceIpad || FtmUtil::isIphone_4;
    if (shortScreen && (info->kind == KindGround || info->kind == KindCeiling)) {
        info->y += info->kind == KindGround ? PlatformShift : -PlatformShift;
        setPositionY(info->y);
    } else {
        setUpKind(info);
    }
    setTag(info->kind);
    startPosition = getPosition();
    return true;
}

void MovingObject::setUpKind(ObjectInfo* info) {
    switch (info->kind) {
        case KindCoin:
            if (FtmUtil::isDeviceIpad) {
                if (getScaleY() == 2.0f) {
                    setScale(1.8f);
                } else {
                    setScaleY(0.9f);
                }
            }
            runAction(getRepeatAction("ca_%d.png", 0, 8, 0.07f));
            break;
        case KindMirroredSlope:
            setFlipX(true);
            break;
        case KindCloud1:
        case KindCloud1 + 1:
        case KindCloud3: {
            info->x = static_cast<float>(info->x + FlyerLead * FtmUtil::screenWidth);
            setPositionX(info->x);
            char format[32];
            std::snprintf(format, sizeof format, "cloud%d_%%d.png", info->kind - KindCloud1 + 1);
            auto* loop = engine::Sequence::create(
                {getAnimateAction(format, 0, 16, 0.06f), engine::DelayTime::create(0.06f)});
            runAction(engine::RepeatForever::create(loop));
            break;
        }
        case KindEnemyPlane:
            info->x = static_cast<float>(info->x + FlyerLead * FtmUtil::screenWidth);
            setPositionX(info->x);
            runAction(getRepeatAction("ePlane_%d.png", 0, 13, 0.06f));
            break;
        case KindBarrel:
            if (info->auxFlag) addBarrelRope();
            break;
        case KindRedCoins:
            runAction(getRepeatAction("x2_%d.png", 0, 8, 0.06f));
            break;
        case KindRelic:
            addRelicBobAndGlow();
            break;
        default:
            break;
    }
}

void MovingObject::addBarrelRope() {
    engine::Sprite* rope = engine::Sprite::createWithSpriteFrameName("bridge-rope.png");
    if (!rope) return;
    rope->setPosition(30, 170);
    rope->setRotation(-102);
    rope->setScaleX(0.6f);
    addChild(rope);
}

void MovingObject::addRelicBobAndGlow() {
    const engine::Vec2 at = getPosition();
    auto* bob = engine::Sequence::create(
        {engine::MoveTo::create(0.7f, {at.x, at.y + 5}), engine::MoveTo::create(0.7f, {at.x, at.y - 5})});
    runAction(engine::RepeatForever::create(bob));

    engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("spa_0.png");
    if (!glow) return;
    const engine::Size size = glow->getContentSize();
    glow->setPosition(size.width / 2, size.height / 2);
    glow->setTag(GlowTag);
    addChild(glow);
    glow->runAction(getRepeatAction("spa_%d.png", 0, 19, 0.06f));
}

engine::Animate* MovingObject::getAnimateAction(const std::string& format, int first, int last, float delay) {
    return engine::Animate::create(
        engine::Animation::createWithSpriteFrames(framesOf(format, first, last), delay));
}

engine::RepeatForever* MovingObject::getRepeatAction(const std::string& format, int first, int last,
                                                     float delay) {
    engine::RepeatForever* repeat =
        engine::RepeatForever::create(getAnimateAction(format, first, last, delay));
    if (first == 0 && last == 8) repeat->setTag(SpinActionTag);
    return repeat;
}

int MovingObject::getRandomNumber(int a, int b) { return FtmUtil::getRandomNumber(a, b); }
