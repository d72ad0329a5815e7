// The pause screen over a real run: opened by the HUD, once however many
// pauses arrive, resumed through the count-down, or left by home with what its
// opening saved still stored.
#include <string>

#include "../Flight/RunFixture.h"
#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "RunInterface/PauseScreen.h"
#include "engine/menu.h"

class PauseScreenRunTest : public RunFixture {
protected:
    int pauseScreens() const {
        int n = 0;
        for (engine::Node* child : layer->getHud()->getChildren())
            n += dynamic_cast<PauseScreen*>(child) != nullptr;
        return n;
    }
    PauseScreen* pauseScreen() const {
        return dynamic_cast<PauseScreen*>(layer->getHud()->getChildByTag(HUD::PauseScreenTag));
    }
    void press(int tag) {
        PauseScreen* screen = pauseScreen();
        ASSERT_NE(screen, nullptr);
        screen->menuCloseCallback(screen->getMenu()->getChildByTag(tag));
    }
};

TEST_F(PauseScreenRunTest, APauseKeyThenTheAppGoingToTheBackgroundMakeOnePauseScreen) {
    startEmptyRun();
    finishEntrance();
    recordPosts(Notify::GamePaused);
    layer->getHud()->keyBackClicked();
    EXPECT_EQ(pauseScreens(), 1);
    EXPECT_EQ(posted(Notify::GamePaused), 1);
    EXPECT_EQ(FtmUtil::gameState, 1);

    GameApplication application;
    application.applicationDidEnterBackground();
    application.applicationWillEnterForeground();
    app->advanceFrames(5);
    EXPECT_EQ(pauseScreens(), 1);
    EXPECT_EQ(posted(Notify::GamePaused), 1);
}

TEST_F(PauseScreenRunTest, ResumeCountsDownThenTheRunFliesOn) {
    startEmptyRun();
    finishEntrance();
    recordPosts(Notify::GameResumed);
    layer->getHud()->keyBackClicked();
    const int distanceAtPause = FtmUtil::distance;
    app->advanceSeconds(1.0f);
    EXPECT_EQ(FtmUtil::distance, distanceAtPause);
    press(PauseScreen::ResumeTag);
    EXPECT_EQ(pauseScreens(), 0);
    app->advanceSeconds(1.4f);
    EXPECT_EQ(posted(Notify::GameResumed), 0);
    app->advanceSeconds(0.2f);
    EXPECT_EQ(posted(Notify::GameResumed), 1);
    EXPECT_EQ(FtmUtil::gameState, 3);
    app->advanceFrames(10);
    EXPECT_GT(FtmUtil::distance, distanceAtPause);
}

TEST_F(PauseScreenRunTest, LeavingByHomeKeepsWhatTheOpeningSaved) {
    DatabaseManager::setDbValuesWithKeys({{Key::Coins, "200"}, {Key::BestScore, "0"}});
    startEmptyRun();
    finishEntrance();
    app->advanceFrames(120);
    FtmUtil::coins = 12;
    FtmUtil::persistedCoins = 12;
    layer->getHud()->keyBackClicked();
    const int score = FtmUtil::distance + FtmUtil::coins;
    ASSERT_GT(score, 12);
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::Coins).getString(), "212");
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::BestScore).intValue(), score);

    press(PauseScreen::HomeTag);
    app->advanceSeconds(0.5f);
    // Home; nothing was counted twice or lost.
    ASSERT_TRUE(atHome());
    EXPECT_NE(runningLayer<GameLayer>(), layer);
    // The run left behind goes after home is built: it must not take a run
    // standing there out of play as it goes.
    EXPECT_EQ(FtmUtil::isUserInGamePlay, runningLayer<GameLayer>() != nullptr);
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::Coins).getString(), "212");
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::BestScore).intValue(), score);
    EXPECT_EQ(FtmUtil::persistedCoins, 0);
}

TEST_F(PauseScreenRunTest, AFingerLiftedDuringThePauseLeavesTheNextSwipeFree) {
    startEmptyRun();
    finishEntrance();
    // A swipe up, and the finger moving on during the lane change: refused
    // until the finger lifts, which it does while the run is paused.
    app->touchDown({480, 320});
    app->touchMove({480, 380});
    app->touchMove({480, 440});
    ASSERT_TRUE(layer->isMoveBlocked());
    app->advanceSeconds(1.0f);
    ASSERT_EQ(layer->getLane(), 1);
    layer->getHud()->keyBackClicked();
    ASSERT_TRUE(layer->getHud()->isPaused());
    app->touchUp({480, 440});
    press(PauseScreen::ResumeTag);
    app->advanceSeconds(3.5f);
    ASSERT_EQ(FtmUtil::gameState, 3);

    swipe(-60);
    app->advanceSeconds(1.0f);
    EXPECT_EQ(layer->getLane(), 2);
}

TEST_F(PauseScreenRunTest, LeavingByHomeDuringTheBoosterStopsItsMusic) {
    // With the music off and the sound on, the booster plays its own track.
    DatabaseManager::setDbValuesWithKeys({{Key::MusicOn, "0"}, {Key::SoundOn, "1"}});
    AudioManager::destroyInstance();
    ASSERT_NO_FATAL_FAILURE(climbIntoTheSky());
    app->advanceSeconds(1.0f);
    ASSERT_TRUE(audio.isBackgroundMusicPlaying());

    layer->getHud()->keyBackClicked();
    press(PauseScreen::HomeTag);
    app->advanceSeconds(0.5f);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}
