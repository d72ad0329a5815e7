#include "../Menus/MenuFixture.h"
#include "Shop/ShopUI.h"
#include "Shop/UpgradeUI.h"

namespace {

using ShopFromTheMenuTest = MenuFixture;

TEST_F(ShopFromTheMenuTest, TheShopButtonOpensTheUpgradesAndClosingGivesTheMenuBack) {
    showMenu();
    app->advanceSeconds(2.5f);
    tapButton(SplashUI::ShopTag);
    ShopUI* shop = menuChild<ShopUI>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getCurrentTab(), ShopUI::UpgradesTag);
    EXPECT_NE(dynamic_cast<UpgradeUI*>(shop->getCurrentLayer()), nullptr);
    EXPECT_NE(menu->getDimLayer(), nullptr);
    EXPECT_FALSE(menu->getMainMenu()->isEnabled());
    app->advanceSeconds(0.4f);

    // Back closes the shop, not the menu: no quit question follows.
    app->pressBack();
    app->advanceSeconds(0.5f);
    EXPECT_EQ(menuChild<ShopUI>(), nullptr);
    EXPECT_EQ(menuChild<InfoPopUp>(), nullptr);
    EXPECT_TRUE(menu->getMainMenu()->isEnabled());
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_EQ(menu->getDimLayer(), nullptr);
    // The menu keeps the shop's background atlas for the next visit.
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("shop_bg.plist"));
}

}  // namespace
