// The missions popup opened from the main menu: skipping tasks for coins, the
// banner and the next mission shown in place, the last mission's end, the
// not-enough-coins popup and the Back key, and every mission's rows in their boxes.
#include "Missions/MissionScreen.h"

#include <array>
#include <string>

#include "../Menus/MenuFixture.h"
#include "Missions/MissionTable.h"

class MissionScreenTest : public MenuFixture {
protected:
    // `mission` with the given tasks already complete, and `coins` in the store.
    void prepare(int mission, std::array<bool, 3> done, int coins) {
        setMission(mission);
        for (int task = 1; task <= 3; ++task) {
            // A task counts as done once its progress has reached its target, so the target itself
            // is stored for a done task and 0 for an open one. Tasks and their CMS_ keys count
            // from 1, the done array from 0.
            const int target = MissionTable::getTask(mission, task)->target;
            store(("CMS_" + std::to_string(task)).c_str(), done[task - 1] ? std::to_string(target) : "0");
        }
        // The manager takes its mission and progress from the store only when it loads, so this
        // has to follow the writes above.
        MissionsManager::getInstance()->loadFromStore();
        store(Key::Coins, std::to_string(coins));
    }

    // The menu, with its timed openings past, and the missions popup opened from its button.
    MissionScreen* open() {
        showMenu();
        app->advanceSeconds(2.5f);
        // Recording starts before the popup is opened, so that the closing counted later is this
        // popup's own.
        recordPosts(Notify::PopupClosed);
        tapButton(SplashUI::MissionsTag);
        screen = menuChild<MissionScreen>();
        EXPECT_NE(screen, nullptr);
        app->advanceSeconds(0.4f);
        return screen;
    }

    // Goes through a real tap at the button's centre, so a disabled or covered button ignores it
    // as it would for a player.
    void tapSkip(int task) { app->tap(centreOf(screen->getSkipButton(task))); }

    // A missing label gives a marker text, so a comparison fails with a readable message instead
    // of dereferencing null.
    static std::string textOf(engine::Label* label) { return label ? label->getString() : "(none)"; }

    MissionScreen* screen = nullptr;
};

TEST_F(MissionScreenTest, SkippingTheLastOpenTaskPaysAndShowsTheNextMissionAfterTheBanner) {
    // 1500 is exactly the skip price in mission 1, so having just the price is enough and the
    // store ends at 0 coins.
    prepare(1, {true, true, false}, 1500);
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(callsOf("reportEventGoogle").size(), 1u);
    EXPECT_EQ(callsOf("reportEventGoogle")[0].args, (std::vector<int>{17, 1}));
    // A task already done hides its icon, dims its text to half opacity and disables its skip
    // button; the open third task keeps its button.
    ASSERT_FALSE(screen->getMissionIcon(1)->isVisible());
    EXPECT_EQ(screen->getTaskLabel(2)->getOpacity(), 128);
    EXPECT_FALSE(screen->getSkipButton(1)->isEnabled());
    EXPECT_TRUE(screen->getSkipButton(3)->isEnabled());

    tapSkip(3);
    EXPECT_EQ(stored(Key::Coins), "0");
    EXPECT_EQ(MissionsManager::current_Mission_ID, 2);
    EXPECT_EQ(stored(Key::MissionId), "2");
    EXPECT_EQ(soundsPlayed("mcomp.mp3"), 1);
    ASSERT_NE(screen->getBannerLabel(), nullptr);
    // The skipped task was the last open one, so the banner speaks of the whole mission and not of
    // task 3.
    EXPECT_EQ(screen->getBannerLabel()->getString(), "All Missions Completed!");

    // The popup shows mission 2 at once, every task open.
    for (int task = 1; task <= 3; ++task) {
        EXPECT_TRUE(screen->getMissionIcon(task)->isVisible()) << task;
        EXPECT_EQ(screen->getTaskLabel(task)->getOpacity(), 255) << task;
        EXPECT_TRUE(screen->getSkipButton(task)->isEnabled()) << task;
        EXPECT_EQ(textOf(screen->getTaskLabel(task)), MissionTable::getTask(2, task)->text) << task;
        EXPECT_EQ(textOf(screen->getSkipPriceLabel(task)), "2000") << task;
    }
    // The multiplier follows the current mission: x2 in mission 2, with x3 offered for finishing
    // it.
    EXPECT_EQ(textOf(screen->getMultiplierLabel()), "x2");
    EXPECT_EQ(textOf(screen->getNextMultiplierLabel()), "upgrade multiplier to x3");

    // The banner slides down in 0.4 s, holds 2 s, and goes back up in 0.4 s.
    const float top = screen->getBanner()->getPositionY();
    // 2.3 s falls inside the hold, which lasts from 0.4 s to 2.4 s. A further 0.6 s makes 2.9 s,
    // past the end at 2.8 s, so the label is gone and the bar is back where it started.
    app->advanceSeconds(2.3f);
    EXPECT_LT(screen->getBanner()->getPositionY(), top);
    EXPECT_NE(screen->getBannerLabel(), nullptr);
    app->advanceSeconds(0.6f);
    EXPECT_EQ(screen->getBannerLabel(), nullptr);
    EXPECT_FLOAT_EQ(screen->getBanner()->getPositionY(), top);
}

