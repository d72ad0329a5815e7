// The design hand-over, the booster (sky) stretch, the power-up timers, the
// head start and the pause of the whole world, through the headless director.
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "Designs/CommonDesign.h"
#include "RunFixture.h"
#include "engine/array.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/particle_system.h"
#include "engine/scheduler.h"
#include "engine/sprite.h"

namespace {

void post(const char* name) { engine::NotificationCenter::getInstance().postNotification(name); }

}  // namespace

class GameLayerDesignsTest : public RunFixture {
protected:
    // Seconds from now to the end of the booster stretch and the sky clearing.
    void flyThroughTheSky(float boosterTime) { app->advanceSeconds(boosterTime + 0.65f + 0.1f + 0.2f); }

    engine::Vec2 headStartButtonPosition() const {
        engine::Node* button = layer->getHeadStartMenu()->getChildByTag(11);
        return layer->getHeadStartMenu()->convertToWorldSpace(button->getPosition());
    }
    void tap(engine::Vec2 at) {
        app->touchDown(at);
        app->touchUp(at);
    }
};

// --- Designs

TEST_F(GameLayerDesignsTest, ConsecutiveDesignsNeverRepeatAndAnyOtherCanFollow) {
    ASSERT_NE(startRun(), nullptr);
    std::set<std::pair<int, int>> pairs;
    int previous = layer->getCurrentDesignId();
    for (int i = 0; i < 300; ++i) {
        post(Notify::NextDesignWanted);
        const int current = layer->getCurrentDesignId();
        ASSERT_NE(current, previous) << "design " << i;
        ASSERT_GE(current, 1);
        ASSERT_LE(current, 12);
        ASSERT_NE(layer->getDesignInSlot(current), nullptr);
        EXPECT_EQ(layer->getDesignInSlot(current)->getLocalZOrder(), 10);
        pairs.insert({previous, current});
        previous = current;
        post(Notify::DesignEnded);
        // Only the two designs of a hand-over are ever alive.
        int live = 0;
        for (int id = 1; id <= 12; ++id) live += layer->getDesignInSlot(id) != nullptr;
        ASSERT_LE(live, 2);
        app->advanceFrames(1);
    }
    // Every design followed by every other one shows in a few hundred draws.
    EXPECT_GT(pairs.size(), 100u);
}

TEST_F(GameLayerDesignsTest, AnIdOutsideTheCatalogueAddsAndRemovesNothing) {
    ASSERT_NE(startRun(), nullptr);
    const int current = layer->getCurrentDesignId();
    CommonDesign* flying = layer->getDesignInSlot(current);
    for (int id : {0, 13, -1}) {
        SCOPED_TRACE(id);
        layer->setDesignIds(id, id);
        layer->addNextDesign();
        EXPECT_EQ(layer->getCurrentDesignId(), current);
        layer->removeCurrentDesign();
        EXPECT_EQ(layer->getDesignInSlot(current), flying);
        EXPECT_EQ(flying->getParent(), layer);
    }
}

TEST_F(GameLayerDesignsTest, RemovingTheRunningDesignTakesItDownAndMovesOn) {
    ASSERT_NE(startRun(), nullptr);
    post(Notify::NextDesignWanted);
    const int first = layer->getOldDesignId();
    const int second = layer->getCurrentDesignId();
    CommonDesign* flying = layer->getDesignInSlot(first);
    flying->retain();
    layer->removeRunningDesign();
    EXPECT_EQ(layer->getDesignInSlot(first), nullptr);
    EXPECT_EQ(flying->getParent(), nullptr);
    // It stopped observing and scheduling with its objects gone.
    EXPECT_TRUE(flying->isRemoved());
    EXPECT_EQ(layer->getOldDesignId(), second);
    post(Notify::GamePaused);
    post(Notify::GameResumed);
    FtmUtil::gameState = 3;
    flying->release();
    app->advanceFrames(2);
    EXPECT_EQ(layer->getDesignInSlot(second)->getParent(), layer);
}

// --- Booster stretch

