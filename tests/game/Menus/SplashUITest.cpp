// The main menu: what entering it does (calendar, reminder, badges, mission
// progress), the title and badge row, the buttons and their rules, the
// badges introduction, the timed openings, the rating popup, the Back key and
// the start of a run.
#include <string>

#include "Economy/DailyBonus.h"
#include "MenuFixture.h"
#include "Menus/SettingsScreen.h"
#include "Missions/MissionScreen.h"
#include "Shop/ShopUI.h"
#include "Social/FriendsScreen.h"
#include "engine/sprite_frame_cache.h"

// Enters the menu with chosen stored values and process flags, moves time forward by hand, and
// checks the menu's children, the settings store, the caches and the calls the host received. A
// test prepares its state first, because showMenu() is what makes the menu read it; calling
// showMenu() again in one test stands for a later visit in the same process. Background loads
// arrive when finishLoads() is called, and waits just short of or just past two seconds separate
// what entering does from what opens later.
class SplashUITest : public MenuFixture {
protected:
    // The tutorial run has been flown; the calendar has a day waiting unless told otherwise.
    void tutorialDone() { store(Key::TutorialDone, "1"); }
    // The calendar's next unlock lies `seconds` ahead (negative: that long ago).
    void unlockIn(double seconds) {
        // The settings store holds text, so the time is written as a decimal number;
        // unlockIn(-86400) stores the moment one day before Now.
        char text[64];
        std::snprintf(text, sizeof text, "%f", Now + seconds);
        store(Key::DailyUnlockTime, text);
    }
    bool dailyBonusAsked() const { return menuChild<DailyBonus>() != nullptr; }
    // The picture the menu's button `tag` shows when not pressed.
    engine::Texture2D* buttonTexture(int tag) {
        // Both casts may give null, and a missing button or an unexpected picture type then ends
        // as a null texture instead of a crash.
        auto* item = dynamic_cast<engine::MenuItemSprite*>(menu->getMainMenu()->getChildByTag(tag));
        auto* picture = item ? dynamic_cast<engine::Sprite*>(item->getNormalImage()) : nullptr;
        return picture ? picture->getTexture() : nullptr;
    }
    // Play, settings, shop, missions and friends draw from one atlas.
    void expectButtonsOnOneAtlas() {
        // Play's texture is checked for null first, because two missing pictures would otherwise
        // compare equal and pass as one atlas.
        ASSERT_NE(buttonTexture(SplashUI::PlayTag), nullptr);
        for (int tag :
             {SplashUI::SettingsTag, SplashUI::ShopTag, SplashUI::MissionsTag, SplashUI::FriendsTag})
            EXPECT_EQ(buttonTexture(tag), buttonTexture(SplashUI::PlayTag)) << tag;
    }
};

// --- Entering the menu

TEST_F(SplashUITest, EnteringSetsTheMenuFlagsClearsTheFlightsTaskProgressAndPlaysTheAmbience) {
    // The three flags start with the values opposite to those expected, so it must be entering the
    // menu that clears them.
    FtmUtil::isPauseFromDelegate = true;
    FtmUtil::isRemoveBoosterFromPause = true;
    MissionsManager::getInstance()->powerUpTaken = true;
    showMenu();
    EXPECT_TRUE(FtmUtil::isSplash);
    EXPECT_FALSE(FtmUtil::isPauseFromDelegate);
    EXPECT_FALSE(FtmUtil::isRemoveBoosterFromPause);
    EXPECT_FALSE(MissionsManager::getInstance()->powerUpTaken);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // No run yet in this process: the host signs the player in.
    EXPECT_EQ(hostCalls("singinOnStartUp"), 1);
    EXPECT_FALSE(menu->wasUiLoaded());
}

TEST_F(SplashUITest, TheFirstVisitLoadsTheInterfaceAtlasesAndReportsOnceBothAreIn) {
    showMenu();
    // The atlases load in the background, so the flag stays false after entering until
    // finishLoads() has delivered them.
    EXPECT_FALSE(FtmUtil::isUIAssestsLoaded);
    finishLoads();
    EXPECT_TRUE(FtmUtil::isUIAssestsLoaded);
    EXPECT_EQ(hostCalls("sendAnalyticsReport"), 1);
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("ui_2_small.plist"));

    // The next visit has them: it turns the music down and, two seconds in, shows an interstitial.
    // Its buttons find their pictures where they are (the daily-bonus button's is a file of its
    // own) without an error line.
    showMenu();
    EXPECT_TRUE(menu->wasUiLoaded());
    EXPECT_EQ(errorLines, std::vector<std::string>{});
    auto* dailyBonus =
        dynamic_cast<engine::MenuItemSprite*>(menu->getMainMenu()->getChildByTag(SplashUI::DailyBonusTag));
    ASSERT_NE(dailyBonus, nullptr);
    ASSERT_NE(dynamic_cast<engine::Sprite*>(dailyBonus->getNormalImage()), nullptr);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(dailyBonus->getNormalImage())->getTexture(),
              engine::TextureCache::getInstance().getTextureForKey("dlb.png"));
    app->advanceSeconds(2.05f);
    EXPECT_EQ(hostCalls("showCBInterstitial"), 1);
    // The count is still the one from the first visit: the second visit had nothing to load and so
    // sends no second report.
    EXPECT_EQ(hostCalls("sendAnalyticsReport"), 1);
}

TEST_F(SplashUITest, NoInterstitialOnTheFirstVisit) {
    showMenu();
    // Three seconds lie well past the moment at which a later visit would show its interstitial.
    app->advanceSeconds(3);
    EXPECT_EQ(hostCalls("showCBInterstitial"), 0);
}

