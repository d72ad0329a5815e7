/*
 * Checks the plane tab from three sides: which plane the strip centres, what the panel button
 * shows and does, and which plane atlases stay in memory. A plane goes from priced to owned to
 * chosen, and the button picture follows: buy, select, selected. Ownership and choice are separate
 * stored values, so buying alone changes neither the plane in use nor the loaded textures. Most
 * tests call addPlaneSelection() to bring a plane to the panel without dragging the strip.
 */
#include "ShopFixture.h"

#include "Shop/PlanesUI.h"
#include "engine/texture_cache.h"

namespace {

class PlanesUITest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // As the loading screen leaves it: only the chosen (red) plane's atlas is in.
        for (const char* atlas : {"greenPlane", "bluePlane"}) {
            // Frames and textures live in separate caches, so each is dropped by its own call;
            // loadedPlanes() looks only at the textures.
            engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(std::string(atlas) + ".plist");
            engine::TextureCache::getInstance().removeTextureForKey(std::string(atlas) + ".png");
        }
    }

    PlanesUI* planes() const { return tab<PlanesUI>(); }
    void pressPanel() { press(planes()->getPanelButton()); }
    std::string panelPrice() const {
        // With no price label on the panel, or a node of another type under that tag, the result
        // is an empty string and not a crash.
        auto* label =
            dynamic_cast<engine::Label*>(planes()->getPanel()->getChildByTag(PlanesUI::PriceLabelTag));
        return label ? label->getString() : "";
    }
    // Which plane textures the cache holds, green, red, blue.
    std::string loadedPlanes() {
        engine::TextureCache& cache = engine::TextureCache::getInstance();
        // Loads may still be queued after a press. Waiting for them and then running a frame keeps
        // the answer from depending on timing.
        cache.waitForQueuedLoads();
        app->advanceFrames(1);
        std::string out;
        // One digit for each texture, with the red plane's file named just "plane.png": "010"
        // means that only the red one is loaded.
        for (const char* texture : {"greenPlane.png", "plane.png", "bluePlane.png"})
            out += cache.getTextureForKey(texture) ? "1" : "0";
        return out;
    }
};

TEST_F(PlanesUITest, AFreshStoreShowsTheRedPlaneSelectedAndThePricesOfTheOthers) {
    openShop(ShopUI::PlanesTag);
    ASSERT_NE(planes(), nullptr);
    EXPECT_EQ(planes()->getCentredPlane(), PlanesUI::RedPlane);
    // This resting offset lies between -248 and -458, the range that planeAtOffset() gives to
    // plane 2.
    EXPECT_FLOAT_EQ(planes()->getStrip()->getContentOffset().x, -351.28f);
    EXPECT_STREQ(planes()->getPanelButtonPicture(), "selected-btnV2.png");
    planes()->addPlaneSelection(PlanesUI::GreenPlane);
    EXPECT_STREQ(planes()->getPanelButtonPicture(), "buy-btn.png");
    EXPECT_EQ(panelPrice(), "15000");
    planes()->addPlaneSelection(PlanesUI::BluePlane);
    EXPECT_EQ(panelPrice(), "35000");
}

TEST_F(PlanesUITest, TheStripSnapsToThePlaneNearestItsOffsetWithExclusiveBounds) {
    // The bounds belong to no plane: -247.9 gives 1 and -248.1 gives 2, but exactly -248 gives 0.
    // The same holds at -458, between planes 2 and 3.
    const std::pair<float, int> cases[] = {{-100, 1},    {-247.9f, 1}, {-248, 0},    {-248.1f, 2},
                                           {-457.9f, 2}, {-458, 0},    {-458.1f, 3}, {-690, 3}};
    for (const auto& [offset, plane] : cases) EXPECT_EQ(PlanesUI::planeAtOffset(offset), plane) << offset;

    openShop(ShopUI::PlanesTag);
    // A drag that ends past the red plane's bounds settles on the blue one.
    engine::TableView* strip = planes()->getStrip();
    // Touches are given in world coordinates, so the point inside the strip is converted first.
    const engine::Vec2 from = strip->convertToWorldSpace(engine::Vec2(300, 45));
    app->touchDown(from);
    app->touchMove(from + engine::Vec2(-60, 0));
    // Both moves are measured from the starting point, so the whole drag is 160 to the left and
    // not 220. From -351.28 that leads towards -511, beyond the -458 bound.
    app->touchMove(from + engine::Vec2(-160, 0));
    app->touchUp(from + engine::Vec2(-160, 0));
    app->advanceSeconds(0.3f);
    EXPECT_EQ(planes()->getCentredPlane(), PlanesUI::BluePlane);
    EXPECT_FLOAT_EQ(strip->getContentOffset().x, -565);
}

