// The plane against each kind's hit boxes: the boxes themselves, probes just
// inside and just outside every edge, and what a touch starts.
#include <gmock/gmock.h>

#include <cmath>

#include "Common/Notify.h"
#include "DesignFixture.h"

namespace {

using engine::Rect;

// Boxes relative to the object's centre for a picture of 200 x 100 points,
// in testing order.
struct KindBoxes {
    int kind;
    bool flipX, flipY, aux;
    std::vector<Rect> boxes;
};

const std::vector<KindBoxes>& kindTable() {
    static const std::vector<KindBoxes> table = {
        {1, false, false, false, {{-70, -45, 140, 90}}},
        {2,
         false,
         false,
         false,
         {{-85, -12.2f, 170, 24.4f},
          {-74.4f, 31, 148.8f, 10.5f},
          {-84, 10.833f, 24, 13},
          {0, 10, 80, 20},
          {52.8f, 23.4f, 24, 26}}},
        {3,
         false,
         false,
         false,
         {{-55.76f, 35.3f, 139.4f, 7},
          {-20, 22.5f, 40, 11},
          {50.924f, 43.077f, 26, 9},
          {-44, -42.857f, 40, 60}}},
        {4, false, false, false, {{-80, -40, 160, 80}}},
        {5, false, false, false, {{-65, -30, 110, 60}}},
        {6, false, false, false, {{-70, -35, 120, 70}}},
        {7,
         false,
         false,
         false,
         {{-50, 13.8f, 29, 54},
          {-30, 7.7f, 29, 54},
          {-10, 1.1f, 29, 54},
          {10, -5.5f, 29, 54},
          {-30, 12.1f, 29, 54},
          {-50, 18.7f, 29, 54},
          {-70, 25.3f, 29, 54}}},
        {8,
         false,
         false,
         false,
         {{-35, 16.667f, 56, 20},
          {-44, 0, 40, 20},
          {0, 6, 40, 20},
          {11.2f, -10, 40, 20},
          {-57.6f, -27, 120, 15}}},
        {9,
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
        {10,
         false,
         false,
         false,
         {{-90, -49, 40, 60},
          {-60, -49, 40, 60},
          {-30, -47, 40, 60},
          {0, -43, 40, 60},
          {30, -39, 40, 60},
          {60, -35.5f, 40, 60},
          {76, -31, 40, 60}}},
        {11,
         false,
         false,
         false,
         {{-90, -28, 40, 70},
          {-70, -24.5f, 40, 70},
          {-50, -19.1f, 40, 70},
          {-30, -13, 40, 70},
          {-6, -5, 40, 70},
          {20, 4.7f, 40, 70},
          {40, 13.8f, 40, 70}}},
        {12,
         true,
         false,
         false,
         {{-60, -25.9f, 34.8f, 38.9f},
          {-30, -68.9f, 34.8f, 38.9f},
          {0, -115.9f, 34.8f, 38.9f},
          {60, -205.9f, 34.8f, 38.9f}}},
        {13,
         false,
         false,
         false,
         {{25.2f, -25.9f, 34.8f, 38.9f},
          {-4.8f, -68.9f, 34.8f, 38.9f},
          {-34.8f, -115.9f, 34.8f, 38.9f},
          {-94.8f, -205.9f, 34.8f, 38.9f}}},
        {14,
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
        {14,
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
        {15, false, false, false, {{0, -44.5f, 34.8f, 90}, {-50, 3.4615f, 82.8f, 9}}},
        {16, false, false, false, {{0, -44.5f, 34.8f, 90}, {-50, 3.4615f, 82.8f, 9}}},
        {17, false, false, false, {{-70.72f, -12, 136, 24}, {-35, -31.9f, 70, 58}}},
        {18, false, false, false, {{-74.88f, -12, 144, 24}, {-37.38f, -27, 42, 54}, {0, -25.2f, 36, 45}}},
        {19, false, false, false, {{-65.52f, -12, 126, 24}, {-35, -31.9f, 70, 58}}},
        {20, false, false, false, {{12.4f, 16.7f, 24.8f, 30}, {-19.6f, -13, 56, 35}, {-54, -44.5f, 100, 35}}},
        {21, false, false, false, {{-37.6f, -42.5f, 80, 85}}},
        {22, false, false, false, {{-37.6f, -45, 80, 90}}},
        {23, false, false, false, {{-74.88f, -7.8f, 144, 26}}},
        {24, false, false, false, {{-75, -45.5f, 150, 70}, {-30, 16, 60, 32}}},
        {25,
         false,
         false,
         false,
         {{-15.4f, -36.12f, 22, 84},
          {-32.4f, -23.22f, 54, 54},
          {-50.76f, -5.4f, 94, 27},
          {-67, 7.8f, 134, 12}}},
        {26, false, false, false, {{-92.22f, -46, 174, 100}}},
        {27, false, false, false, {{-95.4f, -45, 180, 90}}},
        {27, false, false, true, {{-95.4f, -45, 180, 90}, {-12, 45, 20, 150}}},
        {28, false, false, false, {{-66.4f, -20, 80, 40}, {-6, -33, 60, 30}}},
        {28, true, false, false, {{-10.4f, -20, 80, 40}, {-48, -33, 60, 30}}},
        {29, false, false, false, {{-40, -27.5f, 100, 55}}},
        {30, false, false, false, {{-80, -40, 160, 80}}},
        {31, false, false, false, {{-80, -40, 160, 80}}},
        {32, false, false, false, {{-80, -40, 160, 80}}},
        {33, false, false, false, {{-80, -40, 160, 80}}},
        {34, false, false, false, {{-37.6f, -42.5f, 80, 85}}},
        {35, false, false, false, {{-26, -33, 40, 55}, {-60.57f, -17.5f, 90, 35}}},
        {36, false, false, false, {{-26, -24, 40, 60}, {-81, -14, 162, 35}}},
        {37, false, true, false, {{-24, -27.9f, 80, 45}, {-88, -40.8f, 40, 17}, {61.6f, -31.9f, 22, 11}}},
        {37, false, false, false, {{-24, -18.9f, 80, 45}, {-88, 27.2f, 40, 17}, {61.6f, 23.1f, 22, 11}}},
        {38, false, false, false, {}},
        {39, false, false, false, {{-80, -40, 160, 80}}},
        {40, false, false, false, {{-80, -40, 160, 80}}},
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

TEST_F(CommonDesignCollisionsTest, EveryKindHasItsBoxesInTestingOrder) {
    const engine::Vec2 p(1000, 500);
    for (const KindBoxes& row : kindTable()) {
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

// With a plane box shrunk to a point, every edge of every box is probed a
// quarter point inside and outside; the answer is whether the point lies in
// any of the kind's boxes.
TEST_F(CommonDesignCollisionsTest, PointsJustInsideAndOutsideEveryEdge) {
    design->setPlaneHitSize({0, 0});
    planeBottomAt(300);
    const engine::Vec2 plane(design->getPlaneHitLeft(), 300);
    const float d = 0.25f;
    for (const KindBoxes& row : kindTable()) {
        MovingObject* object = objectOf(row.kind, row.flipX, row.flipY, row.aux);
        for (const Rect& box : row.boxes) {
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
                EXPECT_EQ(design->isCrashed(object, p), insideAny(row.boxes, q))
                    << "kind " << row.kind << " flipX " << row.flipX << " flipY " << row.flipY << " aux "
                    << row.aux << " probe (" << q.x << ", " << q.y << ")";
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
