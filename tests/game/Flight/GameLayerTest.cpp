// The flight loop through the headless director: speed schedule, distance,
// lanes and swipes, the entrance, the plane's picture sets, the scenery, the
// engine sound, designs handed over, the crash halt and what the run's end undoes.
#include <cmath>
#include <string>
#include <vector>

#include "Common/Notify.h"
#include "Common/SpeedSchedule.h"
#include "Common/StoredKeys.h"
#include "Designs/SimpleDesign1.h"
#include "RunFixture.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "engine/sprite_batch.h"
#include "engine/texture_cache.h"

namespace {

// The last test counts the observers of these names once a run is over. A run notification that is
// not listed here goes unchecked by that test.
const char* const RunNotifications[] = {
    Notify::PlaneCrashed, Notify::NextDesignWanted, Notify::DesignEnded,      Notify::BoosterStarted,
    Notify::BoosterEnded, Notify::MagnetPicked,     Notify::MultiplierPicked, Notify::RedCoinsPicked,
    Notify::GameResumed,  Notify::GamePaused};

}  // namespace

// Adds nothing to the fixture. Each test begins with a fresh store, mission 1 and random seed 1
// from SetUp; the tests that need another mission set it before they start a run.
class GameLayerTest : public RunFixture {};

// Flies one run through all the samples without a restart, so the samples have to stay in rising
// frame order: the inner loop can only move forward. At level 1 the distance equals the number of
// frames flown, which is why frame 10 001 also shows a distance raise.
TEST_F(GameLayerTest, SpeedScheduleGivesExactSpeedsAtExactTimes) {
    ASSERT_NE(startEmptyRun(), nullptr);
    // The run lasts 50 400 frames and only its state is read, so nothing needs to be drawn.
    app->setDrawingEnabled(false);
    struct Sample {
        int frame;
        float speed;
        float moveTime;
    };
    // One frame is 1/60 s: 7200 frames are two minutes. At mission level 1 the
    // distance passes 10 000 on frame 10 001, which raises the speed by 0.6
    // until the next step.
    const Sample samples[] = {
        {1, 9.0f, 0.3f},        {7199, 9.0f, 0.3f},     {7200, 10.0f, 0.29f},   {10000, 10.0f, 0.29f},
        {10001, 10.6f, 0.29f},  {14399, 10.6f, 0.29f},  {14400, 10.8f, 0.28f},  {25199, 10.8f, 0.28f},
        {25200, 11.8f, 0.27f},  {28799, 11.8f, 0.27f},  {28800, 12.5f, 0.265f}, {32399, 12.5f, 0.265f},
        {32400, 13.0f, 0.26f},  {36000, 12.2f, 0.265f}, {39600, 11.5f, 0.27f},  {43200, 12.2f, 0.265f},
        {46799, 12.2f, 0.265f}, {46800, 13.0f, 0.26f},  {50400, 12.2f, 0.265f},
    };
    int done = 0;
    float fastest = 0;
    for (const Sample& s : samples) {
        // Goes frame by frame instead of jumping to the sample, so that the peak is taken over
        // every frame and a short burst of speed between two samples is seen too.
        while (done < s.frame) {
            app->advanceFrames(1);
            ++done;
            fastest = std::max(fastest, FtmUtil::scrollSpeed);
        }
        // Compared with a tolerance because some speeds are sums, such as 10.0 + 0.6. The step at
        // frame 14 400 then sets 10.8, not 11.4: a step replaces the raised speed.
        EXPECT_NEAR(FtmUtil::scrollSpeed, s.speed, 1e-4) << "frame " << s.frame;
        EXPECT_FLOAT_EQ(layer->getMoveTime(), s.moveTime) << "frame " << s.frame;
        EXPECT_EQ(layer->isSpeedCyclePhase(), s.frame >= 28800) << "frame " << s.frame;
    }
    // Holds for the whole run: neither a step nor a distance raise takes the speed above 13.
    EXPECT_NEAR(fastest, 13.0f, 1e-4);
    // The cycle went back to its first step after 12.2 at 12 minutes.
    EXPECT_EQ(layer->getSpeedStep(), 7);
}

