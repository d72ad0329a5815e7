// The information popup: its message pictures by id, the "yes" button that
// quits through the host, closing once (by button or Back key), the flag it
// clears and the crash notice it passes on.
#include <string>

#include "../Flight/RunFixture.h"
#include "Common/Notify.h"
#include "Economy/InfoPopUp.h"
#include "engine/layer_color.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"

// Stands the popup over a bare scene and watches it from outside: its getters, the posts it makes,
// the calls to the host, the shared flag and the atlas caches. Closing is animated, so tests let
// half a second pass before they look for its results.
class InfoPopUpTest : public RunFixture {
protected:
    // Opens the popup as its callers do, over an otherwise empty scene.
    InfoPopUp* open(int message, bool withYes = false) {
        // A new scene on each call, so a test may open one popup after another in a loop.
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        popup = InfoPopUp::create();
        EXPECT_NE(popup, nullptr);
        popup->setMessageWithId(message);
        if (withYes) popup->addButtonWithActionType(InfoPopUp::YesButtonTag);
        popup->setTag(InfoPopUp::PopUpTag);
        // Raised here by hand, since the popup's part is to clear it. Without this a test could
        // not tell a cleared flag from one that was never set.
        FtmUtil::isInfoPopUp = true;
        scene->addChild(popup, 10000);
        recordPosts(Notify::PlaneCrashed);
        app->advanceFrames(1);
        return popup;
    }

    engine::Vec2 buttonPosition(engine::Menu* menu, int tag) const {
        engine::Node* item = menu->getChildByTag(tag);
        // The item's position is in its parent's space, so the parent converts it to the screen
        // point a tap needs. The tag must exist in the menu. The result moves with the popup's
        // scale, so take it once the popup has grown in.
        return item->getParent()->convertToWorldSpace(item->getPosition());
    }

    // Looks the popup up by tag instead of through the popup pointer, which is not reset when the
    // popup goes.
    bool popupIsUp() const { return scene->getChildByTag(InfoPopUp::PopUpTag) != nullptr; }

    void TearDown() override {
        // The flag is static and outlives a test. The quit test ends with it still raised, which
        // would otherwise carry over into the next test.
        FtmUtil::isInfoPopUp = false;
        RunFixture::TearDown();
    }

    // Plain pointers to what open() made last. Once a close has finished, popup must not be used.
    engine::Scene* scene = nullptr;
    InfoPopUp* popup = nullptr;
};

TEST_F(InfoPopUpTest, EachMessageShowsItsPictureInItsPlace) {
    struct Case {
        int id;
        const char* frame;
        float y;
        float scale;
    };
    // The picture numbers do not follow the ids: 2 shows pop_t4 and 3 shows pop_t3. Message 1
    // stands a little higher, and message 4 is drawn smaller, so its final scale is 0.87 * 0.95 =
    // 0.8265 across and 0.87 * 1.1 = 0.957 up.
    const Case cases[] = {
        {1, "pop_t2.png", 0.55f, 1.0f},
        {2, "pop_t4.png", 0.52f, 1.0f},
        {3, "pop_t3.png", 0.52f, 1.0f},
        {4, "pop_t5.png", 0.52f, 0.87f},
    };
    for (const Case& c : cases) {
        open(c.id);
        engine::Sprite* picture = popup->getMessagePicture();
        ASSERT_NE(picture, nullptr) << c.id;
        EXPECT_EQ(popup->getMessageId(), c.id);
        EXPECT_EQ(picture->getSpriteFrame(),
                  engine::SpriteFrameCache::getInstance().getSpriteFrameByName(c.frame))
            << c.id;
        EXPECT_FLOAT_EQ(picture->getPositionX(), FtmUtil::screenWidth * 0.5f);
        EXPECT_FLOAT_EQ(picture->getPositionY(), FtmUtil::screenHeight * c.y);
        // The height adjustment: 10 % taller and 5 % narrower on this screen class.
        EXPECT_NEAR(picture->getScaleX(), c.scale * 0.95f, 1e-5) << c.id;
        EXPECT_NEAR(picture->getScaleY(), c.scale * 1.1f, 1e-5) << c.id;
    }
}

