// The game-over screen after a real run: a crash whose offer runs out ends the
// run into the screen, which scores it; retry flies again. Many such runs in a
// row leave nothing behind.
#include <string>

#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "RunInterface/GameOverScreen.h"
#include "ScreenFixture.h"
#include "engine/menu.h"

class GameOverScreenRunTest : public ScreenFixture {
protected:
    // Flies the current run a while, crashes it and lets the respawn offer run out.
    GameOverScreen* flyAndCrash(int frames) {
        engine::NotificationCenter::getInstance().postNotification(
            Notify::RemoveDesigns);  // no designs: nothing else to hit
        finishEntrance();
        app->advanceFrames(frames);
        FtmUtil::isCrashed = true;
        engine::NotificationCenter::getInstance().postNotification(Notify::PlaneCrashed);
        for (int i = 0; i < 600 && !runningLayer<GameOverScreen>(); ++i) app->advanceFrames(1);
        return runningLayer<GameOverScreen>();
    }

    // Taps through the new-high-score screen, waits for the count-ups and presses retry.
    void retry(GameOverScreen* screen) {
        if (screen->isHighScoreShown()) app->tap({480, 320});
        for (int i = 0; i < 600 && screen->getTallyStage() != 4; ++i) app->advanceFrames(1);
        screen->menuCloseCallback(screen->getMenu()->getChildByTag(GameOverScreen::RetryTag));
        for (int i = 0; i < 60 && !runningLayer<GameLayer>(); ++i) app->advanceFrames(1);
    }
};

TEST_F(GameOverScreenRunTest, ACrashedRunIsScoredStoredAndRetried) {
    DatabaseManager::setDbValuesWithKeys({{Key::Coins, "10"}, {Key::BestScore, "0"}});
    startRun();
    GameOverScreen* screen = flyAndCrash(120);
    ASSERT_NE(screen, nullptr);
    const int distance = FtmUtil::distance;
    ASSERT_GT(distance, 0);
    EXPECT_EQ(screen->getScore(), distance + FtmUtil::coins);
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::BestScore).intValue(), distance + FtmUtil::coins);
    EXPECT_TRUE(screen->isHighScoreShown());

    retry(screen);
    GameLayer* next = runningLayer<GameLayer>();
    ASSERT_NE(next, nullptr);
    // The new run counts from the start again.
    EXPECT_LT(FtmUtil::distance, distance);
    EXPECT_FALSE(FtmUtil::isCrashed);
}

TEST_F(GameOverScreenRunTest, RunAfterRunTheLiveObjectsComeBackToTheSameCount) {
    startRun();
    std::vector<std::size_t> counts;
    for (int cycle = 0; cycle < 40; ++cycle) {
        GameOverScreen* screen = flyAndCrash(30 + cycle * 7);
        ASSERT_NE(screen, nullptr) << cycle;
        if (screen->isHighScoreShown()) app->tap({480, 320});
        for (int i = 0; i < 600 && screen->getTallyStage() != 4; ++i) app->advanceFrames(1);
        app->advanceFrames(2);
        counts.push_back(engine::Ref::liveObjectCount());
        retry(screen);
        ASSERT_NE(runningLayer<GameLayer>(), nullptr) << cycle;
    }
    // The first visits fill the picture and font caches; after that each
    // game-over screen stands on the same number of objects.
    for (std::size_t i = 3; i < counts.size(); ++i) EXPECT_EQ(counts[i], counts[2]) << "cycle " << i;
}
