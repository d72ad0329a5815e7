/*
 * Makes autoreleased records, so a holder must retain one to keep it; the longer create fills in
 * what the shorter one made and leaves showsRedCoin false.
 */
#include "Designs/ObjectInfo.h"

ObjectInfo* ObjectInfo::create() {
    auto* info = new ObjectInfo();
    info->autorelease();
    return info;
}

ObjectInfo* ObjectInfo::create(int kind, const std::string& spriteName, float x, float y, float scaleX,
                               float scaleY, bool flipX, bool flipY, bool auxFlag) {
    ObjectInfo* info = create();
    info->kind = kind;
    info->setSpriteName(spriteName);
    info->x = x;
    info->y = y;
    info->scaleX = scaleX;
    info->scaleY = scaleY;
    info->flipX = flipX;
    info->flipY = flipY;
    info->auxFlag = auxFlag;
    return info;
}
