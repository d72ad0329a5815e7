// The application object's three entry points: launch (device class, screen,
// search paths, music, first scene), background and foreground.
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "../Flight/RunFixture.h"
#include "App/LoadingLayer.h"
#include "Common/Notify.h"
#include "HostBridge/HostCallbacks.h"
#include "HostBridge/JavaCPPWrapper.h"

class GameApplicationTest : public RunFixture {
protected:
    // The frame size must be set before launching, because the launch picks the device class from
    // it. A failed ASSERT leaves just this helper, and the calling test carries on.
    void launchWithFrame(engine::Size frame) {
        engine::Director::getInstance()->setFrameSize(frame);
        ASSERT_TRUE(application.applicationDidFinishLaunching());
    }
    // Launch, then a run in place of the loading screen.
    void launchIntoARun() {
        launchWithFrame({960, 640});
        engine::Director::getInstance()->replaceScene(GameLayer::scene());
        // The frame lets the scene replacement take effect before the run's layer is looked up.
        app->advanceFrames(1);
        ASSERT_NE(runningLayer<GameLayer>(), nullptr);
    }
    // Matches a whole recorded line, arguments included, anywhere since the last audio.clear().
    // Clear the record first when a check concerns one particular step.
    bool audioCalled(const std::string& line) const {
        return std::find(audio.calls().begin(), audio.calls().end(), line) != audio.calls().end();
    }

    GameApplication application;
};

TEST_F(GameApplicationTest, OnlyAnExact2048By1536FrameIsTheTabletClass) {
    struct Case {
        engine::Size frame;
        bool nexus9;
    };
    // One pixel less in height, or the same sides swapped, is enough to miss the class.
    for (const Case c : {Case{{2048, 1536}, true}, Case{{2048, 1535}, false}, Case{{1536, 2048}, false},
                         Case{{1920, 1080}, false}}) {
        SCOPED_TRACE(::testing::Message() << c.frame.width << " x " << c.frame.height);
        // The flag is static, so the true left by the first row must not carry into the next.
        FtmUtil::isNexus_9 = false;
        launchWithFrame(c.frame);
        EXPECT_EQ(FtmUtil::isNexus_9, c.nexus9);
        EXPECT_FALSE(FtmUtil::isDeviceIpad);
        EXPECT_FALSE(FtmUtil::isIphone_5);
        // Ends the running scene so that the next row launches afresh.
        engine::Director::getInstance()->end();
    }
}

