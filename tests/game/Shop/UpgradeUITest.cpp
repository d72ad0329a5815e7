/*
 * Drives the shop's upgrades tab through its own buttons and checks what each action leaves in the
 * store, on the row and in the banner. The buying tests store levels or counts, open the shop,
 * press a row's buy button and compare the stored values with the labels, segments or notice then
 * shown. Rows 0 to 3 sell power-up levels, while row 4 sells head starts, which are counted
 * instead. The last two tests reach the open tab by notifications and by scrolling its table.
 */
#include "ShopFixture.h"

namespace {

class UpgradeUITest : public ShopFixture {
protected:
    engine::TableViewCell* upgradeRow(int idx) { return row(upgrades()->getUpgradeTable(), idx); }
    // Rows count from 0 but their button tags from 1, so row 4 has the button tagged 5.
    engine::MenuItem* buyButton(int idx) { return buttonIn(upgradeRow(idx), UpgradeUI::RowMenuTag, idx + 1); }
    engine::Label* priceLabel(int idx) {
        return dynamic_cast<engine::Label*>(upgradeRow(idx)->getChildByTag(UpgradeUI::PriceLabelTag));
    }
    // A row has one child with SegmentTag for each level bought, so the number of children is the
    // level shown.
    int segments(int idx) { return childrenTagged(upgradeRow(idx), UpgradeUI::SegmentTag); }
    InfoPopUp* popup() { return dynamic_cast<InfoPopUp*>(upgrades()->getChildByTag(InfoPopUp::PopUpTag)); }
};

// The level is the one stored before the purchase, and the coins must cover its price, or the
// press would open the notice instead of buying.
struct LevelCase {
    int row;
    const char* key;
    int level;
    int coins;
    const char* banner;
};

TEST_F(UpgradeUITest, BuyingALevelStoresItAndAnnouncesTheSecondsGained) {
    const LevelCase cases[] = {
        {0, Key::MagnetLevel, 0, 500, "Magnet Power Up duration upgraded by 5 seconds."},
        {1, Key::RedCoinsLevel, 4, 30000, "Red Coin Power Up duration upgraded by 4 seconds."},
        {2, Key::BoosterLevel, 5, 50000, "Booster Power Up duration upgraded by 3 seconds."},
        {3, Key::MultiplierLevel, 2, 3100, "Multiplier Power Up duration upgraded by 5 seconds."},
    };
    // Mission 3's third task counts the coins spent.
    setMission(3);
    // Adds up over all four purchases, because the mission is set once and its progress runs on
    // from case to case.
    int spent = 0;
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.key);
        store(c.key, std::to_string(c.level));
        store(Key::Coins, std::to_string(c.coins));
        openShop();
        // Read before the press, which moves the row on to its next level; the Booster goes from 5
        // to 6, where the price label is hidden.
        const int price = std::stoi(priceLabel(c.row)->getString());
        press(buyButton(c.row));
        EXPECT_EQ(stored(Key::Coins), std::to_string(c.coins - price));
        EXPECT_EQ(stored(c.key), std::to_string(c.level + 1));
        EXPECT_EQ(upgrades()->getBannerText(), c.banner);
        EXPECT_EQ(upgrades()->getCoinsLabel()->getString(), stored(Key::Coins));
        EXPECT_EQ(segments(c.row), c.level + 1);
        spent += price;
        // The old shop has to be gone before the next case stores its values and opens a new one.
        shop->removeFromParent();
        app->advanceFrames(1);
    }
    // The task stops counting at 1000, however much the four purchases cost together.
    EXPECT_EQ(MissionsManager::getInstance()->taskProgress[2], std::min(spent, 1000));
    EXPECT_EQ(logCount("Magnet"), 1);
    EXPECT_EQ(logCount("Magnet Purchase Done!"), 1);
    EXPECT_EQ(logCount("Booosters Purchase Done!"), 1);
}

