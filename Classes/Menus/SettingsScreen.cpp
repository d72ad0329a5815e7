/*
 * Shows the settings popup and carries out its four buttons. Opening places the background, builds
 * the buttons that have pictures, and then sets both switches from the audio manager's flags. One
 * callback receives each press and picks the action by the button's tag; a switch changes the
 * audio manager first and its picture second. The pause flag in FtmUtil must hold its value for as
 * long as the popup is open, because both turning music on and the final closing step read it.
 */
#include "Menus/SettingsScreen.h"

#include "Common/AudioManager.h"
#include "Common/Autoreleased.h"
#include "Common/FtmUtil.h"
#include "Common/MenuParts.h"
#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "Persistence/DatabaseManager.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"

using engine::Vec2;

namespace {

// The tag of a switch's picture while it shows "off".
constexpr int OffPictureTag = 1;

bool tablet() { return FtmUtil::isDeviceIpad; }

// The two pictures of one switch for the current device. Building the button and changing it later
// both take the pair from the same function, so they cannot mix phone and tablet pictures.
struct SwitchPictures {
    const char* on;
    const char* off;
};
SwitchPictures musicPictures() {
    return tablet() ? SwitchPictures{"music-btn@2x.png", "btn-off@2x.png"}
                    : SwitchPictures{"music-btn.png", "music-btn-off.png"};
}
SwitchPictures soundPictures() {
    return tablet() ? SwitchPictures{"sound-btn@2x.png", "s-btn-off@2x.png"}
                    : SwitchPictures{"sound-btn.png", "sound-btn-off.png"};
}

}  // namespace

const std::vector<std::string>& SettingsScreen::phonePictures() {
    static const std::vector<std::string> phone = {
        "settings-bg.png", "close-button.png",  "music-btn.png",   "music-btn-off.png",
        "sound-btn.png",   "sound-btn-off.png", "facebook-btn.png"};
    return phone;
}

SettingsScreen* SettingsScreen::create() { return autoreleasedAfterInit(new SettingsScreen()); }

bool SettingsScreen::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B{0, 0, 0, 0})) return false;
    setKeypadEnabled(true);
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;

    engine::Sprite* background = MenuParts::picture(tablet() ? "settings-screen@2x.png" : "settings-bg.png");
    if (background) {
        background->setPosition(W * 0.5f, H * 0.5f);
        FtmUtil::adjust_Y_Scale(background);
        addChild(background, 0);
    }

    auto pressed = [this](engine::Ref* sender) { menuCloseCallback(sender); };
    // Collects the buttons that could be made; a missing picture leaves its button out and the
    // others still work.
    std::vector<engine::MenuItem*> items;
    // The close button sits on the background's top right corner.
    const engine::Rect box =
        background ? background->getBoundingBox() : engine::Rect(W * 0.3f, H * 0.15f, W * 0.4f, H * 0.7f);
    const char* closePicture = tablet() ? "close-btn@2x.png" : "close-button.png";
    if (engine::MenuItemSprite* close =
            MenuParts::pictureButton(closePicture, closePicture, CloseTag,
                                     Vec2(box.getMaxX() - W * 0.02f, box.getMaxY() - H * 0.04f), pressed))
        items.push_back(close);
    else
        engine::logLevel(engine::LogLevel::Error, "SETTINGS: no close button picture; the Back key closes");

    const SwitchPictures music = musicPictures(), sound = soundPictures();
    musicButton = MenuParts::pictureButton(music.on, music.off, MusicTag, Vec2(W * 0.5f, H * 0.65f), pressed);
    soundButton = MenuParts::pictureButton(sound.on, sound.off, SoundTag,
                                           Vec2(W * 0.5f, H * (tablet() ? 0.526f : 0.52f)), pressed);
    const char* logOut = tablet() ? "fb-btn@2x.png" : "facebook-btn.png";
    engine::MenuItemSprite* logOutButton = MenuParts::pictureButton(
        logOut, logOut, LogOutTag, Vec2(W * 0.5f, H * (tablet() ? 0.39f : 0.38f)), pressed);
    for (engine::MenuItemSprite* item : {musicButton, soundButton, logOutButton})
        if (item) items.push_back(item);
    menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    addChild(menu, 1);

    AudioManager* audio = AudioManager::getInstance();
    // The buttons above were built without looking at the saved settings, so the true state is
    // shown here, before the popup opens.
    showSwitch(MusicTag, audio->musicOn);
    showSwitch(SoundTag, audio->soundOn);

    MenuParts::popOpen(this);
    return true;
}