TEST_F(SplashUITest, SecsZeroWithTheTutorialDoneMakesDayOneReadyAndAsksForTheBonusTwoSecondsIn) {
    tutorialDone();
    store(Key::Relics, "2");
    // The unlock time is still "0" here, which counts as unset: entering marks day one and puts
    // the next unlock a full day ahead, at Now + 86400.
    showMenu();
    EXPECT_EQ(stored(Key::DailyDay1), "11");
    EXPECT_EQ(DatabaseManager::getDbValueForKey(Key::DailyUnlockTime).doubleValue(), Now + 86400);
    EXPECT_TRUE(menu->isDailyBonusDue());
    // Relics are stored, but with the tutorial done they do not call for the relic tutorial; the
    // next test has the same two relics without it and expects true.
    EXPECT_FALSE(FtmUtil::isRelicTutorial);
    // 1.9 s and then 0.2 s more bracket the two-second mark: nothing at 1.9, the popup at 2.1.
    app->advanceSeconds(1.9f);
    EXPECT_FALSE(dailyBonusAsked());
    app->advanceSeconds(0.2f);
    EXPECT_TRUE(dailyBonusAsked());
    // Opening the popup uses up the waiting request, so it cannot open a second time on this
    // visit.
    EXPECT_FALSE(menu->isDailyBonusDue());
    EXPECT_FALSE(menu->getMainMenu()->isEnabled());
    EXPECT_TRUE(menu->isPopupOpen());
    EXPECT_NE(menu->getDimLayer(), nullptr);
}

TEST_F(SplashUITest, BeforeTheTutorialTheCalendarStaysAsItIsAndStoredRelicsCallForTheirTutorial) {
    store(Key::Relics, "2");
    showMenu();
    EXPECT_TRUE(FtmUtil::isRelicTutorial);
    // The same unset unlock time as in the test before leaves the calendar alone here, because the
    // tutorial is not done.
    EXPECT_EQ(stored(Key::DailyDay1), "0");
    EXPECT_EQ(stored(Key::DailyUnlockTime), "0");
    app->advanceSeconds(3);
    EXPECT_FALSE(dailyBonusAsked());
}

TEST_F(SplashUITest, PressingTheDailyBonusButtonInTheFirstTwoSecondsCancelsTheOpeningAndOpensNothing) {
    tutorialDone();
    showMenu();
    app->advanceSeconds(1);
    // The press comes one second in, while the automatic opening is still waiting. It is spent on
    // cancelling that opening, so the menu stays enabled and no popup stands.
    tapButton(SplashUI::DailyBonusTag);
    EXPECT_FALSE(menu->isDailyBonusDue());
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_TRUE(menu->getMainMenu()->isEnabled());
    // The sound shows that the press did reach the button, so the missing popup is the button's
    // own answer and not a tap that went astray.
    EXPECT_EQ(soundsPlayed("btn2.mp3"), 1);
    // This makes three seconds in all, so the two-second mark has passed without the cancelled
    // opening coming back.
    app->advanceSeconds(2);
    EXPECT_FALSE(dailyBonusAsked());
    EXPECT_EQ(menu->getDimLayer(), nullptr);

    // Pressed again, with nothing waiting, it asks for the daily bonus.
    tapButton(SplashUI::DailyBonusTag);
    EXPECT_TRUE(dailyBonusAsked());
}

TEST_F(SplashUITest, TheDailyBonusWaitsUnderTheQuitQuestionAndOpensOnceItIsGone) {
    tutorialDone();
    showMenu();
    app->advanceSeconds(1);
    app->pressBack();
    ASSERT_NE(menu->getChildByTag(SplashUI::InfoPopUpTag), nullptr);
    // The mark passes while the quit question stands. The opening is put off and not dropped:
    // isDailyBonusDue() stays true, and the dim layer is not put up ahead of the popup.
    app->advanceSeconds(3);
    EXPECT_FALSE(dailyBonusAsked());
    EXPECT_TRUE(menu->isDailyBonusDue());
    EXPECT_EQ(menu->getDimLayer(), nullptr);

    app->pressBack();
    // The question goes and the waiting opening follows within two frames, with no further
    // two-second wait.
    app->advanceFrames(2);
    EXPECT_EQ(menu->getChildByTag(SplashUI::InfoPopUpTag), nullptr);
    EXPECT_TRUE(dailyBonusAsked());
    EXPECT_FALSE(menu->isDailyBonusDue());
    EXPECT_FALSE(menu->getMainMenu()->isEnabled());
    EXPECT_NE(menu->getDimLayer(), nullptr);
}

TEST_F(SplashUITest, TheDailyBonusWaitsForAPopupOpenedInTheFirstTwoSecondsAndOpensAfterItsClose) {
    tutorialDone();
    showMenu();
    app->advanceSeconds(1);
    tapBadge(1);
    ASSERT_NE(menuChild<BadgesInfo>(), nullptr);
    app->advanceSeconds(2);
    EXPECT_FALSE(dailyBonusAsked());
    EXPECT_TRUE(menu->isDailyBonusDue());

    // The close callback is called directly with the popup's own close item, so this test does not
    // depend on where that button stands.
    menuChild<BadgesInfo>()->menuCloseCallback(menuChild<BadgesInfo>()->getCloseMenu()->getChildByTag(1));
    // Half a second covers both the popup's closing and the opening of the daily bonus that was
    // waiting behind it.
    app->advanceSeconds(0.5f);
    EXPECT_EQ(menuChild<BadgesInfo>(), nullptr);
    EXPECT_TRUE(dailyBonusAsked());
    // The popup counted as open is now the daily bonus, since the badge popup has already gone.
    EXPECT_TRUE(menu->isPopupOpen());
}

