// The update notice on its own: its panel and buttons, the update button,
// the close button and the Back key.
#include "MenuFixture.h"
#include "engine/sprite_frame_cache.h"

class UpdateAvailableTest : public MenuFixture {
protected:
    // Puts the notice straight into a bare running scene, without the menu that would otherwise
    // open it. The tag and the isInfoPopUp flag are therefore set by hand: showing() finds the
    // notice by that tag, and the tests watch the flag being cleared.
    UpdateAvailable* open() {
        engine::Scene* scene = engine::Scene::create();
        notice = UpdateAvailable::create();
        EXPECT_NE(notice, nullptr);
        notice->setTag(SplashUI::InfoPopUpTag);
        FtmUtil::isInfoPopUp = true;
        scene->addChild(notice, 10000);
        engine::Director::getInstance()->runWithScene(scene);
        return notice;
    }
    // Looks the notice up by tag in the running scene, not through the notice pointer, so it can
    // still be asked after the notice has been removed.
    bool showing() const {
        return engine::Director::getInstance()->getRunningScene()->getChildByTag(SplashUI::InfoPopUpTag) !=
               nullptr;
    }
    UpdateAvailable* notice = nullptr;
};

TEST_F(UpdateAvailableTest, UpdateCallsTheHostOnceAndCloses) {
    open();
    ASSERT_NE(notice->getPanel(), nullptr);
    engine::Node* update = notice->getMenu()->getChildByTag(UpdateAvailable::UpdateTag);
    ASSERT_NE(update, nullptr);
    EXPECT_NEAR(update->getPosition().x, FtmUtil::screenWidth * 0.4f, 0.01f);
    EXPECT_NEAR(update->getPosition().y, FtmUtil::screenHeight * 0.33f, 0.01f);
    ASSERT_NE(notice->getMenu()->getChildByTag(UpdateAvailable::CloseTag), nullptr);
    // The centre is read once, before the first tap, because that tap closes the notice. The
    // second tap lands on the same spot and must not reach the host again.
    const engine::Vec2 at = centreOf(update);
    app->tap(at);
    app->tap(at);
    EXPECT_EQ(hostCalls("takeToPlayStore"), 1);
    EXPECT_FALSE(showing());
    EXPECT_FALSE(FtmUtil::isInfoPopUp);
    app->advanceFrames(1);
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("pop_info.plist"));
}

TEST_F(UpdateAvailableTest, CloseClosesWithoutTheStore) {
    open();
    app->tap(centreOf(notice->getMenu()->getChildByTag(UpdateAvailable::CloseTag)));
    EXPECT_FALSE(showing());
    EXPECT_EQ(hostCalls("takeToPlayStore"), 0);
    EXPECT_EQ(soundsPlayed("btn2.mp3"), 1);
}

TEST_F(UpdateAvailableTest, BackPressedTwiceClosesOnce) {
    open();
    // Both presses come before any frame is advanced, so the second one meets a notice that is
    // already closing.
    app->pressBack();
    app->pressBack();
    EXPECT_TRUE(notice->isClosing());
    app->advanceFrames(1);
    EXPECT_FALSE(showing());
    EXPECT_FALSE(FtmUtil::isInfoPopUp);
    // Another notice of the kind now stands; the closed one does nothing more.
    FtmUtil::isInfoPopUp = true;
    app->pressBack();
    app->advanceFrames(1);
    EXPECT_TRUE(FtmUtil::isInfoPopUp);
    EXPECT_EQ(hostCalls("takeToPlayStore"), 0);
}