// Swaps in a new picture, and the tag on that picture records the state: an "off" picture gets
// OffPictureTag, an "on" picture does not. A tag other than MusicTag is taken as the sound switch.
// If the button or the new picture is missing, nothing changes and the earlier picture stays.
void SettingsScreen::showSwitch(int tag, bool on) {
    engine::MenuItemSprite* item = tag == MusicTag ? musicButton : soundButton;
    if (!item) return;
    const SwitchPictures pictures = tag == MusicTag ? musicPictures() : soundPictures();
    engine::Sprite* normal = MenuParts::picture(on ? pictures.on : pictures.off);
    if (!normal) return;
    if (!on) normal->setTag(OffPictureTag);
    item->setNormalImage(normal);
}

// Reads the state from the picture on display, not from the audio manager. A tag that is not a
// switch, or a switch that could not be built, gives false.
bool SettingsScreen::showsOff(int tag) const {
    engine::MenuItemSprite* item = tag == MusicTag ? musicButton : tag == SoundTag ? soundButton : nullptr;
    return item && item->getNormalImage() && item->getNormalImage()->getTag() == OffPictureTag;
}

// --- Buttons

void SettingsScreen::menuCloseCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item || closing) return;
    // Played before the action, so the press that turns sound off still requests its click while
    // sound is on.
    AudioManager::getInstance()->playEffect("btn2.mp3");
    switch (item->getTag()) {
        case CloseTag:
            close();
            break;
        case MusicTag:
            toggleMusic();
            break;
        case SoundTag:
            toggleSound();
            break;
        case LogOutTag:
            // Logged out here whatever the host says: the next log-in asks again.
            DatabaseManager::setDbValueWithkey(Key::LoggedIn, "0");
            // Sent after the stored state is cleared, so isParseUser() already answers false by
            // then. The popup stays open.
            JavaCPPWrapper::sharedUtil()->logOutUser();
            break;
        default:
            break;
    }
}

void SettingsScreen::toggleMusic() {
    AudioManager* audio = AudioManager::getInstance();
    if (audio->musicOn) {
        audio->setMusicMute(true);
        showSwitch(MusicTag, false);
        return;
    }
    // Unmuting comes before the pause check below, so that over a paused run the pause is the last
    // order the track receives.
    audio->setMusicMute(false);
    showSwitch(MusicTag, true);
    // Over a paused run the track stays silent until the run resumes.
    if (FtmUtil::isFromPause) audio->pauseBgMusic();
}

void SettingsScreen::toggleSound() {
    AudioManager* audio = AudioManager::getInstance();
    // The argument is "mute", the opposite of "on", so passing the current flag flips it: sound on
    // asks for mute, sound off asks for unmute. The next line reads the flag again, so the picture
    // follows what the audio manager now holds.
    audio->setSoundMute(audio->soundOn);
    showSwitch(SoundTag, audio->soundOn);
}

// --- Closing

void SettingsScreen::keyBackClicked() {
    if (closing) return;
    close();
}

// Shared by the close button and the Back key. Setting the flag first makes both ignore further
// input during the animation, and closeCallback() runs once the popup has shrunk.
void SettingsScreen::close() {
    closing = true;
    if (menu) menu->setEnabled(false);
    MenuParts::popClose(this, [this] { closeCallback(); });
}

void SettingsScreen::closeCallback() {
    // Keeps the popup alive through removeFromParent(), which may drop the last other reference to
    // it.
    engine::RefPtr<SettingsScreen> keep(this);
    // The flag is used up here. Left set, it would make a later opening from the main menu close
    // without posting, and the menu would not hear that the popup had gone.
    if (FtmUtil::isFromPause) {
        // The pause screen below stays in charge.
        FtmUtil::isFromPause = false;
    } else {
        engine::NotificationCenter::getInstance().postNotification(Notify::PopupClosed);
    }
    // These point at descendants of the layer, so they are cleared before removeAllChildren() lets
    // those go.
    menu = nullptr;
    musicButton = soundButton = nullptr;
    removeAllChildren();
    removeFromParent();
}
