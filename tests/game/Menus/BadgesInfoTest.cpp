// The badges popup: its rows, the single badge it may earn on opening, the
// stamps of the earned badges, and its closing by button and by Back key.
#include "MenuFixture.h"

// Opens the popup in a scene of its own, without the menu around it. What it shows depends on the
// best score and the earned count in the store, so a test that needs particular values writes them
// before open().
class BadgesInfoTest : public MenuFixture {
protected:
    BadgesInfo* open() {
        engine::Scene* scene = engine::Scene::create();
        popup = BadgesInfo::create();
        // This has to be EXPECT and not ASSERT, because the fatal form returns without a value and
        // open() returns a pointer.
        EXPECT_NE(popup, nullptr);
        scene->addChild(popup, 10000);
        engine::Director::getInstance()->runWithScene(scene);
        // Recording starts after the scene is running, so the tests count the posts that follow
        // the opening.
        recordPosts(Notify::PopupClosed);
        return popup;
    }
    BadgesInfo* popup = nullptr;
};

// A best score of 1000000 reaches the target of badge 3, yet from 0 owned just badge 1 is granted.
// With 3 owned, 5000000 grants badge 4. With 5 owned nothing is left to earn, and 9999 falls one
// short of the first target.
TEST_F(BadgesInfoTest, OpeningEarnsAtMostOneBadgeAndStampsEveryEarnedOne) {
    struct Case {
        const char* best;
        const char* owned;
        int earnedAfter;
        std::vector<int> unlocked;
    };
    const Case cases[] = {
        {"1000000", "0", 1, {1}},  // the menu's next entry earns the others
        {"10000", "0", 1, {1}},    // exactly the target
        {"9999", "0", 0, {}},     {"99999999", "5", 5, {}}, {"5000000", "3", 4, {4}},
    };
    for (const Case& c : cases) {
        host.clear();
        store(Key::BestScore, c.best);
        store(Key::BadgesEarned, c.owned);
        open();
        EXPECT_EQ(stored(Key::BadgesEarned), std::to_string(c.earnedAfter)) << c.best;
        std::vector<int> unlocked;
        // The host is told the badge number itself, counted from 1.
        for (const auto& call : callsOf("unlockGPlusAchievement")) unlocked.push_back(call.args[0]);
        EXPECT_EQ(unlocked, c.unlocked) << c.best;
        EXPECT_EQ(int(popup->getStamps().size()), c.earnedAfter) << c.best;
        for (int n = 1; n <= 5; ++n) {
            ASSERT_NE(popup->getLockMasks()[n - 1], nullptr);
            ASSERT_NE(popup->getRequirements()[n - 1], nullptr);
            ASSERT_NE(popup->getTitles()[n - 1], nullptr);
            // Rows count from 1 and the vectors from 0. With 4 badges earned, the mask and the
            // requirement are visible in row 5 alone, while titles show in all rows.
            EXPECT_EQ(popup->getLockMasks()[n - 1]->isVisible(), n > c.earnedAfter) << c.best << " " << n;
            EXPECT_EQ(popup->getRequirements()[n - 1]->isVisible(), n > c.earnedAfter) << c.best << " " << n;
            EXPECT_TRUE(popup->getTitles()[n - 1]->isVisible());
            EXPECT_EQ(popup->getLockMasks()[n - 1]->getOpacity(), 200);
        }
    }
    // Rows top to bottom, badge 1 first.
    for (int n = 1; n < 5; ++n) EXPECT_GT(BadgesInfo::rowY(n), BadgesInfo::rowY(n + 1));
    // Index 0 stands for no badge and has a target of 0, so badge numbers index the targets
    // directly.
    EXPECT_EQ(BadgesInfo::getTargetScore(0), 0);
    EXPECT_EQ(BadgesInfo::getTargetScore(3), 1000000);
}

// The scale starts at 0.3, overshoots 1 and settles there within 0.4 seconds. Closing takes longer
// than 0.2 seconds, and the notification comes at its end, not at the tap.
TEST_F(BadgesInfoTest, ItOpensWithAPopAndClosesWithOneWhoseEndPostsThatThePopupClosed) {
    open();
    EXPECT_FLOAT_EQ(popup->getContent()->getScale(), 0.3f);
    app->advanceSeconds(0.2f);
    EXPECT_GT(popup->getContent()->getScale(), 1.0f);
    app->advanceSeconds(0.2f);
    EXPECT_FLOAT_EQ(popup->getContent()->getScale(), 1.0f);

    app->tap(centreOf(popup->getCloseMenu()->getChildByTag(BadgesInfo::CloseTag)));
    EXPECT_TRUE(popup->isClosing());
    EXPECT_EQ(soundsPlayed("btn2.mp3"), 1);
    app->advanceSeconds(0.2f);
    EXPECT_EQ(posted(Notify::PopupClosed), 0);
    app->advanceSeconds(0.2f);
    EXPECT_EQ(posted(Notify::PopupClosed), 1);
    // The popup has left the scene by now, so the test does not use its pointer after this.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getChildrenCount(), 0u);
}

// The second press arrives while the popup is closing and the third after it has gone. Neither may
// log or post again.
TEST_F(BadgesInfoTest, BackClosesOnceAndSaysSo) {
    open();
    app->pressBack();
    app->pressBack();
    app->advanceSeconds(0.4f);
    app->pressBack();
    EXPECT_EQ(logCount("Back Key Pressed...."), 1);
    EXPECT_EQ(posted(Notify::PopupClosed), 1);
}

TEST_F(BadgesInfoTest, EachRowKeepsItsPicturesApartAndInsideThePanel) {
    store(Key::BestScore, "1000000");
    // Two badges are stored, and opening with 1000000 earns the third, which is why rows 1 to 3
    // are treated as earned below.
    store(Key::BadgesEarned, "2");
    open();
    // The opening pop has to finish first, because the boxes are measured on the screen and would
    // be scaled along with the content.
    app->advanceSeconds(0.5f);
    const engine::Rect screen(0, 0, FtmUtil::screenWidth, FtmUtil::screenHeight);
    for (int n = 1; n <= 5; ++n) {
        engine::Sprite* mask = popup->getLockMasks()[n - 1];
        engine::Sprite* title = popup->getTitles()[n - 1];
        engine::Sprite* requirement = popup->getRequirements()[n - 1];
        ASSERT_TRUE(mask && title && requirement);
        // The mask's box stands for the whole row. It is used for earned rows too, where the mask
        // is hidden but still has its size and position.
        const engine::Rect row = worldBox(mask);
        EXPECT_TRUE(inside(row, screen)) << n;
        EXPECT_TRUE(inside(worldBox(title), row)) << n;
        if (n <= 3) {
            // Earned: the stamp and the title side by side.
            EXPECT_FALSE(overlap(worldBox(popup->getStamps()[n - 1]), worldBox(title))) << n;
            EXPECT_TRUE(inside(worldBox(popup->getStamps()[n - 1]), row)) << n;
        } else {
            EXPECT_FALSE(overlap(worldBox(requirement), worldBox(title))) << n;
            EXPECT_TRUE(inside(worldBox(requirement), row)) << n;
        }
        // Rows do not run into each other.
        if (n > 1) {
            // Comparing neighbours is enough, since the rows run in order from top to bottom.
            EXPECT_FALSE(overlap(row, worldBox(popup->getLockMasks()[n - 2]))) << n;
        }
    }
}
