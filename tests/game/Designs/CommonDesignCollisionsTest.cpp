// The plane against each kind's hit boxes: the boxes of representative
// shapes, probes just inside and just outside every edge of every kind's
// boxes, and what a touch starts.
#include <gmock/gmock.h>

#include <cmath>

#include "Common/Notify.h"
#include "DesignFixture.h"
#include "Designs/ObjectKinds.h"

namespace {

using engine::Rect;

// Boxes relative to the object's centre for a picture of 200 x 100 points,
// in testing order, for shapes that stand for the others: boxes in fractions
// of the picture, one with a fixed offset, fixed-size boxes, the slopes' steps
// and the kinds whose boxes follow a flag of the record.
struct KindBoxes {
    int kind;
    bool flipX, flipY, aux;
    std::vector<Rect> boxes;
};

const std::vector<KindBoxes>& representativeShapes() {
    static const std::vector<KindBoxes> table = {
        {Kind::Ground, false, false, false, {{-70, -45, 140, 90}}},
        {Kind::Tree,
         false,
         false,
         false,
         {{-85, -12.2f, 170, 24.4f},
          {-74.4f, 31, 148.8f, 10.5f},
          {-84, 10.833f, 24, 13},
          {0, 10, 80, 20},
          {52.8f, 23.4f, 24, 26}}},
        {Kind::Coin, false, false, false, {{-80, -40, 160, 80}}},
        {Kind::Bridge2,
         false,
         false,
         false,
         {{-90, -31, 40, 60},
          {-60, -35.5f, 40, 60},
          {-30, -39, 40, 60},
          {0, -43, 40, 60},
          {30, -47, 40, 60},
          {60, -49, 40, 60},
          {76, -49, 40, 60}}},
        {Kind::SlopeDown,
         true,
         false,
         false,
         {{-60, -25.9f, 34.8f, 38.9f},
          {-30, -68.9f, 34.8f, 38.9f},
          {0, -115.9f, 34.8f, 38.9f},
          {60, -205.9f, 34.8f, 38.9f}}},
        {Kind::Rock1,
         false,
         false,
         false,
         {{-25, 10, 24.8f, 30},
          {-50, -35, 24.8f, 30},
          {-40, -5, 24.8f, 30},
          {-10, -5, 24.8f, 30},
          {15, -35, 24.8f, 30},
          {30, -55, 24.8f, 30},
          {80, -100, 24.8f, 30},
          {-60, -37, 137, 26}}},
        {Kind::Rock1,
         true,
         false,
         false,
         {{75, 10, 24.8f, 30},
          {50, -35, 24.8f, 30},
          {60, -5, 24.8f, 30},
          {80, -5, 24.8f, 30},
          {55, -35, 24.8f, 30},
          {30, -55, 24.8f, 30},
          {80, -100, 24.8f, 30},
          {-60, -37, 137, 26}}},
        {Kind::Barrel, false, false, false, {{-95.4f, -45, 180, 90}}},
        {Kind::Barrel, false, false, true, {{-95.4f, -45, 180, 90}, {-12, 45, 20, 150}}},
        {Kind::BrokenBridge1, false, false, false, {{-66.4f, -20, 80, 40}, {-6, -33, 60, 30}}},
        {Kind::BrokenBridge1, true, false, false, {{-10.4f, -20, 80, 40}, {-48, -33, 60, 30}}},
        {Kind::CeilingEdge,
         false,
         true,
         false,
         {{-24, -27.9f, 80, 45}, {-88, -40.8f, 40, 17}, {61.6f, -31.9f, 22, 11}}},
        {Kind::CeilingEdge,
         false,
         false,
         false,
         {{-24, -18.9f, 80, 45}, {-88, 27.2f, 40, 17}, {61.6f, 23.1f, 22, 11}}},
        {Kind::Rope, false, false, false, {}},
        {Kind::HeadStart, false, false, false, {{-80, -40, 160, 80}}},
    };
    return table;
}

bool insideAny(const std::vector<Rect>& boxes, engine::Vec2 q) {
    return std::any_of(boxes.begin(), boxes.end(), [q](const Rect& r) { return r.containsPoint(q); });
}

class CommonDesignCollisionsTest : public DesignFixture {
protected:
    void SetUp() override {
        DesignFixture::SetUp();
        design = addDesign({});
        ASSERT_NE(design, nullptr);
    }

