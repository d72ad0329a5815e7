// The game-over screen: the score and what it stores, the new best score with
// its badges, the new-high-score screen, the summary's count-ups, the badges
// shown one after another, the buttons and the Back key.
#include <string>

#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "Economy/InfoPopUp.h"
#include "RunInterface/GameOverScreen.h"
#include "ScreenFixture.h"
#include "Shop/ShopUI.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"

// Plays a finished run into the real game-over scene and checks what reaches the store, the host
// calls, the audio log and the labels. Stored values and the run counters have to be in place
// before the scene is made, because the score, the coins and any new best are settled while it
// opens. show() must come next, since it sets the screen pointer that the other helpers use
// without checking it. From there the tests step frames, tap or press buttons, and wait out the
// count-ups and then the badges before they expect the summary's buttons or the Back key to
// answer.
class GameOverScreenTest : public ScreenFixture {
protected:
    void TearDown() override {
        // This static flag outlives a test. If an assertion ended a test early with it still true,
        // the buttons of the next test would stay inert.
        FtmUtil::isInfoPopUp = false;
        RunFixture::TearDown();
    }

    // The run just ended with this distance and these coins, none of them stored yet.
    void endRun(int distance, int coins) {
        // The run's counters and their persisted twins get the same values. The screen adds the
        // persisted coins to the store and then sets that pair to 0, so each call here stands for
        // one run that has not been stored yet.
        FtmUtil::distance = distance;
        FtmUtil::coins = coins;
        FtmUtil::persistedDistance = distance;
        FtmUtil::persistedCoins = coins;
    }