TEST_F(InfoPopUpTest, IsADarkModalLayerWithTheBackKeyAndACloseButton) {
    open(InfoPopUp::NotEnoughRelics);
    // About half of the full 255, so the scene shows through darkened.
    EXPECT_EQ(popup->getOpacity(), 128);
    EXPECT_EQ(popup->getColor(), engine::Color3B::BLACK);
    EXPECT_TRUE(popup->isKeypadEnabled());
    ASSERT_NE(popup->getCloseMenu(), nullptr);
    engine::Node* close = popup->getCloseMenu()->getChildByTag(InfoPopUp::CloseButtonTag);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getPosition(), engine::Vec2(FtmUtil::screenWidth * 0.7f, FtmUtil::screenHeight * 0.75f));
    // The quit button is not part of the popup until addButtonWithActionType() asks for it.
    EXPECT_EQ(popup->getYesMenu(), nullptr);
}

TEST_F(InfoPopUpTest, AnIdWithoutAPictureShowsOnlyTheBoxAndSaysSo) {
    // The values on either side of the range 1 to 4, and a negative one.
    for (int id : {0, 5, -1}) {
        // Emptied for each id, so the line found below comes from this popup.
        logLines.clear();
        open(id);
        EXPECT_EQ(popup->getMessagePicture(), nullptr) << id;
        EXPECT_EQ(popup->getMessageId(), id);
        EXPECT_NE(
            std::find(logLines.begin(), logLines.end(),
                      "INFO POPUP: no message " + std::to_string(id) + "; the popup shows only its box"),
            logLines.end())
            << id;
    }
}

TEST_F(InfoPopUpTest, OnlyActionTypeTwoAddsTheYesButtonWhichQuitsThroughTheHost) {
    open(InfoPopUp::ExitConfirmation);
    // Another type is tried first, while there is no yes menu yet, so a button added by mistake
    // would show.
    popup->addButtonWithActionType(3);
    EXPECT_EQ(popup->getYesMenu(), nullptr);
    popup->addButtonWithActionType(InfoPopUp::YesButtonTag);
    ASSERT_NE(popup->getYesMenu(), nullptr);
    engine::Node* yes = popup->getYesMenu()->getChildByTag(InfoPopUp::YesButtonTag);
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->getPosition(), engine::Vec2(FtmUtil::screenWidth * 0.5f, FtmUtil::screenHeight * 0.36f));

    app->advanceSeconds(0.5f);  // fully grown in
    app->tap(buttonPosition(popup->getYesMenu(), InfoPopUp::YesButtonTag));
    // The host here records the call, so the test can go on and see that the popup is still up.
    EXPECT_EQ(hostCalls("killGame"), 1);
    EXPECT_EQ(soundsPlayed("btn2.mp3"), 1);
    // Quitting is the host's work: the popup stays until the process goes.
    EXPECT_TRUE(popupIsUp());
    EXPECT_TRUE(FtmUtil::isInfoPopUp);
}

TEST_F(InfoPopUpTest, ClosingTheRelicNoticeAfterACrashPostsTheCrashOnceAndClearsTheFlag) {
    // The popup passes the crash notice on when this is set; the coin notice test below closes
    // without it and expects no post.
    FtmUtil::isCrashed = true;
    open(InfoPopUp::NotEnoughRelics);
    app->advanceSeconds(0.5f);
    // Worked out once at full size. The same point serves for the second tap, when the popup is
    // already shrinking.
    const engine::Vec2 close = buttonPosition(popup->getCloseMenu(), InfoPopUp::CloseButtonTag);
    app->tap(close);
    EXPECT_EQ(soundsPlayed("btn2.mp3"), 1);
    // A second press and the Back key while it shrinks away change nothing.
    app->tap(close);
    app->pressBack();
    // The flag and the post wait for the end of the closing, so right after the presses neither
    // has changed.
    EXPECT_TRUE(FtmUtil::isInfoPopUp);
    EXPECT_EQ(posted(Notify::PlaneCrashed), 0);
    app->advanceSeconds(0.5f);
    EXPECT_EQ(posted(Notify::PlaneCrashed), 1);
    EXPECT_FALSE(FtmUtil::isInfoPopUp);
    EXPECT_FALSE(popupIsUp());
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("pop_info.plist"));
    app->advanceSeconds(1);
    EXPECT_EQ(posted(Notify::PlaneCrashed), 1);
}

