// The autopilot in a real run on the headless director: it gets through the
// first design where a plane that holds its lane crashes, its swipes reach
// the game only as touches, it waits while the game refuses swipes, and the
// same seed flies the same run. Through the menus it clears the main menu,
// opens and closes each of its popups on the first entry, plays, and comes
// home from the game-over screen.
#include "Autopilot/Autopilot.h"

#include <string>
#include <vector>

#include "../Flight/RunFixture.h"
#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "Designs/CommonDesign.h"
#include "Economy/DailyBonus.h"
#include "Menus/BadgesInfo.h"
#include "Menus/SettingsScreen.h"
#include "Menus/SplashUI.h"
#include "Missions/MissionScreen.h"
#include "Shop/ShopUI.h"
#include "Social/FriendsScreen.h"
#include "engine/sprite.h"
#include "engine/touch.h"

namespace {

// Sees every touch before the game does. Claiming without swallowing lets
// the game have it too; swallowing keeps it from the game.
class TouchSpy : public engine::TouchDelegate {
public:
    explicit TouchSpy(bool swallow) : swallow(swallow) {
        engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, -1000, swallow);
    }
    ~TouchSpy() override { engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this); }

    bool onTouchBegan(engine::Touch* touch) override {
        ++began;
        from = touch->getLocation();
        return true;
    }
    void onTouchMoved(engine::Touch* touch) override {
        ++moved;
        if (std::abs(touch->getLocation().y - from.y) >= 50) ++longMoves;
    }
    void onTouchEnded(engine::Touch*) override { ++ended; }

    bool swallow;
    engine::Vec2 from;
    int began = 0, moved = 0, ended = 0, longMoves = 0;
};

class AutopilotTest : public RunFixture {
protected:
    struct Flight {
        int frames = 0;
        bool crashed = false;
        int swipes = 0;
        std::vector<int> laneChangeFrames;
        std::vector<int> laneAt;
    };

    // Flies up to `frames` frames (with the autopilot when `pilot` is given)
    // and stops at a crash.
    Flight fly(int frames, Autopilot* pilot) {
        Flight flight;
        int lane = layer->getLane();
        for (int i = 0; i < frames && !FtmUtil::isCrashed; ++i) {
            if (pilot) pilot->step();
            if (layer->getLane() != lane) {
                lane = layer->getLane();
                flight.laneChangeFrames.push_back(i);
            }
            flight.laneAt.push_back(lane);
            app->advanceFrames(1);
            flight.frames = i + 1;
        }
        flight.crashed = FtmUtil::isCrashed;
        if (pilot) flight.swipes = pilot->swipesMade();
        return flight;
    }

    // The whole first design: its length and the wait before it scrolls, at 9 points a frame.
    static constexpr int FirstDesignFrames = (10600 + 1000 + 3 * 960) / 9 + 120;
};

TEST_F(AutopilotTest, FliesThroughTheFirstDesignWhereHoldingTheLaneCrashes) {
    startRun();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getCurrentDesignId(), 1);
    const Flight holding = fly(FirstDesignFrames, nullptr);
    ASSERT_TRUE(holding.crashed) << "the first design no longer closes the middle lane";

    engine::Director::getInstance()->end();
    FtmUtil::resetSession();
    engine::RandomSource::shared().seed(1);
    startRun();
    Autopilot pilot(1);
    const Flight piloted = fly(FirstDesignFrames, &pilot);
    EXPECT_FALSE(piloted.crashed) << "crashed after " << piloted.frames << " frames";
    EXPECT_GT(piloted.frames, holding.frames);
    EXPECT_GT(piloted.swipes, 0);
    EXPECT_GT(FtmUtil::coins, 0);
    EXPECT_EQ(pilot.unsafeFrames(), 0);
    // The first design has gone by: a later design is the current one.
    EXPECT_NE(layer->getCurrentDesignId(), 1);
}

