// Actions at frame boundaries: when they end, how composites hand time over,
// callbacks, tags, copies and actions stopped from their own callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "scene_test_support.h"

namespace engine {
namespace {

class ActionsTest : public ::testing::Test, public test::SceneFixture {
protected:
    // The scene owns the node, so the returned pointer is good for as long as the node stays a
    // child of it.
    Node* addNode(Vec2 position = {}) {
        Node* node = Node::create();
        node->setPosition(position);
        scene->addChild(node);
        return node;
    }
};

struct Timing {
    float duration;
    int frames;  // frames of 1/60 s after which the action has ended
};

class ActionTimingTest : public ActionsTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(ActionTimingTest, MoveToLandsExactlyOnTheFrameItsTimeRunsOut) {
    const Timing timing = GetParam();
    Node* node = addNode({10, 20});
    node->runAction(MoveTo::create(timing.duration, {110, -30}));
    // Stops one frame early to show that the action is still running and has not yet landed. For a
    // zero duration this advances no frames, and the action is still pending.
    app.advanceFrames(timing.frames - 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_NE(node->getPosition(), Vec2(110, -30));
    app.advanceFrames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), Vec2(110, -30));
    // Further frames must not push the node past its target.
    app.advanceFrames(5);
    EXPECT_EQ(node->getPosition(), Vec2(110, -30));
}

// The frame count is the duration times 60, rounded up: 0.15643 s is 9.39 frames, so it ends on
// the tenth. Values such as 0.6f lie slightly above the decimal and must still end on frame 36,
// not 37; 3600 frames show that rounding errors do not add up to a frame. A zero duration still
// takes one frame.
INSTANTIATE_TEST_SUITE_P(Durations, ActionTimingTest,
                         ::testing::Values(Timing{0.6f, 36}, Timing{1.0f, 60}, Timing{0.1f, 6},
                                           Timing{0.3f, 18}, Timing{0.7f, 42}, Timing{0.15643f, 10},
                                           Timing{60.0f, 3600}, Timing{0.0f, 1}));

TEST_F(ActionsTest, SequenceHandsTheLeftoverTimeToTheNextActionInTheSameFrame) {
    Node* node = addNode();
    // 1.5 frames along x, then 3 frames along y.
    node->runAction(Sequence::create({MoveBy::create(0.025f, {100, 0}), MoveBy::create(0.05f, {0, 300})}));
    // One frame is 1/60 of the 1/40 s move, two thirds of the way: 66.667.
    app.advanceFrames(1);
    EXPECT_NEAR(node->getPositionX(), 66.667f, 1e-3f);
    EXPECT_EQ(node->getPositionY(), 0);
    app.advanceFrames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3f);  // the half frame left over
    // Four frames are 0.0667 s, of which 0.0417 s belong to the second move: 0.0417 / 0.05 × 300 =
    // 250. The whole sequence lasts 4.5 frames, so it ends on the fifth.
    app.advanceFrames(2);
    EXPECT_NEAR(node->getPositionY(), 250, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    app.advanceFrames(1);
    EXPECT_FLOAT_EQ(node->getPositionY(), 300);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, SpawnRunsItsPartsTogetherAndEndsWithTheLongest) {
    Node* node = addNode();
    // Holds the frame on which the callback ran. The director's count does not yet include the
    // frame being stepped and reads 29 during the thirtieth, hence the + 1.
    std::vector<int> doneAt;
    node->runAction(Sequence::create({
        Spawn::create({MoveTo::create(0.5f, {100, 0}), ScaleTo::create(0.25f, 2)}),
        CallFunc::create([&] { doneAt.push_back(int(Director::getInstance()->getTotalFrames()) + 1); }),
    }));
    // 0.25 s: the scaling has just finished while the move is halfway. The callback must wait for
    // the longer part.
    app.advanceFrames(15);
    EXPECT_EQ(node->getScale(), 2);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);
    app.advanceFrames(15);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_EQ(doneAt, std::vector<int>{30});
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, PopupScalesThroughItsTwoStagesAndSettlesExactly) {
    Node* popup = addNode();
    popup->setScale(0.3f);
    popup->runAction(Sequence::create({ScaleTo::create(0.15643f, 1.15f), ScaleTo::create(0.15643f, 1)}));
    // Nine frames are 0.15 s of the 0.15643 s first stage, so the scale is about 1.115.
    app.advanceFrames(9);
    EXPECT_GT(popup->getScale(), 1.0f);
    EXPECT_LT(popup->getScale(), 1.15f);
    app.advanceFrames(1);  // 10 frames: the first stage is over and the second has begun
    EXPECT_LT(popup->getScale(), 1.15f);
    app.advanceFrames(8);  // 18 frames = 0.3 s, just short of 2 × 0.15643 s
    EXPECT_EQ(popup->getNumberOfRunningActions(), 1u);
    // 19 frames are 0.317 s, past the 0.31286 s of both stages. The end value must be exactly 1,
    // with nothing left over from interpolation.
    app.advanceFrames(1);
    EXPECT_EQ(popup->getScale(), 1.0f);
    EXPECT_EQ(popup->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverCarriesTimeOverRoundsUntilStoppedByTag) {
    Node* node = addNode();
    int calls = 0;
    Action* loop = RepeatForever::create(
        Sequence::create({CallFunc::create([&] { ++calls; }), DelayTime::create(0.1f)}));
    loop->setTag(101);
    node->runAction(loop);
    // Left untagged, so stopping tag 101 must leave it running; after 60 frames it has done 1 s of
    // 10, which is 60 points.
    node->runAction(MoveBy::create(10, {600, 0}));
    app.advanceFrames(30);
    // Rounds start at 0, 0.1, ... 0.5 s: frames 1, 6, 12, 18, 24 and 30.
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(node->getActionByTag(101), loop);
    node->stopActionByTag(101);
    EXPECT_EQ(node->getActionByTag(101), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);  // the move goes on
    app.advanceFrames(30);
    EXPECT_EQ(calls, 6);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3f);
}

