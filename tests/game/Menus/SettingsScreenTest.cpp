// The settings popup over the main menu: the two switches with their "off"
// pictures and stored choices, log out, and closing once with one "xx13".
#include "Menus/SettingsScreen.h"

#include <string>

#include "MenuFixture.h"

// Opens the settings popup by way of the menu's own settings button, then drives it with taps by
// tag or with Back presses. Outcomes are read from the stored settings, the audio manager, the
// calls the host received and the notifications counted. open() has to come before tap(), because
// it sets the screen pointer that tap() uses, and stored values have to be written before open()
// so that the popup starts from them.
class SettingsScreenTest : public MenuFixture {
protected:
    SettingsScreen* open() {
        recordPosts(Notify::PopupClosed);
        showMenu();
        // Waiting 2.5 s passes the two-second mark at which the menu opens things by itself, so
        // none of them competes with the tap.
        app->advanceSeconds(2.5f);
        tapButton(SplashUI::SettingsTag);
        screen = menuChild<SettingsScreen>();
        EXPECT_NE(screen, nullptr);
        app->advanceSeconds(0.4f);
        return screen;
    }
    void tap(int tag) { app->tap(centreOf(screen->getMenu()->getChildByTag(tag))); }

    SettingsScreen* screen = nullptr;
};

TEST_F(SettingsScreenTest, EachSwitchShowsItsStoredChoiceAndTurnsItOverAndBack) {
    struct Case {
        int tag;
        const char* key;
        bool AudioManager::*on;
    };
    const Case cases[] = {{SettingsScreen::MusicTag, Key::MusicOn, &AudioManager::musicOn},
                          {SettingsScreen::SoundTag, Key::SoundOn, &AudioManager::soundOn}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        store(c.key, "0");
        // The singleton is dropped after "0" is stored, so the one created next starts from the
        // stored choice and not from what an earlier pass left in memory.
        AudioManager::destroyInstance();
        ASSERT_NE(open(), nullptr);
        EXPECT_TRUE(screen->showsOff(c.tag));
        tap(c.tag);
        EXPECT_FALSE(screen->showsOff(c.tag));
        EXPECT_TRUE(AudioManager::getInstance()->*c.on);
        EXPECT_EQ(stored(c.key), "1");
        // Music turned on over the menu plays at once.
        if (c.tag == SettingsScreen::MusicTag) {
            EXPECT_TRUE(audio.isBackgroundMusicPlaying());
        }
        tap(c.tag);
        EXPECT_TRUE(screen->showsOff(c.tag));
        EXPECT_FALSE(AudioManager::getInstance()->*c.on);
        EXPECT_EQ(stored(c.key), "0");
        store(c.key, "1");
    }
}

TEST_F(SettingsScreenTest, LogOutWhileLoggedOutStillStoresItAndTellsTheHost) {
    store(Key::LoggedIn, "0");
    ASSERT_NE(open(), nullptr);
    tap(SettingsScreen::LogOutTag);
    EXPECT_EQ(stored(Key::LoggedIn), "0");
    EXPECT_EQ(hostCalls("logOut"), 1);
    EXPECT_FALSE(screen->isClosing());
}

TEST_F(SettingsScreenTest, BackTwiceClosesOnceAndPostsOnce) {
    ASSERT_NE(open(), nullptr);
    app->pressBack();
    // No time passes between the two presses, so the second one reaches a popup that is still
    // closing.
    app->pressBack();
    app->advanceSeconds(0.4f);
    EXPECT_EQ(menuChild<SettingsScreen>(), nullptr);
    EXPECT_EQ(posted(Notify::PopupClosed), 1);
    EXPECT_TRUE(menu->getMainMenu()->isEnabled());
    EXPECT_EQ(menu->getDimLayer(), nullptr);
}