TEST_F(AutopilotTest, SteersOnlyThroughTouches) {
    // Every lane change follows one touch: down, one move past the swipe distance, up.
    {
        startRun();
        TouchSpy spy(false);
        Autopilot pilot(3);
        const Flight flight = fly(900, &pilot);
        EXPECT_GT(flight.swipes, 0);
        EXPECT_EQ(spy.began, flight.swipes);
        EXPECT_EQ(spy.longMoves, flight.swipes);
        EXPECT_GE(spy.ended, flight.swipes - 1);
        EXPECT_EQ(int(flight.laneChangeFrames.size()), flight.swipes);
    }
    // With every touch kept from the game, the plane holds its lane and crashes.
    engine::Director::getInstance()->end();
    FtmUtil::resetSession();
    engine::RandomSource::shared().seed(1);
    startRun();
    TouchSpy wall(true);
    Autopilot pilot(1);
    const Flight blocked = fly(FirstDesignFrames, &pilot);
    EXPECT_GT(wall.began, 0);
    EXPECT_TRUE(blocked.crashed);
    for (int lane : blocked.laneAt) EXPECT_EQ(lane, 2);
}

TEST_F(AutopilotTest, WaitsWhileTheGameRefusesSwipes) {
    startRun();
    TouchSpy spy(false);
    Autopilot pilot(1);
    // The entrance: no touch at all.
    while (layer->isPlaneEntering()) {
        pilot.step();
        app->advanceFrames(1);
    }
    EXPECT_EQ(spy.began, 0);
    // Paused (the pause screen's state): nothing either, however long it lasts.
    FtmUtil::gameState = 1;
    for (int i = 0; i < 600; ++i) {
        pilot.step();
        app->advanceFrames(1);
    }
    EXPECT_EQ(spy.began, 0);
    FtmUtil::gameState = 3;
    fly(FirstDesignFrames, &pilot);
    EXPECT_GT(spy.began, 0);
    // Crashed, with respawns and retries off: the finger stays off the screen
    // (a tap on the offer would end the run).
    pilot.setRespawns(false);
    pilot.setRetries(false);
    FtmUtil::isCrashed = true;
    engine::NotificationCenter::getInstance().postNotification(Notify::PlaneCrashed);
    ASSERT_TRUE(layer->isStopped());
    pilot.letGo();
    const int touchesBefore = spy.began;
    for (int i = 0; i < 120; ++i) {
        pilot.step();
        app->advanceFrames(1);
    }
    EXPECT_EQ(spy.began, touchesBefore);
}

TEST_F(AutopilotTest, TheSameSeedFliesTheSameRun) {
    std::vector<std::vector<int>> changes;
    std::vector<int> distances;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Each attempt on a fresh store: a run leaves coins, missions and head starts behind.
        if (attempt > 0) {
            TearDown();
            SetUp();
        }
        engine::RandomSource::shared().seed(5);
        startRun();
        Autopilot pilot(5);
        changes.push_back(fly(1200, &pilot).laneChangeFrames);
        distances.push_back(FtmUtil::distance);
    }
    EXPECT_FALSE(changes[0].empty());
    EXPECT_EQ(changes[0], changes[1]);
    EXPECT_EQ(distances[0], distances[1]);
}

TEST_F(AutopilotTest, BuysARespawnItCanPayForThenRetriesFromTheGameOverScreen) {
    DatabaseManager::setDbValueWithkey(Key::Relics, "1");
    startRun();
    TouchSpy spy(false);
    Autopilot pilot(2);
    // Steering stops after two seconds of each flight, so the plane meets the next obstacle.
    pilot.setFlightBudget(120);
    auto until = [&](auto done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) {
            pilot.step();
            app->advanceFrames(1);
        }
        return done();
    };
    ASSERT_TRUE(until([] { return FtmUtil::isCrashed; }, 2 * FirstDesignFrames));
    // The offer asks 1 relic and the pilot has 1: it presses the button and flies on.
    ASSERT_TRUE(until([&] { return !layer->isStopped(); }, 600));
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::Relics).intValue(), 0);
    EXPECT_EQ(Autopilot::findRun(), layer);
    // The second crash asks 2 relics: the offer runs out, the game-over screen
    // comes, and retry starts a new run.
    ASSERT_TRUE(until([] { return FtmUtil::isCrashed; }, 2 * FirstDesignFrames));
    ASSERT_TRUE(until([&] { return Autopilot::findRun() == nullptr; }, 600));
    GameLayer* next = nullptr;
    ASSERT_TRUE(until(
        [&] {
            next = Autopilot::findRun();
            return next != nullptr;
        },
        3600));
    EXPECT_FALSE(next->isStopped());
    // A new run counts from zero (it has flown only the frames of the fade into it).
    EXPECT_LT(FtmUtil::distance, 60);
    // Every step of it was a touch: two swipes or more, the respawn, the retry.
    EXPECT_GE(spy.began - pilot.swipesMade(), 2);
}

