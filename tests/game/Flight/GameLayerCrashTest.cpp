// A crash: the halt, the shake and the explosion, the respawn offer with its
// doubling price, the give-up tap and the timer, relics spent through the
// store and the missions manager, the not-enough-relics popup, and the end of
// the run that brings the game-over screen.
#include <string>
#include <vector>

#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "Economy/InfoPopUp.h"
#include "RunFixture.h"
#include "RunInterface/GameOverScreen.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/sprite_batch.h"

class GameLayerCrashTest : public RunFixture {
protected:
    // A run with the plane flying and nothing to crash into.
    void flying(int relics) {
        DatabaseManager::setDbValueWithkey(Key::Relics, std::to_string(relics));
        ASSERT_NE(startEmptyRun(), nullptr);
        finishEntrance();
    }

    void crash() {
        FtmUtil::isCrashed = true;
        engine::NotificationCenter::getInstance().postNotification(Notify::PlaneCrashed);
    }

    // Crashes and lets the explosion play (15 frames of 0.06 s) until the offer opens.
    void crashAndWaitForOffer() {
        crash();
        app->advanceFrames(55);
        ASSERT_NE(layer->getRespawnLayer(), nullptr);
    }

    // Null while no offer stands, so a test that waited in vain fails instead of crashing.
    engine::Node* offerBackground() const {
        engine::Node* offer = layer->getRespawnLayer();
        return offer ? offer->getChildByTag(11) : nullptr;
    }

    engine::Node* respawnButton() const {
        engine::Node* background = offerBackground();
        if (!background) return nullptr;
        for (engine::Node* child : background->getChildren()) {
            if (auto* menu = dynamic_cast<engine::Menu*>(child)) return menu->getChildByTag(2);
        }
        return nullptr;
    }

    // The labels on the offer, in the order added: the balance, then the price.
    std::string offerLabel(int index) const {
        engine::Node* background = offerBackground();
        if (!background) return "<none>";
        int seen = 0;
        for (engine::Node* child : background->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                if (seen++ == index) return label->getString();
            }
        }
        return "<none>";
    }

    void pressRespawn() {
        engine::Node* button = respawnButton();
        ASSERT_NE(button, nullptr);
        app->tap(button->convertToWorldSpaceAR({}));
    }

    // A tap on the screen away from the offer's button.
    void tapAway() { app->tap({40, 40}); }

    int relics() const { return DatabaseManager::getDbValueForKey(Key::Relics).intValue(); }

    bool gameOverShowing() const { return runningLayer<GameOverScreen>() != nullptr; }

    InfoPopUp* popup() const { return dynamic_cast<InfoPopUp*>(layer->getChildByTag(InfoPopUp::PopUpTag)); }
};