// The level multiplier is the mission's number, and each frame adds it once to three counters: the
// run's distance, the distance still to be stored and the progress of the mission's distance task.
// Mission 3 gives 300 after 100 frames.
TEST_F(GameLayerTest, DistanceGrowsByTheLevelEachFrameAndReachesTheDistanceTask) {
    struct Case {
        int mission;
        int distanceTask;  // the mission's task (1-3) that counts distance
    };
    for (const Case c : {Case{1, 2}, Case{3, 1}, Case{7, 1}}) {
        SCOPED_TRACE(c.mission);
        setMission(c.mission);
        // These counters are static and outlive a run, so each case starts them from zero.
        FtmUtil::distance = FtmUtil::persistedDistance = 0;
        ASSERT_NE(startEmptyRun(), nullptr);
        EXPECT_EQ(layer->getLevelMultiplier(), c.mission);
        app->advanceFrames(100);
        EXPECT_EQ(FtmUtil::distance, 100 * c.mission);
        EXPECT_EQ(FtmUtil::persistedDistance, 100 * c.mission);
        // Tasks are numbered from 1 and the progress array from 0.
        EXPECT_EQ(MissionsManager::getInstance()->taskProgress[c.distanceTask - 1], 100 * c.mission);
        // Ends this case's run so that the next one can again start as the director's first scene.
        engine::Director::getInstance()->end();
    }
}

// Follows the frame in which the layer finds a new mission number: that frame still adds the old
// level, then the coins are stored and the pending counters cleared. The distances go 10, 11 (+1),
// 13 (+2).
TEST_F(GameLayerTest, ACompletedMissionCountsWithTheNewLevelFromTheNextFrame) {
    ASSERT_NE(startEmptyRun(), nullptr);
    app->advanceFrames(10);
    ASSERT_EQ(FtmUtil::distance, 10);
    // Five coins collected but not yet stored, to see that the level change stores them.
    FtmUtil::persistedCoins = 5;
    const int coinsBefore = DatabaseManager::getDbValueForKey(Key::Coins).intValue();

    // Changing the number directly takes the place of completing mission 1; the layer picks it up
    // during its next frame.
    MissionsManager::current_Mission_ID = 2;
    app->advanceFrames(1);
    EXPECT_EQ(FtmUtil::distance, 11);
    EXPECT_EQ(layer->getLevelMultiplier(), 2);
    // The pending coins are added to the stored total and then zeroed, so that they cannot be
    // added a second time.
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::Coins).intValue(), coinsBefore + 5);
    EXPECT_EQ(FtmUtil::persistedCoins, 0);
    // Only the pending distance is cleared; the run's own distance keeps counting from 11.
    EXPECT_EQ(FtmUtil::persistedDistance, 0);
    EXPECT_EQ(layer->getHud()->getLevelLabel()->getString(), "x2");

    app->advanceFrames(1);
    EXPECT_EQ(FtmUtil::distance, 13);
}

// Checks both sides of the limit: still refused after frame 1389, allowed after frame 1390, about
// 23 seconds into the run.
TEST_F(GameLayerTest, PowerUpsAreRefusedForTheFirst1390Frames) {
    ASSERT_NE(startEmptyRun(), nullptr);
    EXPECT_TRUE(FtmUtil::isPowerUpDisabled);
    app->advanceFrames(1389);
    EXPECT_TRUE(FtmUtil::isPowerUpDisabled);
    app->advanceFrames(1);
    EXPECT_FALSE(FtmUtil::isPowerUpDisabled);
}