    // A live object of `kind` whose picture measures 200 x 100 points (scale 1).
    MovingObject* objectOf(int kind, bool flipX = false, bool flipY = false, bool aux = false) {
        MovingObject* object =
            MovingObject::create(ObjectInfo::create(4, "ca_0.png", 0, 0, 1, 1, flipX, flipY, aux));
        object->getObjectInfo()->kind = kind;
        object->setContentSize({200, 100});
        return object;
    }

    TestDesign* design = nullptr;
};

TEST_F(CommonDesignCollisionsTest, RepresentativeShapesHaveTheirBoxesInTestingOrder) {
    const engine::Vec2 p(1000, 500);
    for (const KindBoxes& row : representativeShapes()) {
        ObjectInfo* info = ObjectInfo::create(row.kind, "", 0, 0, 1, 1, row.flipX, row.flipY, row.aux);
        const std::vector<Rect> boxes = CommonDesign::hitBoxes(*info, p, {200, 100});
        ASSERT_EQ(boxes.size(), row.boxes.size()) << "kind " << row.kind;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Rect& want = row.boxes[i];
            SCOPED_TRACE(::testing::Message() << "kind " << row.kind << " box " << i);
            EXPECT_NEAR(boxes[i].origin.x, p.x + want.origin.x, 1e-3);
            EXPECT_NEAR(boxes[i].origin.y, p.y + want.origin.y, 1e-3);
            EXPECT_NEAR(boxes[i].size.width, want.size.width, 1e-3);
            EXPECT_NEAR(boxes[i].size.height, want.size.height, 1e-3);
        }
    }
}

TEST_F(CommonDesignCollisionsTest, EveryKindButSceneryHasBoxes) {
    for (const ObjectKind& kind : allObjectKinds()) {
        ObjectInfo* info = ObjectInfo::create(kind.kind, "", 0, 0);
        const std::vector<Rect> boxes = CommonDesign::hitBoxes(*info, {0, 0}, {200, 100});
        EXPECT_EQ(boxes.empty(), kind.category == KindCategory::Scenery) << "kind " << kind.kind;
        for (const Rect& box : boxes) {
            EXPECT_GT(box.size.width, 0) << "kind " << kind.kind;
            EXPECT_GT(box.size.height, 0) << "kind " << kind.kind;
        }
    }
}

// With a plane box shrunk to a point, every edge of every box of every kind
// (each flag set and clear) is probed a quarter point inside and outside; the
// answer is whether the point lies in any of the kind's boxes.
TEST_F(CommonDesignCollisionsTest, PointsJustInsideAndOutsideEveryEdge) {
    design->setPlaneHitSize({0, 0});
    planeBottomAt(300);
    const engine::Vec2 plane(design->getPlaneHitLeft(), 300);
    const float d = 0.25f;
    for (const ObjectKind& kind : allObjectKinds()) {
        for (int flags = 0; flags < 8; ++flags) {
            const bool flipX = flags & 1, flipY = flags & 2, aux = flags & 4;
            MovingObject* object = objectOf(kind.kind, flipX, flipY, aux);
            const std::vector<Rect> boxes =
                CommonDesign::hitBoxes(*object->getObjectInfo(), {0, 0}, object->getContentSize());
            for (const Rect& box : boxes) {
                const float midX = box.getMidX(), midY = box.getMidY();
                const engine::Vec2 probes[] = {{box.getMinX() + d, midY}, {box.getMinX() - d, midY},
                                               {box.getMaxX() - d, midY}, {box.getMaxX() + d, midY},
                                               {midX, box.getMinY() + d}, {midX, box.getMinY() - d},
                                               {midX, box.getMaxY() - d}, {midX, box.getMaxY() + d}};
                for (const engine::Vec2& q : probes) {
                    // Put the object so that the plane's point sits at q from its centre.
                    const engine::Vec2 p = plane - q;
                    // Each touch of a booster starts the climb; the next probe finds it on the ground again.
                    design->setGoingToSky(false);
                    EXPECT_EQ(design->isCrashed(object, p), insideAny(boxes, q))
                        << "kind " << kind.kind << " flipX " << flipX << " flipY " << flipY << " aux " << aux
                        << " probe (" << q.x << ", " << q.y << ")";
                }
            }
        }
    }
}