TEST_F(PlanesUITest, BuyingTheGreenPlaneWithExactlyItsPriceOwnsItWithoutChoosingIt) {
    setMission(3);
    // Exactly the green plane's price, the edge case: the purchase must go through and leave 0.
    store(Key::Coins, "15000");
    openShop(ShopUI::PlanesTag);
    planes()->addPlaneSelection(PlanesUI::GreenPlane);
    pressPanel();
    EXPECT_EQ(stored(Key::Coins), "0");
    // Ownership is stored as the plane's own value, 67 for green and 33 for blue, and PlaneInUse
    // takes the same value once that plane is chosen.
    EXPECT_EQ(stored(Key::SecondPlaneOwned), "67");
    EXPECT_EQ(stored(Key::PlaneInUse), "0");
    EXPECT_EQ(planes()->getCoinsLabel()->getString(), "0");
    EXPECT_STREQ(planes()->getPanelButtonPicture(), "select-btnV2.png");
    EXPECT_EQ(MissionsManager::getInstance()->taskProgress[2], 1000);
    EXPECT_EQ(loadedPlanes(), "010");

    // Nothing is chosen while an information popup stands.
    FtmUtil::isInfoPopUp = true;
    pressPanel();
    EXPECT_EQ(stored(Key::PlaneInUse), "0");
    // The flag is shared by the whole game. It is cleared so that the next press is refused for
    // its price and not for the popup.
    FtmUtil::isInfoPopUp = false;

    // The blue plane costs more than is left: nothing changes.
    planes()->addPlaneSelection(PlanesUI::BluePlane);
    pressPanel();
    EXPECT_EQ(stored(Key::ThirdPlaneOwned), "0");
    EXPECT_EQ(stored(Key::Coins), "0");
}

TEST_F(PlanesUITest, ChoosingAPlaneKeepsOnlyItsAtlasAndTheNextRunFliesIt) {
    store(Key::ThirdPlaneOwned, "33");
    openShop(ShopUI::PlanesTag);
    // The selected plane's button does nothing.
    pressPanel();
    EXPECT_EQ(loadedPlanes(), "010");

    planes()->addPlaneSelection(PlanesUI::BluePlane);
    EXPECT_STREQ(planes()->getPanelButtonPicture(), "select-btnV2.png");
    pressPanel();
    EXPECT_EQ(stored(Key::PlaneInUse), "33");
    EXPECT_STREQ(planes()->getPanelButtonPicture(), "selected-btnV2.png");
    app->advanceFrames(1);
    EXPECT_EQ(loadedPlanes(), "001");
    pressPanel();
    EXPECT_EQ(loadedPlanes(), "001");

    // The tab is made anew on every visit and opens on the red plane again.
    shop->menuCloseCallback(shop->getButtonMenu()->getChildByTag(ShopUI::FreeCoinsTag));
    shop->menuCloseCallback(shop->getButtonMenu()->getChildByTag(ShopUI::PlanesTag));
    EXPECT_EQ(planes()->getCentredPlane(), PlanesUI::RedPlane);
    // The strip opens on the red plane while the blue one is still in use, so the centred plane's
    // button offers a choice.
    EXPECT_STREQ(planes()->getPanelButtonPicture(), "select-btnV2.png");

    // The run scene is made without being told a plane, so the choice made in the shop has to
    // reach it through shared state.
    engine::Scene* run = GameLayer::scene();
    engine::Director::getInstance()->replaceScene(run);
    app->advanceFrames(10);
    layer = dynamic_cast<GameLayer*>(run->getChildren()[0]);
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getPlane(), nullptr);
    EXPECT_TRUE(showsFrameOf(layer->getPlane(), "blpl_", 0, 7));
}

TEST_F(PlanesUITest, AStoredPlaneThatNamesNoneIsTheRedPlaneTheRunFlies) {
    // One value is a number that matches no plane, the other is not a number at all.
    for (const char* bad : {"5", "zz"}) {
        SCOPED_TRACE(bad);
        storeRaw(Key::PlaneInUse, bad);
        store(Key::SecondPlaneOwned, "67");
        openShop(ShopUI::PlanesTag);
        EXPECT_STREQ(planes()->getPanelButtonPicture(), "selected-btnV2.png");
        // The bad value is part of the message, so each pass counts its own line although the log
        // spans both. Exactly one means that opening the tab does not repeat the warning.
        EXPECT_EQ(logCount("PLANES: the stored plane \"" + std::string(bad) +
                           "\" is none of the three; the red plane flies"),
                  1);
        planes()->addPlaneSelection(PlanesUI::GreenPlane);
        EXPECT_STREQ(planes()->getPanelButtonPicture(), "select-btnV2.png");
        EXPECT_EQ(loadedPlanes(), "010");
        // Choosing the green plane lets the red one go: one plane atlas stays.
        pressPanel();
        EXPECT_EQ(stored(Key::PlaneInUse), "67");
        EXPECT_EQ(loadedPlanes(), "100");
        // Back to the red plane for the next case.
        planes()->addPlaneSelection(PlanesUI::RedPlane);
        // SetUp() does not run between the passes, so the red atlas is brought back here for the
        // next one to start from "010".
        pressPanel();
        EXPECT_EQ(loadedPlanes(), "010");
        // The shop is taken out directly and a frame is run, so the next pass opens its own shop
        // over an empty scene.
        shop->removeFromParent();
        app->advanceFrames(1);
    }
}

}  // namespace