TEST_F(ActionsTest, RepeatForeverOfAnEmptyOrAlmostEmptyRoundRunsOneRoundAFrame) {
    // Such a round uses up almost none of a frame. Carrying the rest over as usual would never end
    // for 0, and would run over 160,000 rounds in one frame for 1e-7, so a round this short is
    // limited to one per frame.
    for (float duration : {0.0f, 1e-7f}) {
        SCOPED_TRACE(duration);
        Node* node = addNode();
        int calls = 0;
        node->runAction(RepeatForever::create(
            Sequence::create({CallFunc::create([&] { ++calls; }), DelayTime::create(duration)})));
        app.advanceFrames(10);
        EXPECT_EQ(calls, 10);
        // The callback refers to this turn's calls variable and the node stays in the scene, so
        // the action must stop before the variable goes out of scope.
        node->stopAllActions();
    }
}

TEST_F(ActionsTest, CallbacksFireOnceEachAndInOrder) {
    Node* node = addNode();
    std::vector<int> calls;
    // Takes n by value because the callback runs long after push has returned; calls is taken by
    // reference and outlives the frames advanced here.
    auto push = [&](int n) { return CallFunc::create([&calls, n] { calls.push_back(n); }); };
    node->runAction(Sequence::create({
        push(1),
        DelayTime::create(0.05f),
        push(2),
        push(3),
        Spawn::create({push(4), DelayTime::create(0.05f)}),
        Repeat::create(push(5), 3),
    }));
    app.advanceFrames(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    // Three frames are 0.05 s: the first delay ends, and 2, 3 and the spawned 4 all fire in that
    // same frame because callbacks take no time.
    app.advanceFrames(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4}));
    // The spawn lasts as long as its own delay, until frame 6. Then all three repeats of 5 run
    // within one frame.
    app.advanceFrames(3);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4, 5, 5, 5}));
    app.advanceFrames(60);
    EXPECT_EQ(calls.size(), 7u);
}