TEST_F(AutopilotTest, ThroughTheMenusItClearsTheMenuToursItsPopupsPlaysAndComesHome) {
    // Before the first run, with two game overs behind: play brings the badges
    // introduction, and two seconds in the rating popup stands over the menu.
    DatabaseManager::setDbValueWithkey(Key::TutorialDone, "0");
    FtmUtil::gameOverCount = 2;
    engine::Director::getInstance()->runWithScene(GameApplication::homeScene());
    TouchSpy spy(false);
    Autopilot pilot(3);
    pilot.setMenus(true);
    pilot.setFlightBudget(120);

    // The popups over the menu, in the order they first stood there.
    std::vector<std::string> seen;
    auto note = [&seen](const std::string& name) {
        if (seen.empty() || seen.back() != name) seen.push_back(name);
    };
    auto lookAtMenu = [&] {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        SplashUI* menu =
            scene && scene->getChildrenCount() ? dynamic_cast<SplashUI*>(scene->getChildren()[0]) : nullptr;
        if (!menu) return;
        if (menu->getRatingPopup()) note("rating");
        if (menu->getChildByTag(SplashUI::BadgesIntroTag)) note("badges introduction");
        for (engine::Node* child : menu->getChildren()) {
            if (dynamic_cast<SettingsScreen*>(child)) note("settings");
            if (dynamic_cast<ShopUI*>(child)) note("shop");
            if (dynamic_cast<MissionScreen*>(child)) note("missions");
            if (dynamic_cast<FriendsScreen*>(child)) note("friends");
            if (dynamic_cast<DailyBonus*>(child)) note("daily bonus");
            if (dynamic_cast<BadgesInfo*>(child)) note("badges");
        }
    };
    auto until = [&](auto done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) {
            pilot.step();
            app->advanceFrames(1);
            lookAtMenu();
        }
        return done();
    };
    ASSERT_TRUE(until([] { return Autopilot::findRun() != nullptr; }, 60 * 60));
    // A daily bonus that came by itself is closed before the tour opens it again.
    if (seen.size() > 1 && seen[1] == "daily bonus") seen.erase(seen.begin() + 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"rating", "settings", "shop", "missions", "friends",
                                              "daily bonus", "badges", "badges introduction"}));
    EXPECT_EQ(pilot.menuEntries(), 1);
    EXPECT_EQ(pilot.popupsOpened(), 6);
    // Every step was a tap: the rating's close, each popup opened and closed,
    // play and the introduction's close.
    EXPECT_EQ(spy.began, 1 + 6 * 2 + 2);
    EXPECT_EQ(spy.ended, spy.began);

    // The run ends at the game-over screen (no relics for a respawn), whose home
    // button leads back to the menu; this second entry has no tour.
    ASSERT_TRUE(until([&] { return pilot.menuEntries() == 2; }, 3 * FirstDesignFrames + 60 * 60));
    EXPECT_TRUE(atHome());
    seen.clear();
    ASSERT_TRUE(until([] { return Autopilot::findRun() != nullptr; }, 60 * 60));
    EXPECT_EQ(pilot.popupsOpened(), 6);
    for (const std::string& popup : seen)
        EXPECT_EQ(popup, "rating") << "no popup opened but what came by itself";
}

TEST_F(AutopilotTest, ThroughTheMenusARunPausedByTheBackgroundIsResumedByItsButton) {
    startRun();
    finishEntrance();
    TouchSpy spy(false);
    Autopilot pilot(1);
    pilot.setMenus(true);
    // What the app going to the background does to a run in flight.
    FtmUtil::isPauseFromDelegate = true;
    engine::NotificationCenter::getInstance().postNotification(Notify::GamePaused);
    ASSERT_TRUE(layer->getHud()->isPaused());
    ASSERT_NE(layer->getHud()->getChildByTag(HUD::PauseScreenTag), nullptr);
    for (int i = 0; i < 60 * 10 && (layer->getHud()->isPaused() || FtmUtil::gameState == 1); ++i) {
        pilot.step();
        app->advanceFrames(1);
    }
    EXPECT_FALSE(layer->getHud()->isPaused());
    EXPECT_NE(FtmUtil::gameState, 1);
    EXPECT_EQ(layer->getHud()->getChildByTag(HUD::PauseScreenTag), nullptr);
    // One tap did it: the resume button.
    EXPECT_EQ(spy.began, 1);
}

}  // namespace