TEST_F(GameLayerCrashTest, ThePriceDoublesAndStopsAtTheLargestNineDigitPowerOfTwo) {
    struct Case {
        int price, next;
    };
    const Case cases[] = {
        {0, 1},
        {1, 2},
        {2, 4},
        {4, 8},
        {1024, 2048},
        {134217728, 268435456},
        {268435456, GameLayer::MaxRespawnPrice},
        {GameLayer::MaxRespawnPrice, GameLayer::MaxRespawnPrice},
        {-3, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(GameLayer::nextRespawnPrice(c.price), c.next) << c.price;
    EXPECT_EQ(GameLayer::MaxRespawnPrice, 1 << 29);
    EXPECT_LT(GameLayer::MaxRespawnPrice, 1000000000);
    // Forty lives in a row never overflow.
    int price = 0;
    for (int life = 0; life < 40; ++life) price = GameLayer::nextRespawnPrice(price);
    EXPECT_EQ(price, GameLayer::MaxRespawnPrice);
}

TEST_F(GameLayerCrashTest, ACrashHaltsTheRunShakesTheScreenAndExplodes) {
    flying(5);
    FtmUtil::pX = 153;
    FtmUtil::pY = 320;
    const engine::Vec2 home = layer->getPosition();
    layer->getHud()->newBestPosted = true;
    host.clear();

    crash();
    EXPECT_TRUE(layer->isStopped());
    EXPECT_TRUE(layer->isShaking());
    EXPECT_FALSE(layer->getPlane()->isVisible());
    EXPECT_EQ(layer->getPlane()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(layer->getLane(), 2);
    EXPECT_FLOAT_EQ(layer->getPlane()->getPositionY(), FtmUtil::screenHeight * 0.5f);
    EXPECT_FALSE(layer->getSmokeTrail()->isVisible());
    EXPECT_FALSE(layer->getHud()->getPauseMenu()->isVisible());
    EXPECT_EQ(soundsPlayed("crash.mp3"), 1);
    // A new best posted during the flight: the friends' standings are fetched again.
    EXPECT_FALSE(layer->getHud()->newBestPosted);
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0].method, "fetchFacebookFriends");
    ASSERT_NE(layer->getExplosionBatch(), nullptr);
    EXPECT_EQ(layer->getExplosionBatch()->getChildren()[0]->getPositionX(), 223);

    const int distance = FtmUtil::distance;
    bool moved = false;
    for (int frame = 0; frame < 40; ++frame) {
        app->advanceFrames(1);
        const engine::Vec2 offset = layer->getPosition() - home;
        EXPECT_EQ(offset.x, offset.y);
        EXPECT_LE(std::abs(offset.x), 4);
        moved = moved || offset.x != 0;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(FtmUtil::distance, distance);
    EXPECT_EQ(layer->getRespawnLayer(), nullptr);

    // The explosion has played (0.9 s): the shake stops and the offer opens.
    app->advanceFrames(15);
    EXPECT_FALSE(layer->isShaking());
    EXPECT_EQ(layer->getPosition(), home);
    ASSERT_NE(layer->getRespawnLayer(), nullptr);
    EXPECT_EQ(layer->getRespawnLayer()->getLocalZOrder(), 10000);
    EXPECT_EQ(layer->getRespawnPrice(), 1);
    EXPECT_EQ(offerLabel(0), "5");
    EXPECT_EQ(offerLabel(1), "1");
}

TEST_F(GameLayerCrashTest, TheFirstThreeLivesCostOneTwoAndFourRelicsAndTheDistanceStays) {
    setMission(30);  // its task 2 counts relics used
    flying(10);
    const int expectedBalance[] = {9, 7, 3};
    for (int life = 0; life < 3; ++life) {
        SCOPED_TRACE(life);
        app->advanceFrames(20);
        FtmUtil::coins = 40 + life;
        crashAndWaitForOffer();
        const int price = 1 << life;
        EXPECT_EQ(layer->getRespawnPrice(), price);
        EXPECT_EQ(offerLabel(1), std::to_string(price));
        const int distance = FtmUtil::distance;

        pressRespawn();
        EXPECT_EQ(relics(), expectedBalance[life]);
        EXPECT_EQ(soundsPlayed("r_use.mp3"), life + 1);
        EXPECT_FALSE(layer->isStopped());
        EXPECT_FALSE(FtmUtil::isCrashed);
        EXPECT_TRUE(layer->getPlane()->isVisible());
        EXPECT_TRUE(layer->getHud()->getPauseMenu()->isVisible());
        EXPECT_EQ(layer->getLane(), 2);
        EXPECT_EQ(layer->getRespawnLayer()->getTag(), 588);
        // A fresh design flies; the distance and the coins carry on.
        EXPECT_NE(layer->getDesignInSlot(layer->getCurrentDesignId()), nullptr);
        EXPECT_EQ(FtmUtil::distance, distance);
        EXPECT_EQ(FtmUtil::coins, 40 + life);
        app->advanceFrames(1);
        EXPECT_EQ(FtmUtil::distance, distance + 30);

        // The white flash fades (0.3 s + 0.4 s) and the offer goes with the puff.
        app->advanceFrames(45);
        EXPECT_EQ(layer->getRespawnLayer(), nullptr);
        EXPECT_EQ(layer->getPoofBatch(), nullptr);
        engine::NotificationCenter::getInstance().postNotification(Notify::RemoveDesigns);
    }
    EXPECT_EQ(MissionsManager::getInstance()->taskProgress[1], 7);
    EXPECT_EQ(relics(), 3);
}

TEST_F(GameLayerCrashTest, ExactlyThePriceFliesOnAndLeavesNothing) {
    flying(1);
    crashAndWaitForOffer();
    pressRespawn();
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::Relics).getString(), "0");
    EXPECT_FALSE(layer->isStopped());
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(GameLayerCrashTest, TheAppGoingAwayDuringTheOfferLeavesTheRespawnedRunItsSound) {
    flying(1);
    AudioManager::getInstance()->playBgMusic("ambience.mp3", true);
    crashAndWaitForOffer();
    GameApplication application;
    application.applicationDidEnterBackground();
    application.applicationWillEnterForeground();
    app->advanceFrames(2);
    pressRespawn();
    app->advanceSeconds(1.0f);
    ASSERT_FALSE(layer->isStopped());
    EXPECT_FLOAT_EQ(AudioManager::getInstance()->getVolume(), 1.0f);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(GameLayerCrashTest, TheEngineFallsSilentOverTheWreckAndStartsAgainOnTheRespawn) {
    flying(1);
    crash();
    const int atCrash = soundsPlayed("engine1.mp3");
    // The explosion (0.9 s) and most of the offer (3.5 s): four ticks of the
    // once-a-second engine loop, so an unguarded loop would have sounded.
    app->advanceSeconds(4.2f);
    ASSERT_NE(layer->getRespawnLayer(), nullptr);
    EXPECT_EQ(soundsPlayed("engine1.mp3"), atCrash);
    pressRespawn();
    app->advanceSeconds(4.5f);
    EXPECT_GT(soundsPlayed("engine1.mp3"), atCrash);
}

TEST_F(GameLayerCrashTest, TheAppGoingAwayDuringTheOfferStoresTheRunsCoinsOnce) {
    flying(0);
    DatabaseManager::setDbValueWithkey(Key::Coins, "100");
    FtmUtil::coins = 7;
    FtmUtil::persistedCoins = 7;
    crashAndWaitForOffer();
    GameApplication application;
    application.applicationDidEnterBackground();
    // Killed here, the app would have kept them.
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::Coins).intValue(), 107);
    application.applicationWillEnterForeground();
    app->advanceSeconds(5.0f);
    ASSERT_TRUE(gameOverShowing());
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::Coins).intValue(), 107);
}