TEST_F(SplashUITest, ALatenessOfExactlyADayResetsTheStreakButAsksForNoReminder) {
    tutorialDone();
    store(Key::DailyCount, "3");
    store(Key::DailyDay2, "23");
    store(Key::DailyDay4, "44");
    // Exactly 86400 s late is the edge where two rules part. The streak is lost from a full day
    // on, so the count goes from 3 to 0, days two and four are wiped and day one is ready again,
    // while the reminder needs more than a day.
    unlockIn(-86400);
    showMenu();
    EXPECT_EQ(stored(Key::DailyCount), "0");
    EXPECT_EQ(stored(Key::DailyDay1), "11");
    EXPECT_EQ(stored(Key::DailyDay2), "0");
    EXPECT_EQ(stored(Key::DailyDay4), "0");
    EXPECT_TRUE(reminders().empty());

    // One second more is more than a day: a reminder is asked for.
    unlockIn(-86401);
    // The unlock time was stored afresh just before, as the first entry works on the same value.
    // The one reminder can only come from this second entry, since the list was empty after the
    // first.
    showMenu();
    EXPECT_EQ(reminders().size(), 1u);
}

TEST_F(SplashUITest, WhileSecsIsUnsetEveryEntryAsksForAReminder) {
    // Before the tutorial, entering leaves the unlock time at "0", so the second entry finds it
    // just as unset as the first and asks again.
    showMenu();
    showMenu();
    EXPECT_EQ(reminders().size(), 2u);
}