    GameOverScreen* show() {
        engine::Scene* scene = GameOverScreen::scene();
        engine::Director::getInstance()->runWithScene(scene);
        // The screen has to be the scene's first child. An empty scene gives null instead of an
        // index out of range.
        screen = scene->getChildrenCount() ? dynamic_cast<GameOverScreen*>(scene->getChildren()[0]) : nullptr;
        // An ASSERT macro only works in a function returning void, so this one records the failure
        // and the null pointer still reaches the caller.
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // Frames until the count-ups are over (at most `limit`).
    int runCountUps(int limit = 400) {
        int frames = 0;
        // Stage 4 is the end of all three count-ups. The limit keeps a stalled count-up from
        // looping forever; the helper then returns the limit itself.
        while (screen->getTallyStage() != 4 && frames < limit) {
            app->advanceFrames(1);
            ++frames;
        }
        return frames;
    }

    void press(int tag) {
        // These assertions leave only this helper, and the calling test goes on. The callback is
        // called directly and not through a touch, so a press that does nothing was turned down by
        // the callback's own checks, not by a disabled menu.
        ASSERT_NE(screen->getMenu(), nullptr);
        engine::Node* item = screen->getMenu()->getChildByTag(tag);
        ASSERT_NE(item, nullptr) << tag;
        screen->menuCloseCallback(item);
    }

    // The analytics events sent, in order, as (event, value).
    std::vector<std::vector<int>> analytics() const {
        std::vector<std::vector<int>> out;
        // Only the arguments are kept: the event number first, then its value. Calls keep the
        // order in which the host received them.
        for (const auto& call : callsOf("reportEventGoogle")) out.push_back(call.args);
        return out;
    }
    bool sent(int event) const {
        for (const auto& args : analytics())
            if (args[0] == event) return true;
        return false;
    }
    bool logged(const std::string& line) const {
        return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
    }
    // Borrowed from the running scene, not owned. Once the scene is replaced the pointer is stale
    // until show() sets it again.
    GameOverScreen* screen = nullptr;
};

TEST_F(GameOverScreenTest, CountUpStepsAreAFiftiethFromFiveHundredTenBelowAndNoneForZero) {
    // The cases sit around the edges: 30040 / 50 is 600.8 and must give 600, 549 / 50 is 10.98 and
    // must give 10, and 499 would fall to 9 without the minimum of 10. Zero and negative targets
    // give 0, so there is nothing to step.
    const std::pair<int, int> cases[] = {{30000, 600}, {40, 10},  {30040, 600}, {0, 0},         {1, 10},
                                         {499, 10},    {500, 10}, {549, 10},    {100000, 2000}, {-5, 0}};
    for (const auto& [target, step] : cases) EXPECT_EQ(GameOverScreen::countUpStep(target), step) << target;
}

TEST_F(GameOverScreenTest, BadgeTargetsRankTitlesAndPictures) {
    // Index 0 means no badge and index 6 lies past the fifth badge, so both expect 0.
    const int targets[] = {0, 10000, 100000, 1000000, 5000000, 10000000, 0};
    for (int n = 0; n <= 6; ++n) EXPECT_EQ(GameOverScreen::getTargetScore(n), targets[n]) << n;
    EXPECT_EQ(GameOverScreen::getTargetScore(-1), 0);

    const char* titles[] = {"Beginner", "Flyer", "Pilot", "Captain", "Officer", "Champion"};
    // Ranks 0 and 1 share the bronze picture. The screen tells them apart by opacity, which a
    // later test checks as 128 for rank 0.
    const char* ranks[] = {"nhs_bronze.png", "nhs_bronze.png",   "nhs_silver.png",
                           "nhs_gold.png",   "nhs_platinum.png", "nhs_ultimate.png"};
    for (int b = 0; b <= 5; ++b) {
        EXPECT_STREQ(GameOverScreen::rankTitle(b), titles[b]);
        EXPECT_STREQ(GameOverScreen::rankPicture(b), ranks[b]);
    }
    // Out of range, a title is an empty string but a picture is null, so a caller has to check the
    // picture before using it.
    EXPECT_STREQ(GameOverScreen::rankTitle(6), "");
    EXPECT_EQ(GameOverScreen::rankPicture(-1), nullptr);

    const char* badges[] = {"e_bronze.png", "e_silver.png", "e_gold.png", "e_platinum.png", "e_ultimate.png"};
    for (int n = 1; n <= 5; ++n) EXPECT_STREQ(GameOverScreen::badgePicture(n), badges[n - 1]);
    // A badge number outside 1..5 has no picture.
    EXPECT_EQ(GameOverScreen::badgePicture(0), nullptr);
    EXPECT_EQ(GameOverScreen::badgePicture(6), nullptr);
}

TEST_F(GameOverScreenTest, StoresTheCoinsAndTheMissionsOfARunThatDidNotBeatTheBest) {
    // The store starts with 5 coins, so the 40 of this run must make 45, and 30040 stays below the
    // best of 50000.
    DatabaseManager::setDbValuesWithKeys({{Key::Coins, "5"}, {Key::BestScore, "50000"}});
    MissionsManager* missions = MissionsManager::getInstance();
    missions->persistMissionLocally(300, TASK_COLLECT_COINS);  // cumulative: kept
    missions->persistMissionLocally(3000, TASK_DISTANCE);      // one flight, unfinished: cleared
    endRun(30000, 40);
    // The counter is shared by the whole program, so the test compares it with its value just
    // before the screen opens.
    const int gameOvers = FtmUtil::gameOverCount;
    show();

    EXPECT_EQ(screen->getScore(), 30040);
    ASSERT_FALSE(analytics().empty());
    // The score event goes out before any other and carries distance plus coins: 30000 + 40 =
    // 30040.
    EXPECT_EQ(analytics().front(), (std::vector<int>{78, 30040}));
    EXPECT_EQ(stored(Key::Coins), "45");
    EXPECT_EQ(FtmUtil::persistedCoins, 0);
    EXPECT_EQ(FtmUtil::persistedDistance, 0);
    EXPECT_EQ(stored(Key::TaskProgress1), "300");
    EXPECT_EQ(stored(Key::TaskProgress2), "0");
    EXPECT_EQ(stored(Key::BestScore), "50000");
    EXPECT_FALSE(sent(77));
    EXPECT_TRUE(callsOf("postBestScore").empty());
    // An ad is asked for once on this path; a run with a new best asks for none.
    EXPECT_EQ(callsOf("showAd").size(), 1u);
    EXPECT_FALSE(screen->isHighScoreShown());
    EXPECT_TRUE(screen->isSummaryShown());
    EXPECT_EQ(FtmUtil::gameOverCount, gameOvers + 1);
    EXPECT_FLOAT_EQ(AudioManager::getInstance()->getVolume(), 0.15f);
}

TEST_F(GameOverScreenTest, AScoreEqualToTheBestIsNotANewBest) {
    // Exactly the score of the run below. A comparison that also accepted equality would post the
    // score again and open the new-high-score screen.
    DatabaseManager::setDbValueWithkey(Key::BestScore, "30040");
    endRun(30000, 40);
    show();
    EXPECT_FALSE(screen->isHighScoreShown());
    EXPECT_EQ(stored(Key::BestScore), "30040");
    EXPECT_TRUE(callsOf("updateTopScoreLeaderboard").empty());
    EXPECT_TRUE(callsOf("unlockGPlusAchievement").empty());
    EXPECT_EQ(stored(Key::BadgesEarned), "0");
}

TEST_F(GameOverScreenTest, TheCountUpsRunDistanceCoinsAndScoreWithTheirSteps) {
    DatabaseManager::setDbValueWithkey(Key::BestScore, "50000");
    endRun(30000, 40);
    show();
    // Frames spent in each stage, and the step seen there.
    int framesIn[5] = {};
    int stepIn[5] = {};
    std::vector<std::string> distanceShown;
    for (int frame = 0; frame < 400 && screen->getTallyStage() != 4; ++frame) {
        // The stage is read before the frame advances, so a frame that finishes a stage still
        // counts for the stage it began in.
        const int stage = screen->getTallyStage();
        app->advanceFrames(1);
        ++framesIn[stage];
        // When the frame has moved on to the next stage, the step may already be that stage's, so
        // the last one seen is kept.
        stepIn[stage] = screen->getTallyStage() == stage ? screen->getTallyStep() : stepIn[stage];
        if (stage == 1) distanceShown.push_back(screen->getDistanceLabel()->getString());
    }
    ASSERT_EQ(screen->getTallyStage(), 4);
    EXPECT_EQ(stepIn[1], 600);
    EXPECT_EQ(stepIn[2], 10);
    EXPECT_EQ(stepIn[3], 600);
    // 50 steps reach 30000; 4 reach 40; the 51st passes 30040 and shows it.
    EXPECT_EQ(framesIn[1], 50);
    EXPECT_EQ(framesIn[2], 4);
    EXPECT_EQ(framesIn[3], 51);
    ASSERT_GE(distanceShown.size(), 2u);
    EXPECT_EQ(distanceShown[0], "600");
    EXPECT_EQ(distanceShown[1], "1200");
    EXPECT_EQ(screen->getDistanceLabel()->getString(), "30000");
    EXPECT_EQ(screen->getCoinsLabel()->getString(), "40");
    EXPECT_EQ(screen->getScoreLabel()->getString(), "30040");
    ASSERT_NE(screen->getBestLabel(), nullptr);
    EXPECT_EQ(screen->getBestLabel()->getString(), "50000");
    // The score is back to 0 once the count-ups end, while the label keeps 30040. Code that needs
    // the number has to read it earlier.
    EXPECT_EQ(screen->getScore(), 0);
    // One scoring sound covers all three count-ups, and stopping the effects is the last audio
    // call, so the sound does not run on after them.
    EXPECT_EQ(std::count(audio.calls().begin(), audio.calls().end(), "playEffect scoring.mp3 1"), 1);
    EXPECT_EQ(audio.calls().back(), "stopAllEffects");
}

TEST_F(GameOverScreenTest, NothingToCountEndsThatCountUpAtOnce) {
    DatabaseManager::setDbValueWithkey(Key::BestScore, "50000");
    // 600 / 50 gives a step of 12, above the minimum of 10, so distance and score take 50 frames
    // each and the coin stage adds none.
    endRun(600, 0);
    show();
    const int frames = runCountUps();
    EXPECT_EQ(screen->getCoinsLabel()->getString(), "0");
    EXPECT_EQ(screen->getScoreLabel()->getString(), "600");
    // 50 steps of distance, none of coins, 50 of score.
    EXPECT_EQ(frames, 100);
}

TEST_F(GameOverScreenTest, ANewBestOfOneHundredThousandEarnsBronzeThenSilver) {
    // No best score is stored, so this is a new best. It passes the target of 10000 and exactly
    // meets that of 100000, which shows that reaching a target is enough; the next one, 1000000,
    // is far off.
    endRun(100000, 0);
    show();
    EXPECT_EQ(stored(Key::BestScore), "100000");
    EXPECT_EQ(stored(Key::BadgesEarned), "2");
    EXPECT_EQ(screen->getBadgesThisRun(), 2);
    const auto unlocked = callsOf("unlockGPlusAchievement");
    ASSERT_EQ(unlocked.size(), 2u);
    // The host hears of each badge by its number, lowest first, and not only of the highest.
    EXPECT_EQ(unlocked[0].args, std::vector<int>{1});
    EXPECT_EQ(unlocked[1].args, std::vector<int>{2});
    EXPECT_TRUE(sent(77));
    EXPECT_EQ(callsOf("postBestScore").at(0).args, std::vector<int>{100000});
    EXPECT_EQ(callsOf("updateTopScoreLeaderboard").at(0).args, std::vector<int>{100000});
    EXPECT_TRUE(callsOf("showAd").empty());

    // The new-high-score screen shows the rank of two badges.
    ASSERT_TRUE(screen->isHighScoreShown());
    EXPECT_FALSE(screen->isSummaryShown());
    ASSERT_NE(screen->getRankLabel(), nullptr);
    EXPECT_EQ(screen->getRankLabel()->getString(), "Pilot");
    ASSERT_NE(screen->getRankBadge(), nullptr);
    EXPECT_EQ(screen->getRankBadge()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance().getSpriteFrameByName("nhs_silver.png"));
    EXPECT_EQ(screen->getRankBadge()->getOpacity(), 255);

    // This tap only leaves the new-high-score screen. The count-ups and the badges still have to
    // pass before the buttons work.
    app->tap({480, 320});
    EXPECT_FALSE(screen->isHighScoreShown());
    EXPECT_TRUE(screen->isSummaryShown());
    EXPECT_EQ(screen->getHighScoreLayer(), nullptr);
    runCountUps();

    // Badges, lowest first; the buttons are inert until the last is closed.
    EXPECT_TRUE(screen->isBusy());
    app->advanceSeconds(0.4f);
    EXPECT_EQ(screen->getBadgesShownOrder(), std::vector<int>{1});
    EXPECT_FALSE(screen->isStamped());
    app->tap({480, 320});  // a tap before the last stamp does nothing
    press(GameOverScreen::RetryTag);
    EXPECT_EQ(runningLayer<GameLayer>(), nullptr);
    // About 2.9 seconds in, the first badge is still alone and the stamped flag is still false.
    // That flag turns true only after the last badge, so it cannot be used to follow a single one.
    app->advanceSeconds(2.5f);
    EXPECT_EQ(screen->getBadgesShownOrder(), (std::vector<int>{1}));
    EXPECT_FALSE(screen->isStamped());
    app->advanceSeconds(1.0f);
    EXPECT_EQ(screen->getBadgesShownOrder(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(screen->isStamped());
    EXPECT_TRUE(screen->isBusy());

    // The same tap that was ignored earlier now closes the badges, since the last stamp is down,
    // and Retry works from here.
    app->tap({480, 320});
    EXPECT_FALSE(screen->isBusy());
    EXPECT_FALSE(screen->isStamped());
    press(GameOverScreen::RetryTag);
    app->advanceSeconds(0.5f);
    EXPECT_NE(runningLayer<GameLayer>(), nullptr);
}

TEST_F(GameOverScreenTest, AFirstNewBestBelowTheFirstTargetShowsTheFaintBronzeBeginner) {
    // 5000 + 20 is a new best over an empty store but is below the first target of 10000, so the
    // rank is 0 and its badge is drawn at half opacity.
    endRun(5000, 20);
    show();
    ASSERT_TRUE(screen->isHighScoreShown());
    EXPECT_EQ(screen->getBadgesThisRun(), 0);
    EXPECT_EQ(screen->getRankLabel()->getString(), "Beginner");
    EXPECT_EQ(screen->getRankBadge()->getOpacity(), 128);
    EXPECT_TRUE(callsOf("unlockGPlusAchievement").empty());
}

TEST_F(GameOverScreenTest, TheShareButtonsShareTheScore) {
    endRun(12000, 34);
    show();
    engine::Menu* shares = nullptr;
    // The layer is searched by type for its menu, because the share buttons are not in the menu
    // that press() uses.
    for (engine::Node* child : screen->getHighScoreLayer()->getChildren())
        if (auto* m = dynamic_cast<engine::Menu*>(child)) shares = m;
    ASSERT_NE(shares, nullptr);
    screen->shareCallback(shares->getChildByTag(GameOverScreen::FacebookTag));
    screen->shareCallback(shares->getChildByTag(GameOverScreen::TwitterTag));
    // Both dialogs get the full score, 12000 + 34, and neither closes the new-high-score screen.
    EXPECT_EQ(callsOf("showFbShareDialog").at(0).args, std::vector<int>{12034});
    EXPECT_EQ(callsOf("showTWShareDialog").at(0).args, std::vector<int>{12034});
    EXPECT_EQ(soundsPlayed("btn2.mp3"), 2);
    EXPECT_TRUE(screen->isHighScoreShown());
}

TEST_F(GameOverScreenTest, BeatingTheBestOnMissionTwentyFiveCompletesItsTaskAndStoresIt) {
    setMission(25);
    MissionsManager* missions = MissionsManager::getInstance();
    int index = 0;
    // Finds which of the mission's three tasks is the one about the best score, so the test does
    // not depend on its position. An index of 0 means none was found.
    for (int k = 1; k <= 3; ++k)
        if (missions->getActionForTask(k) == TASK_BEAT_BEST_SCORE) index = k;
    ASSERT_NE(index, 0);
    endRun(2000, 0);
    show();
    EXPECT_TRUE(missions->checkIfTaskIsDone(index));
    // The stored key is built from the task's number, so the finished task is checked in the store
    // as well as in memory.
    EXPECT_EQ(stored(("CMS_" + std::to_string(index)).c_str()), "1");
}

TEST_F(GameOverScreenTest, TheBackKeyWaitsForTheCountUpsThenLeavesOnce) {
    // Any score beats the empty store, so the new-high-score screen comes first. The distance of
    // 100 counts in steps of 10 and needs 10 frames, which leaves it unfinished after the 3 frames
    // below.
    endRun(100, 0);
    show();
    // On the new-high-score screen it goes to the summary.
    app->pressBack();
    EXPECT_FALSE(screen->isHighScoreShown());
    EXPECT_TRUE(screen->isSummaryShown());
    // Drops the calls made while the screen opened, so the events checked later come from the Back
    // key alone.
    host.clear();
    app->advanceFrames(3);
    ASSERT_NE(screen->getTallyStage(), 4);
    app->pressBack();
    EXPECT_FALSE(screen->isLeaving());
    EXPECT_FALSE(sent(70));

    runCountUps();
    app->pressBack();
    // The second press arrives while the screen is already leaving and must not send event 70
    // again or start a second change of scene.
    app->pressBack();
    EXPECT_TRUE(screen->isLeaving());
    const auto events = analytics();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), (std::vector<int>{70, 1}));
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const auto& a) { return a[0] == 70; }), 1);
    app->advanceSeconds(0.5f);
    EXPECT_TRUE(atHome());
}

