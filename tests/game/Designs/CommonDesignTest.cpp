// The design engine on the headless director: loading, scrolling, the end of
// a design, what happens to each kind of object as it meets the plane or
// leaves the screen, the sky climb, pause and the freeing of everything.
#include <gmock/gmock.h>

#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "DesignFixture.h"
#include "Missions/MissionsManager.h"
#include "engine/ref.h"
#include "engine/sprite.h"

namespace {

using engine::RefPtr;
using ::testing::ElementsAre;

ObjectInfo* record(int kind, const char* sprite, float x, float y, bool aux = false) {
    return ObjectInfo::create(kind, sprite, x, y, 1, 1, false, false, aux);
}
// A coin record that shows at screen x `screenX` on the first scrolling frame.
ObjectInfo* coinAt(float screenX, float y, int frames = 1) {
    return record(4, "ca_0.png", (screenX - 2112 + 9.0f * float(frames)) / 0.9f, y);
}

class CommonDesignTest : public DesignFixture {
protected:
    // Adds the design, makes every record live and runs its first scrolling frame.
    TestDesign* flying(std::vector<ObjectInfo*> records, int type = 2) {
        TestDesign* design = addDesign(std::move(records), type);
        loadFully(design);
        app->advanceFrames(1);
        return design;
    }
    static bool isShowing(engine::Sprite* sprite, const char* format) {
        for (int i = 0; i <= 8; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, format, i);
            if (sprite->getSpriteFrame() ==
                engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name))
                return true;
        }
        return false;
    }
};

TEST_F(CommonDesignTest, LoadsOneRecordPerFrameOffScreenThenScrolls) {
    TestDesign* design = addDesign({record(1, "platform1.png", 400, 28.5f), record(2, "tree-1.png", 900, 200),
                                    record(17, "cloud1_0.png", 5000, 400)});
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->getContentNode()->getPosition(), engine::Vec2(1440, 0));
    for (int frame = 1; frame <= 3; ++frame) {
        app->advanceFrames(1);
        EXPECT_EQ(design->getAddedCount(), frame);
        EXPECT_EQ(design->getLiveObjects()->count(), std::size_t(frame));
        EXPECT_EQ(design->getMoveCount(), 0);
        EXPECT_EQ(design->getContentNode()->getPosition(), engine::Vec2(1440, 0));
    }
    EXPECT_TRUE(design->isAllObjectsAdded());
    EXPECT_EQ(design->getObstacleBatch()->getChildrenCount(), 1u);
    EXPECT_EQ(design->getPickUpBatch()->getChildrenCount(), 1u);
    EXPECT_EQ(design->getCloudBatch()->getChildrenCount(), 1u);
    app->advanceFrames(2);
    EXPECT_EQ(design->getMoveCount(), 18);
    EXPECT_EQ(design->getContentNode()->getPosition(), engine::Vec2(2112 - 18, 0));
}

TEST_F(CommonDesignTest, AfterASkyStretchEverythingIsLiveAtOnce) {
    FtmUtil::isDesignStarted = true;
    TestDesign* design =
        addDesign({record(1, "platform1.png", 400, 28.5f), record(4, "ca_0.png", 900, 321)}, 1);
    EXPECT_FALSE(FtmUtil::isDesignStarted);
    EXPECT_TRUE(design->isAllObjectsAdded());
    EXPECT_EQ(design->getLiveObjects()->count(), 2u);
    EXPECT_EQ(design->getStartX(), 1920);
    app->advanceFrames(1);
    EXPECT_EQ(design->getMoveCount(), 9);
}

TEST_F(CommonDesignTest, StartPlaceAndLengthByType) {
    struct Case {
        int type, startX, startedX, length;
    };
    const Case cases[] = {{1, 2880, 1920, 10600}, {2, 2112, 2112, 12000}, {4, 2112, 2112, 12000},
                          {5, 1728, 1728, 17000}, {6, 960, 1440, 18700},  {7, 1440, 1440, 18300},
                          {8, 1440, 1440, 18300}, {9, 960, 1440, 18500},  {12, 960, 1440, 18500},
                          {13, 960, 960, 12900},  {0, 1440, 1440, 0}};
    for (const Case& c : cases) {
        for (bool started : {false, true}) {
            FtmUtil::isDesignStarted = started;
            TestDesign* design = TestDesign::create(c.type, {});
            ASSERT_NE(design, nullptr);
            EXPECT_EQ(design->getStartX(), started ? c.startedX : c.startX) << c.type << " " << started;
            EXPECT_EQ(design->getMaxMoveCount(), c.length) << c.type;
        }
    }
}

TEST_F(CommonDesignTest, AsksForTheNextDesignOnceAndGoesPastItsLength) {
    RefPtr<TestDesign> design = flying({});
    // 9 points a frame: 9009 is the first count at or past 12000 - 2999.
    const int askFrame = 1001, endFrame = 1445;  // 13005 > 13000
    app->advanceFrames(askFrame - 2);
    EXPECT_EQ(posted(Notify::NextDesignWanted), 0);
    app->advanceFrames(1);
    EXPECT_EQ(design->getMoveCount(), 9009);
    EXPECT_EQ(posted(Notify::NextDesignWanted), 1);
    app->advanceFrames(endFrame - askFrame - 1);
    EXPECT_FALSE(design->isRemoved());
    EXPECT_EQ(posted(Notify::DesignEnded), 0);
    app->advanceFrames(1);
    EXPECT_TRUE(design->isRemoved());
    EXPECT_EQ(design->getParent(), nullptr);
    EXPECT_EQ(posted(Notify::NextDesignWanted), 1);
    EXPECT_EQ(posted(Notify::DesignEnded), 1);
}