TEST_F(CommonDesignCollisionsTest, TheRopeAndUnknownKindsNeverCollide) {
    planeBottomAt(300);
    const engine::Vec2 onPlane(design->getPlaneHitLeft() + 40, 320);
    for (int kind : {38, 0, 41, -3}) {
        EXPECT_FALSE(design->isCrashed(objectOf(kind), onPlane)) << kind;
    }
    EXPECT_TRUE(design->isCrashed(objectOf(1), onPlane));
}

TEST_F(CommonDesignCollisionsTest, BoxesFollowTheUnscaledPicture) {
    planeBottomAt(300);
    const float left = design->getPlaneHitLeft();
    // A coin of 200 x 100 reaches 80 points left of its centre whatever its scale.
    for (float scale : {1.0f, 2.0f, 0.5f}) {
        MovingObject* coin = objectOf(4);
        coin->setScale(scale);
        EXPECT_TRUE(design->isCrashed(coin, {left + 80 + 80, 320})) << scale;
        EXPECT_FALSE(design->isCrashed(coin, {left + 80 + 80.5f, 320})) << scale;
    }
}

TEST_F(CommonDesignCollisionsTest, TheBarrelsRopeBoxCrashesOnlyWhenItHangs) {
    planeBottomAt(300);
    const float left = design->getPlaneHitLeft();
    // The plane's box [left, 300, 80, 40] sits 20 points above the barrel's top
    // (its centre at 300 - 20 - 45): clear of the barrel, inside the rope's box.
    const engine::Vec2 p(left + 40, 235);
    EXPECT_FALSE(design->isCrashed(objectOf(27, false, false, false), p));
    EXPECT_TRUE(design->isCrashed(objectOf(27, false, false, true), p));
}

TEST_F(CommonDesignCollisionsTest, TouchingPickUpsStartTheirEffects) {
    planeBottomAt(300);
    const engine::Vec2 onPlane(design->getPlaneHitLeft() + 40, 320), away(2000, 320);
    struct Case {
        int kind;
        const char* sound;
        const char* post;
    };
    for (const Case& c :
         {Case{30, "distan.mp3", Notify::MultiplierPicked}, Case{31, "multi.mp3", Notify::RedCoinsPicked},
          Case{33, "magnet.mp3", Notify::MagnetPicked}, Case{39, "r_collect.mp3", nullptr}}) {
        audio.clear();
        posts.clear();
        EXPECT_FALSE(design->isCrashed(objectOf(c.kind), away));
        EXPECT_TRUE(audio.calls().empty()) << c.kind;
        EXPECT_TRUE(posts.empty()) << c.kind;
        EXPECT_TRUE(design->isCrashed(objectOf(c.kind), onPlane));
        EXPECT_EQ(soundsPlayed(c.sound), 1) << c.kind;
        EXPECT_EQ(posts, c.post ? std::vector<std::string>{c.post} : std::vector<std::string>{}) << c.kind;
    }
    // Other kinds only answer.
    audio.clear();
    posts.clear();
    EXPECT_TRUE(design->isCrashed(objectOf(4), onPlane));
    EXPECT_TRUE(design->isCrashed(objectOf(40), onPlane));
    EXPECT_TRUE(design->isCrashed(objectOf(27), onPlane));
    EXPECT_TRUE(audio.calls().empty());
    EXPECT_TRUE(posts.empty());
}

TEST_F(CommonDesignCollisionsTest, ASecondBoosterAfterTheClimbHasBegunStays) {
    planeBottomAt(300);
    const engine::Vec2 onPlane(design->getPlaneHitLeft() + 40, 320);
    EXPECT_TRUE(design->isCrashed(objectOf(32), onPlane));
    EXPECT_TRUE(design->isGoingToSky());
    EXPECT_EQ(posted(Notify::BoosterStarted), 1);
    EXPECT_FALSE(design->isCrashed(objectOf(32), onPlane));
    EXPECT_EQ(posted(Notify::BoosterStarted), 1);
}

}  // namespace