TEST_F(ActionsTest, RepeatRunsItsActionTheGivenNumberOfTimesBackToBack) {
    Node* node = addNode();
    node->runAction(Repeat::create(MoveBy::create(0.1f, {10, 0}), 3));
    app.advanceFrames(17);
    EXPECT_LT(node->getPositionX(), 30);
    // Three rounds of six frames end on frame 18, exactly at 30: each round moves on from where
    // the last one stopped, without drift.
    app.advanceFrames(1);
    EXPECT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ARetainedActionIsPlayedAgainThroughACopy) {
    Node* first = addNode();
    Node* second = addNode();
    // The RefPtr keeps the action alive beyond its run on the first node, so it can still be
    // cloned.
    RefPtr<Action> bounce = Sequence::create({ScaleTo::create(0.1f, 2), ScaleTo::create(0.1f, 1)});
    bounce->setTag(7);
    first->runAction(bounce.get());
    // Still running on the first node: a second run is refused.
    second->runAction(bounce.get());
    EXPECT_EQ(second->getNumberOfRunningActions(), 0u);
    // A clone has its own progress and target, so both nodes can play at once; the tag comes along
    // with it.
    Action* copy = second->runAction(bounce->clone());
    EXPECT_EQ(copy->getTag(), 7);
    app.advanceFrames(6);
    EXPECT_EQ(first->getScale(), 2);
    EXPECT_EQ(second->getScale(), 2);
    app.advanceFrames(6);
    EXPECT_EQ(first->getScale(), 1);
    EXPECT_EQ(second->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, CallbacksMayStopTheirOwnSequenceOrStartNewActions) {
    Node* stopper = addNode();
    // The callback stops the sequence while it is being stepped. The move behind it must not
    // start, so the node is still at the origin 31 frames later.
    stopper->runAction(Sequence::create({
        CallFunc::create([stopper] { stopper->stopAllActions(); }),
        MoveBy::create(1, {100, 0}),
    }));
    Node* starter = addNode();
    starter->runAction(CallFunc::create([starter] { starter->runAction(MoveBy::create(1, {60, 0})); }));
    app.advanceFrames(1);
    EXPECT_EQ(stopper->getNumberOfRunningActions(), 0u);
    // The new move starts stepping on the next frame.
    EXPECT_EQ(starter->getPositionX(), 0);
    EXPECT_EQ(starter->getNumberOfRunningActions(), 1u);
    // Half of the one-second move by 60 points.
    app.advanceFrames(30);
    EXPECT_EQ(stopper->getPosition(), Vec2());
    EXPECT_NEAR(starter->getPositionX(), 30, 1e-3f);
}

TEST_F(ActionsTest, RemoveSelfTakesTheNodeOutAndFreesIt) {
    // Counted before the node exists, so the final comparison shows that the node, its actions and
    // their parts are all gone.
    const std::size_t before = Ref::liveObjectCount();
    Node* node = addNode();
    node->runAction(Sequence::create({DelayTime::create(0.1f), Hide::create(), RemoveSelf::create()}));
    app.advanceFrames(5);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    // Frame 6 ends the delay, and the two instant actions run in the same frame. The node pointer
    // must not be used after this.
    app.advanceFrames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

TEST_F(ActionsTest, ValueActionsReachTheirEndValues) {
    Node* node = addNode();
    node->setRotation(350);
    node->setOpacity(200);
    node->runAction(Spawn::create({
        RotateTo::create(0.2f, 20),  // the short way: +30 degrees
        FadeTo::create(0.2f, 10),
        TintTo::create(0.2f, 255, 0, 128),
        ScaleBy::create(0.2f, 2, 3),
    }));
    // Halfway through the 0.2 s. The rotation passes 360 without wrapping here: 350 + 15 = 365.
    app.advanceFrames(6);
    EXPECT_NEAR(node->getRotation(), 365, 1e-3f);
    app.advanceFrames(6);
    // Accepts the end angle as either 380 or 20, since both are the same direction.
    EXPECT_NEAR(std::fmod(node->getRotation(), 360.0f), 20, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 10);
    EXPECT_EQ(node->getColor(), (Color3B{255, 0, 128}));
    EXPECT_EQ(node->getScaleX(), 2);
    EXPECT_EQ(node->getScaleY(), 3);
}

// Records the frames an animation shows.
class FrameRecorder : public Node {
public:
    static FrameRecorder* create() {
        auto* node = new FrameRecorder();
        node->autorelease();
        return node;
    }
    // Appends on every call, so the length of shown tells how often the animation set a frame, not
    // just which frames it used.
    void setSpriteFrame(SpriteFrame* frame) override { shown.push_back(frame); }
    std::vector<SpriteFrame*> shown;
};

TEST_F(ActionsTest, AnimateShowsEachFrameForItsDelayAndLoops) {
    Texture2D* texture = Texture2D::createWithImage(Image{4, 4, std::vector<uint8_t>(64, 255)}, "frames");
    ASSERT_NE(texture, nullptr);
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(SpriteFrame::create(texture, Rect(i, 0, 1, 1), false, {}, {1, 1}));
    FrameRecorder* node = FrameRecorder::create();
    scene->addChild(node);
    Action* spin = RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(frames, 0.1f)));
    spin->setTag(101);
    node->runAction(spin);
    // 17 frames are 0.283 s, still in the first round. The three entries show that a frame is set
    // only when it changes, at 0, 0.1 and 0.2 s, and not on every step.
    app.advanceFrames(17);
    EXPECT_EQ(node->shown, (std::vector<SpriteFrame*>{frames[0], frames[1], frames[2]}));
    app.advanceFrames(1);  // 0.3 s: the second round begins
    EXPECT_EQ(node->shown.back(), frames[0]);
    EXPECT_EQ(node->shown.size(), 4u);
    node->stopActionByTag(101);
    // Five more frame changes would fit in here if the animation were still running.
    app.advanceFrames(30);
    EXPECT_EQ(node->shown.size(), 4u);
}

}  // namespace
}  // namespace engine
