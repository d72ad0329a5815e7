// The pause screen: what opening it does, in order (analytics, the pause
// state, "xx14", saving the run so far, the best score), the three mission
// rows, the buttons with their guards, and the Back key that works after one
// second.
#include <string>

#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "Menus/SettingsScreen.h"
#include "RunInterface/PauseScreen.h"
#include "ScreenFixture.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"

// Opens the pause screen over an empty scene, with no run behind it, and checks what it changes in
// FtmUtil's statics, the store, the notifications and the recorded host calls. A test prepares
// those first, since open() carries out the whole opening before it returns. It then presses
// buttons through their callback or sends the Back key, advancing time where a wait matters. The
// scene holds the screen under tag 199, by which screenIsUp() finds it. Two statics decide whether
// input counts: gameState, which is 1 while paused, and isFromPause, which is true while the
// settings are open.
class PauseScreenTest : public ScreenFixture {
protected:
    // The base fixture has to be up first, as it provides the app. One frame then lets the new
    // scene take its place before a test adds a screen to it.
    void SetUp() override {
        ScreenFixture::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        app->advanceFrames(1);
    }

    // Each call replaces `screen`, so a test that opens twice removes the earlier one first;
    // otherwise two children would share tag 199.
    PauseScreen* open() {
        screen = PauseScreen::create();
        EXPECT_NE(screen, nullptr);
        scene->addChild(screen, 10000, 199);
        return screen;
    }

    // Asks the scene and not `screen`, because that pointer keeps its old value after the screen
    // has been removed.
    bool screenIsUp() const { return scene->getChildByTag(199) != nullptr; }

    // Calls the screen's handler directly, without a touch, so what refuses a press in these tests
    // is the handler's own guard. A missing button ends only this helper; the calling test runs
    // on, marked as failed.
    void press(int tag) {
        engine::Node* item = screen->getMenu()->getChildByTag(tag);
        ASSERT_NE(item, nullptr) << tag;
        screen->menuCloseCallback(item);
    }

    engine::Scene* scene = nullptr;
    PauseScreen* screen = nullptr;
};

TEST_F(PauseScreenTest, OpeningPausesTheRunBeforeItSavesAndThenSavesTheRunSoFar) {
    DatabaseManager::setDbValueWithkey(Key::Coins, "100");
    DatabaseManager::setDbValueWithkey(Key::BestScore, "1000");
    // This progress has to reach the store as TaskProgress1 when the screen opens.
    MissionsManager::getInstance()->persistMissionLocally(300, TASK_COLLECT_COINS);
    FtmUtil::distance = 3000;
    FtmUtil::coins = 40;
    // The persisted amounts are what the save still has to add: 100 stored + 40 = 140. They are
    // zero afterwards, so a second save cannot add the same coins again.
    FtmUtil::persistedDistance = 3000;
    FtmUtil::persistedCoins = 40;

    // What had happened when the run was told to pause.
    int gameStateAtPause = 0;
    std::string coinsAtPause;
    bool analyticsBeforePause = false;
    // The values are copied at the moment of the post. Once open() has returned, the save is done
    // and the order could no longer be seen.
    engine::NotificationCenter::getInstance().addObserver(this, Notify::GamePaused, [&](engine::Ref*) {
        gameStateAtPause = FtmUtil::gameState;
        coinsAtPause = stored(Key::Coins);
        analyticsBeforePause = !callsOf("reportEventGoogle").empty();
    });
    open();

    EXPECT_EQ(gameStateAtPause, 1);
    // Still the old balance, so the run is told to pause before the coins are saved.
    EXPECT_EQ(coinsAtPause, "100");
    EXPECT_TRUE(analyticsBeforePause);
    ASSERT_FALSE(host.calls().empty());
    EXPECT_EQ(host.calls().front().method, "reportEventGoogle");
    EXPECT_EQ(host.calls().front().args, (std::vector<int>{71, 1}));

    EXPECT_EQ(FtmUtil::gameState, 1);
    EXPECT_EQ(stored(Key::Coins), "140");
    EXPECT_EQ(stored(Key::TaskProgress1), "300");
    EXPECT_EQ(FtmUtil::persistedCoins, 0);
    EXPECT_EQ(FtmUtil::persistedDistance, 0);
    // The score is distance plus coins: 3000 + 40 = 3040, above the stored 1000.
    EXPECT_EQ(stored(Key::BestScore), "3040");
    ASSERT_EQ(callsOf("postBestScore").size(), 1u);
    EXPECT_EQ(callsOf("postBestScore")[0].args, std::vector<int>{3040});
    ASSERT_EQ(callsOf("updateTopScoreLeaderboard").size(), 1u);
    EXPECT_EQ(callsOf("updateTopScoreLeaderboard")[0].args, std::vector<int>{3040});
}