TEST_F(GameLayerCrashTest, AMultiplierRunningAtTheCrashDoesNotContinueAfterTheRespawn) {
    flying(3);
    engine::NotificationCenter::getInstance().postNotification(Notify::MultiplierPicked);
    ASSERT_EQ(layer->getDistanceStep(), 2);
    crashAndWaitForOffer();
    EXPECT_FALSE(layer->isMultiplierOn());
    pressRespawn();
    EXPECT_EQ(layer->getDistanceStep(), 1);
    const int distance = FtmUtil::distance;
    app->advanceFrames(1);
    EXPECT_EQ(FtmUtil::distance, distance + 1);
}

TEST_F(GameLayerCrashTest, TheButtonStillBuysALifeOnceATapMayGiveUp) {
    flying(3);
    crashAndWaitForOffer();
    app->advanceSeconds(1.5f);
    ASSERT_TRUE(layer->isGameOverTapEnabled());
    pressRespawn();
    EXPECT_FALSE(layer->isRunEnded());
    EXPECT_FALSE(layer->isStopped());
    EXPECT_EQ(relics(), 2);
    // The offer's timer went with it. (Kept alive: were the run to end, the
    // game-over screen would free it.)
    engine::RefPtr<GameLayer> keep(layer);
    app->advanceSeconds(3);
    EXPECT_FALSE(gameOverShowing());
    EXPECT_FALSE(layer->isRunEnded());
}