TEST_F(CommonDesignTest, ABoosterTakesOrdinaryDesignsAwayWithoutAskingForMore) {
    RefPtr<TestDesign> design = flying({record(4, "ca_0.png", 3000, 321)});
    FtmUtil::isBoosterPowerUp = true;
    app->advanceFrames(1);
    EXPECT_TRUE(design->isRemoved());
    EXPECT_EQ(posted(Notify::DesignEnded), 0);
    EXPECT_TRUE(FtmUtil::isBoosterPowerUp);
}

TEST_F(CommonDesignTest, TheBoosterDesignRunsFasterAndEndsWithItsOwnNotice) {
    for (bool fromPause : {false, true}) {
        posts.clear();
        FtmUtil::isRemoveBoosterFromPause = fromPause;
        FtmUtil::isBoosterPowerUp = true;
        RefPtr<TestDesign> design = flying({}, CommonDesign::BoosterDesignType);
        // 9 x 1.3 = 11.7 a frame, truncated each time.
        EXPECT_EQ(design->getMoveCount(), 11);
        app->advanceFrames(999);
        EXPECT_EQ(design->getMoveCount(), 11000);
        design->setBoosterTimedOut();
        app->advanceFrames(1);
        EXPECT_TRUE(design->isRemoved());
        EXPECT_FALSE(FtmUtil::isBoosterPowerUp);
        EXPECT_EQ(posted(Notify::NextDesignWanted), 0);
        EXPECT_EQ(posted(Notify::DesignEnded), 0);
        EXPECT_EQ(posted(Notify::BoosterEnded), fromPause ? 0 : 1);
    }
}

TEST_F(CommonDesignTest, TouchingThePlaneOnlyAlongAnEdgeCounts) {
    // Pictures sized so that the boxes' edges are whole numbers: a coin's box
    // is 0.8 of a 50-point picture (its bottom 20 under its centre), a
    // barrel's 0.9 of a 40-point-high one (its top 18 above its centre).
    struct Case {
        int kind;
        const char* sprite;
        float y;       // the centre; the plane's box always reaches from 280 up to 320
        bool crashes;  // an obstacle, not a coin
    };
    const Case cases[] = {{4, "ca_0.png", 340, false}, {27, "barrel.png", 262, true}};
    for (const Case& c : cases) {
        for (int gap : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " gap " << gap);
            posts.clear();
            FtmUtil::coins = FtmUtil::persistedCoins = 0;
            FtmUtil::isCrashed = false;
            planeBottomAt(280);
            // The coin touches with its bottom edge, the barrel with its top one.
            const float y = c.y + (c.crashes ? -float(gap) : float(gap));
            ObjectInfo* info = c.kind == 4 ? coinAt(235, y) : record(c.kind, c.sprite, placeAt(235), y);
            RefPtr<TestDesign> design = addDesign({info});
            loadFully(design.get());
            design->liveObject(0)->setContentSize(c.kind == 4 ? engine::Size(50, 50) : engine::Size(200, 40));
            app->advanceFrames(1);
            const bool touched = gap == 0;
            EXPECT_EQ(FtmUtil::coins, !c.crashes && touched ? 1 : 0);
            EXPECT_EQ(posted(Notify::PlaneCrashed), c.crashes && touched ? 1 : 0);
            EXPECT_EQ(design->getLiveObjects()->count(), std::size_t(!c.crashes && touched ? 0 : 1));
            design->removeCurrentDesign(false);
        }
    }
}

TEST_F(CommonDesignTest, CollectedCoinsCountOneOrTwoWithRedCoins) {
    startMission(1);  // its first task collects coins
    planeBottomAt(300);
    for (bool red : {false, true}) {
        FtmUtil::isRedCoinsPowerUp = red;
        FtmUtil::coins = FtmUtil::persistedCoins = FtmUtil::redBonus = 0;
        const int before = progress()[0];
        const int sounds = soundsPlayed("collect.mp3");
        TestDesign* design = flying({coinAt(235, 320)});
        const int value = red ? 2 : 1;
        EXPECT_EQ(FtmUtil::coins, value);
        EXPECT_EQ(FtmUtil::persistedCoins, value);
        // The red coin's extra is shown and counted, and stored only once.
        EXPECT_EQ(FtmUtil::redBonus, value - 1);
        EXPECT_EQ(soundsPlayed("collect.mp3"), sounds + 1);
        EXPECT_EQ(progress()[0], before + value);
        EXPECT_NEAR(FtmUtil::coinPos.x, 235, 0.01);
        EXPECT_NEAR(FtmUtil::coinPos.y, 320, 0.01);
        EXPECT_EQ(design->getLiveObjects()->count(), 0u);
        EXPECT_EQ(design->getPickUpBatch()->getChildrenCount(), 0u);
        design->removeCurrentDesign(false);
    }
}