TEST_F(MissionScreenTest, TheLastMissionDoneShowsEverythingDimmedAndTheTopMultiplier) {
    // The coins would pay for many skips, so the disabled menu below can't be put down to a lack
    // of money.
    prepare(30, {true, true, true}, 100000);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(MissionsManager::current_Mission_ID, 30);
    for (int task = 1; task <= 3; ++task) {
        EXPECT_FALSE(screen->getMissionIcon(task)->isVisible()) << task;
        EXPECT_EQ(screen->getTaskLabel(task)->getOpacity(), 128) << task;
        EXPECT_EQ(screen->getSkipPriceLabel(task)->getOpacity(), 128) << task;
    }
    EXPECT_FALSE(screen->getFooterLabel()->isVisible());
    EXPECT_FALSE(screen->getNextMultiplierLabel()->isVisible());
    EXPECT_FALSE(screen->getSkipMenu()->isEnabled());
    // With no mission 31 to move to, the number stays 30 and the multiplier alone goes one higher.
    EXPECT_EQ(textOf(screen->getMultiplierLabel()), "x31");
}

TEST_F(MissionScreenTest, SkippingTheLastTaskOfTheLastMissionEndsAllMissions) {
    prepare(30, {true, true, false}, 100000);
    ASSERT_NE(open(), nullptr);
    tapSkip(3);
    // Finishing the last mission leaves its number in place, so the end state has to show on the
    // popup that is already open: top multiplier, no footer and no skipping.
    EXPECT_EQ(MissionsManager::current_Mission_ID, 30);
    EXPECT_EQ(textOf(screen->getBannerLabel()), "All Missions Completed!");
    EXPECT_EQ(textOf(screen->getMultiplierLabel()), "x31");
    EXPECT_FALSE(screen->getFooterLabel()->isVisible());
    EXPECT_FALSE(screen->getSkipMenu()->isEnabled());
    // It holds for one second only.
    app->advanceSeconds(1.9f);
    EXPECT_EQ(screen->getBannerLabel(), nullptr);
}

TEST_F(MissionScreenTest, TooFewCoinsOpenThePopupWhichTakesTheFirstBackAndTheSecondClosesAndSaves) {
    // One coin short of the 1500 that each skip in mission 1 costs.
    prepare(1, {false, false, false}, 1499);
    ASSERT_NE(open(), nullptr);
    for (int task = 1; task <= 3; ++task) {
        tapSkip(task);
        auto* popup = dynamic_cast<InfoPopUp*>(screen->getChildByTag(MissionScreen::InfoPopUpTag));
        ASSERT_NE(popup, nullptr) << task;
        EXPECT_EQ(popup->getMessageId(), InfoPopUp::NotEnoughCoinsSkip);
        EXPECT_EQ(stored(Key::Coins), "1499");
        EXPECT_FALSE(MissionsManager::getInstance()->checkIfTaskIsDone(task));
        // The popup raised for the third task is left open on purpose: the ignored press and the
        // first Back below need it.
        if (task < 3) {
            popup->closeCallback();
            app->advanceSeconds(0.4f);
        }
    }
    // Presses under the popup are ignored.
    tapSkip(1);
    EXPECT_EQ(soundsPlayed("btn2.mp3"), 4);

    // Changed in memory only, so the "7" found in the store at the end must have been written when
    // the screen closed.
    MissionsManager::getInstance()->taskProgress[1] = 7;
    app->pressBack();
    app->advanceSeconds(0.4f);
    EXPECT_EQ(screen->getChildByTag(MissionScreen::InfoPopUpTag), nullptr);
    // The first Back belongs to the popup alone: the screen is not closing and the menu has not
    // been told of a closing.
    EXPECT_FALSE(screen->isClosing());
    EXPECT_EQ(posted(Notify::PopupClosed), 0);

    // Two presses with no frame between them must still close the screen once, which the single
    // PopupClosed post confirms.
    app->pressBack();
    app->pressBack();
    app->advanceSeconds(0.4f);
    EXPECT_EQ(menuChild<MissionScreen>(), nullptr);
    EXPECT_EQ(posted(Notify::PopupClosed), 1);
    EXPECT_EQ(stored(Key::TaskProgress2), "7");
    EXPECT_TRUE(menu->getMainMenu()->isEnabled());
    EXPECT_EQ(menu->getDimLayer(), nullptr);
}