TEST_F(GameApplicationTest, LaunchSetsTheScreenTheSearchPathsAndStartsTheLoadingScreen) {
    // Everything set up to the launch differs from what is expected after it: no search paths, a
    // zero screen size, another clear colour, stats on and a scale of 3. The checks therefore pass
    // because the launch wrote the values, not because they were already there.
    engine::FileUtils::getInstance().setSearchPaths({});
    FtmUtil::screenWidth = FtmUtil::screenHeight = 0;
    engine::Director* director = engine::Director::getInstance();
    director->setClearColor({1, 1, 1, 0});
    director->setDisplayStats(true);
    director->setContentScaleFactor(3);
    launchWithFrame({1280, 720});

    EXPECT_EQ(director->getClearColor(), (engine::Color4F{0, 0, 0, 1}));
    EXPECT_FALSE(director->isDisplayStats());
    // Laid out in design points: the window is the design size whatever the frame.
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 1);

    EXPECT_EQ(engine::Director::getInstance()->getWinSize(), engine::Size(960, 640));
    EXPECT_FLOAT_EQ(FtmUtil::screenWidth, 960);
    EXPECT_FLOAT_EQ(FtmUtil::screenHeight, 640);
    // The file lookup keeps each folder with a closing '/'.
    const std::vector<std::string> paths = {"UI/",        "UI/gameOver/", "UI/customFonts/", "UI/splash/",
                                            "UI/HUD/",    "UI/common/",   "UI/store/",       "UI/IPAD/",
                                            "UI/IPHONE/", "UI/sfxs/",     "UI/planes/",      "fonts/"};
    // Compares order as well as content, so moving a folder within the list fails here too.
    EXPECT_EQ(engine::FileUtils::getInstance().getSearchPaths(), paths);
    EXPECT_DOUBLE_EQ(engine::Director::getInstance()->getAnimationInterval(), 1.0 / 60);
    EXPECT_TRUE(audioCalled("preloadBackgroundMusic boost.mp3"));
    EXPECT_TRUE(audioCalled("preloadBackgroundMusic ambience.mp3"));
    for (const std::string& effect : AudioManager::effectNames())
        EXPECT_TRUE(audioCalled("preloadEffect " + effect)) << effect;

    ASSERT_NE(runningLayer<LoadingLayer>(), nullptr);
    EXPECT_FALSE(FtmUtil::isUserInGamePlay);
    // The loads, the host's video, the plane's flight: then the main menu.
    app->advanceFrames(1);
    // One frame is enough for the loads to finish, and their completion is what asks the host for
    // the video. The loading screen then waits until the host reports its end.
    ASSERT_EQ(hostCalls("showLogoVideo"), 1);
    HostCallbacks::videoCompleted();
    app->advanceSeconds(LoadingLayer::FlightSeconds + 0.1f);
    EXPECT_EQ(runningLayer<LoadingLayer>(), nullptr);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
    // The flag lives in a shared object that outlasts this test; left set, it would tell a later
    // loading screen that the video had already ended.
    JavaCPPWrapper::sharedUtil()->logoVideoDone = false;
}

TEST_F(GameApplicationTest, GoingToTheBackgroundPausesAFlyingRunOnce) {
    // Observed before the run's own observers: the pause screen that opens
    // on "xx14" consumes the mark once it has saved the run.
    std::vector<bool> markedAtPost;
    // The mark is read inside the callback because it may be gone by the time
    // applicationDidEnterBackground returns.
    engine::NotificationCenter::getInstance().addObserver(
        this, Notify::GamePaused,
        [&markedAtPost](engine::Ref*) { markedAtPost.push_back(FtmUtil::isPauseFromDelegate); });
    launchWithFrame({960, 640});
    recordPosts(Notify::GamePaused);
    struct Case {
        int gameState;
        bool crashed;
        int posts;
    };
    // Flying; already paused; halted after a crash.
    for (const Case c : {Case{3, false, 1}, Case{1, false, 0}, Case{3, true, 0}}) {
        SCOPED_TRACE(::testing::Message() << "state " << c.gameState << " crashed " << c.crashed);
        posts.clear();
        markedAtPost.clear();
        audio.clear();
        FtmUtil::gameState = c.gameState;
        FtmUtil::isCrashed = c.crashed;
        // Cleared for each row, so a mark seen at the post was set by this trip to the background.
        FtmUtil::isPauseFromDelegate = false;
        application.applicationDidEnterBackground();
        EXPECT_EQ(posted(Notify::GamePaused), c.posts);
        // Checks count and value together: one post must give exactly one true, and no posts an
        // empty list.
        EXPECT_EQ(markedAtPost, std::vector<bool>(std::size_t(c.posts), true));
        // Stopping the effects and pausing the director do not depend on the post; they hold for
        // the paused and crashed rows as well.
        EXPECT_TRUE(audioCalled("stopAllEffects"));
        EXPECT_TRUE(engine::Director::getInstance()->isPaused());
        EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
        application.applicationWillEnterForeground();
        EXPECT_FALSE(engine::Director::getInstance()->isPaused());
        EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    }
    // These are static, and the last row left the plane crashed, so they are put back to a flying
    // state.
    FtmUtil::gameState = 3;
    FtmUtil::isCrashed = false;
}