// Lanes are numbered from the top: 1 high, 2 middle, 3 low, and a run starts in 2. An upward swipe
// is positive. For example 50, -50, -50 goes 2, 1, 2, 3 and counts two descents.
TEST_F(GameLayerTest, SwipesChangeLanesFromFiftyPointsAndReportAscendAndDescend) {
    struct Case {
        int mission;  // 2 and 27 count ascents, 3 and 22 descents
        std::vector<float> swipes;
        int lane;
        // Counts the swipes in the mission's direction, even those that change no lane: 50, 50
        // ends in lane 1, yet both are reported as ascents.
        int reported;
        int task = 2;  // the mission's task (1-3) that counts them
    };
    const Case cases[] = {
        {2, {49}, 2, 0},
        {2, {-49}, 2, 0},
        {2, {50}, 1, 1},
        {2, {50, 50}, 1, 2},
        {2, {-50}, 3, 0},
        {2, {-50, 50}, 2, 1},
        {3, {-50}, 3, 1},
        {3, {-120, -120}, 3, 2},
        {3, {49, -49}, 2, 0},
        {3, {50, -50}, 2, 1},
        {3, {50, -50, -50}, 3, 2},
        {22, {-50, 50, -60}, 3, 2, 1},
        {27, {50, -50, 60}, 1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mission " << c.mission << ", swipes " << c.swipes.size()
                                          << " first " << c.swipes[0]);
        setMission(c.mission);
        ASSERT_NE(startEmptyRun(), nullptr);
        // Swipes are refused while the plane enters. The 60 frames here outlast the entrance of
        // 0.8 s, which is 48 frames.
        finishEntrance();
        for (float dy : c.swipes) {
            swipe(dy);
            // Lets the lane change finish; a swipe made during one would be refused and the
            // expected lane would be wrong.
            app->advanceFrames(40);
        }
        EXPECT_EQ(layer->getLane(), c.lane);
        EXPECT_EQ(MissionsManager::getInstance()->taskProgress[std::size_t(c.task - 1)], c.reported);
        // The low lane's truncated height lies just under the floor the
        // update keeps the plane above: there the plane rests on the floor.
        const float y = c.lane == 3 ? FtmUtil::screenHeight * 0.165f : float(GameLayer::laneY(c.lane));
        EXPECT_FLOAT_EQ(layer->getPlane()->getPositionY(), y);
        EXPECT_FLOAT_EQ(layer->getPlane()->getRotation(), 0);
        // A move left marked as in progress would block the swipes that follow.
        EXPECT_FALSE(layer->isMoveInProgress());
        engine::Director::getInstance()->end();
    }
}