TEST_F(CommonDesignTest, OnItsLevelsTheRedCoinTaskCountsEachRedCoin) {
    struct Case {
        int mission;
        bool red;
        int task;     // the mission's red-coin task
        int counted;  // of the two coins, by that task
    };
    // Mission 3's red-coin task counts the big red coins (the power-up), not the coins.
    for (const Case c :
         {Case{9, true, 1, 2}, Case{9, false, 1, 0}, Case{14, true, 2, 2}, Case{3, true, 1, 0}}) {
        SCOPED_TRACE(::testing::Message() << "mission " << c.mission << " red " << c.red);
        startMission(c.mission);
        planeBottomAt(300);
        FtmUtil::isRedCoinsPowerUp = c.red;
        // Two coins touched in the same frame, one above the other.
        TestDesign* design = flying({coinAt(235, 310), coinAt(235, 330)});
        EXPECT_EQ(FtmUtil::coins, c.red ? 4 : 2);
        EXPECT_EQ(progress()[std::size_t(c.task - 1)], c.counted);
        design->removeCurrentDesign(false);
        FtmUtil::coins = FtmUtil::persistedCoins = FtmUtil::redBonus = 0;
    }
}

TEST_F(CommonDesignTest, ObstaclesCrashThePlaneAndReportByKind) {
    struct Case {
        int mission, kind;
        const char* sprite;
        bool aux;
        int task;  // index of the task that should count it, 0 for none
    };
    const Case cases[] = {{7, 27, "barrel.png", false, 3},     {7, 27, "barrel.png", true, 3},
                          {26, 27, "barrel.png", true, 0},     {26, 27, "barrel.png", false, 3},
                          {6, 23, "ePlane_0.png", false, 1},   {15, 7, "bridge-1.png", false, 2},
                          {13, 18, "cloud2_0.png", false, 2},  {1, 1, "platform1.png", false, 0},
                          {12, 24, "tower-top.png", false, 2}, {15, 29, "BrokenPart_2.png", false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mission " << c.mission << " kind " << c.kind << " aux " << c.aux);
        startMission(c.mission);
        posts.clear();
        FtmUtil::isCrashed = false;
        planeBottomAt(300);
        // Clouds and planes are laid 0.3 screen widths further on.
        const float lead = (c.kind == 23 || c.kind == 18) ? 288 : 0;
        RefPtr<TestDesign> design = flying({record(c.kind, c.sprite, placeAt(235) - lead, 320, c.aux)});
        EXPECT_EQ(posted(Notify::PlaneCrashed), 1);
        EXPECT_TRUE(FtmUtil::isCrashed);
        EXPECT_TRUE(design->isCrashedIntoObstacle());
        for (int i = 0; i < 3; ++i) EXPECT_EQ(progress()[i], i + 1 == c.task ? 1 : 0) << "task " << i + 1;
        // The design stops: no more scrolling, no second report.
        const int moved = design->getMoveCount();
        FtmUtil::isCrashed = false;
        app->advanceFrames(3);
        EXPECT_EQ(design->getMoveCount(), moved);
        EXPECT_EQ(posted(Notify::PlaneCrashed), 1);
        design->removeCurrentDesign(false);
    }
}

TEST_F(CommonDesignTest, ABarrelOnARopeCrashesThePlaneThroughItsRope) {
    for (bool onRope : {false, true}) {
        posts.clear();
        FtmUtil::isCrashed = false;
        RefPtr<TestDesign> design = addDesign({record(27, "barrel.png", placeAt(235), 200, onRope)});
        loadFully(design.get());
        // The plane flies 20 points above the top of the barrel's own box.
        const float height = design->liveObject(0)->getContentSize().height;
        planeBottomAt(int(std::ceil(200 + 0.45f * height)) + 20);
        app->advanceFrames(1);
        EXPECT_EQ(posted(Notify::PlaneCrashed), onRope ? 1 : 0) << onRope;
        EXPECT_EQ(FtmUtil::isCrashed, onRope);
        design->removeCurrentDesign(false);
    }
}

TEST_F(CommonDesignTest, DuringAHeadStartsShortClimbObstaclesNeitherCrashNorReport) {
    startMission(7);  // crash into barrels
    FtmUtil::skyTransitionTime = 0.2f;
    planeBottomAt(300);
    // The barrel comes first in the list, the coin behind it waits.
    TestDesign* design = flying({record(27, "barrel.png", placeAt(235), 320), coinAt(235, 320)});
    app->advanceFrames(2);
    EXPECT_EQ(posted(Notify::PlaneCrashed), 0);
    EXPECT_FALSE(FtmUtil::isCrashed);
    EXPECT_FALSE(design->isCrashedIntoObstacle());
    EXPECT_EQ(progress()[2], 0);
    EXPECT_EQ(FtmUtil::coins, 0);
    EXPECT_EQ(design->getMoveCount(), 27);
}

TEST_F(CommonDesignTest, PickUpsAreCollectedAndReported) {
    startMission(1);  // its third task counts power-ups
    planeBottomAt(300);
    const int relics = DatabaseManager::getDbValueForKey(Key::Relics).intValue();
    TestDesign* design = flying({record(33, "magnet.png", placeAt(235), 320)});
    EXPECT_EQ(posted(Notify::MagnetPicked), 1);
    EXPECT_EQ(soundsPlayed("magnet.mp3"), 1);
    EXPECT_EQ(progress()[2], 1);
    EXPECT_TRUE(MissionsManager::getInstance()->powerUpTaken);
    EXPECT_EQ(design->getLiveObjects()->count(), 0u);
    design->removeCurrentDesign(false);

    design = addDesign(
        {record(39, "spa.png", placeAt(235), 320), record(40, "head_start.png", placeAt(235), 320)});
    loadFully(design);
    // The relic bobs from the moment it is built: the effect starts where the
    // relic is when it is taken, not at the height it was laid at.
    MovingObject* relic = design->liveObject(0);
    const float relicY = design->getContentNode()->convertToWorldSpace(relic->getPosition()).y;
    EXPECT_GT(relicY, 320);
    app->advanceFrames(1);
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::Relics).intValue(), relics + 1);
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::HeadStarts).intValue(), 1);
    EXPECT_EQ(soundsPlayed("r_collect.mp3"), 2);
    EXPECT_TRUE(design->getStatueEffectSprite()->isVisible());
    // It starts 40 points left of the relic and glides on from there.
    EXPECT_LE(design->getStatueEffectSprite()->getPositionX(), 235 - 40);
    EXPECT_GT(design->getStatueEffectSprite()->getPositionX(), 235 - 40 - 10);
    // One more frame of the bob (5 points in 0.7 s) at most.
    EXPECT_GE(design->getStatueEffectSprite()->getPositionY(), relicY);
    EXPECT_LE(design->getStatueEffectSprite()->getPositionY(), relicY + 5 / 0.7f / 60 + 0.01f);
    EXPECT_EQ(design->getLiveObjects()->count(), 0u);
    // The effect glides away and hides.
    app->advanceSeconds(1.3f);
    EXPECT_FALSE(design->getStatueEffectSprite()->isVisible());
}

