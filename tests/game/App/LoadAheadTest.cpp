// Each scene decodes ahead, off the frame thread, the pictures and font pages
// of the next: from the loading scene to the first run, no frame waits for a
// picture to be decoded.
#include <functional>

#include "../Menus/MenuFixture.h"
#include "App/LoadingLayer.h"
#include "HostBridge/HostCallbacks.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "Menus/SettingsScreen.h"
#include "Missions/MissionScreen.h"
#include "Shop/ShopUI.h"
#include "Social/FriendsScreen.h"
#include "engine/bitmap_font.h"

class LoadAheadTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // As a launch finds them: nothing loaded yet, no video seen.
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::BitmapFont::purgeCache();
        JavaCPPWrapper::sharedUtil()->logoVideoDone = false;
    }
    void TearDown() override {
        JavaCPPWrapper::sharedUtil()->logoVideoDone = false;
        MenuFixture::TearDown();
    }

    static std::size_t decodes() { return engine::TextureCache::getInstance().frameThreadDecodes(); }
    // The pictures the last frame drew still waiting for their pixels: a
    // real renderer decodes each of them on the frame thread.
    std::vector<std::string> pendingDrawn() {
        std::vector<std::string> names;
        for (const engine::DrawCommand& command : app->renderer().lastFrame())
            if (command.texture && command.texture->isPending()) names.push_back(command.texture->getName());
        return names;
    }
    // The pictures cached now.
    static std::vector<std::string> cached() { return engine::TextureCache::getInstance().textureNames(); }
};

TEST_F(LoadAheadTest, FromTheLoadingSceneToTheFirstRunNoFrameDecodesAPicture) {
    // A best score that earns badges, so the rank and its wings show too.
    store(Key::BestScore, "1000000");
    const std::size_t atLaunch = decodes();
    ASSERT_FALSE(FtmUtil::isUIAssestsLoaded) << "the first menu is built before the interface atlases are in";
    engine::Director::getInstance()->runWithScene(LoadingLayer::scene());
    app->advanceFrames(1);
    HostCallbacks::videoCompleted();
    app->advanceFrames(1);
    ASSERT_NE(runningLayer<LoadingLayer>(), nullptr);
    EXPECT_EQ(decodes(), atLaunch) << "the loading scene";

    // The plane's flight, then the first menu: its buttons and the badge row
    // from their files, before the interface atlases are in.
    app->advanceSeconds(LoadingLayer::FlightSeconds + 0.1f);
    menu = runningLayer<SplashUI>();
    ASSERT_NE(menu, nullptr);
    app->advanceSeconds(1.5f);
    EXPECT_EQ(menu->getBadgeMenu()->getChildrenCount(), 5u);
    EXPECT_NE(menu->getRankLabel(), nullptr);
    EXPECT_EQ(decodes(), atLaunch) << "the first menu and its badge row";

    // Before the tutorial, the first play shows the badges introduction; its
    // close starts the run, whose HUD and plane are built in the frame after
    // the run's loads.
    tapButton(SplashUI::PlayTag);
    engine::Node* intro = menu->getChildByTag(SplashUI::BadgesIntroTag);
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(decodes(), atLaunch) << "the badges introduction";
    auto* closeMenu = dynamic_cast<engine::Menu*>(intro->getChildren()[0]);
    ASSERT_NE(closeMenu, nullptr);
    app->tap(centreOf(closeMenu->getChildByTag(1)));
    finishLoads();
    app->advanceSeconds(0.3f);
    GameLayer* run = runningLayer<GameLayer>();
    ASSERT_NE(run, nullptr);
    ASSERT_NE(run->getHud(), nullptr);
    app->advanceSeconds(1);
    EXPECT_EQ(decodes(), atLaunch) << "the first run";
    // The introduction's picture went with it.
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureForKey("badges_intro_bg.png"), nullptr);
}

// The menu decodes its popups' pictures ahead, behind its own: the first
// opening of each decodes nothing on the frame thread and draws no picture
// still waiting for its pixels. Each popup opens from a menu of its own.
TEST_F(LoadAheadTest, EachMenuPopupFirstOpensWithoutAFrameDecodingAPicture) {
    struct Case {
        const char* popup;
        std::function<void()> open;
        std::function<bool()> shown;
    };
    const Case cases[] = {
        {"settings", [&] { tapButton(SplashUI::SettingsTag); }, [&] { return menuChild<SettingsScreen>(); }},
        {"shop", [&] { tapButton(SplashUI::ShopTag); }, [&] { return menuChild<ShopUI>(); }},
        {"missions", [&] { tapButton(SplashUI::MissionsTag); }, [&] { return menuChild<MissionScreen>(); }},
        {"friends", [&] { tapButton(SplashUI::FriendsTag); }, [&] { return menuChild<FriendsScreen>(); }},
        {"badges", [&] { tapBadge(1); }, [&] { return menuChild<BadgesInfo>(); }},
    };
    store(Key::BestScore, "1000000");
    engine::Director::getInstance()->runWithScene(LoadingLayer::scene());
    app->advanceFrames(1);
    HostCallbacks::videoCompleted();
    app->advanceSeconds(LoadingLayer::FlightSeconds + 0.1f);
    menu = runningLayer<SplashUI>();
    ASSERT_NE(menu, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        // The menu's loads, then the popups' behind them.
        app->advanceSeconds(SplashUI::PopupPreloadDelay);
        for (int i = 0; i < 3; ++i) finishLoads();
        const std::vector<std::string> before = cached();
        const std::vector<std::string> menuPending = pendingDrawn();
        const std::size_t atTap = decodes();
        c.open();
        ASSERT_TRUE(c.shown()) << "the tap opens it at once";
        for (int frames : {1, 30}) {
            app->advanceFrames(frames);
            for (const std::string& name : pendingDrawn())
                EXPECT_NE(std::find(menuPending.begin(), menuPending.end(), name), menuPending.end()) << name;
        }
        // What the popup added to the cache, for the message.
        std::vector<std::string> added;
        for (const std::string& name : cached())
            if (std::find(before.begin(), before.end(), name) == before.end()) added.push_back(name);
        EXPECT_EQ(decodes(), atTap) << ::testing::PrintToString(added);
        showMenu();
    }
}