TEST_F(SplashUITest, TheReminderKindFollowsTheDrawAndTheBadgesStillToEarn) {
    // For each draw r, a seed whose first draw is r.
    int seedFor[6] = {};
    // Draws run from 1 to 5, so slot 0 stays unused. The loop keeps the first seed for each draw
    // and stops once all five are found; the bound of 1000 keeps it finite, and the check in the
    // loop below catches a draw that got no seed.
    for (int seed = 1, found = 0; found < 5 && seed < 1000; ++seed) {
        engine::RandomSource::shared().seed(uint64_t(seed));
        const int r = FtmUtil::getRandomNumber(1, 5);
        if (seedFor[r] == 0) {
            seedFor[r] = seed;
            ++found;
        }
    }
    struct Case {
        int r;
        int badges;
        std::vector<std::vector<int>> expected;
    };
    // The first number is the kind of reminder. For kind 1 the second is how many of the five
    // badges are left: two badges give 5 - 2 = 3, four give 5 - 4 = 1. With all five earned there
    // is none left to name, so draw 1 turns into kind 2 and draw 5 asks for nothing.
    const Case cases[] = {
        {1, 2, {{1, 3}}}, {1, 5, {{2, 0}}}, {2, 2, {{2, 0}}}, {3, 5, {{3, 0}}},
        {4, 0, {{4, 0}}}, {5, 4, {{1, 1}}}, {5, 5, {}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(seedFor[c.r], 0) << c.r;
        // The host's record is emptied so that reminders() shows this pass alone.
        host.clear();
        store(Key::BadgesEarned, std::to_string(c.badges));
        // Seeding comes right before entering, so the reminder gets the wanted draw only as long
        // as the menu takes no other number from the shared source before it.
        engine::RandomSource::shared().seed(uint64_t(seedFor[c.r]));
        showMenu();
        EXPECT_EQ(reminders(), c.expected) << "r " << c.r << ", badges " << c.badges;
    }
}

TEST_F(SplashUITest, AStoredBestOfAMillionGrantsThreeBadgesInOrderAndThePopupShowsThreeStamps) {
    // The third badge asks for exactly 1000000, so reaching a target is enough. No badge is stored
    // yet, which makes one entry grant the first three together, each reported to the host in
    // ascending order.
    store(Key::BestScore, "1000000");
    showMenu();
    EXPECT_EQ(stored(Key::BadgesEarned), "3");
    std::vector<int> unlocked;
    for (const auto& call : callsOf("unlockGPlusAchievement")) unlocked.push_back(call.args[0]);
    EXPECT_EQ(unlocked, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(menu->getBadgeCount(), 3);
    ASSERT_NE(menu->getRankLabel(), nullptr);
    EXPECT_EQ(menu->getRankLabel()->getString(), "Captain");

    app->advanceSeconds(2.5f);
    tapBadge(1);
    BadgesInfo* popup = menuChild<BadgesInfo>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getStamps().size(), 3u);
    // Opening the popup grants nothing more: the count stays as entering the menu left it.
    EXPECT_EQ(stored(Key::BadgesEarned), "3");
    EXPECT_NE(menu->getDimLayer(), nullptr);
    EXPECT_FALSE(menu->getMainMenu()->isEnabled());
    // The masks are indexed from 0 and the badges from 1, so badge 4 uses mask 3. With three
    // badges earned, only the masks of badges 4 and 5 are visible.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(popup->getLockMasks()[n - 1]->isVisible(), n > 3) << n;
}

TEST_F(SplashUITest, MenuTargetsAreTheBadgeTableWithTenMillionOutside) {
    // The position in the array is the argument. Arguments 0 and 6 lie outside the five badges and
    // give 10000000, the same value as badge 5.
    const int expected[] = {10000000, 10000, 100000, 1000000, 5000000, 10000000, 10000000};
    for (int n = 0; n <= 6; ++n) EXPECT_EQ(SplashUI::getTargetScore(n), expected[n]) << n;
}

TEST_F(SplashUITest, WithoutABadgeTheRankTitleAndWingsAreAbsentAndTheBestScoreShows) {
    store(Key::BestScore, "4321");
    showMenu();
    // Without a badge the label is not created at all, so code that uses getRankLabel() has to
    // allow for null.
    EXPECT_EQ(menu->getRankLabel(), nullptr);
    ASSERT_NE(menu->getBestScoreLabel(), nullptr);
    EXPECT_EQ(menu->getBestScoreLabel()->getString(), "4321");
    EXPECT_EQ(menu->getHighScoreTitle()->getString(), "High Score");

    // The host adopts a better score: the label follows.
    store(Key::BestScore, "98765");
    engine::NotificationCenter::getInstance().postNotification(Notify::BestScoreChanged);
    // No frame runs between the post and this check: the label changes while the notification is
    // being delivered.
    EXPECT_EQ(menu->getBestScoreLabel()->getString(), "98765");
}

TEST_F(SplashUITest, TheBadgeRowFillsLeftToRightAndTheUnearnedBadgesDimTogether) {
    store(Key::BadgesEarned, "2");
    showMenu();
    auto badgeTags = [this] {
        std::vector<int> tags;
        for (engine::Node* child : menu->getBadgeMenu()->getChildren()) tags.push_back(child->getTag());
        return tags;
    };
    // A badge's tag is 10 plus its number. On entry only the first is in the row; the others are
    // added as time passes.
    EXPECT_EQ(badgeTags(), (std::vector<int>{11}));
    // Each badge lands (from twice its size) before the next one comes.
    engine::Node* first = menu->getBadgeMenu()->getChildByTag(11);
    EXPECT_GT(first->getScaleX(), 1.5f);
    // After 0.25 s the first badge has shrunk to its resting size, below 1, and the second has
    // just been added.
    app->advanceSeconds(0.25f);
    EXPECT_EQ(badgeTags(), (std::vector<int>{11, 12}));
    EXPECT_LT(first->getScaleX(), 1.0f);
    // At 0.25 + 0.45 = 0.7 s all five are in the row, still at full opacity.
    app->advanceSeconds(0.45f);
    ASSERT_EQ(badgeTags(), (std::vector<int>{11, 12, 13, 14, 15}));
    // The last badge has landed: nothing has dimmed yet.
    for (engine::Node* badge : menu->getBadgeMenu()->getChildren()) EXPECT_EQ(badge->getOpacity(), 255);
    // One second in, the fade is over. With two badges earned, tags 11 and 12 keep opacity 255 and
    // tags 13 to 15 are down to 100.
    app->advanceSeconds(0.3f);
    for (engine::Node* badge : menu->getBadgeMenu()->getChildren())
        EXPECT_EQ(badge->getOpacity(), badge->getTag() <= 12 ? 255 : 100) << badge->getTag();
    // The buttons stand where the menu puts them.
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    const std::pair<int, engine::Vec2> places[] = {
        {SplashUI::PlayTag, {W * 0.5f, H * 0.1f}},     {SplashUI::SettingsTag, {W * 0.9f, H * 0.12f}},
        {SplashUI::ShopTag, {W * 0.7f, H * 0.12f}},    {SplashUI::MissionsTag, {W * 0.3f, H * 0.12f}},
        {SplashUI::FriendsTag, {W * 0.1f, H * 0.12f}}, {SplashUI::DailyBonusTag, {W * 0.05f, H * 0.92f}},
    };
    for (const auto& [tag, at] : places) {
        // Positions are looked up by tag, so the order in which the menu adds its buttons does not
        // matter.
        engine::Node* item = menu->getMainMenu()->getChildByTag(tag);
        ASSERT_NE(item, nullptr) << tag;
        EXPECT_NEAR(item->getPosition().x, at.x, 0.01f) << tag;
        EXPECT_NEAR(item->getPosition().y, at.y, 0.01f) << tag;
    }
}

TEST_F(SplashUITest, TheCloudLayersCoverTheScreenFromSideToSideAllTheWayThroughTheirDrift) {
    showMenu();
    std::vector<engine::Node*> clouds;
    // The list of animated nodes holds more than clouds. The clouds are picked out as direct
    // children of the menu at z-order 0 or below, and the count of three guards this filter
    // against a change in the menu's layering.
    for (engine::Node* node : menu->getAnimatedNodes())
        if (node->getParent() == menu && node->getLocalZOrder() <= 0) clouds.push_back(node);
    ASSERT_EQ(clouds.size(), 3u);
    // At the start, at one end of a leg and at the other.
    for (float wait : {0.0f, 5.1f, 5.1f}) {
        // The waits add up, so the layers are measured at 0 s, 5.1 s and 10.2 s.
        app->advanceSeconds(wait);
        for (engine::Node* cloud : clouds) {
            const engine::Rect box = worldBox(cloud);
            // The box is in screen coordinates: a left edge above 0 or a right edge short of the
            // screen's width would open a gap at that side.
            EXPECT_LE(box.getMinX(), 0.0f) << wait;
            EXPECT_GE(box.getMaxX(), FtmUtil::screenWidth) << wait;
        }
    }
}

// --- Buttons

TEST_F(SplashUITest, EveryPopupStandsAloneAboveTheDimLayerAndEveryButtonAndBadgeBelowIt) {
    tutorialDone();
    // The next unlock lies an hour ahead, so the daily bonus does not open by itself at two
    // seconds and block the popup the case asks for.
    unlockIn(3600);
    struct Case {
        int tag;  // 0: the third badge
        // Each popup has its own class, so the case carries a small function with the right cast
        // instead of a value to compare.
        bool (*isPopup)(engine::Node*);
    };
    const Case cases[] = {
        {SplashUI::SettingsTag, [](engine::Node* n) { return dynamic_cast<SettingsScreen*>(n) != nullptr; }},
        {SplashUI::ShopTag, [](engine::Node* n) { return dynamic_cast<ShopUI*>(n) != nullptr; }},
        {SplashUI::MissionsTag, [](engine::Node* n) { return dynamic_cast<MissionScreen*>(n) != nullptr; }},
        {SplashUI::DailyBonusTag, [](engine::Node* n) { return dynamic_cast<DailyBonus*>(n) != nullptr; }},
        {SplashUI::FriendsTag, [](engine::Node* n) { return dynamic_cast<FriendsScreen*>(n) != nullptr; }},
        {0, [](engine::Node* n) { return dynamic_cast<BadgesInfo*>(n) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        showMenu();
        app->advanceSeconds(2.5f);
        if (c.tag) {
            tapButton(c.tag);
        } else {
            tapBadge(3);
        }
        app->advanceSeconds(0.5f);
        engine::LayerColor* dim = menu->getDimLayer();
        ASSERT_NE(dim, nullptr);
        int above = 0;
        for (engine::Node* child : menu->getChildren()) {
            // Apart from the dim layer itself, a child is either the popup asked for, which must
            // lie above it, or something that must lie below. Counting the popups also catches one
            // that was opened twice.
            if (child == dim) continue;
            if (c.isPopup(child)) {
                EXPECT_GT(child->getLocalZOrder(), dim->getLocalZOrder());
                ++above;
            } else {
                EXPECT_LT(child->getLocalZOrder(), dim->getLocalZOrder()) << child->getTag();
            }
        }
        EXPECT_EQ(above, 1);
        EXPECT_LT(menu->getMainMenu()->getLocalZOrder(), dim->getLocalZOrder());
        EXPECT_LT(menu->getBadgeMenu()->getLocalZOrder(), dim->getLocalZOrder());
    }
}

TEST_F(SplashUITest, ButtonsAreIgnoredWhileAPopupOrAnInformationPopupStands) {
    tutorialDone();
    unlockIn(3600);
    showMenu();
    app->advanceSeconds(2.5f);
    tapBadge(2);
    ASSERT_NE(menuChild<BadgesInfo>(), nullptr);
    tapButton(SplashUI::SettingsTag);
    // The tap before this is stopped by the disabled menu. Calling the callback directly gets past
    // that and shows that the callback refuses by itself while a popup is open.
    menu->menuCloseCallback(menu->getMainMenu()->getChildByTag(SplashUI::SettingsTag));
    EXPECT_EQ(menuChild<SettingsScreen>(), nullptr);

    // The popup closes ("xx13"): the menu works again.
    menuChild<BadgesInfo>()->menuCloseCallback(menuChild<BadgesInfo>()->getCloseMenu()->getChildByTag(1));
    app->advanceSeconds(0.4f);
    EXPECT_EQ(menuChild<BadgesInfo>(), nullptr);
    EXPECT_TRUE(menu->getMainMenu()->isEnabled());
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_EQ(menu->getDimLayer(), nullptr);

    // The flag is set by hand with no popup on screen and the menu enabled, so the flag alone
    // holds Play back. The same call goes through once it is cleared.
    FtmUtil::isInfoPopUp = true;
    menu->menuCloseCallback(menu->getMainMenu()->getChildByTag(SplashUI::PlayTag));
    EXPECT_FALSE(menu->isLeaving());
    FtmUtil::isInfoPopUp = false;
    menu->menuCloseCallback(menu->getMainMenu()->getChildByTag(SplashUI::PlayTag));
    EXPECT_TRUE(menu->isLeaving());
}

TEST_F(SplashUITest, FirstPlayBeforeTheTutorialShowsTheBadgesIntroductionOnceAndItsCloseStartsTheRun) {
    showMenu();
    tapButton(SplashUI::PlayTag);
    engine::Node* intro = menu->getChildByTag(SplashUI::BadgesIntroTag);
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(menu->isLeaving());
    EXPECT_FALSE(menu->getMainMenu()->isEnabled());
    // This flag, and not the tutorial, is what keeps the introduction from coming a second time in
    // the same process.
    EXPECT_TRUE(FtmUtil::isBadgesShown);
    // Back does nothing while it stands.
    app->pressBack();
    // Had the press reached the menu, the quit question would have come up and set this flag.
    EXPECT_FALSE(FtmUtil::isInfoPopUp);

    // Its close button, at its top right, starts the run.
    auto* closeMenu = dynamic_cast<engine::Menu*>(intro->getChildren()[0]);
    ASSERT_NE(closeMenu, nullptr);
    app->tap(centreOf(closeMenu->getChildByTag(1)));
    EXPECT_EQ(menu->getChildByTag(SplashUI::BadgesIntroTag), nullptr);
    EXPECT_TRUE(menu->isLeaving());
    // Closing also drops the introduction's background from the texture cache, as it is not shown
    // again in this process.
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureForKey("badges_intro_bg.png"), nullptr);
    // The run's textures have to arrive before the fade can start, so time is moved forward only
    // after the loads.
    finishLoads();
    app->advanceSeconds(0.3f);
    ASSERT_NE(runningLayer<GameLayer>(), nullptr);

    // Later in the same process play goes straight to the run, though the tutorial is still to do.
    showMenu();
    tapButton(SplashUI::PlayTag);
    EXPECT_EQ(menu->getChildByTag(SplashUI::BadgesIntroTag), nullptr);
    EXPECT_TRUE(menu->isLeaving());
}

TEST_F(SplashUITest, PlayLoadsTheNineRunTexturesThenFadesToTheRunAndTheMenuGivesBackWhatItLoaded) {
    tutorialDone();
    showMenu();
    for (const char* atlas : {"badges_0.plist", "shop_bg.plist", "explosion.plist", "collectAnim.plist"})
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(atlas)) << atlas;
    // This texture is taken out of the cache beforehand, so finding it there after the loads
    // proves that Play asked for it.
    engine::TextureCache::getInstance().removeTextureForKey("clouds layer.png");
    tapButton(SplashUI::PlayTag);
    EXPECT_TRUE(FtmUtil::isDesignStarted);
    EXPECT_EQ(callsOf("reportEventGoogle").back().args, (std::vector<int>{16, 1}));
    // Leaving stops the menu's animations at once, before the loads are in.
    for (engine::Node* node : menu->getAnimatedNodes()) EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The flag changes only when the loads have arrived; nine of them are counted below.
    EXPECT_FALSE(FtmUtil::isInGameAssestsLoaded);
    finishLoads();
    EXPECT_EQ(menu->getGameLoadCount(), 9);
    EXPECT_TRUE(FtmUtil::isInGameAssestsLoaded);
    EXPECT_NE(engine::TextureCache::getInstance().getTextureForKey("clouds layer.png"), nullptr);
    // The 0.2 s fade, then the run.
    app->advanceSeconds(0.1f);
    // At 0.1 s the fade is half way and the run is not the running scene yet; the next 0.2 s takes
    // it past the end.
    EXPECT_EQ(runningLayer<GameLayer>(), nullptr);
    app->advanceSeconds(0.2f);
    ASSERT_NE(runningLayer<GameLayer>(), nullptr);
    // The caches are checked one frame after the run has taken over, when the old menu has given
    // back its atlases.
    app->advanceFrames(1);
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("badges_0.plist"));
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("shop_bg.plist"));
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureForKey("dlb.png"), nullptr);
    // The run's own atlases stay.
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("explosion.plist"));
}

