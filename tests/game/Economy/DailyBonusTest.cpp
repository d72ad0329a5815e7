// The daily-bonus popup over the main menu: its opening by itself and from
// its button, the count-down, claiming each day of the ladder, the locks, the
// end of the count-down with the popup open, and stored values it must not trust.
#include "Economy/DailyBonus.h"

#include <string>

#include "../Menus/MenuFixture.h"
#include "Economy/DailyBonusCalendar.h"

class DailyBonusTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        store(Key::TutorialDone, "1");
    }

    // The calendar's next unlock lies `seconds` ahead.
    void unlockIn(double seconds) {
        char text[64];
        std::snprintf(text, sizeof text, "%f", clock.now() + seconds);
        store(Key::DailyUnlockTime, text);
    }
    void storeDays(const std::string& count, std::initializer_list<const char*> codes) {
        store(Key::DailyCount, count);
        int day = 1;
        for (const char* code : codes) store(DailyBonusCalendar::dayKey(day++), code);
    }

    // The menu, and the popup it opens by itself two seconds in (or from its button).
    DailyBonus* openPopup(bool byButton = false) {
        recordPosts(Notify::PopupClosed);
        showMenu();
        app->advanceSeconds(2.1f);
        if (byButton) tapButton(SplashUI::DailyBonusTag);
        popup = menuChild<DailyBonus>();
        EXPECT_NE(popup, nullptr);
        app->advanceSeconds(0.4f);
        return popup;
    }

    std::string timer() const {
        return popup->getTimerLabel() ? popup->getTimerLabel()->getString() : "(none)";
    }
    int coins() const { return DatabaseManager::getDbValueForKey(Key::Coins).intValue(); }
    int reports(int event) const {
        int n = 0;
        for (const auto& call : callsOf("reportEventGoogle")) n += call.args == std::vector<int>{event, 1};
        return n;
    }

    DailyBonus* popup = nullptr;
};

TEST_F(DailyBonusTest, TheFirstOpeningEverMakesDayOneReadyAndCountsDownFromADay) {
    ASSERT_NE(openPopup(), nullptr);
    EXPECT_EQ(stored(Key::DailyDay1), "11");
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::DailyUnlockTime).doubleValue(), Now + 86400);
    EXPECT_NE(popup->getClaimButton(1), nullptr);
    for (int day = 2; day <= 5; ++day) {
        EXPECT_EQ(popup->getClaimButton(day), nullptr) << day;
        EXPECT_NE(popup->getLockMask(day), nullptr) << day;
    }
    // The first tick runs as the popup is built; the automatic opening reports nothing.
    EXPECT_EQ(timer(), "23:59:59");
    EXPECT_EQ(reports(65), 0);
    app->advanceSeconds(1);
    EXPECT_EQ(timer(), "23:59:58");
}

TEST_F(DailyBonusTest, EachDayPaysItsRewardOnceAndMovesTheLadderOn) {
    struct Case {
        int day;
        const char* count;
        int reward;
        const char* countAfter;
    };
    const Case cases[] = {{1, "0", 250, "1"},  {2, "1", 500, "2"},  {3, "2", 750, "3"},
                          {4, "3", 1250, "4"}, {5, "4", 2000, "5"}, {1, "5", 250, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        unlockIn(3600);
        storeDays(c.count, {"0", "0", "0", "0", "0"});
        store(DailyBonusCalendar::dayKey(c.day), std::to_string(11 * c.day));
        store(Key::Coins, "100");
        showMenu();
        popup = DailyBonus::create();
        menu->addChild(popup, 10000);
        app->advanceSeconds(0.4f);
        engine::Node* claim = popup->getClaimButton(c.day);
        ASSERT_NE(claim, nullptr);
        app->tap(centreOf(claim));
        EXPECT_EQ(coins(), 100 + c.reward);
        EXPECT_EQ(popup->getCoinsLabel()->getString(), std::to_string(100 + c.reward));
        EXPECT_EQ(stored(DailyBonusCalendar::dayKey(c.day)), std::to_string(11 * c.day + 1));
        EXPECT_EQ(stored(Key::DailyCount), c.countAfter);
        EXPECT_EQ(popup->getClaimButton(c.day), nullptr);
        EXPECT_EQ(popup->getChildByTag(DailyBonus::TodayTag), nullptr);
        // A second press pays nothing.
        app->tap(centreOf(claim));
        popup->menuCloseCallback(claim);
        EXPECT_EQ(coins(), 100 + c.reward);
    }
    EXPECT_EQ(reports(66), 6);
}

TEST_F(DailyBonusTest, ClaimingDayOneThenTheNextUnlockMakesDayTwoReadyAndAnUnclaimedDayWaits) {
    ASSERT_NE(openPopup(), nullptr);
    app->tap(centreOf(popup->getClaimButton(1)));
    EXPECT_EQ(stored(Key::DailyDay1), "12");
    EXPECT_EQ(stored(Key::DailyCount), "1");

    clock.advance(86400);
    showMenu();
    EXPECT_EQ(stored(Key::DailyDay2), "22");
    app->advanceSeconds(2.5f);
    popup = menuChild<DailyBonus>();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->getClaimButton(2), nullptr);
    EXPECT_EQ(popup->getLockMask(2), nullptr);
    EXPECT_NE(popup->getLockMask(3), nullptr);

    // Day 2 is left unclaimed: at the next unlock it is still the day on offer.
    app->pressBack();
    app->advanceSeconds(0.4f);
    clock.advance(86400);
    showMenu();
    EXPECT_EQ(stored(Key::DailyDay2), "22");
    EXPECT_EQ(stored(Key::DailyCount), "1");
    EXPECT_EQ(stored(Key::DailyDay3), "0");
}