TEST_F(PauseScreenTest, OnlyAScoreAboveTheBestIsStoredAndPosted) {
    struct Case {
        int distance, coins;
        const char* best;
        const char* after;
        bool posted;
    };
    // Scores of 999, 1000 and 1001 against a best of 1000: an equal score is not a new best, so
    // nothing is stored or posted for it.
    const Case cases[] = {
        {900, 99, "1000", "1000", false},
        {960, 40, "1000", "1000", false},
        {960, 41, "1000", "1001", true},
    };
    for (const Case& c : cases) {
        // Recorded calls pile up from row to row; without this the counts below would include
        // earlier openings.
        host.clear();
        DatabaseManager::setDbValueWithkey(Key::BestScore, c.best);
        FtmUtil::distance = c.distance;
        FtmUtil::coins = c.coins;
        open();
        EXPECT_EQ(stored(Key::BestScore), c.after) << c.distance << "+" << c.coins;
        EXPECT_EQ(callsOf("postBestScore").size(), c.posted ? 1u : 0u);
        EXPECT_EQ(callsOf("updateTopScoreLeaderboard").size(), c.posted ? 1u : 0u);
        screen->removeFromParent();
    }
}

TEST_F(PauseScreenTest, APauseFromTheBackgroundHandlerIsNotAnnouncedTwice) {
    recordPosts(Notify::GamePaused);
    // The flag says that the pause has been announced already. The opening skips its own post and
    // clears the flag, so the next opening, without it, announces again.
    FtmUtil::isPauseFromDelegate = true;
    open();
    EXPECT_EQ(posted(Notify::GamePaused), 0);
    EXPECT_FALSE(FtmUtil::isPauseFromDelegate);
    screen->removeFromParent();
    open();
    EXPECT_EQ(posted(Notify::GamePaused), 1);
}

TEST_F(PauseScreenTest, TheMusicPausesWhileTheScreenIsOpen) {
    AudioManager::getInstance()->playBgMusic("ambience.mp3", true);
    // Without music playing at this point, the check after the opening would prove nothing.
    ASSERT_TRUE(AudioManager::getInstance()->isBgMusicPlaying());
    open();
    EXPECT_FALSE(AudioManager::getInstance()->isBgMusicPlaying());
}

TEST_F(PauseScreenTest, TheMissionRowsShowWhatIsLeftAndMarkTheDoneTasks) {
    // Mission 1: 1000 coins (300 so far), 5000 m in one flight, 4 power-ups (done).
    DatabaseManager::setDbValuesWithKeys(
        {{Key::TaskProgress1, "300"}, {Key::TaskProgress2, "0"}, {Key::TaskProgress3, "4"}});
    // The progress was written straight to the store, so the manager has to read it again before
    // the rows are built.
    MissionsManager::getInstance()->loadFromStore();
    open();

    EXPECT_EQ(screen->getTaskLabel(1)->getString(), "Collect 1000 Coins");
    EXPECT_EQ(screen->getTaskLabel(2)->getString(), "Reach 5000m 1 flight");
    // Left is the target less the progress: 1000 - 300 = 700, and 5000 - 0 = 5000.
    EXPECT_EQ(screen->getLeftLabel(1)->getString(), "Left: 700");
    EXPECT_EQ(screen->getLeftLabel(2)->getString(), "Left: 5000");
    for (int k : {1, 2}) {
        EXPECT_TRUE(screen->getLeftLabel(k)->isVisible()) << k;
        EXPECT_FALSE(screen->getDoneMark(k)->isVisible()) << k;
        EXPECT_EQ(screen->getRow(k)->getOpacity(), 255) << k;
    }
    // A done task in an unfinished mission keeps its label, hidden, and its row is dimmed to
    // opacity 128.
    EXPECT_FALSE(screen->getLeftLabel(3)->isVisible());
    EXPECT_TRUE(screen->getDoneMark(3)->isVisible());
    EXPECT_EQ(screen->getRow(3)->getOpacity(), 128);
    EXPECT_EQ(screen->getUpgradeLine1()->getString(), "Complete All the missions to");
    EXPECT_EQ(screen->getUpgradeLine2()->getString(), "upgrade multiplier to x2");
    EXPECT_TRUE(screen->getUpgradeLine2()->isVisible());
}