TEST_F(UpgradeUITest, TheFirstMagnetLevelCostsFiveHundredAndCountsForTheMission) {
    setMission(3);
    // Exactly the price: a balance equal to it is enough and leaves 0.
    store(Key::Coins, "500");
    openShop();
    EXPECT_EQ(priceLabel(0)->getString(), "500");
    press(buyButton(0));
    EXPECT_EQ(stored(Key::Coins), "0");
    EXPECT_EQ(stored(Key::MagnetLevel), "1");
    EXPECT_EQ(MissionsManager::getInstance()->taskProgress[2], 500);
    // The banner slides in, holds and goes.
    EXPECT_TRUE(upgrades()->isBannerShowing());
    app->advanceSeconds(3.0f);
    EXPECT_FALSE(upgrades()->isBannerShowing());
    EXPECT_EQ(upgrades()->getBanner(), nullptr);
}

TEST_F(UpgradeUITest, TheTopLevelShowsSixSegmentsAndADisabledFullButton) {
    store(Key::BoosterLevel, "5");
    store(Key::Coins, "50000");
    openShop();
    press(buyButton(2));
    EXPECT_EQ(stored(Key::BoosterLevel), "6");
    EXPECT_EQ(stored(Key::Coins), "0");
    EXPECT_EQ(segments(2), 6);
    EXPECT_FALSE(buyButton(2)->isEnabled());
    EXPECT_FALSE(priceLabel(2)->isVisible());
    // More than the 50000 the last level cost, so an unchanged balance shows that the full row
    // refuses the press, not that coins were lacking.
    store(Key::Coins, "90000");
    press(buyButton(2));
    EXPECT_EQ(stored(Key::BoosterLevel), "6");
    EXPECT_EQ(stored(Key::Coins), "90000");
}

TEST_F(UpgradeUITest, TooFewCoinsOpenTheNoticeAndBuyNothingWhileItStands) {
    // One coin short of the 2000 that a head start costs.
    store(Key::Coins, "1999");
    store(Key::HeadStarts, "2");
    openShop();
    press(buyButton(4));
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getMessageId(), InfoPopUp::NotEnoughCoinsUpgrade);
    EXPECT_TRUE(FtmUtil::isInfoPopUp);
    EXPECT_EQ(stored(Key::HeadStarts), "2");
    EXPECT_EQ(stored(Key::Coins), "1999");

    // Every buy button is dead while the notice stands, even one the coins would pay for.
    for (int idx = 0; idx < UpgradeUI::RowCount; ++idx) press(buyButton(idx));
    EXPECT_EQ(stored(Key::MagnetLevel), "0");
    EXPECT_EQ(stored(Key::Coins), "1999");
    // The presses on the dead buttons must not stack a second notice on the first.
    EXPECT_EQ(childrenTagged(upgrades(), InfoPopUp::PopUpTag), 1);

    popup()->closeCallback();
    app->advanceSeconds(0.4f);
    EXPECT_FALSE(FtmUtil::isInfoPopUp);
    // The coins that could buy nothing under the notice now pay for the first Magnet level: 1999 -
    // 500 = 1499.
    press(buyButton(0));
    EXPECT_EQ(stored(Key::MagnetLevel), "1");
    EXPECT_EQ(stored(Key::Coins), "1499");
}

TEST_F(UpgradeUITest, AHeadStartCostsTwoThousandAndAddsOne) {
    setMission(3);
    store(Key::Coins, "2000");
    store(Key::HeadStarts, "3");
    openShop();
    press(buyButton(4));
    EXPECT_EQ(stored(Key::Coins), "0");
    EXPECT_EQ(stored(Key::HeadStarts), "4");
    // All 2000 coins were spent, but the task is full at 1000.
    EXPECT_EQ(MissionsManager::getInstance()->taskProgress[2], 1000);
    auto* count = dynamic_cast<engine::Label*>(upgradeRow(4)->getChildByTag(UpgradeUI::HeadStartCountTag));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "4");
    EXPECT_EQ(soundsPlayed("r_collect.mp3"), 1);
}

