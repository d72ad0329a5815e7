// Timers and per-frame updates: interval accumulation, repeats and delays,
// timers that cancel and re-schedule themselves, and pausing a node's timers
// together with its actions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/scheduler.h"
#include "scene_test_support.h"

namespace engine {
namespace {

// The 1-based number of the frame being run.
int currentFrame() { return int(Director::getInstance()->getTotalFrames()) + 1; }

class SchedulerTest : public ::testing::Test, public test::SceneFixture {
protected:
    // A bare pointer: the scene owns the node once SetUp has added it.
    Node* node = nullptr;
    std::vector<int> fired;
    void SetUp() override {
        node = Node::create();
        scene->addChild(node);
    }
    // Notes the frame number instead of the time passed, so that expected results are whole
    // numbers.
    Node::TimerCallback record() {
        return [this](float) { fired.push_back(currentFrame()); };
    }
};

struct IntervalCase {
    float interval;
    std::vector<int> frames;  // the first six frames it fires on
};

class IntervalTest : public SchedulerTest, public ::testing::WithParamInterface<IntervalCase> {};

// Sums of 1/60 in floating point rarely hit an interval exactly, so the expected frames also show
// that rounding does not make a timer slip by a frame. For 0.025 the interval is 1.5 frames: the
// call on frame 2 carries over half a frame, and frame 3 then completes the next 1.5.
TEST_P(IntervalTest, FiresOnTheFrameItsIntervalIsReachedAndCarriesTheRest) {
    node->schedule(record(), "tick", GetParam().interval);
    // Stops on the last expected frame, so a surplus call before it would make the lists differ.
    app.advanceFrames(GetParam().frames.back());
    EXPECT_EQ(fired, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Intervals, IntervalTest,
    ::testing::Values(IntervalCase{1.0f, {60, 120, 180, 240, 300, 360}},
                      IntervalCase{0.1f, {6, 12, 18, 24, 30, 36}},
                      IntervalCase{0.7f, {42, 84, 126, 168, 210, 252}},
                      // 1.5 frames: the half frame left over makes every second call come a frame early.
                      IntervalCase{0.025f, {2, 3, 5, 6, 8, 9}}, IntervalCase{0.0f, {1, 2, 3, 4, 5, 6}}));

TEST_F(SchedulerTest, ATimerIsGivenTheTimeSinceItsLastCall) {
    // Over ten seconds the times handed to a timer add up to the time it
    // has run, whether its interval is longer or shorter than a frame.
    for (float interval : {0.0f, 0.01f, 0.025f, 0.1f, 0.7f}) {
        SCOPED_TRACE(interval);
        double total = 0;
        std::vector<float> given;
        node->schedule(
            [&](float passed) {
                total += passed;
                given.push_back(passed);
            },
            "tick", interval);
        app.advanceFrames(600);
        // The callback refers to locals of this round, so the timer must go before they do.
        node->unschedule("tick");
        EXPECT_LE(total, 10.0 + 1e-3);
        // Time since the last call has not been handed out yet. It can be as much as an interval
        // plus one frame: at 0.7 s the last call is on frame 588, which gives a total of 9.8.
        EXPECT_GE(total, 10.0 - interval - 1.0 / 60 - 1e-3);
        // Each call is given whole frames: the frames since the call before.
        for (float passed : given) {
            const float frames = passed * 60;
            EXPECT_NEAR(frames, std::round(frames), 1e-3f) << passed;
        }
    }
}

// The repeat count comes on top of the first call, so 2 means three calls. The delay of 1 s
// replaces the first interval: frame 60, then every 30 frames, 90 and 120.
TEST_F(SchedulerTest, RepeatCountAndInitialDelay) {
    node->schedule(record(), "three", 0.5f, 2, 1.0f);
    std::vector<int> once;
    node->scheduleOnce([&](float) { once.push_back(currentFrame()); }, 4.0f, "once");
    app.advanceFrames(400);
    EXPECT_EQ(fired, (std::vector<int>{60, 90, 120}));
    EXPECT_EQ(once, std::vector<int>{240});
    EXPECT_FALSE(node->isScheduled("three"));
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, ATimerCancelsAndReschedulesItselfFromItsOwnCallback) {
    // As a speed schedule does: each run unschedules itself and comes back later.
    int runs = 0;
    // The function schedules itself by referring to its own variable, which therefore has to live
    // until the last run.
    std::function<void(float)> speedUp = [&](float) {
        fired.push_back(currentFrame());
        // Frees the key while the timer behind it is still running its callback, so that the same
        // key can be scheduled again on the next line.
        node->unschedule("speed");
        if (++runs < 3) node->scheduleOnce(speedUp, 3.0f, "speed");
    };
    node->scheduleOnce(speedUp, 2.0f, "speed");
    // Runs come at 120, 120 + 180 = 300 and 480. A fourth would come on frame 660, so 700 frames
    // are enough to show that there is none.
    app.advanceFrames(700);
    EXPECT_EQ(fired, (std::vector<int>{120, 300, 480}));
    EXPECT_FALSE(node->isScheduled("speed"));
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesItsTimer) {
    node->schedule(record(), "k", 1.0f);
    app.advanceFrames(30);
    // The half second already counted is dropped with the old timer: the new one starts from zero
    // and fires 15 frames later, on 45. If the old one were still there, frame 60 would be listed
    // twice.
    node->schedule(record(), "k", 0.25f);
    app.advanceFrames(30);
    EXPECT_EQ(fired, (std::vector<int>{45, 60}));
    node->unschedule("k");
    app.advanceFrames(60);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(SchedulerTest, PauseStopsTimersAndActionsTogetherAndResumeGoesOn) {
    node->schedule(record(), "tick", 0.5f);
    node->runAction(MoveBy::create(2, {120, 0}));
    app.advanceFrames(30);
    EXPECT_EQ(fired, std::vector<int>{30});
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    // The pause covers frames 31 to 90, and none of that time may be counted later.
    node->pause();
    // Work started while paused waits too.
    node->runAction(ScaleTo::create(0.1f, 3));
    node->scheduleOnce(record(), 0.1f, "late");
    app.advanceFrames(60);
    EXPECT_EQ(fired, std::vector<int>{30});
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
    EXPECT_EQ(node->getScale(), 1);
    node->resume();
    app.advanceFrames(30);
    // Counting goes on from frame 90: the late timer needs 6 frames and fires on 96, and the tick
    // needs its full 30 and fires on 120.
    EXPECT_EQ(fired, (std::vector<int>{30, 96, 120}));
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3f);
    EXPECT_EQ(node->getScale(), 3);
}

TEST_F(SchedulerTest, ANodeOutOfTheSceneIsPausedAndCleanupStopsEverything) {
    node->schedule(record(), "tick", 0.1f);
    node->runAction(MoveBy::create(1, {60, 0}));
    // Leaving the scene drops the parent's reference, so the test holds its own until the node is
    // added back.
    node->retain();
    // Without cleanup the timer and the action stay with the node and wait.
    node->removeFromParentAndCleanup(false);
    app.advanceFrames(30);
    EXPECT_TRUE(fired.empty());
    scene->addChild(node);
    node->release();
    app.advanceFrames(6);
    // The 30 frames spent outside do not count: the timer fires after 6 frames in the scene, on
    // frame 36, and the node has moved 6 points.
    EXPECT_EQ(fired, std::vector<int>{36});
    EXPECT_NEAR(node->getPositionX(), 6, 1e-3f);
    node->cleanup();
    app.advanceFrames(30);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Records its per-frame updates into a shared list.
class UpdateNode : public Node {
public:
    static UpdateNode* create(std::vector<std::string>* log, std::string name) {
        auto* node = new UpdateNode();
        node->log_ = log;
        node->name_ = std::move(name);
        node->autorelease();
        return node;
    }
    void update(float) override { log_->push_back(name_); }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

// Lower priorities run first, and equal ones in the order they were scheduled. The timer belongs
// to the node that joined the scene first, yet it comes last, because updates go before timers.
TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderAndBeforeTimers) {
    std::vector<std::string> order;
    const std::pair<const char*, int> updates[] = {{"late", 5}, {"early", -1}, {"first0", 0}, {"second0", 0}};
    for (auto [name, priority] : updates) {
        UpdateNode* updater = UpdateNode::create(&order, name);
        scene->addChild(updater);
        updater->scheduleUpdateWithPriority(priority);
    }
    node->schedule([&](float) { order.push_back("timer"); }, "t", 0);
    app.advanceFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "first0", "second0", "late", "timer"}));
}

// The new timer is added while timers are being run, so the pass under way must not pick it up. On
// the second frame the update comes before the timer again, and "once" does not return.
TEST_F(SchedulerTest, WorkScheduledDuringAFrameStartsOnTheNextOne) {
    std::vector<std::string> order;
    UpdateNode* added = UpdateNode::create(&order, "added");
    scene->addChild(added);
    node->scheduleOnce(
        [&](float) {
            order.push_back("once");
            added->scheduleUpdate();
            node->schedule([&](float) { order.push_back("every"); }, "every", 0);
        },
        0, "once");
    app.advanceFrames(1);
    EXPECT_EQ(order, std::vector<std::string>{"once"});
    app.advanceFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"once", "added", "every"}));
}

}  // namespace
}  // namespace engine
