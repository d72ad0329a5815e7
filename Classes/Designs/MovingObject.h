// A live object of a design: a sprite made from its `ObjectInfo` record, with
// the per-kind set-up (coin spin, cloud and enemy-plane loops, the barrel's
// rope, the relic's bob and glow). Its tag is its kind.
//
// Ownership: holds one reference to its record until `releaseInfo()` or its
// destruction. The design that made it keeps it in one of its sprite batches
// and in its list of live objects.
#pragma once

#include <string>

#include "engine/geometry.h"
#include "engine/sprite.h"

namespace engine {
class Animate;
class RepeatForever;
}  // namespace engine

class ObjectInfo;
struct ObjectKind;

class MovingObject : public engine::Sprite {
public:
    // Action tag of the spin of coins and of the red-coins pick-up (frames 0 to 8).
    static constexpr int SpinActionTag = 999;
    // Tag of the relic's glow child.
    static constexpr int GlowTag = 1;

    // An autoreleased object built from `info`; null and one log line when the
    // record is null or its picture is not in the sprite-frame cache.
    static MovingObject* create(ObjectInfo* info);
    ~MovingObject() override;

    // The record; null once released.
    ObjectInfo* getObjectInfo() const { return objectInfo; }
    // Drops the record: the design removes an object without one at its next pass.
    void releaseInfo();
    // Where the object was placed when it was built, in the design's space.
    const engine::Vec2& getStartPosition() const { return startPosition; }

    // Frames format % first .. format % last (inclusive) from the sprite-frame
    // cache, `delay` seconds each, forever. Frames 0 to 8 (the spins) get the
    // tag 999.
    static engine::RepeatForever* getRepeatAction(const std::string& format, int first, int last,
                                                  float delay);
    // The same frames played once.
    static engine::Animate* getAnimateAction(const std::string& format, int first, int last, float delay);
    // A whole number in [a, b], both ends included.
    static int getRandomNumber(int a, int b);

protected:
    MovingObject() = default;
    bool initWithInfo(ObjectInfo* info);

private:
    // The kind's own set-up: coin scale, mirroring, the flyers' lead, the loop, the rope, the glow.
    void setUpKind(const ObjectKind& kind, ObjectInfo* info);
    void addBarrelRope();
    void addRelicBobAndGlow();

    engine::Vec2 startPosition;
    ObjectInfo* objectInfo = nullptr;  // one reference, dropped by releaseInfo()
};
