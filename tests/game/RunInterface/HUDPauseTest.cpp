// The heads-up display's pause: the pause button, the Back key and "xx14"
// open one pause screen (none over a crash); the screen's going ("xx16")
// starts the "3, 2, 1" count-down that resumes the run with "xx15". And the
// banner of a completed mission task.
#include <string>

#include "../Flight/RunFixture.h"
#include "Common/Notify.h"
#include "RunInterface/PauseScreen.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"

// Flies a real run up to the end of its entrance and then pauses and resumes its heads-up display
// by tap, Back key and posted notices. Pausing puts one pause screen on the display; that screen's
// closing notice starts the count-down, and only its end posts the resume notice and lets the run
// fly again. The banner tests use the same display but are driven by a shared task number and a
// notice. flyingHud() must run before the other helpers, because they use the pointer it stores.
class HUDPauseTest : public RunFixture {
protected:
    HUD* flyingHud() {
        EXPECT_NE(startEmptyRun(), nullptr);
        finishEntrance();
        hud = layer->getHud();
        return hud;
    }

    int pauseScreens() const {
        int n = 0;
        // Counts by type, since a lookup by tag returns a single child and would hide a second
        // pause screen.
        for (engine::Node* child : hud->getChildren()) n += dynamic_cast<PauseScreen*>(child) != nullptr;
        return n;
    }

    void pressPauseButton() {
        engine::Node* button = hud->getPauseMenu()->getChildByTag(2);
        ASSERT_NE(button, nullptr);
        // A real tap at the button's place on screen, so the touch also has to pass through the
        // menu.
        app->tap(button->convertToWorldSpaceAR({}));
    }

    void post(const char* name) { engine::NotificationCenter::getInstance().postNotification(name); }

    HUD* hud = nullptr;
};

TEST_F(HUDPauseTest, ThePauseButtonOpensOnePauseScreenThatPausesTheRun) {
    flyingHud();
    recordPosts(Notify::GamePaused);
    // Set to true beforehand so that the false checked below proves the button's pause cleared it.
    FtmUtil::isPauseFromDelegate = true;
    FtmUtil::distance = 4321;
    pressPauseButton();
    EXPECT_TRUE(hud->isPaused());
    ASSERT_EQ(pauseScreens(), 1);
    engine::Node* screen = hud->getChildByTag(HUD::PauseScreenTag);
    ASSERT_NE(dynamic_cast<PauseScreen*>(screen), nullptr);
    EXPECT_EQ(screen->getLocalZOrder(), 10000);
    EXPECT_EQ(soundsPlayed("btn2.mp3"), 1);
    EXPECT_EQ(hud->getDistanceLabel()->getString(), "4321m");
    // The player paused: the pause screen told the run itself.
    EXPECT_FALSE(FtmUtil::isPauseFromDelegate);
    EXPECT_EQ(posted(Notify::GamePaused), 1);
    EXPECT_FALSE(hud->isPausedByNotice());

    // The app going to the background now adds nothing.
    FtmUtil::isPauseFromDelegate = true;
    post(Notify::GamePaused);
    app->pressBack();
    pressPauseButton();
    EXPECT_EQ(pauseScreens(), 1);
    EXPECT_FALSE(hud->isPausedByNotice());
    // A touch of the paused run moves nothing.
    const int lane = layer->getLane();
    swipe(100, {600, 320});
    app->advanceFrames(30);
    EXPECT_EQ(layer->getLane(), lane);
}

TEST_F(HUDPauseTest, TheBackKeyPauses) {
    flyingHud();
    FtmUtil::isPauseFromDelegate = true;
    app->pressBack();
    EXPECT_TRUE(hud->isPaused());
    EXPECT_EQ(pauseScreens(), 1);
    EXPECT_FALSE(hud->isPausedByNotice());
    EXPECT_FALSE(FtmUtil::isPauseFromDelegate);
}

TEST_F(HUDPauseTest, TheAppGoingToTheBackgroundPauses) {
    flyingHud();
    recordPosts(Notify::GamePaused);
    FtmUtil::isPauseFromDelegate = true;
    post(Notify::GamePaused);
    EXPECT_TRUE(hud->isPaused());
    EXPECT_TRUE(hud->isPausedByNotice());
    EXPECT_EQ(pauseScreens(), 1);
    // The notice already paused the world: the screen does not post it again.
    EXPECT_EQ(posted(Notify::GamePaused), 1);
}