TEST_F(GameLayerDesignsTest, TheBoosterStretchClimbsScrollsTheCloudsAndComesBackDown) {
    ASSERT_NE(startRun(), nullptr);
    finishEntrance();
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    const float terrainX = layer->getTerrain(0)->getPositionX();
    const float terrainY = layer->getTerrain(0)->getPositionY();
    const int climbed = layer->getOldDesignId();
    flyingDesign()->goToSkyAction(false);

    CommonDesign* booster = layer->getBoosterDesign();
    ASSERT_NE(booster, nullptr);
    EXPECT_EQ(booster->getDesignType(), 13);
    EXPECT_EQ(booster->getLocalZOrder(), 25);
    EXPECT_EQ(booster->getParent(), layer);
    // Its first 90 coins are there at once.
    EXPECT_EQ(booster->getAddedCount(), 90);
    EXPECT_EQ(booster->getLiveObjects()->count(), 90u);
    EXPECT_FLOAT_EQ(layer->getSmokeTrail()->getPositionY(), -1000);
    EXPECT_TRUE(layer->getBonusBackground()->isVisible());
    // One lane up, in the booster's pictures.
    EXPECT_EQ(layer->getLane(), 1);
    app->advanceFrames(3);
    EXPECT_TRUE(showsFrameOf(layer->getPlane(), "bplu_", 1, 6));

    // After the climb (0.65 s) every cloud stands at its sky place and the bar fills.
    app->advanceSeconds(0.65f);
    EXPECT_TRUE(layer->isSkyScrolling());
    EXPECT_EQ(layer->getBonusBackground()->getPosition(), engine::Vec2(W * 0.5f, H * 0.5f));
    EXPECT_TRUE(layer->getHud()->getPowerUpIcon(HUD::Booster)->isVisible());
    // The ground dropped 300 left and a screen down, then waits 600 to the right.
    EXPECT_FLOAT_EQ(layer->getTerrain(0)->getPositionX(), terrainX - 300 + 600);
    EXPECT_FLOAT_EQ(layer->getTerrain(0)->getPositionY(), terrainY - H);
    struct Layer {
        int index;
        float skyY;
        float step;  // points per frame at the scroll speed 9
    };
    const float frontH = layer->getCloud(2, 0)->getContentSize().height;
    for (const Layer c : {Layer{0, H * 0.5f, 4}, Layer{1, H * 0.5f, 4}, Layer{2, frontH * 0.25f, 3}}) {
        SCOPED_TRACE(c.index);
        engine::Sprite* cloud = layer->getCloud(c.index, 0);
        ASSERT_NE(cloud, nullptr);
        EXPECT_EQ(cloud->getLocalZOrder(), 20);
        EXPECT_FLOAT_EQ(cloud->getPositionY(), c.skyY);
        const float x = cloud->getPositionX();
        app->advanceFrames(1);
        // Each layer moves with the scroll speed less 5 (less 6 for the front one).
        EXPECT_FLOAT_EQ(cloud->getPositionX(), x - c.step);
        EXPECT_NEAR(layer->getCloud(c.index, 1)->getPositionX() - cloud->getPositionX(),
                    W * 0.5f + cloud->getContentSize().width * 0.5f, 1);
    }
    // The terrain itself does not scroll in the sky.
    EXPECT_FLOAT_EQ(layer->getTerrain(0)->getPositionX(), terrainX + 300);

    // The booster's time runs out: the sky clears and an ordinary design comes in whole.
    recordPosts(Notify::BoosterEnded);
    const float boosterTime = FtmUtil::getBoosterTime();
    app->advanceSeconds(boosterTime - 0.65f - 0.2f);
    EXPECT_EQ(posted(Notify::BoosterEnded), 0);
    app->advanceSeconds(0.3f);
    ASSERT_EQ(posted(Notify::BoosterEnded), 1);
    EXPECT_EQ(layer->getBoosterDesign(), nullptr);
    EXPECT_TRUE(layer->isBoosterEnding());
    CommonDesign* next = layer->getDesignInSlot(layer->getCurrentDesignId());
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isAllObjectsAdded());
    EXPECT_NE(layer->getCurrentDesignId(), climbed);
    EXPECT_EQ(layer->getDesignInSlot(climbed), nullptr);
    EXPECT_FALSE(FtmUtil::isDesignStarted);
    EXPECT_EQ(layer->getOldDesignId(), layer->getCurrentDesignId());
    EXPECT_EQ(layer->getLane(), 2);
    EXPECT_FLOAT_EQ(FtmUtil::skyTransitionTime, 0.65f);

    // The sky clears once the front clouds have risen (0.75 s).
    int frames = 0;
    while (layer->isBoosterMode() && frames < 120) {
        app->advanceFrames(1);
        ++frames;
    }
    ASSERT_LT(frames, 120);
    EXPECT_FALSE(layer->isBoosterEnding());
    EXPECT_FALSE(layer->getBonusBackground()->isVisible());
    for (int c = 0; c < 3; ++c) EXPECT_EQ(layer->getCloud(c, 0), nullptr);
    // The ground is back where it stopped and scrolls again; the smoke follows the plane.
    EXPECT_FLOAT_EQ(layer->getTerrain(0)->getPositionX(), terrainX);
    EXPECT_FLOAT_EQ(layer->getTerrain(0)->getPositionY(), terrainY);
    app->advanceFrames(1);
    EXPECT_FLOAT_EQ(layer->getTerrain(0)->getPositionX(), terrainX - 2);
    EXPECT_EQ(layer->getSmokeTrail()->getPosition(), layer->getPlane()->getPosition());
    EXPECT_GE(soundsPlayed("engine1.mp3"), 2);
    EXPECT_TRUE(showsFrameOf(layer->getPlane(), "pl_", 0, 7) ||
                showsFrameOf(layer->getPlane(), "pld_", 7, 9));
}