TEST_F(MissionScreenTest, ThePopupClosedByItsOwnButtonLeavesTheNextBackToTheScreen) {
    prepare(1, {false, false, false}, 0);
    ASSERT_NE(open(), nullptr);
    tapSkip(2);
    auto* popup = dynamic_cast<InfoPopUp*>(screen->getChildByTag(MissionScreen::InfoPopUpTag));
    ASSERT_NE(popup, nullptr);
    // Closes the popup without the Back key. The screen must notice this too, or it would go on
    // leaving the next Back to a popup that is gone.
    popup->closeCallback();
    app->advanceSeconds(0.4f);
    app->pressBack();
    EXPECT_TRUE(screen->isClosing());
}

TEST_F(MissionScreenTest, ASkipWhosePaymentCompletesTheMissionDoesNotSkipATaskOfTheNext) {
    // Mission 3's third task is to spend 1,000 coins; its skip costs 1,500.
    prepare(3, {true, true, false}, 1500);
    ASSERT_NE(open(), nullptr);
    // Paying 1,500 coins itself meets the task of spending 1,000. With the other two tasks done,
    // the payment alone completes mission 3, and mission 4 is current before the skip is applied.
    // Task 3 of mission 4 must not be completed in its place.
    tapSkip(3);
    EXPECT_EQ(stored(Key::Coins), "0");
    EXPECT_EQ(MissionsManager::current_Mission_ID, 4);
    for (int task = 1; task <= 3; ++task) {
        EXPECT_FALSE(MissionsManager::getInstance()->checkIfTaskIsDone(task)) << task;
        EXPECT_TRUE(screen->getSkipButton(task)->isEnabled()) << task;
    }
}

TEST_F(MissionScreenTest, EveryMissionsTextsAndPricesKeepToTheirRows) {
    showMenu();
    for (int mission = 1; mission <= MissionTable::kMissionCount; ++mission) {
        // The mission has to be loaded before the screen is created, because the rows are built
        // from the current mission. No coins are needed, as nothing is bought here.
        prepare(mission, {false, false, false}, 0);
        MissionScreen* built = MissionScreen::create();
        ASSERT_NE(built, nullptr);
        // The screen is measured without being shown: its running actions are stopped and its
        // scale set to 1, so the boxes are compared at full size.
        built->stopAllActions();
        built->setScale(1);
        ASSERT_NE(built->getPanel(), nullptr);
        const engine::Rect panel = worldBox(built->getPanel());
        for (int task = 1; task <= 3; ++task) {
            const engine::Rect skip = worldBox(built->getSkipButton(task));
            const engine::Rect text = worldBox(built->getTaskLabel(task));
            const engine::Rect price = worldBox(built->getSkipPriceLabel(task));
            EXPECT_LT(text.getMaxX(), panel.getMaxX()) << mission << "/" << task;
            // The text may reach over the right half of the icon, but not past its middle.
            EXPECT_GT(text.getMinX(), worldBox(built->getMissionIcon(task)).getMidX())
                << mission << "/" << task;
            EXPECT_TRUE(inside(price, skip)) << mission << "/" << task;
            // The banner that announces the task keeps its text on the bar.
            MissionsManager::done_Mission_Id = task;
            // Called by hand in place of a real completion. The id is set first because the banner
            // text is chosen from it, and with ids 1 to 3 the banner carries the task's own text,
            // the part whose width varies.
            built->missionDoneListner();
            ASSERT_NE(built->getBannerLabel(), nullptr);
            const engine::Rect bar = worldBox(built->getBanner()), words = worldBox(built->getBannerLabel());
            EXPECT_GE(words.getMinX(), bar.getMinX()) << mission << "/" << task;
            EXPECT_LE(words.getMaxX(), bar.getMaxX()) << mission << "/" << task;
        }
    }
}