TEST_F(InfoPopUpTest, ClosingACoinNoticeWithoutACrashPostsNothing) {
    // The test relies on isCrashed being false at its start; it does not set it.
    open(InfoPopUp::NotEnoughCoinsUpgrade);
    app->advanceSeconds(0.5f);
    app->tap(buttonPosition(popup->getCloseMenu(), InfoPopUp::CloseButtonTag));
    app->advanceSeconds(0.5f);
    EXPECT_EQ(posted(Notify::PlaneCrashed), 0);
    EXPECT_FALSE(FtmUtil::isInfoPopUp);
    EXPECT_FALSE(popupIsUp());
}

TEST_F(InfoPopUpTest, TheBackKeyClosesThePopupOnce) {
    FtmUtil::isCrashed = true;
    open(InfoPopUp::NotEnoughRelics);
    // Pressed one frame after opening, without waiting for the popup to grow in: the key works
    // during that time too.
    app->pressBack();
    app->pressBack();
    // Read before time moves on, while the closing popup still exists.
    EXPECT_TRUE(popup->isClosing());
    app->advanceSeconds(0.5f);
    EXPECT_FALSE(popupIsUp());
    EXPECT_FALSE(FtmUtil::isInfoPopUp);
    EXPECT_EQ(posted(Notify::PlaneCrashed), 1);
    // The key press after the popup has gone reaches nothing of it.
    app->pressBack();
    app->advanceSeconds(0.5f);
    EXPECT_EQ(posted(Notify::PlaneCrashed), 1);
}

TEST_F(InfoPopUpTest, AClosedPopupLeavesNoObjectBehind) {
    // Built by hand instead of with open(), because the count must be taken after the scene stands
    // and before the popup is made.
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    app->advanceFrames(2);
    const std::size_t baseline = engine::Ref::liveObjectCount();
    InfoPopUp* p = InfoPopUp::create();
    p->setMessageWithId(InfoPopUp::ExitConfirmation);
    p->addButtonWithActionType(InfoPopUp::YesButtonTag);
    scene->addChild(p, 10000);
    app->advanceFrames(2);
    // Shows that the popup does raise the count, so the equality at the end means something.
    EXPECT_GT(engine::Ref::liveObjectCount(), baseline);
    p->closeCallback();
    app->advanceSeconds(0.5f);
    // A few frames more, so that objects released late are gone before the count.
    app->advanceFrames(2);
    EXPECT_EQ(engine::Ref::liveObjectCount(), baseline);
}

// The main menu's Back key takes its quit question away at once, without the
// popup's close: the popup still gives its atlas back as it goes.
TEST_F(InfoPopUpTest, APopupTakenAwayBeforeItsCloseGivesItsAtlasBack) {
    open(InfoPopUp::ExitConfirmation, true);
    // Checked first, so that the null after the removal proves a release and not an atlas that was
    // never loaded.
    ASSERT_NE(engine::TextureCache::getInstance().getTextureForKey("pop_info.png"), nullptr);
    // Removal by tag does not go through closeCallback(), so the atlas must be given back without
    // the closing steps.
    scene->removeChildByTag(InfoPopUp::PopUpTag);
    app->advanceFrames(2);
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureForKey("pop_info.png"), nullptr);
    // The frames and the texture sit in separate caches, so each is checked by itself.
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("pop_info.plist"));
}