TEST_F(GameLayerDesignsTest, TheBoosterMovesThePlaneOneLaneUpAndBackDown) {
    struct Case {
        int startLane;
        int skyLane;
        bool swipeDownInTheSky;
        int endLane;
    };
    for (const Case c :
         {Case{1, 1, false, 2}, Case{2, 1, false, 2}, Case{3, 2, false, 3}, Case{2, 1, true, 3}}) {
        SCOPED_TRACE(::testing::Message() << "from lane " << c.startLane << " swipe " << c.swipeDownInTheSky);
        ASSERT_NE(startRun(), nullptr);
        finishEntrance();
        if (c.startLane != 2) {
            swipe(c.startLane == 1 ? 80.0f : -80.0f);
            app->advanceFrames(40);
        }
        ASSERT_EQ(layer->getLane(), c.startLane);
        flyingDesign()->goToSkyAction(false);
        EXPECT_EQ(layer->getLane(), c.skyLane);
        app->advanceSeconds(1);
        // In the sky the plane flies the booster's loop.
        EXPECT_TRUE(showsFrameOf(layer->getPlane(), "bpl_", 0, 7));
        EXPECT_FLOAT_EQ(layer->getPlane()->getPositionY(), float(GameLayer::laneY(c.skyLane)));
        if (c.swipeDownInTheSky) {
            swipe(-80);
            swipe(-80);
            app->advanceFrames(40);
            swipe(-80);
            app->advanceFrames(40);
            ASSERT_EQ(layer->getLane(), 3);
        }

        // The booster's time runs out.
        const int timeLeft = int((FtmUtil::getBoosterTime() - 1) * 60) + 2;
        for (int frame = 0; frame < timeLeft && layer->getBoosterDesign(); ++frame) app->advanceFrames(1);
        ASSERT_EQ(layer->getBoosterDesign(), nullptr);
        EXPECT_EQ(layer->getLane(), c.endLane);
        app->advanceSeconds(1);
        EXPECT_FALSE(layer->isBoosterMode());
        EXPECT_TRUE(showsFrameOf(layer->getPlane(), "pl_", 0, 7));
        EXPECT_FLOAT_EQ(layer->getPlane()->getPositionY(),
                        std::max(float(GameLayer::laneY(c.endLane)), FtmUtil::screenHeight * 0.165f));
        engine::Director::getInstance()->end();
    }
}