TEST_F(PauseScreenTest, TheLastMissionCompleteShowsThreeMarksAndNothingToUpgrade) {
    // Set before the loop, because the targets read there are those of the current mission.
    setMission(30);
    MissionsManager* missions = MissionsManager::getInstance();
    for (int k = 1; k <= 3; ++k) {
        DatabaseManager::setDbValueWithkey("CMS_" + std::to_string(k),
                                           std::to_string(missions->getTotalAmountForTaskType(k)));
    }
    missions->loadFromStore();
    open();
    EXPECT_FALSE(screen->getUpgradeLine1()->isVisible());
    EXPECT_FALSE(screen->getUpgradeLine2()->isVisible());
    for (int k = 1; k <= 3; ++k) {
        // Here the label does not exist at all, unlike the hidden one of a done task in mission 1,
        // so code using getLeftLabel() has to check for null.
        EXPECT_EQ(screen->getLeftLabel(k), nullptr) << k;
        EXPECT_TRUE(screen->getDoneMark(k)->isVisible()) << k;
        EXPECT_EQ(screen->getRow(k)->getOpacity(), 128) << k;
    }
}

TEST_F(PauseScreenTest, TheBackKeyResumesOnlyAfterOneSecondAndOnlyOnce) {
    recordPosts(Notify::PauseScreenClosed);
    open();
    app->advanceSeconds(0.9f);
    app->pressBack();
    EXPECT_EQ(posted(Notify::PauseScreenClosed), 0);
    EXPECT_TRUE(screenIsUp());

    // 0.9 + 0.2 = 1.1 s, past the one-second wait, so the next refusal comes from isFromPause
    // alone.
    app->advanceSeconds(0.2f);
    FtmUtil::isFromPause = true;  // the settings popup is open over the screen
    app->pressBack();
    EXPECT_EQ(posted(Notify::PauseScreenClosed), 0);
    EXPECT_TRUE(screenIsUp());

    FtmUtil::isFromPause = false;
    app->pressBack();
    EXPECT_EQ(posted(Notify::PauseScreenClosed), 1);
    EXPECT_FALSE(screenIsUp());
    // The screen is gone, and this press must not announce a second resume.
    app->pressBack();
    EXPECT_EQ(posted(Notify::PauseScreenClosed), 1);
}

TEST_F(PauseScreenTest, ResumeAnnouncesTheCountDownAndRemovesTheScreen) {
    recordPosts(Notify::PauseScreenClosed);
    open();
    // Pressed right after opening: the one-second wait holds for the Back key, not for this
    // button.
    press(PauseScreen::ResumeTag);
    EXPECT_EQ(posted(Notify::PauseScreenClosed), 1);
    EXPECT_EQ(soundsPlayed("btn2.mp3"), 1);
    EXPECT_FALSE(screenIsUp());
}

TEST_F(PauseScreenTest, ButtonsDoNothingWhileSettingsAreOpenOrTheScreenIsLeaving) {
    recordPosts(Notify::PauseScreenClosed);
    recordPosts(Notify::RemoveDesigns);
    open();
    FtmUtil::isFromPause = true;
    press(PauseScreen::ResumeTag);
    press(PauseScreen::HomeTag);
    FtmUtil::isFromPause = false;
    // Opening set the state to 1. Any press that finds 3 comes when the pause is already over, and
    // the guard refuses it even with the settings closed.
    FtmUtil::gameState = 3;
    press(PauseScreen::ResumeTag);
    press(PauseScreen::SettingsTag);
    EXPECT_EQ(posted(Notify::PauseScreenClosed), 0);
    EXPECT_EQ(posted(Notify::RemoveDesigns), 0);
    // The guards come before the click sound, so a refused press is silent.
    EXPECT_EQ(soundsPlayed("btn2.mp3"), 0);
    EXPECT_TRUE(screenIsUp());
}

