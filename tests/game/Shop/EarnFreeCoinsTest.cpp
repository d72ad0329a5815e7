/*
 * Plays both sides of the free-coins tab: the tests touch offer rows as a player would, then call
 * the host's callbacks by hand as a finished offer would. Outcomes are read from the stored
 * values, the labels, the look of the rows and the recorded host calls. Starting values go into
 * the store before openShop(), so the tab is built over them. The helpers look the tab up on every
 * call, because the shop replaces its current layer when the tab changes.
 */
#include "ShopFixture.h"

#include "HostBridge/HostCallbacks.h"
#include "Shop/EarnFreeCoins.h"

namespace {

class EarnFreeCoinsTest : public ShopFixture {
protected:
    EarnFreeCoins* freeCoins() const { return tab<EarnFreeCoins>(); }
    // Not a passive lookup: row() scrolls the table when the cell is not live, so asking for an
    // offer can move the list.
    engine::TableViewCell* offer(int idx) { return row(freeCoins()->getTable(), idx); }
    void touch(int idx) { freeCoins()->tableCellTouched(freeCoins()->getTable(), offer(idx)); }
    int opacityOf(int idx) { return offer(idx)->getChildByTag(EarnFreeCoins::BackgroundTag)->getOpacity(); }
    // The badge sits two levels down, under a child of the cell, so a plain getChildByTag on the
    // cell would miss it.
    bool hasBadge(int idx) {
        for (engine::Node* child : offer(idx)->getChildren())
            if (child->getChildByTag(EarnFreeCoins::FreeBadgeTag)) return true;
        return false;
    }
};

TEST_F(EarnFreeCoinsTest, AFanPageRewardMarksTheRowPaidOnce) {
    store(Key::Coins, "100");
    openShop(ShopUI::FreeCoinsTag);
    ASSERT_NE(freeCoins(), nullptr);
    EXPECT_TRUE(hasBadge(EarnFreeCoins::FacebookRow));
    EXPECT_EQ(opacityOf(EarnFreeCoins::FacebookRow), 255);

    touch(EarnFreeCoins::FacebookRow);
    EXPECT_EQ(hostCalls("loadFbFanPage"), 1);
    // The host pays later, through its callback.
    HostCallbacks::socialCompletedCppCallback(1000);
    // 100 stored coins plus the reward of 1000. The callback carries an amount but no row, so the
    // row to mark has to come from the touch before it.
    EXPECT_EQ(stored(Key::Coins), "1100");
    EXPECT_EQ(stored(Key::FacebookRewarded), "1");
    EXPECT_EQ(freeCoins()->getCoinsLabel()->getString(), "1100");
    EXPECT_EQ(opacityOf(EarnFreeCoins::FacebookRow), EarnFreeCoins::FadedOpacity);
    EXPECT_FALSE(hasBadge(EarnFreeCoins::FacebookRow));
    EXPECT_TRUE(hasBadge(EarnFreeCoins::TwitterRow));

    // Touched again: the host says the reward was given, and nothing new is written.
    touch(EarnFreeCoins::FacebookRow);
    // Host calls add up over the test, so a count still at 1 shows that the second touch did not
    // open the page again.
    EXPECT_EQ(hostCalls("loadFbFanPage"), 1);
    EXPECT_EQ(hostCalls("showSocialAwardGivenIntent"), 1);
    EXPECT_EQ(stored(Key::TwitterRewarded), "0");
    // A paid row stays faded after its touch ends.
    freeCoins()->tableCellHighlight(freeCoins()->getTable(), offer(EarnFreeCoins::FacebookRow));
    // Ending a touch must bring back the row's own opacity; a plain reset to 255 would make a paid
    // row look unpaid.
    freeCoins()->tableCellUnhighlight(freeCoins()->getTable(), offer(EarnFreeCoins::FacebookRow));
    EXPECT_EQ(opacityOf(EarnFreeCoins::FacebookRow), EarnFreeCoins::FadedOpacity);
}

TEST_F(EarnFreeCoinsTest, EachRowAsksTheHostWithItsOwnFlag) {
    // Marked as paid before the shop opens, so this one row takes the "already given" path while
    // the other three ask for their offers.
    store(Key::GooglePlusRewarded, "1");
    openShop(ShopUI::FreeCoinsTag);
    const std::pair<int, const char*> cases[] = {{EarnFreeCoins::VideoRow, "showCBVideoInterstitial"},
                                                 {EarnFreeCoins::TwitterRow, "loadTWFanPage"},
                                                 {EarnFreeCoins::GooglePlusRow, "showSocialAwardGivenIntent"},
                                                 {EarnFreeCoins::YouTubeRow, "loadYTFanPage"}};
    for (const auto& [idx, method] : cases) {
        touch(idx);
        EXPECT_EQ(hostCalls(method), 1) << method;
        // The touched row is kept counting from one: row index 0 reads back as 1.
        EXPECT_EQ(freeCoins()->getTouchedRow(), idx + 1);
    }
    EXPECT_FALSE(hasBadge(EarnFreeCoins::GooglePlusRow));
    EXPECT_EQ(hostCalls("loadGPlusFanPage"), 0);
}

TEST_F(EarnFreeCoinsTest, AVideoRewardChangesOnlyTheRelics) {
    store(Key::Relics, "999");
    store(Key::Coins, "50");
    openShop(ShopUI::FreeCoinsTag);
    // The relics label gets narrower as the number grows: 0.48 at 999, 0.38 at 1000 and 0.28 at
    // 10000. One relic on top of 999 crosses the first step.
    EXPECT_FLOAT_EQ(freeCoins()->getRelicsLabel()->getScaleX(), 0.48f);
    touch(EarnFreeCoins::VideoRow);
    HostCallbacks::videoCompletedCppCallback(1);
    EXPECT_EQ(stored(Key::Relics), "1000");
    EXPECT_EQ(freeCoins()->getRelicsLabel()->getString(), "1000");
    EXPECT_FLOAT_EQ(freeCoins()->getRelicsLabel()->getScaleX(), 0.38f);
    EXPECT_EQ(stored(Key::Coins), "50");
    for (const char* key :
         {Key::FacebookRewarded, Key::TwitterRewarded, Key::GooglePlusRewarded, Key::YouTubeRewarded})
        EXPECT_EQ(stored(key), "0") << key;
    EXPECT_FLOAT_EQ(EarnFreeCoins::relicScale(10000), 0.28f);
}

TEST_F(EarnFreeCoinsTest, ARewardAfterTheTabClosedPaysButMarksNothing) {
    openShop(ShopUI::FreeCoinsTag);
    touch(EarnFreeCoins::YouTubeRow);
    // Switching to the upgrades takes the free-coins tab away while its offer is still pending, so
    // the callback finds no row to mark.
    shop->menuCloseCallback(shop->getButtonMenu()->getChildByTag(ShopUI::UpgradesTag));
    HostCallbacks::socialCompletedCppCallback(1000);
    EXPECT_EQ(stored(Key::YouTubeRewarded), "0");
    // No starting coins are stored here, so the label is compared with the store and not with a
    // fixed number.
    EXPECT_EQ(upgrades()->getCoinsLabel()->getString(), stored(Key::Coins));
}

}  // namespace
