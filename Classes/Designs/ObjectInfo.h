// The description of one object of a design: its kind, picture, scale,
// place along the design and a few flags. A design lays its records when it
// is created and turns them into live objects (`MovingObject`) a few at a
// time; the record then stays with the live object for its whole life.
//
// Ownership: a record is an engine object. The design's record list retains
// it, and the live object made from it holds a reference of its own until
// `MovingObject::releaseInfo` or its destruction. The live object writes back
// into its record (coin and cloud positions, tablet heights), so one record
// serves exactly one live object.
#pragma once

#include <string>

#include "engine/ref.h"

class ObjectInfo : public engine::Ref {
public:
    // An autoreleased record with every field zeroed.
    static ObjectInfo* create();
    // An autoreleased record with its fields filled.
    static ObjectInfo* create(int kind, const std::string& spriteName, float x, float y, float scaleX = 1.0f,
                              float scaleY = 1.0f, bool flipX = false, bool flipY = false,
                              bool auxFlag = false);

    void setSpriteName(const std::string& name) { spriteName = name; }
    const std::string& getSpriteName() const { return spriteName; }

    // Object kind 1..40 (ObjectKinds.h); also the live object's tag.
    int kind = 0;
    // The first sprite frame of the object.
    std::string spriteName;
    float scaleX = 0;
    float scaleY = 0;
    // Along the design from its origin; the picture's centre sits here.
    float x = 0;
    // From the bottom of the screen.
    float y = 0;
    bool flipX = false;
    bool flipY = false;
    // Coins: the coin shows the red-coin skin.
    bool showsRedCoin = false;
    // Barrels: the barrel hangs on a rope. Clouds and enemy planes: the object
    // has started its own flight towards the plane.
    bool auxFlag = false;

private:
    ObjectInfo() = default;
};
