/*
 * Covers the shop's frame around the tabs: its menu buttons, the Back key, closing, and the
 * atlases it loads and releases. Closing takes time, so the tests check isClosing() right after
 * the request and the removal, the post and the atlases only after advancing the clock. An
 * information popup over the shop comes first and blocks both ways of closing.
 */
#include "ShopFixture.h"

#include "engine/sprite_frame_cache.h"

namespace {

class ShopUITest : public ShopFixture {
protected:
    engine::MenuItem* shopButton(int tag) {
        return dynamic_cast<engine::MenuItem*>(shop->getButtonMenu()->getChildByTag(tag));
    }
};

TEST_F(ShopUITest, OpensOnTheUpgradesWithItsButtonDisabled) {
    openShop();
    EXPECT_EQ(shop->getCurrentTab(), ShopUI::UpgradesTag);
    ASSERT_NE(upgrades(), nullptr);
    // openShop() has already let the pop-in run out, so the content must stand at full size.
    EXPECT_FLOAT_EQ(shop->getContent()->getScaleX(), 1.0f);
    EXPECT_FALSE(shopButton(ShopUI::UpgradesTag)->isEnabled());
    EXPECT_TRUE(shopButton(ShopUI::FreeCoinsTag)->isEnabled());
    EXPECT_TRUE(shopButton(ShopUI::PlanesTag)->isEnabled());
    EXPECT_TRUE(shopButton(ShopUI::CloseTag)->isEnabled());
}

TEST_F(ShopUITest, BackTwiceClosesOnceAndPostsPopupClosedOnce) {
    recordPosts(Notify::PopupClosed);
    openShop();
    app->pressBack();
    app->advanceFrames(2);
    // This second press lands while the shop is still closing, and must not start another close or
    // post.
    app->pressBack();
    EXPECT_TRUE(shop->isClosing());
    app->advanceSeconds(0.5f);
    EXPECT_EQ(posted(Notify::PopupClosed), 1);
    EXPECT_EQ(below->getChildrenCount(), 0u);
    app->pressBack();
    EXPECT_EQ(posted(Notify::PopupClosed), 1);
}

TEST_F(ShopUITest, TheBackgroundAtlasIsTheShopsOwnOnlyAwayFromTheMainMenu) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu);
        FtmUtil::isSplash = fromMenu;
        // Stands in for the main menu, which holds this atlas before the shop opens; the shop must
        // then leave it loaded.
        if (fromMenu) frames.addSpriteFramesWithFile("shop_bg.plist");
        openShop();
        EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("shop_ui.plist"));
        EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("shop_bg.plist"));
        shop->menuCloseCallback(shopButton(ShopUI::CloseTag));
        app->advanceSeconds(0.5f);
        EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("shop_ui.plist"));
        // The main menu keeps its own.
        EXPECT_EQ(frames.isSpriteFramesWithFileLoaded("shop_bg.plist"), fromMenu);
    }
}

TEST_F(ShopUITest, AnInformationPopupTakesTheBackKeyAndTheShopsButtons) {
    store(Key::Coins, "0");
    openShop();
    // With 0 coins the upgrade cannot be paid for, and the press raises the information popup
    // instead.
    press(buttonIn(row(upgrades()->getUpgradeTable(), 0), UpgradeUI::RowMenuTag, UpgradeUI::MagnetTag));
    ASSERT_TRUE(FtmUtil::isInfoPopUp);
    shop->menuCloseCallback(shopButton(ShopUI::CloseTag));
    app->pressBack();
    EXPECT_FALSE(shop->isClosing());
    app->advanceSeconds(0.5f);
    EXPECT_FALSE(FtmUtil::isInfoPopUp);
    EXPECT_EQ(upgrades()->getChildByTag(InfoPopUp::PopUpTag), nullptr);
    // With the popup gone and its flag cleared, the same key reaches the shop again.
    app->pressBack();
    EXPECT_TRUE(shop->isClosing());
}

}  // namespace