TEST_F(SplashUITest, WithTheRunTexturesInPlayFadesToTheRunAtOnce) {
    tutorialDone();
    // With this flag set the process looks as if a run had already been loaded: the sign-in is
    // skipped on entering, and Play has nothing to wait for but the fade, so finishLoads() is not
    // needed.
    FtmUtil::isInGameAssestsLoaded = true;
    showMenu();
    EXPECT_EQ(hostCalls("singinOnStartUp"), 0);
    tapButton(SplashUI::PlayTag);
    app->advanceSeconds(0.3f);
    EXPECT_NE(runningLayer<GameLayer>(), nullptr);
}

// --- Two seconds in: the update notice and the rating popup

TEST_F(SplashUITest, ANewVersionShowsTheUpdateNoticeOnceTwoSecondsIn) {
    FtmUtil::isNewVersion = true;
    showMenu();
    app->advanceSeconds(1.9f);
    EXPECT_EQ(menu->getChildByTag(SplashUI::InfoPopUpTag), nullptr);
    app->advanceSeconds(0.2f);
    auto* notice = dynamic_cast<UpdateAvailable*>(menu->getChildByTag(SplashUI::InfoPopUpTag));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(FtmUtil::isInfoPopUp);
    // Showing the notice clears the flag, which is why the second visit below brings none.
    EXPECT_FALSE(FtmUtil::isNewVersion);
    // The menu's buttons wait while it stands.
    tapButton(SplashUI::SettingsTag);
    EXPECT_EQ(menuChild<SettingsScreen>(), nullptr);

    // One Back press takes it away, and opens no quit confirmation with it.
    app->pressBack();
    app->advanceFrames(2);
    EXPECT_EQ(menu->getChildByTag(SplashUI::InfoPopUpTag), nullptr);
    EXPECT_FALSE(FtmUtil::isInfoPopUp);
    EXPECT_EQ(menuChild<InfoPopUp>(), nullptr);

    showMenu();
    app->advanceSeconds(2.1f);
    EXPECT_EQ(menu->getChildByTag(SplashUI::InfoPopUpTag), nullptr);
}