TEST_F(GameLayerCrashTest, BothBarsOfTwoPowerUpsRunningAtTheCrashAreCleared) {
    flying(3);
    HUD* hud = layer->getHud();
    engine::NotificationCenter::getInstance().postNotification(Notify::MultiplierPicked);
    engine::NotificationCenter::getInstance().postNotification(Notify::RedCoinsPicked);
    ASSERT_TRUE(hud->isMultiplierShown());
    ASSERT_TRUE(hud->isDoubleCoinsShown());
    crash();
    EXPECT_FALSE(hud->isMultiplierShown());
    EXPECT_FALSE(hud->isDoubleCoinsShown());
    EXPECT_FALSE(hud->getDoubleCoinsLabel()->isVisible());
    EXPECT_FALSE(layer->isMultiplierOn());
    EXPECT_FALSE(layer->isRedCoinsOn());
}

TEST_F(GameLayerCrashTest, TooFewRelicsOpenThePopupWhoseClosingEndsTheRun) {
    flying(1);
    crashAndWaitForOffer();
    pressRespawn();  // 1 relic: the first life
    app->advanceFrames(60);
    engine::NotificationCenter::getInstance().postNotification(Notify::RemoveDesigns);
    crashAndWaitForOffer();
    recordPosts(Notify::RemoveDesigns);
    EXPECT_EQ(layer->getRespawnPrice(), 2);

    pressRespawn();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getMessageId(), InfoPopUp::NotEnoughRelics);
    EXPECT_EQ(popup()->getLocalZOrder(), 10000);
    EXPECT_TRUE(FtmUtil::isInfoPopUp);
    EXPECT_EQ(relics(), 0);
    EXPECT_EQ(offerBackground(), nullptr);
    EXPECT_EQ(layer->getFarBackground(0)->getNumberOfRunningActions(), 0u);

    // The offer's timer went with it, and taps belong to the popup.
    app->advanceSeconds(5);
    tapAway();
    EXPECT_FALSE(layer->isRunEnded());
    EXPECT_EQ(posted(Notify::RemoveDesigns), 0);

    popup()->closeCallback();
    app->advanceSeconds(0.5f);
    EXPECT_EQ(posted(Notify::RemoveDesigns), 1);
    EXPECT_FALSE(FtmUtil::isInfoPopUp);
    app->advanceFrames(1);
    EXPECT_TRUE(gameOverShowing());
}

TEST_F(GameLayerCrashTest, RelicsGainedWhileTheOfferStandsCount) {
    flying(0);
    crashAndWaitForOffer();
    DatabaseManager::setDbValueWithkey(Key::Relics, "4");
    pressRespawn();
    EXPECT_EQ(relics(), 3);
    EXPECT_FALSE(layer->isStopped());
}

TEST_F(GameLayerCrashTest, ATapGivesUpOnlyAfterSevenTenthsOfASecond) {
    flying(5);
    crashAndWaitForOffer();
    recordPosts(Notify::RemoveDesigns);
    tapAway();
    EXPECT_FALSE(layer->isRunEnded());
    app->advanceFrames(30);  // 0.5 s into the offer
    tapAway();
    EXPECT_FALSE(layer->isRunEnded());
    EXPECT_FALSE(layer->isGameOverTapEnabled());

    app->advanceFrames(15);
    EXPECT_TRUE(layer->isGameOverTapEnabled());
    host.clear();
    const int distance = FtmUtil::distance;
    tapAway();
    EXPECT_TRUE(layer->isRunEnded());
    EXPECT_EQ(posted(Notify::RemoveDesigns), 1);
    EXPECT_EQ(relics(), 5);
    // The end of the run is reported with the distance flown.
    ASSERT_FALSE(host.calls().empty());
    EXPECT_EQ(host.calls()[0].method, "reportEventGoogle");
    EXPECT_EQ(host.calls()[0].args, (std::vector<int>{76, distance}));
    // Nothing else ends it a second time.
    crash();
    app->advanceFrames(1);
    EXPECT_EQ(posted(Notify::RemoveDesigns), 1);
    EXPECT_TRUE(gameOverShowing());
}