TEST_F(GameLayerDesignsTest, ABoosterTakenOnTheWayUpToTheTopLaneLetsThePlaneArrive) {
    struct Case {
        const char* name;
        int framesAfterSwipe;  // the climb takes 18 frames, the levelling 9 more
    };
    for (const Case c : {Case{"climbing", 5}, Case{"levelling", 21}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(startRun(), nullptr);
        finishEntrance();
        swipe(80);
        app->advanceFrames(c.framesAfterSwipe);
        ASSERT_EQ(layer->getLane(), 1);
        ASSERT_NE(layer->getPlane()->getRotation(), 0.0f);
        flyingDesign()->goToSkyAction(false);
        EXPECT_EQ(layer->getLane(), 1);
        app->advanceSeconds(1);
        // The plane flies the sky stretch level, in the top lane, in the booster's loop.
        EXPECT_FLOAT_EQ(layer->getPlane()->getPositionY(), float(GameLayer::laneY(1)));
        EXPECT_FLOAT_EQ(layer->getPlane()->getRotation(), 0);
        EXPECT_TRUE(showsFrameOf(layer->getPlane(), "bpl_", 0, 7));
        engine::Director::getInstance()->end();
    }
}

TEST_F(GameLayerDesignsTest, ASwipeAsTheSkyEndsOverTheLowLaneIsFlownToItsEnd) {
    ASSERT_NO_FATAL_FAILURE(climbIntoTheSky());
    app->advanceSeconds(1);
    swipe(-80);
    app->advanceFrames(40);
    swipe(-80);
    app->advanceFrames(40);
    ASSERT_EQ(layer->getLane(), 3);
    recordPosts(Notify::BoosterEnded);
    for (int frame = 0; frame < 60 * 60 && posted(Notify::BoosterEnded) == 0; ++frame) app->advanceFrames(1);
    ASSERT_EQ(posted(Notify::BoosterEnded), 1);
    EXPECT_EQ(layer->getLane(), 3);
    // The ground is coming back; the player climbs a lane before the plain loop returns.
    app->advanceFrames(27);
    // Still before the plain loop comes back by itself.
    ASSERT_TRUE(layer->isScheduled("boosterEndFlyingLoop"));
    swipe(80);
    app->advanceSeconds(1);
    EXPECT_EQ(layer->getLane(), 2);
    EXPECT_FLOAT_EQ(layer->getPlane()->getPositionY(), float(GameLayer::laneY(2)));
    EXPECT_FLOAT_EQ(layer->getPlane()->getRotation(), 0);
    EXPECT_FALSE(layer->isBoosterMode());
    EXPECT_TRUE(showsFrameOf(layer->getPlane(), "pl_", 0, 7));
}

TEST_F(GameLayerDesignsTest, AMagnetRunningWhenTheBoosterStartsEndsAtOnce) {
    ASSERT_NE(startRun(), nullptr);
    finishEntrance();
    post(Notify::MagnetPicked);
    ASSERT_TRUE(FtmUtil::isMagnetPowerUp);
    ASSERT_TRUE(layer->isScheduled("magnetPowerUpSchedular"));
    flyingDesign()->goToSkyAction(false);
    EXPECT_FALSE(layer->isMagnetOn());
    EXPECT_FALSE(FtmUtil::isMagnetPowerUp);
    EXPECT_FALSE(layer->isScheduled("magnetPowerUpSchedular"));
    // Pick-ups are no longer held back by the magnet that has gone.
    EXPECT_FALSE(FtmUtil::isPowerUpActive);
    app->advanceFrames(30);
    EXPECT_TRUE(showsFrameOf(layer->getPlane(), "bplu_", 1, 13) ||
                showsFrameOf(layer->getPlane(), "bpl_", 0, 7));
}

TEST_F(GameLayerDesignsTest, ALeftRunFreesTheSkyStretch) {
    ASSERT_NO_FATAL_FAILURE(climbIntoTheSky());
    app->advanceSeconds(2);
    engine::Director::getInstance()->end();
    engine::AutoreleasePool::current().drain();
    const std::size_t baseline = engine::Ref::liveObjectCount();
    ASSERT_NO_FATAL_FAILURE(climbIntoTheSky());
    app->advanceSeconds(2);
    engine::Director::getInstance()->end();
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(engine::Ref::liveObjectCount(), baseline);
}

// --- Power-ups

TEST_F(GameLayerDesignsTest, EachPowerUpLastsItsTimeAndASecondPickUpRestartsIt) {
    struct Case {
        const char* notification;
        const char* timer;
        std::function<float()> duration;
        std::function<bool(const GameLayer&)> on;
        bool* sharedFlag;  // the power-up's own shared flag, if it has one
        int barKind;
    };
    const Case cases[] = {
        {Notify::MagnetPicked, "magnetPowerUpSchedular", FtmUtil::getMagnetTime, &GameLayer::isMagnetOn,
         &FtmUtil::isMagnetPowerUp, HUD::Magnet},
        {Notify::MultiplierPicked, "multiplierPowerUpSchedular", FtmUtil::getMultiplierTime,
         &GameLayer::isMultiplierOn, nullptr, HUD::Multiplier},
        {Notify::RedCoinsPicked, "redCoinsPowerUpSchedular", FtmUtil::getRedCoinTime,
         &GameLayer::isRedCoinsOn, &FtmUtil::isRedCoinsPowerUp, HUD::RedCoins},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notification);
        ASSERT_NE(startEmptyRun(), nullptr);
        finishEntrance();
        const float t = c.duration();
        ASSERT_GT(t, 1.0f);
        post(c.notification);
        EXPECT_TRUE(c.on(*layer));
        EXPECT_TRUE(FtmUtil::isPowerUpActive);
        if (c.sharedFlag) {
            EXPECT_TRUE(*c.sharedFlag);
        }
        EXPECT_TRUE(layer->getHud()->getPowerUpIcon(c.barKind)->isVisible());

        // Picked up again just before its end: the full time starts over.
        app->advanceSeconds(t - 0.5f);
        ASSERT_TRUE(c.on(*layer));
        post(c.notification);
        app->advanceSeconds(1.0f);
        EXPECT_TRUE(c.on(*layer));
        app->advanceSeconds(t - 1.2f);
        EXPECT_TRUE(c.on(*layer));
        EXPECT_TRUE(FtmUtil::isPowerUpActive);
        app->advanceSeconds(0.4f);
        EXPECT_FALSE(c.on(*layer));
        EXPECT_FALSE(FtmUtil::isPowerUpActive);
        if (c.sharedFlag) {
            EXPECT_FALSE(*c.sharedFlag);
        }
        EXPECT_FALSE(layer->isScheduled(c.timer));
        engine::Director::getInstance()->end();
    }
}