TEST_F(SplashUITest, ANewVersionWaitsWhileAPopupIsOpen) {
    FtmUtil::isNewVersion = true;
    showMenu();
    // The first badge is in the row from the moment of entering, so it can be tapped without
    // waiting and its popup is already open when the two seconds are up.
    tapBadge(1);
    app->advanceSeconds(2.1f);
    EXPECT_EQ(menu->getChildByTag(SplashUI::InfoPopUpTag), nullptr);
    // The flag stays set, so the notice is still owed and not lost.
    EXPECT_TRUE(FtmUtil::isNewVersion);
}

TEST_F(SplashUITest, TwoGameOversBringTheRatingPopupOnceAndResetTheCounter) {
    FtmUtil::gameOverCount = 2;
    showMenu();
    app->advanceSeconds(2.1f);
    ASSERT_NE(menu->getRatingPopup(), nullptr);
    // The counter goes back to 0 when the popup appears, whatever the player then answers.
    EXPECT_EQ(FtmUtil::gameOverCount, 0);
    EXPECT_TRUE(menu->isRatingOpen());
    EXPECT_FALSE(menu->getMainMenu()->isEnabled());
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("rate_PopUp.plist"));
    // It pops in, as every popup does, about the middle of the screen.
    engine::Node* popup = menu->getRatingPopup();
    // At 2.1 s the popup has only just appeared and is still growing; 0.35 s later it has its full
    // size.
    EXPECT_LT(popup->getScale(), 1.0f);
    app->advanceSeconds(0.35f);
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);
    const engine::Vec2 middle = centreOf(popup);
    EXPECT_NEAR(middle.x, FtmUtil::screenWidth / 2, 0.5f);
    EXPECT_NEAR(middle.y, FtmUtil::screenHeight / 2, 0.5f);
    // The player declines: it pops out, taking no more presses, and then it is gone.
    menu->rateMenuCallback(menu->getRatingMenu()->getChildByTag(SplashUI::CloseRatingTag));
    // The popup is still there right after the close press, because it is removed only when its
    // closing movement ends. Until then its menu is disabled.
    ASSERT_EQ(menu->getRatingPopup(), popup);
    EXPECT_FALSE(menu->getRatingMenu()->isEnabled());
    // Star 3 is sent straight to the callback, which the disabled menu would have kept from it.
    // The rating stays 0, so the callback itself ignores presses during the closing.
    menu->rateMenuCallback(menu->getRatingMenu()->getChildByTag(3));
    EXPECT_EQ(menu->getRating(), 0);
    app->advanceSeconds(0.35f);
    EXPECT_EQ(menu->getRatingPopup(), nullptr);
    EXPECT_EQ(menu->getDimLayer(), nullptr);
    EXPECT_TRUE(menu->getMainMenu()->isEnabled());
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("rate_PopUp.plist"));
    // Its panel and prompt go from the texture cache too: a popup that comes every
    // second game over would otherwise keep them for the rest of the process.
    for (const char* picture : {"rating_BG.png", "textrate1.png"})
        EXPECT_EQ(engine::TextureCache::getInstance().getTextureForKey(picture), nullptr) << picture;

    // One game over is not enough.
    FtmUtil::gameOverCount = 1;
    showMenu();
    app->advanceSeconds(2.1f);
    EXPECT_EQ(menu->getRatingPopup(), nullptr);
    // Below two the counter is kept and not reset, so one more game over brings it to the two that
    // open the popup.
    EXPECT_EQ(FtmUtil::gameOverCount, 1);
}