// Raises add up at 0.6 a stage, and the first stage, passed at 1001, adds nothing. The jump from
// 50 000 to 1 000 001 passes two stages, so the total goes from 0.6 to 1.8.
TEST_F(GameLayerTest, EachDistanceStageFromTheSecondRaisesTheSpeedUntilTheNextStep) {
    struct Case {
        int distance;  // the distance jumps there, from the last case's
        float raise;   // added to the start speed by then
    };
    // One jump past several stages raises the speed for each.
    const Case cases[] = {{999, 0},      {1001, 0},       {10000, 0},        {10001, 0.6f},
                          {50000, 0.6f}, {1000001, 1.8f}, {1000000001, 3.6f}};
    ASSERT_NE(startEmptyRun(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        FtmUtil::distance = c.distance - 1;  // the frame adds the level, 1
        app->advanceFrames(1);
        EXPECT_NEAR(FtmUtil::scrollSpeed, SpeedSchedule::StartSpeed + c.raise, 1e-4);
    }
    // The next step of the schedule sets its own speed.
    layer->getTimeAndSetSpeedValue();
    // The raises are not carried over: the speed of 9 + 3.6 gives way to the first step's own
    // value.
    EXPECT_FLOAT_EQ(FtmUtil::scrollSpeed, SpeedSchedule::Steps[0].scrollSpeed);
}

// Moves 49 points up and then 49 below the start within one touch. The two moves lie 98 points
// apart, but the distance is measured from where the finger went down, so neither reaches 50.
TEST_F(GameLayerTest, ASwipeUnderFiftyPointsStartsNothing) {
    setMission(2);
    ASSERT_NE(startEmptyRun(), nullptr);
    finishEntrance();
    const engine::Vec2 before = layer->getPlane()->getPosition();
    app->touchDown({480, 320});
    app->touchMove({480, 369});
    app->touchMove({480, 271});
    EXPECT_FALSE(layer->isMoveInProgress());
    EXPECT_FALSE(layer->isMoveBlocked());
    EXPECT_EQ(layer->getTiltState(), 0);
    app->touchUp({480, 271});
    // Gives a move that started late the time to show itself.
    app->advanceFrames(30);
    EXPECT_EQ(layer->getPlane()->getPosition(), before);
    EXPECT_EQ(MissionsManager::getInstance()->taskProgress[1], 0);
}

// A swipe refused during the entrance blocks its whole touch, and only lifting the finger clears
// the block. Otherwise a finger held down through the entrance would change lanes as soon as it
// ended.
TEST_F(GameLayerTest, TheEntranceRefusesSwipesForTheWholeTouch) {
    ASSERT_NE(startEmptyRun(), nullptr);
    EXPECT_TRUE(layer->isPlaneEntering());
    app->advanceFrames(10);
    app->touchDown({480, 320});
    app->touchMove({480, 420});
    EXPECT_TRUE(layer->isMoveBlocked());
    EXPECT_EQ(layer->getLane(), 2);
    // Still the same touch after the entrance: still refused.
    app->advanceFrames(60);
    // This lies 120 points below the start, enough for a lane change if the touch were not
    // blocked.
    app->touchMove({480, 200});
    EXPECT_EQ(layer->getLane(), 2);
    app->touchUp({480, 200});
    EXPECT_FALSE(layer->isMoveBlocked());

    EXPECT_FALSE(layer->isPlaneEntering());
    EXPECT_FLOAT_EQ(layer->getPlane()->getPositionX(), FtmUtil::screenWidth * 0.16f);
    EXPECT_FLOAT_EQ(layer->getPlane()->getPositionY(), FtmUtil::screenHeight * 0.5f);
    // A new touch after the lift works again, and takes the plane from lane 2 to 1.
    swipe(100);
    app->advanceFrames(40);
    EXPECT_EQ(layer->getLane(), 1);
}

// Calls the movement method directly, past the touch handling that refuses swipes during the
// entrance. The lane number changes at once while the plane itself follows only after it has
// entered.
TEST_F(GameLayerTest, ALaneChangeAskedDuringTheEntranceIsFlownWhenItEnds) {
    struct Case {
        bool up;
        int lane;
        float swipe;  // the first swipe after it, one lane back
    };
    for (const Case c : {Case{true, 1, -80}, Case{false, 3, 80}}) {
        SCOPED_TRACE(c.lane);
        ASSERT_NE(startEmptyRun(), nullptr);
        app->advanceFrames(5);
        layer->applyMovementActionOnPlane(c.up, !c.up);
        EXPECT_EQ(layer->getLane(), c.lane);
        // The entrance (0.8 s) ends where it always does, then the plane flies to the lane.
        app->advanceFrames(40);
        // 45 frames are 0.75 s, just short of the entrance's 0.8 s.
        ASSERT_TRUE(layer->isPlaneEntering());
        EXPECT_FLOAT_EQ(layer->getPlane()->getPositionY(), FtmUtil::screenHeight * 0.5f);
        app->advanceFrames(40);
        // The low lane's height lies under the floor, so the larger of the two is where the plane
        // rests.
        const float laneHeight = std::max(float(GameLayer::laneY(c.lane)), FtmUtil::screenHeight * 0.165f);
        EXPECT_FLOAT_EQ(layer->getPlane()->getPositionY(), laneHeight);
        EXPECT_FLOAT_EQ(layer->getPlane()->getRotation(), 0);
        EXPECT_FALSE(layer->isMoveInProgress());

        // Swiping back shows that the lane number and the height agree again: from 1 down or from
        // 3 up, both end in lane 2.
        swipe(c.swipe);
        app->advanceFrames(40);
        EXPECT_EQ(layer->getLane(), 2);
        EXPECT_FLOAT_EQ(layer->getPlane()->getPositionY(), float(GameLayer::laneY(2)));
        engine::Director::getInstance()->end();
    }
}

// A swipe during a lane change is dropped, not queued, and its touch stays blocked even after the
// change has ended.
TEST_F(GameLayerTest, ASecondSwipeDuringALaneChangeWaitsForTheFingerToLift) {
    ASSERT_NE(startEmptyRun(), nullptr);
    finishEntrance();
    app->touchDown({480, 320});
    // 60 points up start the change from lane 2 to 1, with the finger still down.
    app->touchMove({480, 380});
    EXPECT_EQ(layer->getLane(), 1);
    EXPECT_TRUE(layer->isMoveInProgress());
    app->touchMove({480, 200});
    EXPECT_TRUE(layer->isMoveBlocked());
    // The lane change ends, the finger is still down: still refused.
    app->advanceFrames(40);
    app->touchMove({480, 100});
    EXPECT_EQ(layer->getLane(), 1);
    app->touchUp({480, 100});
    swipe(-60);
    app->advanceFrames(40);
    EXPECT_EQ(layer->getLane(), 2);
}

// The stored code picks both the texture and the prefix of the frame names. The checks follow one
// lane change: the tilt's first frames after 3 frames, its levelling after 22, the normal loop
// again after 42.
TEST_F(GameLayerTest, ThePlaneFliesThePictureSetOfItsCode) {
    struct Case {
        int code;
        const char* texture;
        const char* prefix;
    };
    for (const Case c :
         {Case{0, "plane.png", ""}, Case{33, "bluePlane.png", "bl"}, Case{67, "greenPlane.png", "gr"}}) {
        SCOPED_TRACE(c.code);
        DatabaseManager::setDbValueWithkey(Key::PlaneInUse, std::to_string(c.code));
        ASSERT_NE(startEmptyRun(), nullptr);
        engine::Sprite* plane = layer->getPlane();
        ASSERT_NE(plane, nullptr);
        EXPECT_EQ(plane->getBatchNode()->getTexture(),
                  engine::TextureCache::getInstance().getTextureForKey(c.texture));
        EXPECT_EQ(plane->getTag(), 10);
        finishEntrance();
        // Which frame of the loop shows depends on the moment, so any frame of the set is
        // accepted.
        EXPECT_TRUE(showsFrameOf(plane, std::string(c.prefix) + "pl_", 0, 7));
        // Tilting up shows the up set's frames 1..6, levelling its frames 7..13.
        swipe(80);
        app->advanceFrames(3);
        EXPECT_TRUE(showsFrameOf(plane, std::string(c.prefix) + "plu_", 1, 6));
        app->advanceFrames(19);
        EXPECT_TRUE(showsFrameOf(plane, std::string(c.prefix) + "plu_", 7, 13));
        app->advanceFrames(20);
        EXPECT_TRUE(showsFrameOf(plane, std::string(c.prefix) + "pl_", 0, 7));
        // Tilting down: the down set's frames 0..6.
        swipe(-80);
        app->advanceFrames(3);
        EXPECT_TRUE(showsFrameOf(plane, std::string(c.prefix) + "pld_", 0, 6));
        engine::Director::getInstance()->end();
    }
}

// The whole stored text has to be one of the three codes; anything else falls back to the red
// plane without stopping the run.
TEST_F(GameLayerTest, AStoredPlaneThatNamesNoneFliesTheRedPlaneWithOneError) {
    std::vector<std::string> errors;
    engine::setLogSink([&](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    // "5" is a number no plane has, "33abc" and " 67" hold a real code with something added, and
    // the last value is too large for a 32-bit int.
    for (const char* stored : {"5", "-33", "abc", "33abc", "", " 67", "99999999999"}) {
        SCOPED_TRACE(stored);
        errors.clear();
        // The store's normal writes take only numbers, so the text is put into the table directly.
        storeRaw(Key::PlaneInUse, stored);
        ASSERT_NE(startEmptyRun(), nullptr);
        engine::Sprite* plane = layer->getPlane();
        ASSERT_NE(plane, nullptr);
        EXPECT_EQ(plane->getBatchNode()->getTexture(),
                  engine::TextureCache::getInstance().getTextureForKey("plane.png"));
        finishEntrance();
        EXPECT_TRUE(showsFrameOf(plane, "pl_", 0, 7));
        // One error for the run, although the plane has flown 60 frames by now. Asserted because
        // the next line reads the first entry.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "GAMELAYER: the stored plane \"" + std::string(stored) +
                                 "\" is none of the three; the red plane flies");
        // The stored value is left for the player's next choice to replace.
        EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::PlaneInUse).getString(), stored);
        engine::Director::getInstance()->end();
    }
}

