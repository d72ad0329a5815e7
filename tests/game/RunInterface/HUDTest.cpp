// The heads-up display's flight side: distance, coins and level labels, the
// thresholds that move the labels and raise the speed, the power-up bar and
// icons, and the coin-collect effect.
#include <string>

#include "Common/SpeedSchedule.h"
#include "Common/StoredKeys.h"
#include "ScreenFixture.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"

// Drives a HUD directly, without a game layer: a test builds the display in a scene of its own,
// calls its update methods with chosen values and reads the labels, icons and sprites back through
// the getters. Run values live in FtmUtil's statics, and makeHud() resets the run before creating
// the display, so run values such as coinPos or the magnet flag are set after that call, the
// mission before it. Timed effects move on as the test advances frames or seconds. Tests that
// change skyTransitionTime put it back to 0.65 by hand at their end.
class HUDTest : public ScreenFixture {
protected:
    // The mask's scale once the bar is full: 1.05 times its scale before any power-up.
    float fullBarScaleY() const { return hud->getBarMask()->getScaleY() * 1.05f; }
    // isVisible() gives a bool, so the sum counts the sprites in flight among indexes 0 to 9.
    int visibleCollectSprites() const {
        int n = 0;
        for (int i = 0; i < 10; ++i) n += hud->getCollectSprite(i)->isVisible();
        return n;
    }
};

TEST_F(HUDTest, StartsFromZeroAndShowsTheMissionLevel) {
    // Leftovers as from an earlier run; the zeros below show that a new run clears both.
    FtmUtil::distance = 77;
    FtmUtil::coins = 5;
    setMission(5);
    makeHud();
    EXPECT_EQ(FtmUtil::distance, 0);
    EXPECT_EQ(FtmUtil::coins, 0);
    EXPECT_EQ(hud->getDistanceLabel()->getString(), "0");
    EXPECT_EQ(hud->getCoinsLabel()->getString(), "0");
    EXPECT_EQ(hud->getLevelLabel()->getString(), "x5");
    EXPECT_FALSE(hud->getPowerUpBar()->isVisible());
    EXPECT_FALSE(hud->getBarMask()->isVisible());
    // Offsets run from the right edge, with a margin of 0.03 W common to the three labels. On a
    // 960 x 640 screen the coins stand at (864, 563.2), the distance at (840, 620.8) and the level
    // at (739.2, 620.8).
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    EXPECT_EQ(hud->getCoinsLabel()->getPosition(), engine::Vec2(W - W * (0.03f + 0.07f), H * 0.88f));
    EXPECT_EQ(hud->getDistanceLabel()->getPosition(), engine::Vec2(W - W * (0.03f + 0.095f), H * 0.97f));
    EXPECT_EQ(hud->getLevelLabel()->getPosition(), engine::Vec2(W - W * (0.03f + 0.2f), H * 0.97f));
}

TEST_F(HUDTest, TheLastMissionReadsThirtyOneOnceAllItsTasksAreDone) {
    setMission(30);
    MissionsManager* missions = MissionsManager::getInstance();
    // The targets are those of the current mission, so mission 30 has to be set first. Storing
    // each target as that task's progress makes the mission complete, and loadFromStore() brings
    // the stored numbers into the manager before the HUD reads its level.
    for (int i = 1; i <= 3; ++i) {
        DatabaseManager::setDbValueWithkey("CMS_" + std::to_string(i),
                                           std::to_string(missions->getTotalAmountForTaskType(i)));
    }
    missions->loadFromStore();
    makeHud();
    EXPECT_EQ(hud->getLevelLabel()->getString(), "x31");
}

