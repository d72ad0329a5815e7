/*
 * Turns a record into a sprite on screen: it takes the picture, scale and flips from the record,
 * corrects the position for the kind and screen, then starts the kind's loops and adds its child
 * sprites. Position changes are written to both the sprite and the record, so the two agree when
 * building ends. The animation helpers are static and serve the kind loops as well as the relic's
 * glow.
 */
#include "Designs/MovingObject.h"

#include <cstdio>
#include <vector>

#include "Common/Autoreleased.h"
#include "Common/FtmUtil.h"
#include "Designs/ObjectInfo.h"
#include "Designs/ObjectKinds.h"
#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/log.h"
#include "engine/sprite_frame_cache.h"

namespace {

// How far ahead of their place clouds and enemy planes start, in screen widths.
constexpr double FlyerLead = 0.3;

// Frames missing from the cache are skipped, so the list can be shorter than the range, or empty.
// The format needs exactly one integer conversion: "ca_%d.png" with 0 and 8 asks for nine names.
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
    return autoreleasedIfMade(object, object->initWithInfo(info));
}

MovingObject::~MovingObject() { releaseInfo(); }

// The field is cleared before the release, so a second call, such as the destructor's after an
// early release, finds null and cannot drop the reference twice.
void MovingObject::releaseInfo() {
    if (!objectInfo) return;
    ObjectInfo* info = objectInfo;
    objectInfo = nullptr;
    info->release();
}

bool MovingObject::initWithInfo(ObjectInfo* info) {
    if (!info) {
        engine::logLevel(engine::LogLevel::Error, "DESIGN: cannot build an object without its record");
        return false;
    }
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance().getSpriteFrameByName(info->spriteName);
    if (!frame) {
        engine::logLevel(engine::LogLevel::Error, "DESIGN: no sprite frame \"%s\" for an object of kind %d",
                         info->spriteName.c_str(), info->kind);
        return false;
    }
    if (!initWithSpriteFrame(frame)) return false;

    // The record is retained only after every failing return, so an object that could not be built
    // has no reference to give back.
    objectInfo = info;
    objectInfo->retain();
    setScaleX(info->scaleX);
    setScaleY(info->scaleY);
    setFlipX(info->flipX);
    setFlipY(info->flipY);

    const ObjectKind* kind = findObjectKind(info->kind);
    // Every coin row is drawn a tenth closer to the design's origin.
    const bool coin = kind && kind->category == KindCategory::Coin;
    // The shift is stored in the record, so a coin laid at x 1000 has 900 there afterwards;
    // building from the same record again would give 810.
    if (coin) info->x = static_cast<float>(static_cast<double>(info->x) * 0.9);

    setPosition(info->x, info->y);
    FtmUtil::adjust_Y_Scale(this);

    // Ground and ceiling platforms sit further in on the tablet and short phone screens.
    const bool shortScreen = FtmUtil::isDeviceIpad || FtmUtil::isIphone_4;
    // Only one branch runs, so a kind with a rise skips setUpKind on these screens. The table
    // gives one to the ground (30) and the ceiling platform (-30), which have no mirroring, flight
    // or loop to set up.
    if (kind && shortScreen && kind->shortScreenRise != 0) {
        info->y += kind->shortScreenRise;
        setPositionY(info->y);
    } else if (kind) {
        setUpKind(*kind, info);
    }
    setTag(info->kind);
    // Read last, so it includes the coin shift, the short-screen rise and the flyers' lead.
    startPosition = getPosition();
    return true;
}

void MovingObject::setUpKind(const ObjectKind& kind, ObjectInfo* info) {
    if (kind.category == KindCategory::Coin && FtmUtil::isDeviceIpad) {
        // A coin at vertical scale 2 gets 1.8 on both axes; other coins change only their vertical
        // scale.
        if (getScaleY() == 2.0f) {
            setScale(1.8f);
        } else {
            setScaleY(0.9f);
        }
    }
    if (kind.mirrored) setFlipX(true);
    if (kind.flies) {
        // On a screen 1000 wide, a flyer laid at x 2000 starts at 2300.
        info->x = static_cast<float>(info->x + FlyerLead * FtmUtil::screenWidth);
        setPositionX(info->x);
    }
    if (const KindAnimation& loop = kind.animation; loop.frames) {
        if (loop.rest > 0) {
            auto* round = engine::Sequence::create({getAnimateAction(loop.frames, 0, loop.last, loop.delay),
                                                    engine::DelayTime::create(loop.rest)});
            runAction(engine::RepeatForever::create(round));
        } else {
            runAction(getRepeatAction(loop.frames, 0, loop.last, loop.delay));
        }
    }
    // The kind is tested too because clouds and enemy planes use the same flag for their flight.
    if (kind.kind == Kind::Barrel && info->auxFlag) addBarrelRope();
    if (kind.kind == Kind::Relic) addRelicBobAndGlow();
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
    // The bob's ends are fixed from this one reading, so the relic must already be in place: at y
    // 200 it swings between 205 and 195.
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
    // The range alone decides the tag, so a new loop over frames 0 to 8 would carry it as well.
    if (first == 0 && last == 8) repeat->setTag(SpinActionTag);
    return repeat;
}

int MovingObject::getRandomNumber(int a, int b) { return FtmUtil::getRandomNumber(a, b); }
