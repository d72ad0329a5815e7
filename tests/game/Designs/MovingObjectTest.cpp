// Live design objects: the set-up each kind gets from its record, what it
// writes back, its spins and loops, and who holds the record.
#include <gmock/gmock.h>

#include "../Designs/DesignFixture.h"
#include "engine/actions.h"
#include "engine/animation.h"

namespace {

// Builds live design objects from records one at a time and checks the result against literal
// numbers. Most tests go through build(), which puts the object in the fixture's scene so that its
// actions can run as the app's clock advances. The ownership and failure tests call
// MovingObject::create() directly, because a scene would hold a further reference or there is no
// object to add. Device flags are static and shared, so a test sets them before it creates the
// object whose set-up depends on them.
class MovingObjectTest : public DesignFixture {
protected:
    // Passes a null from create() straight back without touching the scene, so a caller that
    // expects success has to check before using the result.
    MovingObject* build(ObjectInfo* info) {
        MovingObject* object = MovingObject::create(info);
        if (object) scene->addChild(object);
        return object;
    }
};

TEST_F(MovingObjectTest, EachKindIsSetUpFromItsRecord) {
    // Phone leaves both device flags false; each of the other two sets exactly one.
    enum class Screen { Phone, Tablet, ShortPhone };
    struct Case {
        int kind;
        const char* sprite;
        float x, y;
        bool aux;
        Screen screen;
        float wantX, wantY;  // where it sits, and what its record says afterwards
        bool spin;           // runs the tagged 0-8 spin
        // Counts cover the object itself: the relic's glow is its one child, and the action
        // running on that glow is not included in the relic's own count.
        std::size_t actions, children;
        bool flipX;
    };
    // Kind 4 ends 100 to the left of its record (1000 becomes 900), while clouds and the plane end
    // 288 to the right (2000 becomes 2288). On the tablet and short phone, ground rises by 30
    // (28.5 to 58.5) and ceiling drops by 30 (600 to 570).
    const Case cases[] = {
        {4, "ca_0.png", 1000, 321, false, Screen::Phone, 900, 321, true, 1, 0, false},
        {17, "cloud1_0.png", 2000, 400, false, Screen::Phone, 2288, 400, false, 1, 0, false},
        {18, "cloud2_0.png", 2000, 400, false, Screen::Phone, 2288, 400, false, 1, 0, false},
        {19, "cloud3_0.png", 2000, 400, false, Screen::Phone, 2288, 400, false, 1, 0, false},
        {23, "ePlane_0.png", 1000, 110, false, Screen::Phone, 1288, 110, false, 1, 0, false},
        {12, "platform-left.png", 3789, 0, false, Screen::Phone, 3789, 0, false, 0, 0, true},
        {13, "platform-left.png", 3789, 0, false, Screen::Phone, 3789, 0, false, 0, 0, false},
        {27, "barrel.png", 500, 200, false, Screen::Phone, 500, 200, false, 0, 0, false},
        {27, "barrel.png", 500, 200, true, Screen::Phone, 500, 200, false, 0, 1, false},
        {31, "x2_0.png", 700, 321, false, Screen::Phone, 700, 321, true, 1, 0, false},
        {39, "spa.png", 700, 321, false, Screen::Phone, 700, 321, false, 1, 1, false},
        {1, "platform1.png", 405, 28.5f, false, Screen::Phone, 405, 28.5f, false, 0, 0, false},
        {1, "platform1.png", 405, 28.5f, false, Screen::Tablet, 405, 58.5f, false, 0, 0, false},
        {5, "top-platform.png", 3222.9f, 600, false, Screen::Tablet, 3222.9f, 570, false, 0, 0, false},
        {1, "platform1.png", 405, 28.5f, false, Screen::ShortPhone, 405, 58.5f, false, 0, 0, false},
        {5, "top-platform.png", 3222.9f, 600, false, Screen::ShortPhone, 3222.9f, 570, false, 0, 0, false},
        // Only ground and ceiling platforms move on those screens.
        {6, "floating-platform.png", 500, 300, false, Screen::ShortPhone, 500, 300, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "kind " << c.kind << " aux " << c.aux << " screen " << int(c.screen));
        // Both flags are written on every pass, so a tablet row cannot leak into the short phone
        // rows after it.
        FtmUtil::isDeviceIpad = c.screen == Screen::Tablet;
        FtmUtil::isIphone_4 = c.screen == Screen::ShortPhone;
        // Every record asks for no mirroring, so the flip expected of kind 12 comes from its kind
        // alone; kind 13 uses the same picture unflipped.
        ObjectInfo* info = ObjectInfo::create(c.kind, c.sprite, c.x, c.y, 1, 1, false, false, c.aux);
        MovingObject* object = build(info);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->getObjectInfo(), info);
        EXPECT_EQ(object->getTag(), c.kind);
        EXPECT_FLOAT_EQ(object->getPositionX(), c.wantX);
        EXPECT_FLOAT_EQ(object->getPositionY(), c.wantY);
        // The shifted place is written back to the record, so building again from the same record
        // would start from the moved numbers.
        EXPECT_FLOAT_EQ(info->x, c.wantX);
        EXPECT_FLOAT_EQ(info->y, c.wantY);
        // The start position is taken after the shift: for a cloud it is 2288, not 2000.
        EXPECT_EQ(object->getStartPosition(), object->getPosition());
        EXPECT_EQ(object->getActionByTag(MovingObject::SpinActionTag) != nullptr, c.spin);
        EXPECT_EQ(object->getNumberOfRunningActions(), c.actions);
        EXPECT_EQ(object->getChildrenCount(), c.children);
        EXPECT_EQ(object->isFlipX(), c.flipX);
        // Pictures are made 10 % taller and 5 % narrower on this screen.
        EXPECT_FLOAT_EQ(object->getScaleX(), 0.95f);
        EXPECT_FLOAT_EQ(object->getScaleY(), 1.1f);
    }
}