TEST_F(HUDTest, TheDistanceLabelRefreshesOnEveryNinthFrame) {
    makeHud();
    // Calls 1 to 8 leave "0", call 9 brings 90 and shows "90m", calls 10 to 17 keep it, and call
    // 18 shows "180m".
    for (int call = 1; call <= 18; ++call) {
        hud->updateDistance(call * 10);
        const std::string expected = call < 9 ? "0" : call < 18 ? "90m" : "180m";
        EXPECT_EQ(hud->getDistanceLabel()->getString(), expected) << "call " << call;
    }
    // The crash update reads FtmUtil::distance itself and does not wait for a ninth call: this
    // would be the 19th.
    FtmUtil::distance = 1234;
    hud->updateDistanceOnCrash();
    EXPECT_EQ(hud->getDistanceLabel()->getString(), "1234m");
}

TEST_F(HUDTest, ThresholdsMoveTheLabelsLeft) {
    makeHud();
    const float W = FtmUtil::screenWidth;
    // `a` is the distance label's offset from the right margin; `b` scales the 0.03 margin and `c`
    // is the offset for the level label.
    struct Case {
        int distance;
        int stage;
        float a, b, c;
    };
    // A threshold has to be passed, not just reached: 1000 is still stage 0 and 1001 is stage 1.
    // With W = 960, 1001 puts the distance label at 960 - 960 x 0.135 = 830.4 and the level label
    // at 960 - 960 x 0.252 = 718.08. The last row climbs from stage 4 to 7 in a single call.
    const Case cases[] = {
        {999, 0, 0.095f, 1, 0.2f},
        {1000, 0, 0.095f, 1, 0.2f},
        {1001, 1, 0.105f, 1.4f, 0.21f},
        {10000, 1, 0.105f, 1.4f, 0.21f},
        {10001, 2, 0.115f, 1.4f, 0.22f},
        {50000, 2, 0.115f, 1.4f, 0.22f},
        {100001, 3, 0.125f, 1.6f, 0.23f},
        {1000001, 4, 0.135f, 1.8f, 0.24f},
        {1000000001, 7, 0.165f, 2.4f, 0.27f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // One call per row is enough: the stage and positions follow at once, unlike the label's
        // text, which waits for its ninth call.
        hud->updateDistance(c.distance);
        EXPECT_EQ(hud->getDistanceStage(), c.stage);
        // The speed is the schedule's: the display only shows the distance.
        EXPECT_FLOAT_EQ(FtmUtil::scrollSpeed, SpeedSchedule::StartSpeed);
        EXPECT_FLOAT_EQ(hud->getDistanceLabel()->getPositionX(), W - W * (0.03f + c.a));
        EXPECT_FLOAT_EQ(hud->getLevelLabel()->getPositionX(), W - W * (0.03f * c.b + c.c));
        EXPECT_FLOAT_EQ(hud->getLevelLabel()->getPositionY(), FtmUtil::screenHeight * 0.97f);
    }
}

TEST_F(HUDTest, TenCoinsInARowUseAllTenCollectSpritesAndTheEleventhShowsNone) {
    makeHud();
    FtmUtil::coinPos = {500, 300};
    for (int coins = 1; coins <= 11; ++coins) {
        hud->updateCoins(coins);
        EXPECT_EQ(visibleCollectSprites(), std::min(coins, 10)) << coins;
    }
    EXPECT_EQ(hud->getCoinsLabel()->getString(), "11");
    // No rise, no effect.
    hud->updateCoins(11);
    EXPECT_EQ(visibleCollectSprites(), 10);

    // The flight starts 20 points left of coinPos: 500 - 20 = 480.
    EXPECT_EQ(hud->getCollectSprite(0)->getPosition(), engine::Vec2(480, 300));
    // The flight lasts 0.4 / 9 x 0.6 x 30 = 0.8 s; then the sprites are free again.
    app->advanceFrames(49);
    EXPECT_EQ(visibleCollectSprites(), 0);
    // It ends 400 points left of coinPos: 500 - 400 = 100.
    EXPECT_EQ(hud->getCollectSprite(0)->getPosition(), engine::Vec2(100, 300));
    EXPECT_EQ(hud->getCollectSprite(0)->getNumberOfRunningActions(), 0u);
    // One coin more takes one sprite, which shows that the finished ones can be used again.
    hud->updateCoins(12);
    EXPECT_EQ(visibleCollectSprites(), 1);
}

TEST_F(HUDTest, WithTheMagnetTheCollectEffectLeavesThePlane) {
    makeHud();
    FtmUtil::isMagnetPowerUp = true;
    FtmUtil::pX = 153;
    FtmUtil::pY = 320;
    hud->updateCoins(1);
    // With the magnet the start is 70 points ahead of the plane, 153 + 70 = 223, and coinPos plays
    // no part. The end is again 400 points back, 153 - 400 = -247.
    EXPECT_EQ(hud->getCollectSprite(0)->getPosition(), engine::Vec2(223, 320));
    app->advanceFrames(49);
    EXPECT_EQ(hud->getCollectSprite(0)->getPosition(), engine::Vec2(-247, 320));
}

TEST_F(HUDTest, ThePowerUpBarShowsTheIconOfItsKindUntilHidden) {
    setMission(4);
    makeHud();
    // Kinds start at 1 because icon 0 belongs to the head start. Mission 4 reads "x4", and the
    // multiplier doubles it to "x8" while its bar is up.
    for (int kind = 1; kind <= 4; ++kind) {
        SCOPED_TRACE(kind);
        hud->activatePowerUpFiller(kind);
        EXPECT_TRUE(hud->getPowerUpIcon(kind)->isVisible());
        EXPECT_TRUE(hud->getPowerUpBar()->isVisible());
        EXPECT_TRUE(hud->getBarMask()->isVisible());
        EXPECT_FLOAT_EQ(hud->getBarMask()->getScaleY(), 0);
        EXPECT_EQ(hud->isMultiplierShown(), kind == HUD::Multiplier);
        EXPECT_EQ(hud->isDoubleCoinsShown(), kind == HUD::RedCoins);
        EXPECT_EQ(hud->getDoubleCoinsLabel()->isVisible(), kind == HUD::RedCoins);
        EXPECT_EQ(hud->getLevelLabel()->getString(), kind == HUD::Multiplier ? "x8" : "x4");

        hud->hidePowerUpBars();
        EXPECT_FALSE(hud->getPowerUpIcon(kind)->isVisible());
        EXPECT_FALSE(hud->getPowerUpBar()->isVisible());
        EXPECT_FALSE(hud->getBarMask()->isVisible());
        EXPECT_FALSE(hud->getDoubleCoinsLabel()->isVisible());
        // Hiding has to undo the multiplier's text as well, or the next kind would start from
        // "x8".
        EXPECT_EQ(hud->getLevelLabel()->getString(), "x4");
        EXPECT_EQ(hud->getLevelLabel()->getOpacity(), 255);
    }
}

TEST_F(HUDTest, TheBarFillsOverThePowerUpsTimeAndThenHides) {
    DatabaseManager::setDbValuesWithKeys({{Key::MagnetLevel, "3"}, {Key::BoosterLevel, "2"}});
    FtmUtil::skyTransitionTime = 0.65f;
    makeHud();
    // Taken before the first activation, which sets the mask's scale to 0 and would make this 0
    // too.
    const float fullY = fullBarScaleY();
    struct Case {
        int kind;
        float seconds;
    };
    const Case cases[] = {
        {HUD::Magnet, FtmUtil::getMagnetTime()},
        {HUD::Booster, FtmUtil::getBoosterTime() - 0.65f},
        {HUD::Multiplier, FtmUtil::getMultiplierTime()},
        {HUD::RedCoins, FtmUtil::getRedCoinTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Keeps the steps below positive and in order. For 10 s: at 5 s the bar is half full, at
        // 9.9 s it still shows, and at 10.05 s it is gone.
        ASSERT_GT(c.seconds, 1);
        hud->activatePowerUpFiller(c.kind);
        app->advanceSeconds(c.seconds / 2);
        EXPECT_NEAR(hud->getBarMask()->getScaleY(), fullY / 2, fullY * 0.02f);
        EXPECT_TRUE(hud->getPowerUpBar()->isVisible());
        app->advanceSeconds(c.seconds / 2 - 0.1f);
        EXPECT_TRUE(hud->getPowerUpIcon(c.kind)->isVisible());
        app->advanceSeconds(0.15f);
        EXPECT_FALSE(hud->getPowerUpBar()->isVisible());
        EXPECT_FALSE(hud->getPowerUpIcon(c.kind)->isVisible());
        // Hiding leaves the mask at its full scale; the next activation is what empties it.
        EXPECT_NEAR(hud->getBarMask()->getScaleY(), fullY, 1e-4);
    }

    // A head start's booster lasts its own time less the quick climb.
    FtmUtil::skyTransitionTime = 0.2f;
    hud->updateHeadStartSeq();
    hud->activatePowerUpFiller(HUD::Booster);
    // The end is now 0.2 s before the booster's full time. The checks fall 0.3 s and 0.15 s before
    // that time, so a bar still reckoning with 0.65 would already be gone at the first.
    app->advanceSeconds(FtmUtil::getBoosterTime() - 0.2f - 0.1f);
    EXPECT_TRUE(hud->getPowerUpBar()->isVisible());
    app->advanceSeconds(0.15f);
    EXPECT_FALSE(hud->getPowerUpBar()->isVisible());
    FtmUtil::skyTransitionTime = 0.65f;
}

// A second pick-up restarts the power-up's whole time, so its bar starts
// again from empty and stays until the new end.
TEST_F(HUDTest, APowerUpTakenAgainRefillsItsBarFromEmpty) {
    makeHud();
    const float fullY = fullBarScaleY();
    const float seconds = FtmUtil::getMagnetTime();
    // The half second waited below must fit inside the second half. For 10 s: retaken at 5 s, half
    // full at 10 s, still showing at 10.5 s although the first pick-up's time is over, and gone at
    // 15.5 s.
    ASSERT_GT(seconds, 2);
    hud->activatePowerUpFiller(HUD::Magnet);
    app->advanceSeconds(seconds / 2);
    hud->activatePowerUpFiller(HUD::Magnet);
    EXPECT_NEAR(hud->getBarMask()->getScaleY(), 0, 1e-4);
    app->advanceSeconds(seconds / 2);
    EXPECT_NEAR(hud->getBarMask()->getScaleY(), fullY / 2, fullY * 0.02f);
    app->advanceSeconds(0.5f);
    EXPECT_TRUE(hud->getPowerUpBar()->isVisible());
    EXPECT_TRUE(hud->getPowerUpIcon(HUD::Magnet)->isVisible());
    app->advanceSeconds(seconds / 2);
    EXPECT_FALSE(hud->getPowerUpBar()->isVisible());
}

TEST_F(HUDTest, AHeadStartsBoosterShowsTheHeadStartIcon) {
    makeHud();
    // The short climb of 0.2 is what marks this booster as a head start's, so icon 0 stands in for
    // the booster's own.
    FtmUtil::skyTransitionTime = 0.2f;
    hud->activatePowerUpFiller(HUD::Booster);
    EXPECT_TRUE(hud->getPowerUpIcon(0)->isVisible());
    EXPECT_FALSE(hud->getPowerUpIcon(HUD::Booster)->isVisible());
    hud->removeHeadStartImage();
    // The icon is dropped, not hidden, so later readers of icon 0 have to expect null.
    EXPECT_EQ(hud->getPowerUpIcon(0), nullptr);
    FtmUtil::skyTransitionTime = 0.65f;
}

TEST_F(HUDTest, ThePauseButtonHidesWhenDisabled) {
    makeHud();
    hud->setPauseBtnEnable(false);
    EXPECT_FALSE(hud->getPauseMenu()->isVisible());
    EXPECT_FALSE(hud->getPauseMenu()->isEnabled());
    hud->setPauseBtnEnable(true);
    EXPECT_TRUE(hud->getPauseMenu()->isVisible());
    EXPECT_TRUE(hud->getPauseMenu()->isEnabled());
}