TEST_F(UpgradeUITest, AStoredValueThatIsNoLevelCountsAsLevelZero) {
    // One text that is no number, one number below the range and one above the top level of 6.
    for (const char* bad : {"abc", "-3", "9"}) {
        SCOPED_TRACE(bad);
        storeRaw(Key::MagnetLevel, bad);
        storeRaw(Key::HeadStarts, "-4");
        EXPECT_EQ(FtmUtil::getMagnetTime(), 10);
        openShop();
        EXPECT_EQ(segments(0), 0);
        EXPECT_TRUE(buyButton(0)->isEnabled());
        const int price = std::stoi(priceLabel(0)->getString());
        // Stored after the shop opened, so the press has to go by the balance of that moment. With
        // a price of 500, 499 opens the notice; the 2500 stored later pays for the level and one
        // head start, leaving 0.
        store(Key::Coins, std::to_string(price - 1));
        press(buyButton(0));
        EXPECT_NE(popup(), nullptr);
        EXPECT_EQ(stored(Key::Coins), std::to_string(price - 1));
        popup()->closeCallback();
        app->advanceSeconds(0.4f);
        store(Key::Coins, std::to_string(price + 2000));
        press(buyButton(0));
        EXPECT_EQ(stored(Key::MagnetLevel), "1");
        press(buyButton(4));
        EXPECT_EQ(stored(Key::HeadStarts), "1");
        EXPECT_EQ(stored(Key::Coins), "0");
        // At least one line, since the same bad value may be read and reported more than once.
        EXPECT_GE(logCount("SHOP: the stored Ma_Bars \"" + std::string(bad) +
                           "\" is not a count from 0 to 6; 0 it is"),
                  1);
        shop->removeFromParent();
        app->advanceFrames(1);
    }
}

TEST_F(UpgradeUITest, RewardsAndMissionTasksShowWhileTheTabStands) {
    openShop();
    // The label is not touched here; the notification posted next has to bring the new balance to
    // it.
    store(Key::Coins, "123456");
    engine::NotificationCenter::getInstance().postNotification(Notify::RewardsChanged);
    EXPECT_EQ(upgrades()->getCoinsLabel()->getString(), "123456");

    setMission(6);
    // The id counts from 0, so 2 is announced as Mission 3.
    MissionsManager::done_Mission_Id = 2;
    engine::NotificationCenter::getInstance().postNotification(Notify::TaskCompleted);
    const std::string task = MissionsManager::getInstance()->getTextAmountForTaskType(2);
    EXPECT_EQ(upgrades()->getBannerText(), "Mission 3 Completed: " + task);
    app->advanceSeconds(1.5f);
    EXPECT_FALSE(upgrades()->isBannerShowing());
}

TEST_F(UpgradeUITest, TheScrollMarkerFollowsTheTableWithinItsTrack) {
    openShop();
    engine::TableView* table = upgrades()->getUpgradeTable();
    engine::Sprite* marker = upgrades()->getScrollMarker();
    ASSERT_NE(marker, nullptr);
    const float H = FtmUtil::screenHeight;
    // The marker moves three units down for each unit scrolled, between 0.72 and 0.2 of the screen
    // height. On a screen 1000 high it starts at 720, stands at 660 after 20 units and stops at
    // 200.
    EXPECT_FLOAT_EQ(marker->getPositionY(), H * 0.72f);
    const engine::Vec2 top = table->getContentOffset();
    table->setContentOffset(top + engine::Vec2(0, 20));
    EXPECT_FLOAT_EQ(marker->getPositionY(), H * 0.72f - 60);
    // The end of the rows: the marker stops at the foot of its track.
    table->setContentOffset(table->maxContainerOffset());
    EXPECT_FLOAT_EQ(marker->getPositionY(), H * 0.2f);
}

}  // namespace