TEST_F(PauseScreenTest, HomeAbandonsTheRunAndKeepsWhatTheOpeningSaved) {
    DatabaseManager::setDbValueWithkey(Key::Coins, "100");
    DatabaseManager::setDbValueWithkey(Key::BestScore, "10");
    FtmUtil::distance = 500;
    FtmUtil::coins = 25;
    FtmUtil::persistedCoins = 25;
    recordPosts(Notify::RemoveDesigns);
    // The designs remove themselves on "xx6" knowing the run was left from here.
    bool leavingFromPauseAtRemoval = false;
    // Reads the flag during the post: it must be set before the designs are told to go, not after.
    engine::NotificationCenter::getInstance().addObserver(this, Notify::RemoveDesigns, [&](engine::Ref*) {
        leavingFromPauseAtRemoval = FtmUtil::isRemoveBoosterFromPause;
    });
    open();
    // Coins gathered after the opening are not part of what is kept.
    FtmUtil::persistedCoins = 7;
    FtmUtil::persistedDistance = 70;
    // Drops the opening's calls, so that the first one below is the home button's own report.
    host.clear();
    press(PauseScreen::HomeTag);

    EXPECT_EQ(FtmUtil::gameState, 3);
    EXPECT_EQ(FtmUtil::persistedCoins, 0);
    EXPECT_EQ(FtmUtil::persistedDistance, 0);
    EXPECT_TRUE(leavingFromPauseAtRemoval);
    EXPECT_EQ(posted(Notify::RemoveDesigns), 1);
    ASSERT_FALSE(host.calls().empty());
    EXPECT_EQ(host.calls().front().method, "reportEventGoogle");
    EXPECT_EQ(host.calls().front().args, (std::vector<int>{70, 1}));
    EXPECT_FLOAT_EQ(AudioManager::getInstance()->getVolume(), 1.0f);

    // Time for home to replace this scene. The balance is 100 + 25 = 125; the 7 coins left pending
    // were dropped and not added. The best is 500 + 25 = 525.
    app->advanceSeconds(0.5f);
    EXPECT_TRUE(atHome());
    EXPECT_EQ(stored(Key::Coins), "125");
    EXPECT_EQ(stored(Key::BestScore), "525");
}

TEST_F(PauseScreenTest, SettingsOpenOverTheScreenKeepTheMusicPausedAndCloseWithoutAPost) {
    DatabaseManager::setDbValueWithkey(Key::MusicOn, "0");
    // The next getInstance() makes a new manager, which starts from the stored "music off".
    AudioManager::destroyInstance();
    recordPosts(Notify::PopupClosed);
    open();
    // Past the Back key's one-second wait, so that when Back closes the settings below, the pause
    // screen stays up because of isFromPause and not because it is too early.
    app->advanceSeconds(1.1f);
    press(PauseScreen::SettingsTag);
    auto* settings = dynamic_cast<SettingsScreen*>(screen->getChildByTag(PauseScreen::SettingsPopUpTag));
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(FtmUtil::isFromPause);
    // The pause screen's buttons wait while the settings are open.
    press(PauseScreen::SettingsTag);
    // Still one click: the second press was refused by isFromPause.
    EXPECT_EQ(soundsPlayed("btn2.mp3"), 1);
    app->advanceSeconds(0.4f);

    // Music turned on stays paused until the run resumes.
    settings->menuCloseCallback(settings->getMenu()->getChildByTag(SettingsScreen::MusicTag));
    // The setting changes at once, while playback stays off.
    EXPECT_TRUE(AudioManager::getInstance()->musicOn);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    // Back closes the settings only.
    app->pressBack();
    app->advanceSeconds(0.4f);
    EXPECT_EQ(screen->getChildByTag(PauseScreen::SettingsPopUpTag), nullptr);
    EXPECT_TRUE(screenIsUp());
    EXPECT_FALSE(FtmUtil::isFromPause);
    // Closed from the pause screen, the settings must not post PopupClosed.
    EXPECT_EQ(posted(Notify::PopupClosed), 0);
    // With isFromPause false again, the same key now reaches the pause screen and closes it.
    app->pressBack();
    EXPECT_FALSE(screenIsUp());
}
