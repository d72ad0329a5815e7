// The hit test of a design's objects against the plane. Every kind has up to
// eight axis-aligned boxes (the kind table) set as fractions of its unscaled
// picture (W x H) around its centre (X, Y), plus fixed offsets in points; the
// plane has one box that follows only its height. Boxes that touch along an
// edge overlap. A touched pick-up starts its power-up here.
#include <span>

#include "Common/AudioManager.h"
#include "Common/FtmUtil.h"
#include "Common/Notify.h"
#include "Designs/CommonDesign.h"
#include "Designs/MovingObject.h"
#include "Designs/ObjectInfo.h"
#include "Designs/ObjectKinds.h"
#include "engine/notification_center.h"

namespace {

std::span<const BoxShape> boxShapesFor(const ObjectInfo& info) {
    const ObjectKind* kind = findObjectKind(info.kind);
    if (!kind) return {};
    return boxShapesOf(*kind, info.flipX, info.flipY, info.auxFlag);
}

engine::Rect boxOf(const BoxShape& s, engine::Vec2 p, engine::Size size) {
    const double w = size.width, h = size.height;
    return {static_cast<float>(p.x + s.ax * w + s.cx), static_cast<float>(p.y + s.ay * h + s.cy),
            static_cast<float>(s.aw * w + s.cw), static_cast<float>(s.ah * h + s.ch)};
}

}  // namespace

std::vector<engine::Rect> CommonDesign::hitBoxes(const ObjectInfo& info, engine::Vec2 p, engine::Size size) {
    std::vector<engine::Rect> boxes;
    hitBoxes(info, p, size, boxes);
    return boxes;
}

void CommonDesign::hitBoxes(const ObjectInfo& info, engine::Vec2 p, engine::Size size,
                            std::vector<engine::Rect>& boxes) {
    boxes.clear();
    for (const BoxShape& shape : boxShapesFor(info)) boxes.push_back(boxOf(shape, p, size));
}

engine::Rect CommonDesign::getPlaneHitRect() const {
    return {planeHitLeft, static_cast<float>(FtmUtil::pY - 20), planeHitSize.width, planeHitSize.height};
}

bool CommonDesign::isCrashed(MovingObject* object, engine::Vec2 p) {
    const ObjectInfo* info = object ? object->getObjectInfo() : nullptr;
    if (!info) return false;
    const engine::Rect plane = getPlaneHitRect();
    const engine::Size size = object->getContentSize();
    bool touched = false;
    for (const BoxShape& shape : boxShapesFor(*info)) {
        if (boxOf(shape, p, size).intersectsRect(plane)) {
            touched = true;
            break;
        }
    }
    if (!touched) return false;

    const ObjectKind* kind = findObjectKind(info->kind);
    if (info->kind == Kind::Booster) {
        // Once the climb has begun, a second booster stays where it is.
        if (goingToSky) return false;
        goToSkyAction(false);
    }
    if (kind->touchSound) AudioManager::getInstance()->playEffect(kind->touchSound);
    if (kind->touchPost) engine::NotificationCenter::getInstance().postNotification(kind->touchPost);
    return true;
}