TEST_F(GameApplicationTest, ComingBackLeavesARunSilentAndResumesTheMenuMusic) {
    launchIntoARun();
    // Starts from full volume so that the zero below shows a real change.
    AudioManager::getInstance()->setVolume(1);
    application.applicationDidEnterBackground();
    // Drops what going to the background recorded, so the check sees the return alone.
    audio.clear();
    application.applicationWillEnterForeground();
    EXPECT_FLOAT_EQ(AudioManager::getInstance()->getVolume(), 0);
    EXPECT_FALSE(audioCalled("resumeBackgroundMusic"));

    // The second half is the menu case: no run on screen and the gameplay flag off, which is when
    // the music is expected to resume.
    engine::Director::getInstance()->end();
    FtmUtil::isUserInGamePlay = false;
    application.applicationDidEnterBackground();
    audio.clear();
    application.applicationWillEnterForeground();
    EXPECT_TRUE(audioCalled("resumeBackgroundMusic"));
}

TEST_F(GameApplicationTest, TheBackgroundDrawsNothingAndTheTimeAwayDoesNotArriveAtOnce) {
    launchIntoARun();
    finishEntrance();
    engine::Director* director = engine::Director::getInstance();
    const int drawn = app->renderer().framesDrawn();
    const uint64_t frames = director->getTotalFrames();

    application.applicationDidEnterBackground();
    // Two seconds' worth of frames at 60 a second, during which neither the drawn count nor the
    // director's frame count may move.
    app->advanceFrames(120);
    EXPECT_EQ(app->renderer().framesDrawn(), drawn);
    EXPECT_EQ(director->getTotalFrames(), frames);

    application.applicationWillEnterForeground();
    // A platform clock that kept running all the while away.
    director->tick(120);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1.0f / 60);
    EXPECT_EQ(app->renderer().framesDrawn(), drawn + 1);
}

// Away from the foreground the app may be killed, or its files backed up one
// by one: "sr.sqlite" alone must then hold the run's gains and every write.
TEST_F(GameApplicationTest, AfterTheBackgroundTheStoreFileAloneHoldsEverything) {
    launchIntoARun();
    finishEntrance();
    // Many writes to one key, where the last must win: 299 % 7 is 5, so the store should end with
    // "5".
    for (int level = 0; level < 300; ++level)
        DatabaseManager::setDbValueWithkey(Key::MagnetLevel, std::to_string(level % 7));
    // Set in memory without a write to the store, so the 25 can reach the file only if going to
    // the background saves it.
    FtmUtil::persistedCoins = 25;
    application.applicationDidEnterBackground();

    const std::string copy = dir + "/copy.sqlite";
    // Copies the main file by itself. Anything SQLite still kept in a companion file, such as a
    // write-ahead log, would be missing from the copy.
    std::filesystem::copy_file(dir + "/sr.sqlite", copy);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::vector<std::string> values;
    sqlite3_stmt* st = nullptr;
    // Sorting by key fixes the row order that the comparison relies on. If the statement cannot be
    // prepared, the error text goes into the list instead, so the failed comparison prints the
    // cause.
    if (sqlite3_prepare_v2(db, "select value from settings where key in (?1,?2) order by key", -1, &st,
                           nullptr) == SQLITE_OK) {
        // SQLITE_STATIC makes SQLite use the key's text in place, so it must stay valid until the
        // statement is finalized.
        sqlite3_bind_text(st, 1, Key::Coins, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, Key::MagnetLevel, -1, SQLITE_STATIC);
        // The column text is valid only until the next step, so it is copied into a string at
        // once.
        while (sqlite3_step(st) == SQLITE_ROW)
            values.push_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    } else {
        values.push_back(sqlite3_errmsg(db));
    }
    // The statement is finalized before closing, since sqlite3_close refuses while one is open.
    // Finalizing a null statement, as after a failed prepare, does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(values, (std::vector<std::string>{std::to_string(299 % 7), "25"}));
    application.applicationWillEnterForeground();
}