TEST_F(HUDPauseTest, NoPauseOverACrash) {
    flyingHud();
    // With the crash flag set, all three ways to pause are tried in turn. The missing click sound
    // shows the button was refused before it did anything.
    FtmUtil::isCrashed = true;
    pressPauseButton();
    app->pressBack();
    post(Notify::GamePaused);
    EXPECT_FALSE(hud->isPaused());
    EXPECT_FALSE(hud->isPausedByNotice());
    EXPECT_EQ(pauseScreens(), 0);
    EXPECT_EQ(soundsPlayed("btn2.mp3"), 0);
}

TEST_F(HUDPauseTest, TheCountDownShowsThreeTwoOneAndThenResumes) {
    flyingHud();
    recordPosts(Notify::GameResumed);
    pressPauseButton();
    // The screen is taken away by hand, so the notice posted below is the only thing that can
    // start the count-down.
    hud->removeChildByTag(HUD::PauseScreenTag);
    // A value other than 3, so the change to 3 at the end of the count-down can be seen.
    FtmUtil::gameState = 1;

    post(Notify::PauseScreenClosed);
    ASSERT_NE(hud->getCountdownLabel(), nullptr);
    ASSERT_NE(hud->getStartingLabel(), nullptr);
    EXPECT_EQ(hud->getStartingLabel()->getString(), "Starting In");
    EXPECT_EQ(hud->getStartingLabel()->getPosition(),
              engine::Vec2(FtmUtil::screenWidth * 0.5f, FtmUtil::screenHeight * 0.6f));
    EXPECT_EQ(hud->getCountdownLabel()->getString(), "3");
    EXPECT_FLOAT_EQ(hud->getCountdownLabel()->getScale(), 0.7f);
    // A second notice does not start a second count-down.
    engine::Label* first = hud->getCountdownLabel();
    post(Notify::PauseScreenClosed);
    // A restarted count-down would make a new label, so the same pointer shows the first one is
    // still running.
    EXPECT_EQ(hud->getCountdownLabel(), first);

    // Each digit lasts 30 frames. After 15 the scale has grown from 0.7 to about 0.9; frame 31
    // shows "2", frame 61 shows "1", and by frame 91 the labels are gone and the run has resumed.
    app->advanceFrames(15);
    EXPECT_NEAR(hud->getCountdownLabel()->getScale(), 0.9f, 0.02f);
    app->advanceFrames(16);
    EXPECT_EQ(hud->getCountdownLabel()->getString(), "2");
    app->advanceFrames(30);
    EXPECT_EQ(hud->getCountdownLabel()->getString(), "1");
    EXPECT_TRUE(hud->isPaused());
    EXPECT_EQ(posted(Notify::GameResumed), 0);
    EXPECT_EQ(FtmUtil::gameState, 1);

    app->advanceFrames(30);
    EXPECT_EQ(hud->getCountdownLabel(), nullptr);
    EXPECT_EQ(hud->getStartingLabel(), nullptr);
    EXPECT_EQ(posted(Notify::GameResumed), 1);
    EXPECT_FALSE(hud->isPaused());
    EXPECT_EQ(FtmUtil::gameState, 3);
    // Flying again: the next pause works.
    pressPauseButton();
    EXPECT_TRUE(hud->isPaused());
}

TEST_F(HUDPauseTest, ResumeWithoutAPauseDoesNothing) {
    flyingHud();
    recordPosts(Notify::GameResumed);
    post(Notify::PauseScreenClosed);
    EXPECT_EQ(hud->getCountdownLabel(), nullptr);
    // Longer than the 1.5 seconds of a whole count-down, so one started by mistake would have
    // posted its notice by now.
    app->advanceSeconds(2);
    EXPECT_EQ(posted(Notify::GameResumed), 0);
}