// Puts the plane by hand above, below and between the limits. One frame brings it back to the
// nearer limit and levels it; between them the height and the tilt stay as they were.
TEST_F(GameLayerTest, ThePlaneStaysBetweenTheTopAndLowLanes) {
    ASSERT_NE(startEmptyRun(), nullptr);
    finishEntrance();
    engine::Sprite* plane = layer->getPlane();
    struct Case {
        float y;
        float expected;
    };
    const float H = FtmUtil::screenHeight;
    for (const Case c : {Case{600, H * 0.831f}, Case{50, H * 0.165f}, Case{400, 400}}) {
        plane->setPositionY(c.y);
        plane->setRotation(8);
        app->advanceFrames(1);
        EXPECT_FLOAT_EQ(plane->getPositionY(), c.expected);
        EXPECT_FLOAT_EQ(plane->getRotation(), c.expected == c.y ? 8.0f : 0.0f);
        // The shared height is taken before the plane is brought back: it reads 600 although the
        // plane now sits lower, at the upper limit.
        EXPECT_EQ(FtmUtil::pY, int(c.y));
        // The smoke follows the corrected position.
        EXPECT_EQ(layer->getSmokeTrail()->getPosition(), plane->getPosition());
    }
}

TEST_F(GameLayerTest, TheTerrainScrollsTwoPointsAFrameWhateverTheSpeed) {
    ASSERT_NE(startEmptyRun(), nullptr);
    // Set high on purpose: terrain that used this speed would have moved 130 points after 10
    // frames, not 20.
    FtmUtil::scrollSpeed = 13;
    const float w = layer->getTerrain(0)->getContentSize().width;
    app->advanceFrames(10);
    EXPECT_FLOAT_EQ(layer->getTerrain(0)->getPositionX(), -20);
    EXPECT_FLOAT_EQ(layer->getTerrain(1)->getPositionX(), std::trunc(w - 20));
    // The first copy goes round behind the second once it is a whole width off screen.
    float before = layer->getTerrain(0)->getPositionX();
    int frames = 10;
    // The position falls until the copy is moved behind the other, so the first rise marks the
    // wrap. The frame limit stops the loop if that does not happen.
    while (layer->getTerrain(0)->getPositionX() <= before && frames < 2000) {
        before = layer->getTerrain(0)->getPositionX();
        app->advanceFrames(1);
        ++frames;
    }
    // The last position before the wrap is past a full width by at most one frame's two points.
    EXPECT_LT(before, -w);
    EXPECT_GE(before, -w - 2);
    // It lands on the second copy's right edge: no gap opens in the ground.
    EXPECT_FLOAT_EQ(layer->getTerrain(1)->getPositionX(), std::trunc(w - 2.0f * float(frames)));
    EXPECT_FLOAT_EQ(layer->getTerrain(0)->getPositionX(), layer->getTerrain(1)->getPositionX() + w);
    // And it keeps meeting it round after round.
    app->advanceFrames(int(w));
    // As many frames as the picture has points move the ground two widths, one full round for both
    // copies. Either may be in front by then, hence the absolute value.
    EXPECT_FLOAT_EQ(std::abs(layer->getTerrain(0)->getPositionX() - layer->getTerrain(1)->getPositionX()), w);
}