TEST_F(DailyBonusTest, TheEndOfTheCountDownUnlocksTheNextDayAndClosesThePopup) {
    storeDays("1", {"12", "0", "0", "0", "0"});
    unlockIn(2.4);
    ASSERT_NE(openPopup(true), nullptr);
    EXPECT_EQ(reports(65), 1);
    EXPECT_EQ(popup->getClaimButton(2), nullptr);
    clock.advance(3);
    app->advanceSeconds(2);
    EXPECT_EQ(menuChild<DailyBonus>(), nullptr);
    EXPECT_EQ(posted(Notify::PopupClosed), 1);
    EXPECT_EQ(stored(Key::DailyDay2), "22");
    EXPECT_TRUE(menu->getMainMenu()->isEnabled());
}

TEST_F(DailyBonusTest, AnUnlockDueWithinTheFirstSecondClosesThePopupOnceItStandsOverTheMenu) {
    storeDays("1", {"12", "0", "0", "0", "0"});
    // The clock stands still while the menu waits: the unlock is a second away when the button opens it.
    unlockIn(1);
    recordPosts(Notify::PopupClosed);
    showMenu();
    app->advanceSeconds(2.1f);
    tapButton(SplashUI::DailyBonusTag);
    app->advanceFrames(2);
    // Not an empty popup left behind a dark menu that takes no presses.
    EXPECT_EQ(menuChild<DailyBonus>(), nullptr);
    EXPECT_EQ(posted(Notify::PopupClosed), 1);
    EXPECT_EQ(menu->getDimLayer(), nullptr);
    EXPECT_TRUE(menu->getMainMenu()->isEnabled());
}

TEST_F(DailyBonusTest, AClockSetBackwardsUnlocksNothingAndTheCountDownGoesOn) {
    storeDays("1", {"12", "0", "0", "0", "0"});
    // The clock went back a few seconds after the next unlock was set a day ahead:
    // the wait is longer than a day, and the count-down passes a shown 00:00:00.
    unlockIn(86403);
    ASSERT_NE(openPopup(true), nullptr);
    app->advanceSeconds(4);
    EXPECT_NE(menuChild<DailyBonus>(), nullptr);
    EXPECT_EQ(stored(Key::DailyDay2), "0");
    for (int day = 1; day <= 5; ++day) EXPECT_EQ(popup->getClaimButton(day), nullptr) << day;
}

TEST_F(DailyBonusTest, BackClosesOnceAndPostsOnce) {
    unlockIn(3600);
    ASSERT_NE(openPopup(true), nullptr);
    app->pressBack();
    app->pressBack();
    EXPECT_TRUE(popup->isClosing());
    app->advanceSeconds(0.4f);
    EXPECT_EQ(menuChild<DailyBonus>(), nullptr);
    EXPECT_EQ(posted(Notify::PopupClosed), 1);
    EXPECT_TRUE(menu->getMainMenu()->isEnabled());
    EXPECT_EQ(menu->getDimLayer(), nullptr);
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("shop_ui.plist"));
}

TEST_F(DailyBonusTest, StoredValuesOutsideTheTableLockTheirDayOrRestartTheCount) {
    // A day code nobody writes: the day is locked, with no claim.
    unlockIn(3600);
    storeDays("0", {"99", "0", "0", "0", "0"});
    ASSERT_NE(openPopup(true), nullptr);
    EXPECT_EQ(popup->getClaimButton(1), nullptr);
    EXPECT_EQ(logCount("DAILY BONUS: day 1 has the unknown state \"99\"; it stays locked"), 1);
    popup->menuCloseCallback(nullptr);
    app->pressBack();
    app->advanceSeconds(0.4f);

    // A count outside 0-5: a claim pays its day once and the count starts again.
    storeDays("9", {"11", "0", "0", "0", "0"});
    tapButton(SplashUI::DailyBonusTag);
    popup = menuChild<DailyBonus>();
    ASSERT_NE(popup, nullptr);
    app->advanceSeconds(0.4f);
    ASSERT_NE(popup->getClaimButton(1), nullptr);
    app->tap(centreOf(popup->getClaimButton(1)));
    EXPECT_EQ(coins(), 250);
    EXPECT_EQ(stored(Key::DailyCount), "1");
}

TEST_F(DailyBonusTest, TheLargestBalanceAndTheCountDownKeepToTheirPlaces) {
    store(Key::Coins, "2147483647");
    unlockIn(86400);
    showMenu();
    popup = DailyBonus::create();
    ASSERT_NE(popup, nullptr);
    popup->stopAllActions();
    popup->setScale(1);
    const engine::Rect coins = worldBox(popup->getCoinsLabel());
    EXPECT_LE(coins.size.width, FtmUtil::screenWidth * 0.1f + 0.01f);
    EXPECT_LT(coins.getMaxX(),
              worldBox(popup->getCloseMenu()->getChildByTag(DailyBonus::CloseTag)).getMinX());
    engine::Label* caption = nullptr;
    for (engine::Node* child : popup->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (label && label->getString() == "Bonus ready in") caption = label;
    }
    ASSERT_NE(caption, nullptr);
    EXPECT_LT(worldBox(caption).getMaxX(), worldBox(popup->getTimerLabel()).getMinX());
}