TEST_F(GameLayerCrashTest, TheOfferRunsOutAfterThreeAndAHalfSeconds) {
    flying(5);
    crashAndWaitForOffer();
    recordPosts(Notify::RemoveDesigns);
    ASSERT_NE(offerBackground(), nullptr);
    engine::ProgressTimer* timer = nullptr;
    for (engine::Node* child : offerBackground()->getChildren()) {
        if (auto* found = dynamic_cast<engine::ProgressTimer*>(child)) timer = found;
    }
    ASSERT_NE(timer, nullptr);
    app->advanceSeconds(1.75f);
    EXPECT_NEAR(timer->getPercentage(), 50, 2);
    app->advanceSeconds(1.7f);
    EXPECT_FALSE(layer->isRunEnded());
    EXPECT_EQ(posted(Notify::RemoveDesigns), 0);
    // The run (and with it `layer`) is gone a frame after the timer is full.
    app->advanceFrames(5);
    EXPECT_EQ(posted(Notify::RemoveDesigns), 1);
    EXPECT_EQ(relics(), 5);
    EXPECT_TRUE(gameOverShowing());
}

TEST_F(GameLayerCrashTest, TheRelicTutorialWaitsForTheButton) {
    flying(1);
    FtmUtil::isRelicTutorial = true;
    crashAndWaitForOffer();
    app->advanceSeconds(10);
    tapAway();
    EXPECT_FALSE(layer->isRunEnded());
    ASSERT_NE(respawnButton(), nullptr);
    EXPECT_FLOAT_EQ(respawnButton()->getPositionX(), offerBackground()->getContentSize().width * 0.5f);

    pressRespawn();
    EXPECT_FALSE(FtmUtil::isRelicTutorial);
    EXPECT_EQ(layer->getCurrentDesignId(), 1);
    EXPECT_EQ(relics(), 0);
    FtmUtil::isRelicTutorial = false;
}

TEST_F(GameLayerCrashTest, ASecondCrashNoticeWhileHaltedEndsTheRunAtOnce) {
    flying(5);
    recordPosts(Notify::RemoveDesigns);
    crash();
    app->advanceFrames(10);
    crash();
    EXPECT_TRUE(layer->isRunEnded());
    EXPECT_EQ(posted(Notify::RemoveDesigns), 1);
    EXPECT_EQ(layer->getExplosionBatch(), nullptr);
    // The explosion is gone, and with it the offer it would have opened.
    app->advanceFrames(60);
    EXPECT_TRUE(gameOverShowing());
}

TEST_F(GameLayerCrashTest, TheEndedRunIsFreedWithTheGameOverScreen) {
    // The first runs warm the caches a run and its game-over screens fill
    // (the first one beats the best score, the next ones do not).
    DatabaseManager::setDbValueWithkey(Key::Relics, "0");
    std::size_t live[3] = {};
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        ASSERT_NE(startEmptyRun(), nullptr);
        finishEntrance();
        crashAndWaitForOffer();
        app->advanceSeconds(4);
        ASSERT_TRUE(gameOverShowing());
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        app->advanceFrames(2);
        engine::AutoreleasePool::current().drain();
        live[run] = engine::Ref::liveObjectCount();
        EXPECT_EQ(engine::NotificationCenter::getInstance().observerCount(Notify::PlaneCrashed), 0);
    }
    EXPECT_EQ(live[2], live[1]);
}