TEST_F(CommonDesignTest, WhileAPowerUpRunsPickUpsVanishUnused) {
    planeBottomAt(300);
    FtmUtil::isPowerUpActive = true;
    TestDesign* design = flying({record(33, "magnet.png", placeAt(235), 320), coinAt(235, 320)});
    EXPECT_EQ(posted(Notify::MagnetPicked), 0);
    EXPECT_EQ(soundsPlayed("magnet.mp3"), 0);
    // Gone from its batch; the coin behind it waits for the next pass.
    ASSERT_EQ(design->getLiveObjects()->count(), 2u);
    EXPECT_EQ(design->liveObject(0)->getObjectInfo(), nullptr);
    EXPECT_EQ(design->liveObject(0)->getParent(), nullptr);
    EXPECT_EQ(FtmUtil::coins, 0);
    // The next pass drops the empty object and ends; the one after takes the coin.
    app->advanceFrames(1);
    EXPECT_EQ(design->getLiveObjects()->count(), 1u);
    EXPECT_EQ(FtmUtil::coins, 0);
    app->advanceFrames(1);
    EXPECT_EQ(FtmUtil::coins, 1);

    // Early in a run pick-ups are refused as they come on screen, unused.
    FtmUtil::isPowerUpActive = false;
    FtmUtil::isPowerUpDisabled = true;
    design = flying({record(30, "flag-multiplier.png", placeAt(1000), 320)});
    EXPECT_EQ(design->liveObject(0)->getParent(), nullptr);
    EXPECT_EQ(posted(Notify::MultiplierPicked), 0);
}

TEST_F(CommonDesignTest, TheMagnetDrawsCoinsFromAnyLaneInTheLeftHalf) {
    planeBottomAt(85);  // the low lane
    TestDesign* design = flying({coinAt(500, 534), coinAt(150, 534)});
    EXPECT_EQ(FtmUtil::coins, 0);
    FtmUtil::isMagnetPowerUp = true;
    // The first coin reaches x = 480 after three more frames; the second is
    // already behind the plane and comes without the flying coin.
    app->advanceFrames(1);
    EXPECT_EQ(FtmUtil::coins, 1);
    auto flyingCoins = [&] {
        int n = 0;
        for (engine::Node* child : design->getChildren()) n += child->getLocalZOrder() == 1000;
        return n;
    };
    EXPECT_EQ(flyingCoins(), 0);
    app->advanceFrames(1);
    EXPECT_EQ(FtmUtil::coins, 1);
    app->advanceFrames(1);
    EXPECT_EQ(FtmUtil::coins, 2);
    EXPECT_EQ(flyingCoins(), 1);
    EXPECT_EQ(design->getLiveObjects()->count(), 0u);
    // The flying coin heads for the plane and is gone after 0.25 s.
    app->advanceSeconds(0.3f);
    EXPECT_EQ(flyingCoins(), 0);
}

TEST_F(CommonDesignTest, UnderRedCoinsTheMagnetsCoinIsRedAndCountsTwo) {
    planeBottomAt(85);
    FtmUtil::pX = 230;
    FtmUtil::isRedCoinsPowerUp = FtmUtil::isMagnetPowerUp = true;
    TestDesign* design = flying({coinAt(400, 534)});
    EXPECT_EQ(FtmUtil::coins, 2);
    EXPECT_EQ(FtmUtil::persistedCoins, 2);
    engine::Sprite* flown = nullptr;
    for (engine::Node* child : design->getChildren()) {
        if (child->getLocalZOrder() == 1000) flown = static_cast<engine::Sprite*>(child);
    }
    ASSERT_NE(flown, nullptr);
    EXPECT_EQ(flown->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance().getSpriteFrameByName("rca_0.png"));
    // On its way from (400, 534) to the plane's nose at (230 + 70 + 80 x 0.4, pY = 105).
    app->advanceFrames(6);
    EXPECT_GT(flown->getPositionX(), 332);
    EXPECT_LT(flown->getPositionX(), 400);
    EXPECT_GT(flown->getPositionY(), 105);
    EXPECT_LT(flown->getPositionY(), 534);
    const float dx = 400 - flown->getPositionX(), dy = 534 - flown->getPositionY();
    EXPECT_NEAR(dy / dx, (534.0f - 105) / (400 - 332), 0.05);
}