// The copies start at 0 and w. After 30 s both have moved half a width; after 90 s, one and a
// half, and the first has been put back behind the second, so their places are swapped.
TEST_F(GameLayerTest, TheFarSceneryScrollsOnePictureWidthAMinute) {
    ASSERT_NE(startEmptyRun(), nullptr);
    const float w = layer->getFarBackground(0)->getContentSize().width;
    app->advanceSeconds(30);
    EXPECT_NEAR(layer->getFarBackground(0)->getPositionX(), -w / 2, 0.5);
    EXPECT_NEAR(layer->getFarBackground(1)->getPositionX(), w / 2, 0.5);
    app->advanceSeconds(60);
    EXPECT_NEAR(layer->getFarBackground(0)->getPositionX(), w / 2, 0.5);
    EXPECT_NEAR(layer->getFarBackground(1)->getPositionX(), -w / 2, 0.5);
}

// The first play comes with the start of the run. At 60 frames a second the next falls on frame
// 240, so 239 frames must still show one.
TEST_F(GameLayerTest, TheEngineSoundRepeatsEveryFourSeconds) {
    ASSERT_NE(startEmptyRun(), nullptr);
    EXPECT_EQ(soundsPlayed("start.mp3"), 1);
    EXPECT_EQ(soundsPlayed("engine1.mp3"), 1);
    app->advanceFrames(239);
    EXPECT_EQ(soundsPlayed("engine1.mp3"), 1);
    app->advanceFrames(1);
    EXPECT_EQ(soundsPlayed("engine1.mp3"), 2);
    app->advanceSeconds(4);
    EXPECT_EQ(soundsPlayed("engine1.mp3"), 3);
}