TEST_F(SplashUITest, OnceRatedTheRatingPopupNeverShowsButTheCounterStillResets) {
    preferences->setBool(SplashUI::RatedKey, true);
    // Three is above the threshold: the counter is reset from two upwards and not only at exactly
    // two, even though the popup is held back.
    FtmUtil::gameOverCount = 3;
    showMenu();
    app->advanceSeconds(2.1f);
    EXPECT_EQ(menu->getRatingPopup(), nullptr);
    EXPECT_EQ(FtmUtil::gameOverCount, 0);
}

TEST_F(SplashUITest, RatingFourStarsOrMoreLeadsToTheStoreAndLessToFeedbackAndBothAreRemembered) {
    struct Case {
        int stars;
        int shown;  // the button submit brings
        int hidden;
        const char* hostMethod;
    };
    // Star 3 stands over a badge of the row, which must not take the touch.
    const Case cases[] = {{4, SplashUI::RateTag, SplashUI::FeedbackTag, "showRateUsDialogue"},
                          {3, SplashUI::FeedbackTag, SplashUI::RateTag, "sendFeedbackEmail"}};
    for (const Case& c : cases) {
        // The first pass leaves the player marked as having rated, which would keep the popup away
        // in the second, so the mark is taken back here.
        preferences->setBool(SplashUI::RatedKey, false);
        FtmUtil::gameOverCount = 2;
        host.clear();
        showMenu();
        app->advanceSeconds(2.1f);
        ASSERT_NE(menu->getRatingPopup(), nullptr);
        engine::Menu* buttons = menu->getRatingMenu();
        auto* submit = dynamic_cast<engine::MenuItem*>(buttons->getChildByTag(SplashUI::SubmitTag));
        ASSERT_NE(submit, nullptr);
        EXPECT_FALSE(submit->isVisible());
        // Submit is disabled as well as hidden, so there is nothing to press before a star is
        // chosen.
        EXPECT_FALSE(submit->isEnabled());

        // The stars carry the tags 1 to 5, so the tag is also the rating: tag 4 gives a rating of
        // 4.
        app->tap(centreOf(buttons->getChildByTag(c.stars)));
        EXPECT_EQ(menu->getRating(), c.stars);
        EXPECT_TRUE(submit->isVisible());
        app->tap(centreOf(submit));
        EXPECT_FALSE(submit->isVisible());
        auto* shown = dynamic_cast<engine::MenuItem*>(buttons->getChildByTag(c.shown));
        auto* hidden = dynamic_cast<engine::MenuItem*>(buttons->getChildByTag(c.hidden));
        // Four stars bring the store button and three the feedback button, which puts the dividing
        // line between 3 and 4. The button of the other branch stays hidden.
        EXPECT_TRUE(shown->isVisible() && shown->isEnabled()) << c.stars;
        EXPECT_FALSE(hidden->isVisible()) << c.stars;
        for (int n = 1; n <= 5; ++n) EXPECT_FALSE(buttons->getChildByTag(n)->isVisible()) << n;

        app->tap(centreOf(shown));
        EXPECT_EQ(hostCalls(c.hostMethod), 1) << c.stars;
        app->advanceSeconds(0.35f);
        EXPECT_EQ(menu->getRatingPopup(), nullptr);
        // Nothing of it stays in the texture cache, the stars it lit included.
        for (const char* picture : {"rating_BG.png", "textrate1.png", "textrate2.png", "textrate3.png",
                                    "star-empty.png", "star_press.png", "rate_PopUp.png"})
            EXPECT_EQ(engine::TextureCache::getInstance().getTextureForKey(picture), nullptr) << picture;
        // Written to the preferences file, not the settings store.
        EXPECT_TRUE(engine::UserPreferences(preferencesPath()).getBool(SplashUI::RatedKey)) << c.stars;
        EXPECT_TRUE(menu->getMainMenu()->isEnabled());
    }
}

// --- The Back key

TEST_F(SplashUITest, BackAsksWhetherToQuitAndBackAgainTakesTheQuestionAway) {
    showMenu();
    app->pressBack();
    auto* question = dynamic_cast<InfoPopUp*>(menu->getChildByTag(SplashUI::InfoPopUpTag));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getMessageId(), InfoPopUp::ExitConfirmation);
    EXPECT_NE(question->getYesMenu(), nullptr);
    EXPECT_TRUE(FtmUtil::isInfoPopUp);
    app->pressBack();
    app->advanceFrames(1);
    EXPECT_EQ(menu->getChildByTag(SplashUI::InfoPopUpTag), nullptr);
    EXPECT_FALSE(FtmUtil::isInfoPopUp);

    // Its "yes" quits through the host.
    app->pressBack();
    question = dynamic_cast<InfoPopUp*>(menu->getChildByTag(SplashUI::InfoPopUpTag));
    ASSERT_NE(question, nullptr);
    // The question gets time to finish coming in, so the centre of its "yes" button is measured
    // where it comes to rest.
    app->advanceSeconds(0.4f);
    app->tap(centreOf(question->getYesMenu()->getChildByTag(InfoPopUp::YesButtonTag)));
    EXPECT_EQ(hostCalls("killGame"), 1);
}

TEST_F(SplashUITest, BackWhileThePopupStandsClosesThePopupOnlyAndTheMenuComesBack) {
    showMenu();
    app->advanceSeconds(2.5f);
    tapBadge(3);
    ASSERT_NE(menuChild<BadgesInfo>(), nullptr);
    app->pressBack();
    // The second press comes while the popup is still closing. It must not fall through to the
    // menu, where it would raise the quit question; the log line counted below shows that only one
    // press was acted on.
    app->pressBack();
    EXPECT_EQ(logCount("Back Key Pressed...."), 1);
    EXPECT_EQ(menu->getChildByTag(SplashUI::InfoPopUpTag), nullptr);
    app->advanceSeconds(0.4f);
    EXPECT_EQ(menuChild<BadgesInfo>(), nullptr);
    EXPECT_TRUE(menu->getMainMenu()->isEnabled());
}