TEST_F(GameOverScreenTest, TheBackKeyClosesTheBadgesAfterTheLastStamp) {
    // Exactly the first target, so one badge is earned and its stamp is also the last.
    endRun(10000, 0);
    show();
    app->pressBack();
    runCountUps();
    app->advanceSeconds(0.2f);
    app->pressBack();  // not stamped yet: nothing
    EXPECT_TRUE(screen->isBusy());
    app->advanceSeconds(1.0f);
    ASSERT_TRUE(screen->isStamped());
    app->pressBack();
    EXPECT_FALSE(screen->isBusy());
    // The press that closes the badges is used up by that; going home takes another one.
    EXPECT_FALSE(screen->isLeaving());
}

TEST_F(GameOverScreenTest, RetryStartsANewRunOnce) {
    // A higher stored best keeps the new-high-score screen and the badges away, so the buttons
    // answer as soon as the count-ups end.
    DatabaseManager::setDbValueWithkey(Key::BestScore, "50000");
    endRun(1000, 10);
    show();
    runCountUps();
    host.clear();
    press(GameOverScreen::RetryTag);
    // A quick second press must be swallowed whole: one event, one sound and one new run.
    press(GameOverScreen::RetryTag);
    const auto events = analytics();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), (std::vector<int>{19, 1}));
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const auto& a) { return a[0] == 19; }), 1);
    EXPECT_EQ(soundsPlayed("btn2.mp3"), 1);
    app->advanceSeconds(0.5f);
    EXPECT_NE(runningLayer<GameLayer>(), nullptr);
}