TEST_F(GameLayerTest, TheFirstDesignIsDesignOneUntilTheTutorialIsDone) {
    ASSERT_NE(startRun(), nullptr);
    EXPECT_EQ(layer->getCurrentDesignId(), 1);
    // Remembered outside the layer, so that the next run can avoid opening with the same design.
    EXPECT_EQ(FtmUtil::previousDesignId, 1);
    CommonDesign* design = layer->getDesignInSlot(1);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->getParent(), layer);
    EXPECT_EQ(design->getLocalZOrder(), 10);
    EXPECT_NE(layer->getNextDesignId(), 1);
}

// Tries each previous design with ten seeds, since a single draw could miss the previous one by
// luck. The seeds are fixed, so a failure can be repeated.
TEST_F(GameLayerTest, AfterTheTutorialARunOpensWithAnotherSimpleDesign) {
    DatabaseManager::setDbValueWithkey(Key::TutorialDone, "1");
    for (int previous = 1; previous <= 4; ++previous) {
        for (int seed = 0; seed < 10; ++seed) {
            engine::RandomSource::shared().seed(uint64_t(seed));
            FtmUtil::previousDesignId = previous;
            ASSERT_NE(startRun(), nullptr);
            const int first = layer->getCurrentDesignId();
            EXPECT_GE(first, 1);
            EXPECT_LE(first, 4);
            EXPECT_NE(first, previous);
            EXPECT_EQ(FtmUtil::previousDesignId, first);
            engine::Director::getInstance()->end();
        }
    }
}

// Two notifications make the handover. The first brings in the next design while the old one keeps
// its slot, so both exist for a time; the second removes the old one and makes the new one the
// next to go.
TEST_F(GameLayerTest, DesignsAreHandedOverOnTheirNotifications) {
    ASSERT_NE(startRun(), nullptr);
    const int first = layer->getCurrentDesignId();
    // Read before the post, which already draws a new next design.
    const int second = layer->getNextDesignId();

    engine::NotificationCenter::getInstance().postNotification(Notify::NextDesignWanted);
    EXPECT_EQ(layer->getCurrentDesignId(), second);
    EXPECT_NE(layer->getNextDesignId(), second);
    ASSERT_NE(layer->getDesignInSlot(second), nullptr);
    EXPECT_NE(layer->getDesignInSlot(first), nullptr);

    engine::NotificationCenter::getInstance().postNotification(Notify::DesignEnded);
    EXPECT_EQ(layer->getDesignInSlot(first), nullptr);
    EXPECT_EQ(layer->getOldDesignId(), second);
    EXPECT_EQ(layer->getDesignInSlot(second)->getParent(), layer);
    app->advanceFrames(1);
}