TEST_F(GameLayerDesignsTest, TheMagnetFliesTheMagnetPicturesUntilItEnds) {
    struct Case {
        int code;
        const char* prefix;
    };
    for (const Case c : {Case{0, ""}, Case{33, "bl"}, Case{67, "gr"}}) {
        SCOPED_TRACE(c.code);
        DatabaseManager::setDbValueWithkey(Key::PlaneInUse, std::to_string(c.code));
        ASSERT_NE(startEmptyRun(), nullptr);
        finishEntrance();
        post(Notify::MagnetPicked);
        app->advanceFrames(2);
        EXPECT_TRUE(showsFrameOf(layer->getPlane(), std::string(c.prefix) + "gpl_", 0, 7));
        // The magnet set wins in lane changes too.
        swipe(80);
        app->advanceFrames(3);
        EXPECT_TRUE(showsFrameOf(layer->getPlane(), std::string(c.prefix) + "gplu_", 1, 6));
        app->advanceSeconds(FtmUtil::getMagnetTime());
        EXPECT_FALSE(layer->isMagnetOn());
        EXPECT_TRUE(showsFrameOf(layer->getPlane(), std::string(c.prefix) + "pl_", 0, 7));
        engine::Director::getInstance()->end();
    }
}

TEST_F(GameLayerDesignsTest, TheMultiplierDoublesTheDistanceAndItsEndClearsTheSharedFlag) {
    setMission(3);
    // A magnet upgraded beyond the multiplier: it outlasts the multiplier picked up after it.
    DatabaseManager::setDbValueWithkey(Key::MagnetLevel, "2");
    ASSERT_NE(startEmptyRun(), nullptr);
    post(Notify::MagnetPicked);
    app->advanceSeconds(2);
    post(Notify::MultiplierPicked);
    int before = FtmUtil::distance;
    app->advanceFrames(10);
    EXPECT_EQ(FtmUtil::distance - before, 10 * 3 * 2);

    // The multiplier ends first here: back to the level per frame while the magnet still runs.
    ASSERT_LT(FtmUtil::getMultiplierTime() + 2, FtmUtil::getMagnetTime());
    app->advanceSeconds(FtmUtil::getMultiplierTime());
    ASSERT_FALSE(layer->isMultiplierOn());
    EXPECT_TRUE(layer->isMagnetOn());
    EXPECT_TRUE(FtmUtil::isMagnetPowerUp);
    // One flag for all kinds: the end of one clears it.
    EXPECT_FALSE(FtmUtil::isPowerUpActive);
    before = FtmUtil::distance;
    app->advanceFrames(10);
    EXPECT_EQ(FtmUtil::distance - before, 10 * 3);
}