TEST_F(GameOverScreenTest, ButtonsAreInertUnderAnInformationPopupAndWakeOnAPopupClosing) {
    DatabaseManager::setDbValueWithkey(Key::BestScore, "50000");
    endRun(1000, 10);
    show();
    runCountUps();
    FtmUtil::isInfoPopUp = true;
    press(GameOverScreen::RetryTag);
    // The click sound belongs to an accepted press, so silence shows the press was turned down
    // before it did anything.
    EXPECT_EQ(soundsPlayed("btn2.mp3"), 0);
    FtmUtil::isInfoPopUp = false;

    // The shop opens over the dim layer; closing it gives the summary its buttons back.
    press(GameOverScreen::ShopTag);
    const auto events = analytics();
    EXPECT_NE(std::find(events.begin(), events.end(), std::vector<int>{21, 1}), events.end());
    ASSERT_NE(screen->getDimLayer(), nullptr);
    // One below the shop's 1000, so the dim layer covers the summary but not the shop.
    EXPECT_EQ(screen->getDimLayer()->getLocalZOrder(), 999);
    ShopUI* shop = nullptr;
    for (engine::Node* child : screen->getChildren())
        if (auto* found = dynamic_cast<ShopUI*>(child)) shop = found;
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), 1000);
    EXPECT_FALSE(screen->getMenu()->isEnabled());
    app->advanceSeconds(0.4f);
    app->pressBack();
    app->advanceSeconds(0.5f);
    EXPECT_TRUE(screen->getMenu()->isEnabled());
    EXPECT_EQ(screen->getDimLayer(), nullptr);

    // The friends screen opens over the dark layer, and its closing wakes the menu.
    host.clear();
    press(GameOverScreen::FriendsTag);
    EXPECT_NE(screen->getDimLayer(), nullptr);
    EXPECT_FALSE(screen->getMenu()->isEnabled());
    ASSERT_FALSE(analytics().empty());
    EXPECT_EQ(analytics()[0], (std::vector<int>{37, 1}));

    // The menu is put to sleep by hand and only the notice is posted, which shows that the notice
    // alone wakes it, whichever popup sent it.
    screen->getMenu()->setEnabled(false);
    engine::NotificationCenter::getInstance().postNotification(Notify::PopupClosed);
    EXPECT_TRUE(screen->getMenu()->isEnabled());
}

