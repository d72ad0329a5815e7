// Every way home from a run (the pause screen's home, the game-over screen's
// home and its Back key) fades to the main menu, and the flight after it
// counts its per-flight tasks from nothing.
#include <string>

#include "../Flight/RunFixture.h"
#include "RunInterface/GameOverScreen.h"
#include "RunInterface/PauseScreen.h"
#include "engine/menu.h"

class HomeFlowTest : public RunFixture {
protected:
    enum class Way { PauseHome, GameOverHome, GameOverBack };

    // Mission 1's second task, "Reach 5000m 1 flight", counts one flight's distance.
    static int flightTask() { return MissionsManager::getInstance()->taskProgress[1]; }

    void leaveBy(Way way) {
        if (way == Way::PauseHome) {
            layer->getHud()->keyBackClicked();
            auto* screen = dynamic_cast<PauseScreen*>(layer->getHud()->getChildByTag(HUD::PauseScreenTag));
            ASSERT_NE(screen, nullptr);
            screen->menuCloseCallback(screen->getMenu()->getChildByTag(PauseScreen::HomeTag));
            return;
        }
        FtmUtil::isCrashed = true;
        engine::NotificationCenter::getInstance().postNotification(Notify::PlaneCrashed);
        GameOverScreen* screen = nullptr;
        for (int i = 0; i < 600 && !(screen = runningLayer<GameOverScreen>()); ++i) app->advanceFrames(1);
        ASSERT_NE(screen, nullptr);
        if (screen->isHighScoreShown()) app->tap({480, 320});
        for (int i = 0; i < 600 && screen->getTallyStage() != 4; ++i) app->advanceFrames(1);
        ASSERT_EQ(screen->getTallyStage(), 4);
        if (way == Way::GameOverHome) {
            screen->menuCloseCallback(screen->getMenu()->getChildByTag(GameOverScreen::HomeTag));
        } else {
            for (int i = 0; i < 3 && !screen->isLeaving(); ++i) app->pressBack();
            ASSERT_TRUE(screen->isLeaving());
        }
    }
};

TEST_F(HomeFlowTest, EveryWayHomeReachesTheMenuAndTheNextFlightCountsItsFlightTasksFromNothing) {
    for (Way way : {Way::PauseHome, Way::GameOverHome, Way::GameOverBack}) {
        SCOPED_TRACE(int(way));
        setMission(1);
        ASSERT_NE(startEmptyRun(), nullptr);
        finishEntrance();
        app->advanceFrames(200);
        ASSERT_GT(flightTask(), 0) << "the flight counted its distance";
        leaveBy(way);
        if (HasFatalFailure()) return;

        // Through the fade to the menu.
        for (int i = 0; i < 120 && !atHome(); ++i) app->advanceFrames(1);
        ASSERT_TRUE(atHome());
        // The menu cleared the last flight's progress.
        EXPECT_EQ(flightTask(), 0);

        // The next flight starts from nothing and counts only its own distance.
        engine::Director::getInstance()->replaceScene(GameLayer::scene());
        app->advanceFrames(1);
        layer = runningLayer<GameLayer>();
        ASSERT_NE(layer, nullptr);
        app->advanceFrames(120);
        EXPECT_GT(flightTask(), 0);
        EXPECT_LE(flightTask(), FtmUtil::distance);
        engine::Director::getInstance()->end();
        FtmUtil::resetSession();
    }
}
