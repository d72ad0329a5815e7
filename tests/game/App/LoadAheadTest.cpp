// Each scene decodes ahead, off the frame thread, the pictures and font pages
// of the next: from the loading scene to the first run, no frame waits for a
// picture to be decoded.
#include "../Menus/MenuFixture.h"
#include "App/LoadingLayer.h"
#include "HostBridge/HostCallbacks.h"
#include "HostBridge/JavaCPPWrapper.h"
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