// --- Head start

TEST_F(GameLayerDesignsTest, NoHeadStartIsOfferedWithoutOne) {
    for (const char* owned : {"0", "-3", ""}) {
        SCOPED_TRACE(owned);
        DatabaseManager::setDbValueWithkey(Key::HeadStarts, owned);
        ASSERT_NE(startEmptyRun(), nullptr);
        EXPECT_EQ(layer->getHeadStartMenu(), nullptr);
        EXPECT_EQ(layer->getHeadStartLabel(), nullptr);
        app->advanceSeconds(5);
        EXPECT_FALSE(layer->isHeadStartGone());
        engine::Director::getInstance()->end();
    }
}

TEST_F(GameLayerDesignsTest, TheHeadStartOfferRisesAndExpiresAfterFourSeconds) {
    DatabaseManager::setDbValueWithkey(Key::HeadStarts, "3");
    ASSERT_NE(startRun(), nullptr);
    engine::Menu* menu = layer->getHeadStartMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), 9999);
    ASSERT_NE(layer->getHeadStartLabel(), nullptr);
    EXPECT_EQ(layer->getHeadStartLabel()->getString(), "3");
    engine::Node* button = menu->getChildByTag(11);
    ASSERT_NE(button, nullptr);
    EXPECT_LT(button->getPositionY(), 0);
    app->advanceSeconds(0.55f);
    EXPECT_FLOAT_EQ(button->getPositionY(), button->getContentSize().height * 0.5f);
    EXPECT_FLOAT_EQ(layer->getHeadStartLabel()->getPositionY(), FtmUtil::screenHeight * 0.08f);

    app->advanceSeconds(3.3f);
    EXPECT_TRUE(menu->isVisible());
    app->advanceSeconds(0.2f);
    EXPECT_TRUE(layer->isHeadStartGone());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_EQ(layer->getHeadStartLabel(), nullptr);
    EXPECT_EQ(layer->getHud()->getPowerUpIcon(0), nullptr);
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::HeadStarts).intValue(), 3);
}

TEST_F(GameLayerDesignsTest, AHeadStartFliesAnEmptySkyAtSpeed25AndLeavesItAtTheSecondStep) {
    DatabaseManager::setDbValueWithkey(Key::HeadStarts, "1");
    ASSERT_NE(startRun(), nullptr);
    app->advanceSeconds(1);
    const int flying = layer->getOldDesignId();
    tap(headStartButtonPosition());

    EXPECT_TRUE(layer->isHeadStartActive());
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::HeadStarts).intValue(), 0);
    EXPECT_FLOAT_EQ(FtmUtil::scrollSpeed, 25.0f);
    EXPECT_FLOAT_EQ(FtmUtil::skyTransitionTime, 0.2f);
    EXPECT_FALSE(layer->getHeadStartMenu()->isVisible());
    EXPECT_FALSE(layer->getHeadStartMenu()->isEnabled());
    EXPECT_EQ(layer->getHeadStartLabel(), nullptr);
    // The design that was flying climbs away; the booster stretch it leads to is empty.
    EXPECT_TRUE(layer->getDesignInSlot(flying)->isGoingToSky());
    CommonDesign* booster = layer->getBoosterDesign();
    ASSERT_NE(booster, nullptr);
    const float boosterTime = FtmUtil::getBoosterTime();
    app->advanceSeconds(2);
    EXPECT_EQ(booster->getLiveObjects()->count(), 0u);
    EXPECT_TRUE(layer->getHud()->getPowerUpIcon(0)->isVisible());

    // Its end: the speed of the second step, and the schedule goes on from there.
    app->advanceSeconds(boosterTime);
    ASSERT_EQ(layer->getBoosterDesign(), nullptr);
    EXPECT_FALSE(layer->isHeadStartActive());
    EXPECT_TRUE(layer->isHeadStartGone());
    EXPECT_FLOAT_EQ(FtmUtil::scrollSpeed, 10.2f);
    EXPECT_EQ(layer->getSpeedStep(), 2);
    EXPECT_FLOAT_EQ(FtmUtil::skyTransitionTime, 0.65f);
    EXPECT_EQ(layer->getHud()->getPowerUpIcon(0), nullptr);
    // The first step of the schedule after the head start is 10.8, at two
    // minutes into the run (flown without designs from here, so without a crash).
    post(Notify::RemoveDesigns);
    app->advanceSeconds(120.5f - 3.0f - boosterTime);
    EXPECT_NEAR(FtmUtil::scrollSpeed, 10.8f, 1e-4);

    // The next run has none to offer.
    engine::Director::getInstance()->end();
    ASSERT_NE(startRun(), nullptr);
    EXPECT_EQ(layer->getHeadStartMenu(), nullptr);
}