TEST_F(CommonDesignTest, CoinsChangeSkinWhileRedCoinsRun) {
    // Only coins between x = 200 and the screen's right edge plus 40 change:
    // neither those behind the plane nor those just coming in.
    TestDesign* design = flying({coinAt(700, 534), coinAt(205, 534), coinAt(1045, 534)});
    FtmUtil::isRedCoinsPowerUp = true;
    app->advanceFrames(1);  // now at 691, 196 and 1036
    const bool redNow[] = {true, false, false};
    for (std::size_t i = 0; i < 3; ++i) {
        MovingObject* coin = design->liveObject(i);
        EXPECT_EQ(coin->getObjectInfo()->showsRedCoin, redNow[i]) << i;
        EXPECT_EQ(isShowing(coin, "rca_%d.png"), redNow[i]) << i;
        EXPECT_NE(coin->getActionByTag(MovingObject::SpinActionTag), nullptr) << i;
        EXPECT_EQ(coin->getNumberOfRunningActions(), 1u) << i;
    }
    // The one coming in turns red once it is under 1000: not at 1000, at 991.
    app->advanceFrames(4);
    EXPECT_FALSE(design->liveObject(2)->getObjectInfo()->showsRedCoin);
    app->advanceFrames(1);
    EXPECT_TRUE(design->liveObject(2)->getObjectInfo()->showsRedCoin);
    FtmUtil::isRedCoinsPowerUp = false;
    app->advanceFrames(2);
    for (std::size_t i : {0u, 2u}) {
        MovingObject* coin = design->liveObject(i);
        EXPECT_FALSE(coin->getObjectInfo()->showsRedCoin) << i;
        EXPECT_TRUE(isShowing(coin, "ca_%d.png")) << i;
        EXPECT_EQ(coin->getNumberOfRunningActions(), 1u) << i;
    }
}