TEST_F(HUDPauseTest, TheResumeButtonOfThePauseScreenLeadsToTheCountDown) {
    flyingHud();
    recordPosts(Notify::GameResumed);
    pressPauseButton();
    auto* screen = dynamic_cast<PauseScreen*>(hud->getChildByTag(HUD::PauseScreenTag));
    ASSERT_NE(screen, nullptr);
    engine::Node* resume = screen->getMenu()->getChildByTag(PauseScreen::ResumeTag);
    ASSERT_NE(resume, nullptr);
    app->tap(resume->convertToWorldSpaceAR({}));
    app->advanceFrames(1);
    EXPECT_EQ(pauseScreens(), 0);
    ASSERT_NE(hud->getCountdownLabel(), nullptr);
    // Just past the three half-second digits, so the resume notice must have been posted by now.
    app->advanceSeconds(1.6f);
    EXPECT_EQ(posted(Notify::GameResumed), 1);
    EXPECT_FALSE(hud->isPaused());
}

TEST_F(HUDPauseTest, ACompletedTaskSlidesItsBannerInASecondLater) {
    setMission(1);
    flyingHud();
    engine::Sprite* bar = hud->getInfoBar();
    ASSERT_NE(bar, nullptr);
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight, h = bar->getContentSize().height;
    // The hidden place is 1.2 bar heights above the top edge; the shown place, checked later, is
    // 0.7 below it.
    const engine::Vec2 hidden(W * 0.5f, H + h * 1.2f);
    EXPECT_EQ(bar->getPosition(), hidden);

    // Task 3 of mission 1 is "Pick up 4 Power ups".
    MissionsManager::getInstance()->persistMission(4, TASK_PICK_POWER_UPS);
    // The banner takes its task number from this shared value, and 4 stands for all tasks done, as
    // the next test shows.
    ASSERT_EQ(MissionsManager::done_Mission_Id, 3);
    // The delay is one second, or 60 frames: nothing yet after 59, and the banner with its sound
    // after 61.
    app->advanceFrames(59);
    EXPECT_FALSE(hud->isBannerShowing());
    EXPECT_EQ(soundsPlayed("mcomp.mp3"), 0);
    app->advanceFrames(2);
    EXPECT_TRUE(hud->isBannerShowing());
    EXPECT_EQ(soundsPlayed("mcomp.mp3"), 1);
    EXPECT_EQ(
        hud->getInfoLabel()->getString(),
        std::string("Mission 3 Completed: ") + MissionsManager::getInstance()->getTextAmountForTaskType(3));

    // Counted from the banner's start: at about 0.85 seconds it has arrived, at 3.85 it is sliding
    // out but still counts as showing, and at 4.35 it is hidden again.
    app->advanceSeconds(0.85f);
    EXPECT_EQ(bar->getPosition(), engine::Vec2(W * 0.5f, H - h * 0.7f));
    app->advanceSeconds(3.0f);
    EXPECT_TRUE(hud->isBannerShowing());
    app->advanceSeconds(0.5f);
    EXPECT_FALSE(hud->isBannerShowing());
    EXPECT_EQ(bar->getPosition(), hidden);
}

TEST_F(HUDPauseTest, ANewBannerEndsTheOneShowingAndNoneStartsWhilePaused) {
    flyingHud();
    MissionsManager::done_Mission_Id = 1;
    post(Notify::TaskCompleted);
    // One second of delay and half a second of sliding, so the second notice arrives while the
    // first banner is still coming in.
    app->advanceSeconds(1.5f);
    ASSERT_TRUE(hud->isBannerShowing());
    MissionsManager::done_Mission_Id = 4;
    post(Notify::TaskCompleted);
    app->advanceSeconds(1.05f);
    EXPECT_EQ(hud->getInfoLabel()->getString(), "All Missions Completed!");
    // The second banner has its whole time: 0.8 s in, 3 s shown, 0.4 s out.
    app->advanceSeconds(3.6f);
    EXPECT_TRUE(hud->isBannerShowing());
    app->advanceSeconds(0.6f);
    EXPECT_FALSE(hud->isBannerShowing());

    pressPauseButton();
    post(Notify::TaskCompleted);
    // Twice the banner's delay. The sound count staying at 2 shows the paused display dropped the
    // notice.
    app->advanceSeconds(2);
    EXPECT_FALSE(hud->isBannerShowing());
    EXPECT_EQ(soundsPlayed("mcomp.mp3"), 2);
}