TEST_F(MovingObjectTest, TheRecordsScaleAndMirroringApplyBeforeTheScreenAdjustment) {
    MovingObject* object = build(ObjectInfo::create(28, "brokenPart_1.png", 100, 200, 0.5f, 2, true, true));
    EXPECT_TRUE(object->isFlipX());
    EXPECT_TRUE(object->isFlipY());
    // The factors multiply: 0.5 gives 0.475 across and 2 gives 2.2 up.
    EXPECT_FLOAT_EQ(object->getScaleX(), 0.5f * 0.95f);
    EXPECT_FLOAT_EQ(object->getScaleY(), 2 * 1.1f);
    // On a tablet a coin's height is set outright: 1.8 from 2.0, else 0.9.
    FtmUtil::isDeviceIpad = true;
    MovingObject* coin = build(ObjectInfo::create(4, "ca_0.png", 100, 200));
    EXPECT_FLOAT_EQ(coin->getScaleY(), 0.9f);
}

TEST_F(MovingObjectTest, TheBarrelsRopeHangsFromItsTop) {
    // The last argument is what adds the rope; the same barrel without it has no children.
    MovingObject* barrel = build(ObjectInfo::create(27, "barrel.png", 500, 200, 1, 1, false, false, true));
    ASSERT_EQ(barrel->getChildrenCount(), 1u);
    engine::Node* rope = barrel->getChildren()[0];
    EXPECT_EQ(rope->getPosition(), engine::Vec2(30, 170));
    EXPECT_FLOAT_EQ(rope->getRotation(), -102);
    EXPECT_FLOAT_EQ(rope->getScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(rope->getScaleY(), 1);
}

TEST_F(MovingObjectTest, TheRelicBobsAndGlows) {
    MovingObject* relic = build(ObjectInfo::create(39, "spa.png", 700, 321, 0.65f, 0.65f));
    auto* glow = static_cast<engine::Sprite*>(relic->getChildByTag(MovingObject::GlowTag));
    ASSERT_NE(glow, nullptr);
    // The glow is placed by half its own size, not the relic's.
    EXPECT_EQ(glow->getPosition(),
              engine::Vec2(glow->getContentSize().width / 2, glow->getContentSize().height / 2));
    EXPECT_EQ(glow->getNumberOfRunningActions(), 1u);
    // The glow's single action is untagged, so a search by the spin tag misses it.
    EXPECT_EQ(glow->getActionByTag(MovingObject::SpinActionTag), nullptr);
    app->advanceSeconds(0.7f);
    // The bob starts at 321, climbs 5 in the first 0.7 seconds, then falls 10 in the next 0.7, to
    // 316. The tolerance absorbs rounding from stepping.
    EXPECT_NEAR(relic->getPositionY(), 326, 1e-3);
    app->advanceSeconds(0.7f);
    EXPECT_NEAR(relic->getPositionY(), 316, 1e-3);
    EXPECT_NEAR(relic->getPositionX(), 700, 1e-3);
}

TEST_F(MovingObjectTest, OnlyTheZeroToEightSpinsCarryTheirTag) {
    struct Case {
        const char* format;
        int first, last;
        int tag;
    };
    // The range decides the tag, not the picture name: the same coin frames lose 999 once either
    // end changes, as 1 to 8 and 0 to 7 show. An untagged action reports -1.
    for (const Case& c :
         {Case{"ca_%d.png", 0, 8, 999}, Case{"x2_%d.png", 0, 8, 999}, Case{"ca_%d.png", 1, 8, -1},
          Case{"ca_%d.png", 0, 7, -1}, Case{"cloud1_%d.png", 0, 16, -1}, Case{"spa_%d.png", 0, 19, -1}}) {
        engine::RepeatForever* repeat = MovingObject::getRepeatAction(c.format, c.first, c.last, 0.07f);
        EXPECT_EQ(repeat->getTag(), c.tag) << c.format << " " << c.first << ".." << c.last;
        auto* animate = static_cast<engine::Animate*>(repeat->getInnerAction());
        // Both ends are included, so 0 to 8 gives 9 frames, or 0.63 seconds a turn at 0.07 each.
        EXPECT_EQ(animate->getAnimation()->getFrames().size(), std::size_t(c.last - c.first + 1));
        EXPECT_FLOAT_EQ(animate->getAnimation()->getDelayPerUnit(), 0.07f);
    }
}

TEST_F(MovingObjectTest, TheObjectHoldsItsRecordUntilItLetsGo) {
    const std::size_t before = engine::Ref::liveObjectCount();
    // A tree: no action of its own keeps it alive.
    ObjectInfo* info = ObjectInfo::create(2, "tree-1.png", 100, 200);
    // The test's own reference keeps the record alive through both pool drains and past both
    // objects, so its count can still be read afterwards.
    info->retain();
    {
        // The RefPtr has to take hold before the pool is drained, or the object would go with the
        // pool's reference.
        engine::RefPtr<MovingObject> object = MovingObject::create(info);
        engine::AutoreleasePool::current().drain();
        // With the pool's share gone, two holders remain: the test and the object.
        EXPECT_EQ(info->getReferenceCount(), 2u);
        object->releaseInfo();
        EXPECT_EQ(object->getObjectInfo(), nullptr);
        EXPECT_EQ(info->getReferenceCount(), 1u);
        object->releaseInfo();  // a second time changes nothing
        EXPECT_EQ(info->getReferenceCount(), 1u);
    }
    {
        // Dropped when the object goes.
        engine::RefPtr<MovingObject> object = MovingObject::create(info);
        engine::AutoreleasePool::current().drain();
        // releaseInfo() is not called in this block, so the later fall from 2 to 1 can only come
        // from the object's destruction.
        EXPECT_EQ(info->getReferenceCount(), 2u);
    }
    app->advanceFrames(1);
    EXPECT_EQ(info->getReferenceCount(), 1u);
    // Gives up the last reference, which must happen before the live count can return to its
    // starting value.
    info->release();
    EXPECT_EQ(engine::Ref::liveObjectCount(), before);
}

TEST_F(MovingObjectTest, AnUnknownPictureBuildsNothing) {
    // Starts from an empty log, so each count of 1 below belongs to the two failed calls here.
    logLines.clear();
    EXPECT_EQ(MovingObject::create(ObjectInfo::create(2, "no-such-tree.png", 0, 0)), nullptr);
    // A missing record is refused with its own message, before any picture name could be read from
    // it.
    EXPECT_EQ(MovingObject::create(nullptr), nullptr);
    EXPECT_EQ(countLines("DESIGN: no sprite frame \"no-such-tree.png\""), 1);
    EXPECT_EQ(countLines("DESIGN: cannot build an object without its record"), 1);
}

}  // namespace