TEST_F(CommonDesignTest, ObjectsLeavingTheScreenAreReportedAndFreed) {
    struct Case {
        int mission, kind;
        const char* sprite;
        int task;
    };
    const Case cases[] = {{8, 23, "ePlane_0.png", 3},   {5, 18, "cloud2_0.png", 1},
                          {25, 24, "tower-top.png", 1}, {26, 10, "bridge-3.png", 1},
                          {20, 27, "barrel.png", 1},    {1, 1, "platform1.png", 0},
                          {1, 5, "top-platform.png", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
        startMission(c.mission);
        TestDesign* design = flying({record(c.kind, c.sprite, placeAt(100), 320)});
        app->advanceFrames(150);
        EXPECT_EQ(design->getLiveObjects()->count(), 0u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(progress()[i], i + 1 == c.task ? 1 : 0) << "task " << i + 1;
        for (engine::Node* batch : design->getContentNode()->getChildren())
            EXPECT_EQ(batch->getChildrenCount(), 0u);
        design->removeCurrentDesign(false);
    }
}

TEST_F(CommonDesignTest, CloudsAndEnemyPlanesSetOffAsTheyComeNear) {
    // Laid to show at 1260, the plane starts 288 further on, at 1548; it sets
    // off once it is under 1.6 screen widths (1536).
    TestDesign* design = flying({record(23, "ePlane_0.png", placeAt(1260), 320)});
    MovingObject* plane = design->liveObject(0);
    EXPECT_FALSE(plane->getObjectInfo()->auxFlag);
    const float start = plane->getPositionX();
    app->advanceFrames(1);
    EXPECT_FALSE(plane->getObjectInfo()->auxFlag);
    app->advanceFrames(1);
    EXPECT_TRUE(plane->getObjectInfo()->auxFlag);
    app->advanceFrames(60);
    // It flies 1.7 screen widths in 80 / 9 s on its own, besides the scrolling.
    EXPECT_LT(plane->getPositionX(), start - 100);
}

TEST_F(CommonDesignTest, PowerUpChoicesNeverRepeatAtOneSpot) {
    constexpr int Calls = 3000;
    TestDesign* design = TestDesign::create(2, {});
    // The same draws, replayed: the design bumps a repeat at the same spot by one, 6 wrapping to 1.
    engine::RandomSource::shared().seed(11);
    std::vector<int> expected;
    int last = 0;
    for (int i = 0; i < Calls; ++i) {
        const int most = FtmUtil::getRandomNumber(1, 100) < 76 ? 4 : 6;
        int r = FtmUtil::getRandomNumber(1, most);
        if (r == last) r = r % 6 + 1;
        expected.push_back(last = r);
    }
    engine::RandomSource::shared().seed(11);
    for (int i = 0; i < Calls; ++i) design->addPowerUpWithPos({3000, 321});
    struct Pick {
        int kind;
        const char* sprite;
        float scaleX, scaleY;
    };
    const Pick picks[] = {{30, "flag-multiplier.png", 1, 1}, {32, "booster.png", 1, 1},
                          {33, "magnet.png", 1, 1},          {31, "x2_0.png", 1, 1},
                          {39, "spa.png", 0.65f, 0.65f},     {40, "head_start.png", 0.7f, 0.7f}};
    ASSERT_EQ(design->getObjectInfos()->count(), std::size_t(Calls));
    bool wrapped = false;
    for (int i = 0; i < Calls; ++i) {
        auto* info = static_cast<ObjectInfo*>(design->getObjectInfos()->objectAtIndex(std::size_t(i)));
        const Pick& pick = picks[expected[std::size_t(i)] - 1];
        ASSERT_EQ(info->kind, pick.kind) << i;
        EXPECT_EQ(info->spriteName, pick.sprite);
        EXPECT_FLOAT_EQ(info->scaleX, pick.scaleX);
        EXPECT_FLOAT_EQ(info->scaleY, pick.scaleY);
        EXPECT_EQ(info->x, 3000);
        if (i > 0) {
            EXPECT_NE(expected[std::size_t(i)], expected[std::size_t(i) - 1]);
            wrapped |= expected[std::size_t(i) - 1] == 6 && expected[std::size_t(i)] == 1;
        }
    }
    EXPECT_EQ(design->getLastPowerUpChoice(), expected.back());
    EXPECT_TRUE(wrapped) << "the seeded draws never repeated a 6";
}

TEST_F(CommonDesignTest, TheClosingCoinsStepDownThroughTheLanes) {
    TestDesign* design = TestDesign::create(2, {});
    design->addSomeRandomCoinsAtEnd(1000);
    std::vector<std::pair<float, float>> at;
    for (engine::Ref* ref : *design->getObjectInfos()) {
        auto* info = static_cast<ObjectInfo*>(ref);
        EXPECT_EQ(info->kind, 4);
        EXPECT_EQ(info->spriteName, "ca_0.png");
        EXPECT_EQ(info->scaleX, 1);
        at.emplace_back(info->x, info->y);
    }
    EXPECT_THAT(at, ElementsAre(std::pair{1000.f, 534.f}, std::pair{1072.f, 534.f}, std::pair{1144.f, 534.f},
                                std::pair{1016.f, 321.f}, std::pair{1088.f, 321.f}, std::pair{960.f, 110.f},
                                std::pair{1032.f, 110.f}, std::pair{1104.f, 110.f}));
}

TEST_F(CommonDesignTest, TheSkyClimbTakesTheDesignUpAndAway) {
    RefPtr<TestDesign> design = flying({record(4, "ca_0.png", 3000, 321)});
    const engine::Vec2 from = design->getContentNode()->getPosition();
    audio.clear();
    design->goToSkyAction(true);
    EXPECT_TRUE(design->isGoingToSky());
    EXPECT_EQ(posted(Notify::BoosterStarted), 1);
    EXPECT_THAT(audio.calls(), ElementsAre("stopAllEffects"));
    // 0.65 s is 39 frames; the design no longer scrolls meanwhile.
    app->advanceFrames(38);
    EXPECT_FALSE(design->isRemoved());
    EXPECT_EQ(design->getMoveCount(), 9);
    EXPECT_GT(design->getContentNode()->getPositionY(), -640);
    EXPECT_LT(design->getContentNode()->getPositionY(), 0);
    EXPECT_LT(design->getContentNode()->getPositionX(), from.x);
    app->advanceFrames(2);
    EXPECT_TRUE(design->isRemoved());
    EXPECT_EQ(posted(Notify::DesignEnded), 0);
}

TEST_F(CommonDesignTest, PauseHoldsThePickUpsAndCloudsStill) {
    // The last relic is taken at once: its effect plays through the pause too.
    planeBottomAt(300);
    TestDesign* design =
        flying({record(4, "ca_0.png", 3000, 321), record(39, "spa.png", 3200, 321),
                record(19, "cloud3_0.png", 3400, 321), record(39, "spa.png", placeAt(235), 320)});
    engine::Sprite* effect = design->getStatueEffectSprite();
    ASSERT_TRUE(effect->isVisible());
    app->advanceFrames(3);
    auto frames = [&] {
        // The coin's spin, the cloud's loop and the relic's glow.
        std::vector<engine::SpriteFrame*> shown = {design->liveObject(0)->getSpriteFrame(),
                                                   design->liveObject(2)->getSpriteFrame()};
        shown.push_back(
            static_cast<engine::Sprite*>(design->liveObject(1)->getChildByTag(MovingObject::GlowTag))
                ->getSpriteFrame());
        return shown;
    };
    engine::NotificationCenter::getInstance().postNotification(Notify::GamePaused);
    const auto paused = frames();
    const float relicY = design->liveObject(1)->getPositionY();
    const engine::Vec2 effectAt = effect->getPosition();
    engine::SpriteFrame* effectFrame = effect->getSpriteFrame();
    app->advanceFrames(20);
    EXPECT_EQ(frames(), paused);
    EXPECT_EQ(design->liveObject(1)->getPositionY(), relicY);
    EXPECT_EQ(effect->getPosition(), effectAt);
    EXPECT_EQ(effect->getSpriteFrame(), effectFrame);
    engine::NotificationCenter::getInstance().postNotification(Notify::GameResumed);
    app->advanceFrames(20);
    const auto resumed = frames();
    for (std::size_t i = 0; i < resumed.size(); ++i) EXPECT_NE(resumed[i], paused[i]) << i;
    EXPECT_NE(design->liveObject(1)->getPositionY(), relicY);
    EXPECT_LT(effect->getPositionX(), effectAt.x);
    EXPECT_NE(effect->getSpriteFrame(), effectFrame);
}

TEST_F(CommonDesignTest, ARemovedDesignFreesEverything) {
    const std::size_t before = engine::Ref::liveObjectCount();
    {
        TestDesign* design =
            flying({record(4, "ca_0.png", 3000, 321), record(39, "spa.png", 3200, 321),
                    record(27, "barrel.png", 3300, 200, true), record(18, "cloud2_0.png", 3400, 321),
                    record(1, "platform1.png", 3500, 28.5f), record(31, "x2_0.png", 9000, 321)});
        planeBottomAt(300);
        app->advanceFrames(20);
        // The run ends: every design takes itself down, asking for nothing.
        engine::NotificationCenter::getInstance().postNotification(Notify::RemoveDesigns);
        EXPECT_EQ(design->getParent(), nullptr);
        EXPECT_EQ(posted(Notify::DesignEnded), 0);
    }
    app->advanceFrames(1);
    EXPECT_EQ(engine::Ref::liveObjectCount(), before);
    EXPECT_EQ(engine::NotificationCenter::getInstance().observerCount(Notify::RemoveDesigns), 0);
}

TEST_F(CommonDesignTest, AnObjectItsBatchRefusesIsLeftOut) {
    // A tree drawn with a picture of the other atlas: its batch will not take
    // it, and an object nobody sees must not crash the plane.
    planeBottomAt(300);
    logLines.clear();
    TestDesign* design =
        flying({record(2, "barrel.png", placeAt(235), 320), record(1, "platform1.png", placeAt(235), 1000)});
    EXPECT_EQ(design->getAddedCount(), 2);
    ASSERT_EQ(design->getLiveObjects()->count(), 1u);
    EXPECT_EQ(design->liveObject(0)->getTag(), 1);
    EXPECT_EQ(posted(Notify::PlaneCrashed), 0);
    EXPECT_FALSE(FtmUtil::isCrashed);
    EXPECT_EQ(countLines("DESIGN: the object of kind 2 (\"barrel.png\") is left out of design 2"), 1);
}

// The climb into the sky stretch while a design is under way and the next one
// already scrolls behind it: whatever comes meanwhile (a pause, the end of the
// run), the designs hand over to the booster design without a crash, without
// asking for another design and without leaving anything behind.
TEST_F(CommonDesignTest, ASkyClimbMidDesignHandsOverCleanly) {
    struct Case {
        const char* how;
        float transition;  // seconds of the climb
        bool fromPickUp;   // a booster pick-up, else a head start
        bool pauseMidway, runEndsMidway;
    };
    const Case cases[] = {{"head start", 0.2f, false, false, false},
                          {"booster pick-up", 0.65f, true, false, false},
                          {"pause during the climb", 0.65f, true, true, false},
                          {"run ends during the climb", 0.2f, false, false, true}};
    const int watcher = 0;  // stands for the gameplay layer
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        startMission(7);  // its third task counts barrel crashes
        posts.clear();
        FtmUtil::skyTransitionTime = c.transition;
        FtmUtil::isBoosterPowerUp = FtmUtil::isCrashed = false;
        planeBottomAt(300);
        const std::size_t before = engine::Ref::liveObjectCount();
        {
            RefPtr<TestDesign> booster;
            // The gameplay layer's answer to "xx12": the booster design, whose
            // start marks the booster as active.
            engine::NotificationCenter::getInstance().addObserver(
                &watcher, Notify::BoosterStarted, [&](engine::Ref*) {
                    booster = TestDesign::create(CommonDesign::BoosterDesignType,
                                                 {record(4, "ca_0.png", 3000, 321)});
                    ASSERT_TRUE(booster);
                    FtmUtil::isBoosterPowerUp = true;
                    scene->addChild(booster.get());
                });
            std::vector<ObjectInfo*> flyingRecords = {
                record(39, "spa.png", placeAt(600), 321), record(19, "cloud3_0.png", placeAt(900) - 288, 400),
                record(23, "ePlane_0.png", placeAt(1000) - 288, 110), coinAt(700, 534)};
            if (c.fromPickUp) flyingRecords.push_back(record(32, "booster.png", placeAt(235, 2), 320));
            // The next design has come in and scrolls behind it, an obstacle in the plane's way.
            RefPtr<TestDesign> current = addDesign(flyingRecords);
            RefPtr<TestDesign> next = addDesign({record(27, "barrel.png", placeAt(400), 320)});
            loadFully(current.get());
            ASSERT_TRUE(next->isAllObjectsAdded());
            // Two scrolling frames: the booster pick-up reaches the plane in the second.
            app->advanceFrames(2);
            if (!c.fromPickUp) current->goToSkyAction(true);
            ASSERT_TRUE(current->isGoingToSky());
            ASSERT_TRUE(booster);
            EXPECT_EQ(posted(Notify::BoosterStarted), 1);
            if (c.pauseMidway) {
                engine::NotificationCenter::getInstance().postNotification(Notify::GamePaused);
                app->advanceFrames(5);
                engine::NotificationCenter::getInstance().postNotification(Notify::GameResumed);
            }
            if (c.runEndsMidway) {
                app->advanceFrames(2);
                engine::NotificationCenter::getInstance().postNotification(Notify::RemoveDesigns);
                EXPECT_TRUE(current->isRemoved());
                EXPECT_TRUE(booster->isRemoved());
            }
            // The next design goes at once; the climbing one when it is out of sight.
            app->advanceFrames(1);
            EXPECT_TRUE(next->isRemoved());
            app->advanceSeconds(c.transition + 0.05f);
            EXPECT_TRUE(current->isRemoved());
            EXPECT_EQ(posted(Notify::PlaneCrashed), 0);
            EXPECT_FALSE(FtmUtil::isCrashed);
            EXPECT_EQ(progress()[2], 0);
            EXPECT_EQ(posted(Notify::DesignEnded), 0);
            EXPECT_EQ(posted(Notify::BoosterStarted), 1);
            if (!c.runEndsMidway) {
                EXPECT_FALSE(booster->isRemoved());
                booster->setBoosterTimedOut();
                app->advanceFrames(1);
            }
            EXPECT_TRUE(booster->isRemoved());
            EXPECT_EQ(posted(Notify::BoosterEnded), 1);
            EXPECT_FALSE(FtmUtil::isBoosterPowerUp);
            engine::NotificationCenter::getInstance().removeAllObservers(&watcher);
        }
        app->advanceFrames(1);
        EXPECT_EQ(engine::Ref::liveObjectCount(), before);
        EXPECT_EQ(engine::NotificationCenter::getInstance().observerCount(Notify::RemoveDesigns), 0);
    }
}

// A design taken down while its objects still move and spin (a cloud and an
// enemy plane on their way, the relic's bob and glow, the relic effect, a coin
// flying to the plane under the magnet), whichever way it goes, stops all of
// it and frees everything.
TEST_F(CommonDesignTest, ADesignRemovedMidAnimationLeavesNothingRunning) {
    enum class Way { Itself, RunEnds, StrippedByItsHolder };
    struct Case {
        const char* how;
        Way way;
    };
    const Case cases[] = {{"it removes itself", Way::Itself},
                          {"the run ends", Way::RunEnds},
                          {"its holder strips it first", Way::StrippedByItsHolder}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        posts.clear();
        FtmUtil::isMagnetPowerUp = false;
        FtmUtil::coins = FtmUtil::persistedCoins = 0;
        planeBottomAt(300);
        const std::size_t before = engine::Ref::liveObjectCount();
        {
            RefPtr<TestDesign> design =
                flying({record(39, "spa.png", placeAt(235), 320), record(39, "spa.png", placeAt(800), 534),
                        record(17, "cloud1_0.png", placeAt(1000) - 288, 400),
                        record(23, "ePlane_0.png", placeAt(1100) - 288, 110), coinAt(420, 534),
                        coinAt(900, 534), record(27, "barrel.png", placeAt(700), 110, true)});
            // The first relic has been taken: its effect plays.
            ASSERT_TRUE(design->getStatueEffectSprite()->isVisible());
            FtmUtil::isMagnetPowerUp = true;
            app->advanceFrames(1);
            ASSERT_EQ(FtmUtil::coins, 1);  // the magnet's coin is on its way to the plane
            app->advanceFrames(3);
            switch (c.way) {
                case Way::Itself:
                    design->removeCurrentDesign(true);
                    EXPECT_EQ(posted(Notify::DesignEnded), 1);
                    break;
                case Way::RunEnds:
                    engine::NotificationCenter::getInstance().postNotification(Notify::RemoveDesigns);
                    break;
                case Way::StrippedByItsHolder:
                    // As the gameplay layer takes an old design away: children
                    // first, then the design; notices still reach it this frame.
                    design->removeAllChildren();
                    design->removeFromParentAndCleanup(true);
                    engine::NotificationCenter::getInstance().postNotification(Notify::GamePaused);
                    engine::NotificationCenter::getInstance().postNotification(Notify::GameResumed);
                    engine::NotificationCenter::getInstance().postNotification(Notify::RemoveDesigns);
                    break;
            }
            EXPECT_TRUE(design->isRemoved());
            EXPECT_EQ(design->getParent(), nullptr);
            EXPECT_EQ(design->getChildrenCount(), 0u);
            app->advanceFrames(30);
        }
        app->advanceFrames(1);
        EXPECT_EQ(engine::Ref::liveObjectCount(), before);
        EXPECT_EQ(engine::NotificationCenter::getInstance().observerCount(Notify::GamePaused), 0);
        EXPECT_EQ(posted(Notify::PlaneCrashed), 0);
    }
}

TEST_F(CommonDesignTest, WithoutTheRelicEffectRelicsAreStillTaken) {
    engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile("statue_collect.plist");
    logLines.clear();
    planeBottomAt(300);
    const int relics = DatabaseManager::getDbValueForKey(Key::Relics).intValue();
    RefPtr<TestDesign> design = flying({record(39, "spa.png", placeAt(235), 320)});
    ASSERT_TRUE(design);
    EXPECT_EQ(design->getStatueEffectSprite(), nullptr);
    EXPECT_EQ(countLines("DESIGN: the relic effect \"spac_0.png\" is not loaded"), 1);
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::Relics).intValue(), relics + 1);
    EXPECT_EQ(design->getLiveObjects()->count(), 0u);
    engine::NotificationCenter::getInstance().postNotification(Notify::GamePaused);
    engine::NotificationCenter::getInstance().postNotification(Notify::GameResumed);
    design->removeCurrentDesign(false);
    EXPECT_TRUE(design->isRemoved());
    ASSERT_GT(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("statue_collect.plist"), 0);
}

}  // namespace
