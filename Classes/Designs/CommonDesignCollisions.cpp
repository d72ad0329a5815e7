// The hit test of a design's objects against the plane. Every kind has one to
// eight axis-aligned boxes set as fractions of its unscaled picture (W x H)
// around its centre (X, Y), plus fixed offsets in points; the plane has one
// box that follows only its height. Boxes that touch along an edge overlap.
#include <span>

#include "Common/AudioManager.h"
#include "Common/FtmUtil.h"
#include "Common/Notify.h"
#include "Designs/CommonDesign.h"
#include "Designs/MovingObject.h"
#include "Designs/ObjectInfo.h"
#include "engine/notification_center.h"

namespace {

// left = X + ax W + cx, bottom = Y + ay H + cy, width = aw W + cw, height = ah H + ch.
struct BoxShape {
    double ax, cx, ay, cy, aw, cw, ah, ch;
};

constexpr BoxShape frac(double ax, double ay, double aw, double ah) { return {ax, 0, ay, 0, aw, 0, ah, 0}; }
// A box of fixed size with its corner at (X + ax W, Y + ay H).
constexpr BoxShape fixed(double ax, double ay, double w, double h) { return {ax, 0, ay, 0, 0, w, 0, h}; }

constexpr BoxShape Ground[] = {frac(-0.35, -0.45, 0.7, 0.9)};
constexpr BoxShape Tree1[] = {frac(-0.425, -0.122, 0.85, 0.244),
                              {-0.372, 0, -0.5, 81, 0.744, 0, 0.105, 0},
                              frac(-0.42, 0.10833, 0.12, 0.13),
                              frac(0, 0.1, 0.4, 0.2),
                              frac(0.264, 0.234, 0.12, 0.26)};
constexpr BoxShape Tree2[] = {frac(-0.2788, 0.353, 0.697, 0.07), frac(-0.1, 0.225, 0.2, 0.11),
                              frac(0.25462, 0.43077, 0.13, 0.09), frac(-0.22, -0.42857, 0.2, 0.6)};
constexpr BoxShape PickUp[] = {frac(-0.4, -0.4, 0.8, 0.8)};
constexpr BoxShape Ceiling[] = {frac(-0.325, -0.3, 0.55, 0.6)};
constexpr BoxShape Floating[] = {frac(-0.35, -0.35, 0.6, 0.7)};
constexpr BoxShape Bridge1[] = {fixed(-0.25, 0.138, 29, 54), fixed(-0.15, 0.077, 29, 54),
                                fixed(-0.05, 0.011, 29, 54), fixed(0.05, -0.055, 29, 54),
                                fixed(-0.15, 0.121, 29, 54), fixed(-0.25, 0.187, 29, 54),
                                fixed(-0.35, 0.253, 29, 54)};
constexpr BoxShape Rock2[] = {frac(-0.175, 0.16667, 0.28, 0.2), frac(-0.22, 0, 0.2, 0.2),
                              frac(0, 0.06, 0.2, 0.2), frac(0.056, -0.1, 0.2, 0.2),
                              frac(-0.288, -0.27, 0.6, 0.15)};
constexpr BoxShape Bridge2[] = {fixed(-0.45, -0.31, 40, 60), fixed(-0.3, -0.355, 40, 60),
                                fixed(-0.15, -0.39, 40, 60), fixed(0, -0.43, 40, 60),
                                fixed(0.15, -0.47, 40, 60),  fixed(0.3, -0.49, 40, 60),
                                fixed(0.38, -0.49, 40, 60)};
constexpr BoxShape Bridge3[] = {fixed(-0.45, -0.49, 40, 60), fixed(-0.3, -0.49, 40, 60),
                                fixed(-0.15, -0.47, 40, 60), fixed(0, -0.43, 40, 60),
                                fixed(0.15, -0.39, 40, 60),  fixed(0.3, -0.355, 40, 60),
                                fixed(0.38, -0.31, 40, 60)};
constexpr BoxShape Bridge4[] = {fixed(-0.45, -0.28, 40, 70),  fixed(-0.35, -0.245, 40, 70),
                                fixed(-0.25, -0.191, 40, 70), fixed(-0.15, -0.13, 40, 70),
                                fixed(-0.03, -0.05, 40, 70),  fixed(0.1, 0.047, 40, 70),
                                fixed(0.2, 0.138, 40, 70)};
constexpr BoxShape SlopeMirrored[] = {{-0.5, 40, 0.111, -37, 0.174, 0, 0.389, 0},
                                      {-0.5, 70, 0.111, -80, 0.174, 0, 0.389, 0},
                                      {-0.5, 100, 0.111, -127, 0.174, 0, 0.389, 0},
                                      {-0.5, 160, 0.111, -217, 0.174, 0, 0.389, 0}};
constexpr BoxShape Slope[] = {{0.326, -40, 0.111, -37, 0.174, 0, 0.389, 0},
                              {0.326, -70, 0.111, -80, 0.174, 0, 0.389, 0},
                              {0.326, -100, 0.111, -127, 0.174, 0, 0.389, 0},
                              {0.326, -160, 0.111, -217, 0.174, 0, 0.389, 0}};
constexpr BoxShape RockStep(double ax, double a, double b) { return {ax, a, 0.2, -b, 0.124, 0, 0.3, 0}; }
constexpr BoxShape Rock1[] = {RockStep(-0.5, 75, 10),   RockStep(-0.5, 50, 55),
                              RockStep(-0.5, 60, 25),   RockStep(-0.5, 90, 25),
                              RockStep(-0.5, 115, 55),  RockStep(-0.5, 130, 75),
                              RockStep(-0.5, 180, 120), {-0.5, 40, -0.37, 0, 0.685, 0, 0.26, 0}};
constexpr BoxShape Rock1Flipped[] = {RockStep(0, 75, 10),      RockStep(0, 50, 55),
                                     RockStep(0, 60, 25),      RockStep(-0.5, 180, 25),
                                     RockStep(-0.5, 155, 55),  RockStep(-0.5, 130, 75),
                                     RockStep(-0.5, 180, 120), {-0.5, 40, -0.37, 0, 0.685, 0, 0.26, 0}};
constexpr BoxShape TallTree[] = {frac(0, -0.445, 0.174, 0.9), {-0.5, 50, 0.034615, 0, 0.414, 0, 0.09, 0}};
constexpr BoxShape Cloud1[] = {frac(-0.3536, -0.12, 0.68, 0.24), frac(-0.175, -0.319, 0.35, 0.58)};
constexpr BoxShape Cloud2[] = {frac(-0.3744, -0.12, 0.72, 0.24), frac(-0.1869, -0.27, 0.21, 0.54),
                               frac(0, -0.252, 0.18, 0.45)};
constexpr BoxShape Cloud3[] = {frac(-0.3276, -0.12, 0.63, 0.24), frac(-0.175, -0.319, 0.35, 0.58)};
constexpr BoxShape Rock3[] = {frac(0.062, 0.167, 0.124, 0.3), frac(-0.098, -0.13, 0.28, 0.35),
                              frac(-0.27, -0.445, 0.5, 0.35)};
constexpr BoxShape Narrow[] = {frac(-0.188, -0.425, 0.4, 0.85)};
constexpr BoxShape Rock5[] = {frac(-0.188, -0.45, 0.4, 0.9)};
constexpr BoxShape EnemyPlane[] = {frac(-0.3744, -0.078, 0.72, 0.26)};
constexpr BoxShape Tower[] = {frac(-0.375, -0.455, 0.75, 0.7), frac(-0.15, 0.16, 0.3, 0.32)};
constexpr BoxShape Floating1[] = {frac(-0.077, -0.3612, 0.11, 0.84), frac(-0.162, -0.2322, 0.27, 0.54),
                                  frac(-0.2538, -0.054, 0.47, 0.27), frac(-0.335, 0.078, 0.67, 0.12)};
constexpr BoxShape Ceiling2[] = {frac(-0.4611, -0.46, 0.87, 1)};
// The barrel, then the rope it hangs on (tested only when it hangs).
constexpr BoxShape Barrel[] = {frac(-0.477, -0.45, 0.9, 0.9), frac(-0.06, 0.45, 0.1, 1.5)};
constexpr BoxShape Broken1[] = {frac(-0.332, -0.2, 0.4, 0.4), frac(-0.03, -0.33, 0.3, 0.3)};
constexpr BoxShape Broken1Flipped[] = {frac(-0.052, -0.2, 0.4, 0.4), frac(-0.24, -0.33, 0.3, 0.3)};
constexpr BoxShape Broken2[] = {frac(-0.2, -0.275, 0.5, 0.55)};
constexpr BoxShape Hanging1[] = {frac(-0.13, -0.33, 0.2, 0.55), frac(-0.30285, -0.175, 0.45, 0.35)};
constexpr BoxShape Hanging2[] = {frac(-0.13, -0.24, 0.2, 0.6), frac(-0.405, -0.14, 0.81, 0.35)};
constexpr BoxShape EdgeTop[] = {frac(-0.12, -0.279, 0.4, 0.45), frac(-0.44, -0.408, 0.2, 0.17),
                                frac(0.308, -0.319, 0.11, 0.11)};
constexpr BoxShape EdgeBottom[] = {frac(-0.12, -0.189, 0.4, 0.45), frac(-0.44, 0.272, 0.2, 0.17),
                                   frac(0.308, 0.231, 0.11, 0.11)};

std::span<const BoxShape> boxShapesFor(const ObjectInfo& info) {
    switch (info.kind) {
        case 1:
            return Ground;
        case 2:
            return Tree1;
        case 3:
            return Tree2;
        case 4:
        case 30:
        case 31:
        case 32:
        case 33:
        case 39:
        case 40:
            return PickUp;
        case 5:
            return Ceiling;
        case 6:
            return Floating;
        case 7:
            return Bridge1;
        case 8:
            return Rock2;
        case 9:
            return Bridge2;
        case 10:
            return Bridge3;
        case 11:
            return Bridge4;
        case 12:
            return SlopeMirrored;
        case 13:
            return Slope;
        case 14:
            return info.flipX ? std::span<const BoxShape>(Rock1Flipped) : std::span<const BoxShape>(Rock1);
        case 15:
        case 16:
            return TallTree;
        case 17:
            return Cloud1;
        case 18:
            return Cloud2;
        case 19:
            return Cloud3;
        case 20:
            return Rock3;
        case 21:
        case 34:
            return Narrow;
        case 22:
            return Rock5;
        case 23:
            return EnemyPlane;
        case 24:
            return Tower;
        case 25:
            return Floating1;
        case 26:
            return Ceiling2;
        case 27:
            return std::span<const BoxShape>(Barrel).first(info.auxFlag ? 2 : 1);
        case 28:
            return info.flipX ? std::span<const BoxShape>(Broken1Flipped)
                              : std::span<const BoxShape>(Broken1);
        case 29:
            return Broken2;
        case 35:
            return Hanging1;
        case 36:
            return Hanging2;
        case 37:
            return info.flipY ? std::span<const BoxShape>(EdgeTop) : std::span<const BoxShape>(EdgeBottom);
        default:
            return {};  // the loose rope (38) and unknown kinds never collide
    }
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

    auto& center = engine::NotificationCenter::getInstance();
    switch (info->kind) {
        case 30:
            AudioManager::getInstance()->playEffect("distan.mp3");
            center.postNotification(Notify::MultiplierPicked);
            break;
        case 31:
            AudioManager::getInstance()->playEffect("multi.mp3");
            center.postNotification(Notify::RedCoinsPicked);
            break;
        case 32:
            // Once the climb has begun, a second booster stays where it is.
            if (goingToSky) return false;
            goToSkyAction(false);
            break;
        case 33:
            AudioManager::getInstance()->playEffect("magnet.mp3");
            center.postNotification(Notify::MagnetPicked);
            break;
        case 39:
            AudioManager::getInstance()->playEffect("r_collect.mp3");
            break;
        default:
            break;
    }
    return true;
}