TEST_F(GameLayerTest, ACrashHaltsTheFlightLoop) {
    ASSERT_NE(startEmptyRun(), nullptr);
    finishEntrance();
    // The crash shakes the whole layer, so its place is kept to check that the shake puts it back.
    const engine::Vec2 home = layer->getPosition();

    FtmUtil::isCrashed = true;
    engine::NotificationCenter::getInstance().postNotification(Notify::PlaneCrashed);
    EXPECT_TRUE(layer->isStopped());
    EXPECT_FALSE(layer->getPlane()->isVisible());
    EXPECT_FALSE(layer->getHud()->getPauseMenu()->isVisible());
    EXPECT_EQ(soundsPlayed("crash.mp3"), 1);
    const int distance = FtmUtil::distance;
    const float terrainX = layer->getTerrain(0)->getPositionX();

    // Neither the distance, the terrain nor the lanes move while halted.
    swipe(100);
    // Half a second, still within the explosion's 0.9 s; the 30 frames further down pass its end.
    app->advanceFrames(30);
    EXPECT_EQ(FtmUtil::distance, distance);
    EXPECT_FLOAT_EQ(layer->getTerrain(0)->getPositionX(), terrainX);
    EXPECT_EQ(layer->getLane(), 2);

    // The shake ends with the explosion (15 frames of 0.06 s).
    app->advanceFrames(30);
    EXPECT_EQ(layer->getPosition(), home);
    EXPECT_EQ(FtmUtil::distance, distance);
}

TEST_F(GameLayerTest, ARunEndedForTheGameOverScreenIsOutOfPlay) {
    ASSERT_NE(startEmptyRun(), nullptr);
    app->advanceFrames(120);
    EXPECT_TRUE(FtmUtil::isUserInGamePlay);
    FtmUtil::isCrashed = true;
    // Called directly, without waiting for the explosion to play.
    layer->planeCrashCallback();
    EXPECT_FALSE(FtmUtil::isUserInGamePlay);
    EXPECT_FALSE(FtmUtil::isCrashed);
    EXPECT_EQ(FtmUtil::gameState, 3);
    // The next run starts as a new one, whatever the last one left.
    FtmUtil::gameState = 1;
    // Values the last run could leave behind. They are static, so the next start has to clear
    // them; the three counters alone would give 21 in the sum below.
    FtmUtil::coins = FtmUtil::persistedCoins = FtmUtil::redBonus = 7;
    FtmUtil::isMagnetPowerUp = FtmUtil::isInfoPopUp = true;
    FtmUtil::scrollSpeed = 13;
    engine::Director::getInstance()->end();
    ASSERT_NE(startRun(), nullptr);
    EXPECT_TRUE(FtmUtil::isUserInGamePlay);
    EXPECT_EQ(FtmUtil::gameState, 3);
    EXPECT_EQ(FtmUtil::coins + FtmUtil::persistedCoins + FtmUtil::redBonus + FtmUtil::distance, 0);
    EXPECT_FALSE(FtmUtil::isMagnetPowerUp || FtmUtil::isInfoPopUp);
    EXPECT_FLOAT_EQ(FtmUtil::scrollSpeed, SpeedSchedule::StartSpeed);
}

// Compares the live objects before and after a full run. The first run is needed because cached
// pictures stay loaded and would otherwise look like leaks.
TEST_F(GameLayerTest, TheEndOfARunUndoesEverythingItSet) {
    // A first run warms the caches the run fills.
    ASSERT_NE(startRun(), nullptr);
    app->advanceFrames(5);
    engine::Director::getInstance()->end();
    // Autoreleased objects live until the pool is drained, so both counts are taken after a drain.
    engine::AutoreleasePool::current().drain();
    const std::size_t baseline = engine::Ref::liveObjectCount();

    ASSERT_NE(startRun(), nullptr);
    // Two seconds take the run past the entrance, so that its timers, actions and observers are
    // really at work when the scene is replaced.
    app->advanceFrames(120);
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    app->advanceFrames(1);
    engine::AutoreleasePool::current().drain();

    for (const char* name : RunNotifications)
        EXPECT_EQ(engine::NotificationCenter::getInstance().observerCount(name), 0) << name;
    // Both counts cover the whole director, not just the layer, so a timer or action left by any
    // node of the run fails here.
    EXPECT_EQ(engine::Director::getInstance()->getScheduler()->timerCount(), 0u);
    EXPECT_EQ(engine::Director::getInstance()->getActionManager()->actionCount(), 0u);
    // The new empty scene is the only object the run did not free.
    EXPECT_EQ(engine::Ref::liveObjectCount(), baseline + 1);
}