TEST_F(GameLayerDesignsTest, AHeadStartTakenDuringTheEntranceFliesTheSkyInTheTopLane) {
    DatabaseManager::setDbValueWithkey(Key::HeadStarts, "1");
    ASSERT_NE(startRun(), nullptr);
    // The button is up after 0.5 s, the entrance lasts 0.8 s.
    app->advanceSeconds(0.6f);
    ASSERT_TRUE(layer->isPlaneEntering());
    tap(headStartButtonPosition());
    ASSERT_TRUE(layer->isHeadStartActive());
    ASSERT_TRUE(layer->isBoosterMode());
    EXPECT_EQ(layer->getLane(), 1);

    app->advanceSeconds(1);
    EXPECT_FLOAT_EQ(layer->getPlane()->getPositionY(), float(GameLayer::laneY(1)));
    EXPECT_TRUE(showsFrameOf(layer->getPlane(), "bpl_", 0, 7));
    // Up from the top lane is nothing; the first swipe down moves one lane.
    swipe(80);
    app->advanceFrames(40);
    EXPECT_EQ(layer->getLane(), 1);
    EXPECT_FLOAT_EQ(layer->getPlane()->getPositionY(), float(GameLayer::laneY(1)));
    swipe(-80);
    app->advanceFrames(40);
    EXPECT_EQ(layer->getLane(), 2);
    EXPECT_FLOAT_EQ(layer->getPlane()->getPositionY(), float(GameLayer::laneY(2)));
}

TEST_F(GameLayerDesignsTest, TheHeadStartIsRefusedAfterACrash) {
    DatabaseManager::setDbValueWithkey(Key::HeadStarts, "2");
    ASSERT_NE(startRun(), nullptr);
    app->advanceSeconds(1);
    FtmUtil::isCrashed = true;
    post(Notify::PlaneCrashed);
    layer->headStartCallback();
    EXPECT_FALSE(layer->isHeadStartActive());
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::HeadStarts).intValue(), 2);
    EXPECT_FLOAT_EQ(FtmUtil::scrollSpeed, 9.0f);
    EXPECT_FLOAT_EQ(FtmUtil::skyTransitionTime, 0.65f);
}