TEST_F(GameOverScreenTest, HomeSendsItsEventsAndGoesHome) {
    DatabaseManager::setDbValueWithkey(Key::BestScore, "50000");
    endRun(1000, 10);
    show();
    runCountUps();
    host.clear();
    press(GameOverScreen::HomeTag);
    const auto events = analytics();
    ASSERT_GE(events.size(), 2u);
    // The button sends its own event 20 and then the event 70 that the Back key also sends, in
    // that order.
    EXPECT_EQ(events[0], (std::vector<int>{20, 1}));
    EXPECT_EQ(events[1], (std::vector<int>{70, 1}));
    app->advanceSeconds(0.5f);
    EXPECT_TRUE(atHome());
}

TEST_F(GameOverScreenTest, LeavingTheScreenFreesEverythingItMade) {
    auto visit = [this] {
        endRun(20000, 15);
        // The first visit stores its score of 20015 as the best. Without this reset the second
        // visit would be no new best, would skip the high-score screen and the badge, and its
        // object count could not be compared.
        DatabaseManager::setDbValuesWithKeys({{Key::BestScore, "0"}, {Key::BadgesEarned, "0"}});
        show();
        app->tap({480, 320});
        runCountUps();
        app->advanceSeconds(1.0f);
        // Closes the one badge that 20015 earns, so both visits end with the badge layer already
        // gone.
        app->tap({480, 320});
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        // Gives the change of scene and any delayed releases time to finish before objects are
        // counted.
        app->advanceFrames(30);
    };
    visit();  // the first visit fills the picture and font caches
    const std::size_t baseline = engine::Ref::liveObjectCount();
    visit();
    EXPECT_EQ(engine::Ref::liveObjectCount(), baseline);
    // An observer left behind would let a later notice reach a screen that no longer exists.
    EXPECT_EQ(engine::NotificationCenter::getInstance().observerCount(Notify::PopupClosed), 0);
}