// --- Layout

TEST_F(SplashUITest, TheLabelsKeepToTheirBoxesWithATenDigitBestAndTheLongestRank) {
    store(Key::BestScore, "9999999999");
    store(Key::BadgesEarned, "5");
    showMenu();
    const engine::Rect high = SplashUI::highScoreBox();
    const engine::Rect rank = SplashUI::rankTitleBox();
    const engine::Rect screen(0, 0, FtmUtil::screenWidth, FtmUtil::screenHeight);
    ASSERT_NE(menu->getRankLabel(), nullptr);
    EXPECT_EQ(menu->getRankLabel()->getString(), "Champion");
    EXPECT_EQ(menu->getBestScoreLabel()->getString(), "9999999999");
    // After one second the badges have all landed and have their final size, so the boxes gathered
    // next hold for the rest of the test.
    app->advanceSeconds(1.0f);
    std::vector<engine::Rect> pictures;
    for (engine::Node* item : menu->getMainMenu()->getChildren()) pictures.push_back(worldBox(item));
    for (engine::Node* badge : menu->getBadgeMenu()->getChildren()) pictures.push_back(worldBox(badge));
    // At rest and at the top of their bobbing.
    for (float wait : {0.0f, 2.0f}) {
        // The first pass measures at once and the second two seconds later. The labels move, so
        // their boxes are taken anew in each pass, while those of the buttons and badges are
        // reused.
        app->advanceSeconds(wait);
        const engine::Rect best = worldBox(menu->getBestScoreLabel());
        const engine::Rect title = worldBox(menu->getHighScoreTitle());
        const engine::Rect rankTitle = worldBox(menu->getRankLabel());
        EXPECT_TRUE(inside(best, high)) << wait;
        EXPECT_TRUE(inside(title, high)) << wait;
        EXPECT_TRUE(inside(rankTitle, rank)) << wait;
        EXPECT_FALSE(overlap(best, title)) << wait;
        for (const engine::Rect& picture : pictures) {
            EXPECT_FALSE(overlap(best, picture)) << wait;
            EXPECT_FALSE(overlap(title, picture)) << wait;
            EXPECT_FALSE(overlap(rankTitle, picture)) << wait;
        }
    }
    // The boxes themselves must lie on the screen, or a label could keep to its box and still be
    // cut off.
    for (const engine::Rect& box : {high, rank}) EXPECT_TRUE(inside(box, screen));
}

// Commands of one texture, shader and blend in a row draw as one call.
static int drawCalls(const std::vector<engine::DrawCommand>& frame) {
    int calls = 0;
    // Null means that no triangles have been seen yet, so the first triangle command counts as a
    // call. Textures in the order A, A, B, A with equal shader and blend make three calls, because
    // only neighbours are joined.
    const engine::DrawCommand* last = nullptr;
    for (const engine::DrawCommand& command : frame) {
        // Other kinds of command are passed over without touching the last one kept, so they do
        // not split a row in this count.
        if (command.kind != engine::DrawCommand::Kind::Triangles) continue;
        if (!last || last->texture != command.texture || last->shader != command.shader ||
            last->blend != command.blend)
            ++calls;
        last = &command;
    }
    return calls;
}

TEST_F(SplashUITest, OnceTheInterfaceAtlasesAreInTheMenuDrawsInTwelveCallsOrFewer) {
    store(Key::BadgesEarned, "5");
    showMenu();
    // The first visit's atlases arrive: the buttons move onto them.
    finishLoads();
    // One second lets the badge row fill and dim, so the frame counted holds all five badges.
    app->advanceSeconds(1);
    expectButtonsOnOneAtlas();
    EXPECT_LE(drawCalls(app->renderer().lastFrame()), 12);
    // A later visit starts that way.
    showMenu();
    app->advanceSeconds(1);
    EXPECT_LE(drawCalls(app->renderer().lastFrame()), 12);
    // The buttons have to go on working with the pictures from the atlas, so one is pressed at the
    // end.
    tapButton(SplashUI::SettingsTag);
    EXPECT_NE(menuChild<SettingsScreen>(), nullptr);
}

TEST_F(SplashUITest, TheMenusBackgroundLoadsWaitUntilItsFirstFrameIsDrawn) {
    // The menu comes in place of another scene, as it does after the loading scene.
    HeadlessGame::show(*app, engine::Scene::create());
    showMenu();
    // Nothing may be loading right after entering. One frame later the loads are under way, which
    // shows that they were held back and not left out.
    EXPECT_EQ(engine::TextureCache::getInstance().loadsInFlight(), 0u);
    app->advanceFrames(1);
    EXPECT_GT(engine::TextureCache::getInstance().loadsInFlight(), 0u);
    finishLoads();
    app->advanceSeconds(1);
    expectButtonsOnOneAtlas();
}

TEST_F(SplashUITest, AMenuBuiltWhileTheFirstOnesAtlasesAreStillLoadingMovesOntoThemToo) {
    store(Key::BadgesEarned, "5");
    showMenu();
    // The next menu comes before the first one's loads are in, and the first one goes.
    showMenu();
    // The loads started for the first menu arrive when only the second is left. The one report
    // expected below shows that two menus waiting for the same atlases do not report twice.
    finishLoads();
    app->advanceSeconds(1);
    EXPECT_TRUE(FtmUtil::isUIAssestsLoaded);
    EXPECT_EQ(hostCalls("sendAnalyticsReport"), 1);
    expectButtonsOnOneAtlas();
    EXPECT_LE(drawCalls(app->renderer().lastFrame()), 12);
}