TEST_F(GameLayerDesignsTest, TheHeadStartButtonHidesDuringAPauseAndComesBackUnlessGone) {
    struct Case {
        const char* name;
        float pauseAt;  // seconds into the run
        bool use;       // tapped before the pause
        bool shownAfterResume;
    };
    const Case cases[] = {
        {"offered", 1.0f, false, true},
        {"expired", 4.5f, false, false},
        {"used", 1.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DatabaseManager::setDbValueWithkey(Key::HeadStarts, "2");
        ASSERT_NE(startRun(), nullptr);
        app->advanceSeconds(c.pauseAt);
        if (c.use) tap(headStartButtonPosition());
        post(Notify::GamePaused);
        EXPECT_FALSE(layer->getHeadStartMenu()->isVisible());
        EXPECT_FALSE(layer->getHeadStartMenu()->isEnabled());
        if (layer->getHeadStartLabel()) {
            EXPECT_FALSE(layer->getHeadStartLabel()->isVisible());
        }
        // The offer's time does not run while the game is paused.
        app->advanceSeconds(10);
        post(Notify::GameResumed);
        FtmUtil::gameState = 3;
        EXPECT_EQ(layer->getHeadStartMenu()->isVisible(), c.shownAfterResume);
        EXPECT_EQ(layer->getHeadStartMenu()->isEnabled(), c.shownAfterResume);
        if (c.shownAfterResume) {
            EXPECT_TRUE(layer->getHeadStartLabel()->isVisible());
            app->advanceSeconds(2.9f);
            EXPECT_TRUE(layer->getHeadStartMenu()->isVisible());
            app->advanceSeconds(0.2f);
            EXPECT_FALSE(layer->getHeadStartMenu()->isVisible());
        }
        engine::Director::getInstance()->end();
    }
}

// --- Pause

TEST_F(GameLayerDesignsTest, APauseFreezesTheWorldsTimersAndActionsUntilTheResume) {
    ASSERT_NE(startRun(), nullptr);
    finishEntrance();
    post(Notify::MultiplierPicked);
    app->touchDown({480, 320});
    app->touchMove({480, 400});
    app->advanceFrames(5);
    const float planeY = layer->getPlane()->getPositionY();
    const float farX = layer->getFarBackground(0)->getPositionX();
    CommonDesign* design = flyingDesign();
    ASSERT_NE(design, nullptr);
    const int moved = design->getMoveCount();
    const float multiplierTime = FtmUtil::getMultiplierTime();

    post(Notify::GamePaused);
    app->advanceSeconds(multiplierTime + 130);
    EXPECT_FLOAT_EQ(layer->getPlane()->getPositionY(), planeY);
    EXPECT_FLOAT_EQ(layer->getFarBackground(0)->getPositionX(), farX);
    EXPECT_EQ(design->getMoveCount(), moved);
    EXPECT_TRUE(layer->isMultiplierOn());
    EXPECT_FLOAT_EQ(FtmUtil::scrollSpeed, 9.0f);

    post(Notify::GameResumed);
    FtmUtil::gameState = 3;
    app->touchUp({480, 400});
    app->advanceFrames(30);
    EXPECT_EQ(layer->getLane(), 1);
    EXPECT_FLOAT_EQ(layer->getPlane()->getPositionY(), float(GameLayer::laneY(1)));
    EXPECT_LT(layer->getFarBackground(0)->getPositionX(), farX);
    EXPECT_GT(design->getMoveCount(), moved);
    // The rest of the multiplier's time, flown without designs (so without a crash).
    post(Notify::RemoveDesigns);
    app->advanceSeconds(multiplierTime);
    EXPECT_FALSE(layer->isMultiplierOn());
    EXPECT_FALSE(layer->isStopped());
}

// --- A long run

TEST_F(GameLayerDesignsTest, ARunGoesOnDesignAfterDesignForMinutes) {
    recordPosts(Notify::BoosterStarted);
    recordPosts(Notify::BoosterEnded);
    // Six minutes of flight in the middle lane, with hits ignored as during a
    // head start's short sky transition; the pick-ups on the way still count.
    auto flySixMinutes = [this](std::vector<int>& designs, int& mostLive) {
        ASSERT_NE(startRun(), nullptr);
        app->setDrawingEnabled(false);
        designs = {layer->getCurrentDesignId()};
        mostLive = 0;
        for (int frame = 0; frame < 6 * 60 * 60; ++frame) {
            FtmUtil::skyTransitionTime = 0.2f;
            app->advanceFrames(1);
            ASSERT_FALSE(layer->isStopped()) << "frame " << frame;
            if (layer->getCurrentDesignId() != designs.back()) designs.push_back(layer->getCurrentDesignId());
            int live = 0;
            for (int id = 1; id <= 12; ++id) {
                CommonDesign* design = layer->getDesignInSlot(id);
                live += design && !design->isRemoved();
            }
            mostLive = std::max(mostLive, live);
        }
    };
    std::vector<int> designs;
    int mostLive = 0;
    // The first run also fills the caches a run fills (textures, frames, fonts).
    flySixMinutes(designs, mostLive);
    engine::Director::getInstance()->end();
    engine::AutoreleasePool::current().drain();
    const std::size_t baseline = engine::Ref::liveObjectCount();
    posts.clear();

    flySixMinutes(designs, mostLive);
    // About one design every twenty to thirty seconds, never the same twice in a row.
    EXPECT_GE(designs.size(), 10u);
    for (std::size_t i = 1; i < designs.size(); ++i) EXPECT_NE(designs[i], designs[i - 1]) << i;
    EXPECT_LE(mostLive, 2);
    // Every sky stretch that began has ended, but for one still flying.
    EXPECT_EQ(posted(Notify::BoosterStarted),
              posted(Notify::BoosterEnded) + (layer->isBoosterMode() ? 1 : 0));
    EXPECT_GE(FtmUtil::distance, 6 * 60 * 60);

    // Leaving the run frees all it made.
    engine::Director::getInstance()->end();
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(engine::Ref::liveObjectCount(), baseline);
}
