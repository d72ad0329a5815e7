// Red coins through a real run: each one counts twice on screen and once in
// the stored balance, whichever way the run's coins come to be stored.
#include <string>
#include <vector>

#include "../Designs/DesignFixture.h"
#include "App/GameApplication.h"
#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "RunInterface/GameOverScreen.h"
#include "ScreenFixture.h"
#include "engine/label.h"

class RedCoinsRunTest : public ScreenFixture {
protected:
    // A row of `count` coins in the middle lane, added to the run; they reach
    // the plane within a second.
    void sendCoins(int count) {
        std::vector<ObjectInfo*> coins;
        for (int i = 0; i < count; ++i)
            coins.push_back(ObjectInfo::create(4, "ca_0.png", (-1500.0f + 100.0f * float(i)) / 0.9f, 320));
        TestDesign* row = TestDesign::create(2, coins);
        ASSERT_NE(row, nullptr);
        layer->addChild(row, 10);
    }
    // Frames until `done` holds, at most `limit`.
    template <class Done>
    void advanceUntil(Done done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) app->advanceFrames(1);
    }
};

TEST_F(RedCoinsRunTest, ARedCoinShowsTwiceAndIsStoredOnce) {
    enum class Store { Pause, CrashAndGameOver, CrashAndBackground };
    struct Case {
        const char* name;
        bool powerUpEnds;  // before the store, and before any plain coin
        int plainCoins;
        Store store;
        int shown;   // the two red coins and the plain ones
        int stored;  // added to the balance
    };
    const Case cases[] = {
        {"red then plain", true, 1, Store::Pause, 5, 3},
        {"red only", true, 0, Store::Pause, 4, 2},
        {"red then pause", false, 0, Store::Pause, 4, 2},
        {"red then crash and game over", false, 0, Store::CrashAndGameOver, 4, 2},
        {"red then crash and the app to the background", false, 0, Store::CrashAndBackground, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DatabaseManager::setDbValueWithkey(Key::Coins, "100");
        ASSERT_NE(startEmptyRun(), nullptr);
        finishEntrance();
        engine::NotificationCenter::getInstance().postNotification(Notify::RedCoinsPicked);
        ASSERT_TRUE(layer->isRedCoinsOn());
        sendCoins(2);
        advanceUntil([] { return FtmUtil::coins >= 4; });
        ASSERT_EQ(FtmUtil::coins, 4);
        if (c.powerUpEnds) advanceUntil([this] { return !layer->isRedCoinsOn(); });
        ASSERT_EQ(layer->isRedCoinsOn(), !c.powerUpEnds);
        if (c.plainCoins > 0) {
            sendCoins(c.plainCoins);
            advanceUntil([&c] { return FtmUtil::coins >= 4 + c.plainCoins; });
        }
        app->advanceFrames(1);
        EXPECT_EQ(FtmUtil::coins, c.shown);
        EXPECT_EQ(layer->getHud()->getCoinsLabel()->getString(), std::to_string(c.shown));

        switch (c.store) {
            case Store::Pause:
                layer->getHud()->keyBackClicked();
                break;
            case Store::CrashAndGameOver:
                FtmUtil::isCrashed = true;
                engine::NotificationCenter::getInstance().postNotification(Notify::PlaneCrashed);
                advanceUntil([] { return runningLayer<GameOverScreen>() != nullptr; });
                ASSERT_NE(runningLayer<GameOverScreen>(), nullptr);
                break;
            case Store::CrashAndBackground: {
                FtmUtil::isCrashed = true;
                engine::NotificationCenter::getInstance().postNotification(Notify::PlaneCrashed);
                GameApplication application;
                application.applicationDidEnterBackground();
                application.applicationWillEnterForeground();
                break;
            }
        }
        EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::Coins).intValue(), 100 + c.stored);
        EXPECT_EQ(FtmUtil::persistedCoins, 0);
        EXPECT_EQ(FtmUtil::redBonus, 0);
        engine::Director::getInstance()->end();
        app->advanceFrames(1);
        FtmUtil::resetSession();
    }
}
