// The main menu's buttons and what they open, its timed steps two seconds
// after entry, the rating popup, the Back key and the start of a run.
#include <string>

#include "Common/AudioManager.h"
#include "Common/FtmUtil.h"
#include "Common/MenuParts.h"
#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "Economy/DailyBonus.h"
#include "Economy/InfoPopUp.h"
#include "Flight/GameLayer.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "Menus/BadgesInfo.h"
#include "Menus/SettingsScreen.h"
#include "Menus/SplashUI.h"
#include "Menus/SplashUIParts.h"
#include "Menus/UpdateAvailable.h"
#include "Missions/MissionScreen.h"
#include "Persistence/DatabaseManager.h"
#include "Shop/ShopUI.h"
#include "Social/FriendsScreen.h"
#include "engine/actions.h"
#include "engine/layer.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/platform.h"
#include "engine/preferences.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

using engine::Vec2;

namespace {

constexpr int PopupZ = 10000;
constexpr const char* DailyBonusWaitKey = "dailyBonusWait";
// One below PopupZ, so the dimming covers the menu and its pictures but not the popup that stands
// on it.
constexpr int DimZ = 9999;
constexpr const char* RatingAtlas = "rate_PopUp.plist";
constexpr const char* RatingTexture = "rate_PopUp.png";
// The rating popup's own pictures outside its atlas: its panel and its three prompts.
constexpr const char* RatingPictures[] = {"rating_BG.png", "textrate1.png", "textrate2.png", "textrate3.png"};
constexpr const char* BadgesIntroPicture = "badges_intro_bg.png";

// The pictures a run draws with, loaded before the first one.
constexpr const char* InGameTextures[] = {
    "explosion.png",   "cloud13.png",      "InGameObjects_2.png", "1.jpg", "b2.png", "cloud2.png",
    "collectAnim.png", "clouds layer.png", "statue_collect.png",
};
// Taken from the array itself, so a picture added there is also waited for: loadInGameAssests
// starts the run once this many loads, nine as the list stands, have answered.
constexpr int InGameTextureCount = int(sizeof InGameTextures / sizeof InGameTextures[0]);
// The frame lists a run needs, each joined once its texture is in.
struct FrameList {
    const char* texture;
    const char* plist;
};
// A texture name has to match an entry of InGameTextures letter for letter, because
// loadInGameAssests pairs the two lists by text. A list without a match would not be joined there.
constexpr FrameList InGameFrameLists[] = {{"InGameObjects_2.png", "InGameObjects_2.plist"},
                                          {"cloud2.png", "cloud2.plist"},
                                          {"cloud13.png", "cloud13.plist"},
                                          {"statue_collect.png", "statue_collect.plist"}};

}  // namespace

// --- Buttons

void SplashUI::menuCloseCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item || !mainMenu || leaving) return;
    // The popups do not share one flag, so a press has to pass them all: popupOpen for what the
    // buttons open, isInfoPopUp for the update notice and the quit question, ratingPopup for the
    // rating popup.
    if (popupOpen || !mainMenu->isEnabled() || FtmUtil::isInfoPopUp || ratingPopup) return;
    // The lock is taken before the tag is looked at. From here each branch has to open something
    // that gives it back, start the run, or undo both steps itself; otherwise the menu would stay
    // dead.
    mainMenu->setEnabled(false);
    popupOpen = true;
    AudioManager::getInstance()->playEffect("btn2.mp3");

    const int tag = item->getTag();
    switch (tag) {
        case PlayTag:
            // A player who has done the tutorial or seen the introduction goes straight to the
            // run. Otherwise the flag is set before the introduction opens, and closing that leads
            // on to addGameLayer.
            if (DatabaseManager::getDbValueForKey(Key::TutorialDone).intValue() != 0 ||
                FtmUtil::isBadgesShown) {
                addGameLayer();
            } else {
                FtmUtil::isBadgesShown = true;
                showBadgesSchedular();
            }
            return;
        case SettingsTag:
            openPopup(SettingsScreen::create(), "settings screen", 0);
            return;
        case ShopTag:
            openPopup(ShopUI::create(), "shop", 0);
            return;
        case MissionsTag:
            openPopup(MissionScreen::create(), "missions screen", 17);
            return;
        case FriendsTag:
            openPopup(FriendsScreen::create(), "friends leaderboard", 35);
            return;
        case DailyBonusTag:
            if (dailyBonusDue) {
                // Pressed before the automatic opening: that opening is off, and nothing opens.
                dailyBonusDue = false;
                // openPopup is not reached here, so the lock is undone by hand. A check still
                // waiting under DailyBonusWaitKey finds dailyBonusDue false on its next turn and
                // unschedules itself.
                popupOpen = false;
                mainMenu->setEnabled(true);
                return;
            }
            openPopup(DailyBonus::create(), "daily bonus", 65);
            return;
        default:
            break;
    }
    // The five badge pictures have consecutive tags, FirstBadgeTag + 0 to FirstBadgeTag + 4, and
    // open the same popup whichever is pressed.
    if (tag >= FirstBadgeTag && tag < FirstBadgeTag + 5) {
        openPopup(BadgesInfo::create(), "badges popup", 0);
        return;
    }
    // An unknown tag opens nothing, so the lock is given back.
    popupOpen = false;
    mainMenu->setEnabled(true);
}

// Expects the caller to have set popupOpen and disabled the menu already; it only undoes that when
// `popup` is null, so a failed creation leaves a usable menu. An `event` of 0 sends no report. On
// success the lock and the dimming stay until enableBtnsCallback.
void SplashUI::openPopup(engine::Node* popup, const char* name, int event) {
    if (!popup) {
        engine::logLevel(engine::LogLevel::Error, "MENU: the %s could not be made; the menu stays", name);
        popupOpen = false;
        mainMenu->setEnabled(true);
        return;
    }
    if (event != 0) FtmUtil::sendReport(event, 1);
    addDimLayer();
    addChild(popup, PopupZ);
}

// The button popups and the rating popup share one dimming layer. A second call while it stands
// adds nothing, so the menu is not darkened twice.
void SplashUI::addDimLayer() {
    if (dimLayer) return;
    dimLayer = engine::LayerColor::create(MenuParts::DimColor);
    addChild(dimLayer, DimZ);
}

void SplashUI::removeDimLayer() {
    if (!dimLayer) return;
    dimLayer->removeFromParent();
    // Cleared so that the next addDimLayer makes a new layer instead of taking the removed one for
    // a standing one.
    dimLayer = nullptr;
}

// The counterpart of menuCloseCallback and openPopup: it gives back the lock and the dimming
// together. The popup node itself is not removed here.
void SplashUI::enableBtnsCallback() {
    popupOpen = false;
    if (mainMenu) mainMenu->setEnabled(true);
    removeDimLayer();
}

namespace {

// Each popup's first screen, decoded on the loaders: no opening decodes a
// picture in its frame. What the popups do not hold stays in the cache while
// the menu does. A tablet's popups draw other pictures, not decoded ahead.
std::vector<const std::vector<std::string>*> popupPictureLists() {
    if (FtmUtil::isDeviceIpad) return {};
    return {&SettingsScreen::phonePictures(), &ShopUI::phonePictures(), &MissionScreen::phonePictures(),
            &FriendsScreen::phonePictures(), &BadgesInfo::phonePictures()};
}

}  // namespace

void SplashUI::preloadPopups() {
    for (const std::vector<std::string>* pictures : popupPictureLists())
        for (const std::string& picture : *pictures)
            engine::TextureCache::getInstance().addImageAsync(picture, nullptr);
}

void SplashUI::dropPopupPictures() {
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    for (const std::vector<std::string>* pictures : popupPictureLists())
        for (const std::string& picture : *pictures) {
            // Pictures something still draws stay, as the cache keeps any it was asked for.
            engine::Texture2D* texture = textures.getTextureForKey(picture);
            // A count of 1 is the cache's own hold. From 2 up, a sprite or another owner still
            // uses the texture, and dropping the key would make the next request decode it a
            // second time.
            if (texture && texture->getReferenceCount() == 1) textures.removeTextureForKey(picture);
        }
}

// --- Two seconds after entry

void SplashUI::checkDailyBonus() {
    if (!dailyBonusDue || leaving || !mainMenu) {
        unschedule(DailyBonusWaitKey);
        return;
    }
    // Something stands over the menu (a popup, the quit question, the update
    // notice, the rating popup): the bonus waits, looking every frame, and
    // opens as soon as the menu is the player's again.
    if (popupOpen || !mainMenu->isEnabled() || FtmUtil::isInfoPopUp || ratingPopup) {
        // The waiting timer itself comes through here each frame, so it is only scheduled when it
        // is not yet running under its key.
        if (!isScheduled(DailyBonusWaitKey))
            schedule([this](float) { checkDailyBonus(); }, DailyBonusWaitKey);
        return;
    }
    unschedule(DailyBonusWaitKey);
    // Cleared before opening, so one due bonus opens by itself at most once. The lock is then
    // taken as in menuCloseCallback, because openPopup expects it. Event 0 keeps this automatic
    // opening out of the reports, while a press on the button sends 65.
    dailyBonusDue = false;
    mainMenu->setEnabled(false);
    popupOpen = true;
    openPopup(DailyBonus::create(), "daily bonus", 0);
}

void SplashUI::showAds() {
    if (uiWasLoaded) JavaCPPWrapper::sharedUtil()->showInterstitial();
    // A new version goes before the rating question. Even if the notice cannot open now, the
    // method returns and isNewVersion stays set, so a later call tries again and the two do not
    // compete for the screen.
    if (FtmUtil::isNewVersion) {
        if (!popupOpen && mainMenu->isEnabled()) openUpdateNotice();
        return;
    }
    if (ratingOpen || popupOpen || !mainMenu->isEnabled() || FtmUtil::isInfoPopUp) return;
    // With a count of 1 nothing happens and the count is kept. With 2 it goes back to 0 and the
    // player is asked, unless RatedKey is set; the reset comes first, so it happens for a player
    // who has rated too.
    if (FtmUtil::gameOverCount < 2) return;
    FtmUtil::gameOverCount = 0;
    if (engine::Platform::preferences().getBool(RatedKey, false)) return;
    ratingOpen = true;
    showRatingUi();
}

// Both flags change only once the notice exists, so a failed creation leaves isNewVersion set for
// the next showAds. The menu is not disabled; isInfoPopUp makes menuCloseCallback ignore presses,
// and the tag lets the Back key find the notice.
void SplashUI::openUpdateNotice() {
    UpdateAvailable* notice = UpdateAvailable::create();
    if (!notice) return;
    FtmUtil::isNewVersion = false;
    FtmUtil::isInfoPopUp = true;
    notice->setTag(InfoPopUpTag);
    addChild(notice, PopupZ);
}

// --- The badges introduction before the first run

void SplashUI::preloadForPlay() {
    GameLayer::preload();
    // The same test as for the Play button: the introduction's picture is loaded ahead only if
    // Play would show it.
    if (DatabaseManager::getDbValueForKey(Key::TutorialDone).intValue() != 0 || FtmUtil::isBadgesShown)
        return;
    badgesIntroPreloaded = true;
    // The load can finish after this menu is gone. The callback therefore asks the token before it
    // touches `this`; the && in the test below stops before getChildByTag when the menu no longer
    // lives.
    std::weak_ptr<bool> token = alive;
    engine::TextureCache::getInstance().addImageAsync(BadgesIntroPicture, [this, token](engine::Texture2D*) {
        // Kept while the introduction is still to come or stands; a menu that
        // went meanwhile, or an introduction already closed, keeps nothing.
        const std::shared_ptr<bool> menu = token.lock();
        const bool wanted = menu && *menu && (!FtmUtil::isBadgesShown || getChildByTag(BadgesIntroTag));
        if (!wanted) engine::TextureCache::getInstance().removeTextureForKey(BadgesIntroPicture);
    });
}

void SplashUI::dropUnshownBadgesIntro() {
    // Shown, the introduction gives its picture back as it closes.
    if (badgesIntroPreloaded && !FtmUtil::isBadgesShown)
        engine::TextureCache::getInstance().removeTextureForKey(BadgesIntroPicture);
}

// Takes the lock itself, though after a press on Play it is already held. Both failure paths lead
// to addGameLayer, so a missing picture cannot keep the player from the run.
void SplashUI::showBadgesSchedular() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    popupOpen = true;
    mainMenu->setEnabled(false);
    engine::Sprite* intro = engine::Sprite::create(BadgesIntroPicture);
    if (!intro) {
        // Without its picture there is nothing to read: the run starts.
        addGameLayer();
        return;
    }
    intro->setPosition(W * 0.5f, H * 0.5f);
    intro->setTag(BadgesIntroTag);
    FtmUtil::adjust_Y_Scale(intro);
    addChild(intro, PopupZ);

    const char* closePicture = FtmUtil::isDeviceIpad ? "close-btn@2x.png" : "close-button.png";
    const engine::Size size = intro->getContentSize();
    // The top right corner of the introduction.
    const Vec2 at(size.width * 0.95f, size.height * 0.88f);
    engine::MenuItemSprite* close = SplashUIParts::pictureButton(
        closePicture, closePicture, 1, at, [this](engine::Ref* sender) { badgesMenuCloseCallback(sender); });
    if (!close) {
        engine::logLevel(engine::LogLevel::Error,
                         "MENU: no close button for the badges introduction; the run starts");
        intro->removeFromParent();
        addGameLayer();
        return;
    }
    // The introduction is already made taller; its button is not made so twice.
    close->setScale(1);
    engine::Menu* menu = engine::Menu::create({close});
    menu->setPosition(0, 0);
    menu->setContentSize(size);
    intro->addChild(menu, 1);
}

// Removing the introduction makes a second press find no child and return. Its picture leaves the
// cache after the node. The main menu is not unlocked, since addGameLayer leaves it.
void SplashUI::badgesMenuCloseCallback(engine::Ref*) {
    engine::Node* intro = getChildByTag(BadgesIntroTag);
    if (!intro || leaving) return;
    AudioManager::getInstance()->playEffect("btn2.mp3");
    intro->removeFromParent();
    engine::TextureCache::getInstance().removeTextureForKey(BadgesIntroPicture);
    addGameLayer();
}

// --- The rating popup

void SplashUI::showRatingUi() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    if (!frames.isSpriteFramesWithFileLoaded(RatingAtlas)) frames.addSpriteFramesWithFile(RatingAtlas);
    // popupOpen is left alone here: a non-null ratingPopup is what tells menuCloseCallback and
    // checkDailyBonus that this popup stands. finishClosingRating enables the menu again.
    mainMenu->setEnabled(false);
    addDimLayer();

    // A screen-sized layer: it pops in and out about the screen's centre, as every popup does.
    ratingPopup = engine::Layer::create();
    addChild(ratingPopup, PopupZ);
    if (engine::Sprite* background = MenuParts::picture("rating_BG.png")) {
        background->setPosition(W * 0.5f, H * 0.5f);
        FtmUtil::adjust_Y_Scale(background);
        ratingPopup->addChild(background, 0);
    }
    ratingPrompt = MenuParts::picture("textrate1.png");
    if (ratingPrompt) {
        ratingPrompt->setPosition(W * 0.5f, H * 0.6f);
        FtmUtil::adjust_Y_Scale(ratingPrompt);
        ratingPopup->addChild(ratingPrompt, 1);
    }

    // The buttons and stars are frames of the popup's own atlas, which goes
    // with it: none of them stays in the texture cache once it has closed.
    auto pressed = [this](engine::Ref* sender) { rateMenuCallback(sender); };
    std::vector<engine::MenuItem*> items;
    stars.clear();
    for (int n = 1; n <= 5; ++n) {
        engine::MenuItemSprite* star =
            SplashUIParts::pictureButton("star-empty.png", "star_press.png", n,
                                         Vec2(W * (0.5f + 0.075f * float(n - 3)), H * 0.45f), pressed, true);
        if (!star) continue;
        stars.push_back(star);
        items.push_back(star);
    }
    // These four share one spot, so they start hidden and disabled, and rateMenuCallback turns on
    // one at a time. Two of them carry RateTag, which is why it has to tell them apart.
    const MenuParts::ButtonRow hidden[] = {
        {"ok-btn.png", "ok-btn-press.png", SubmitTag, Vec2(W * 0.5f, H * 0.3f)},
        {"feedback-btn.png", "feedback-btn-press.png", FeedbackTag, Vec2(W * 0.5f, H * 0.3f)},
        {"google-store.png", "google-store-press.png", RateTag, Vec2(W * 0.5f, H * 0.3f)},
        {"apple-store.png", "apple-store.png", RateTag, Vec2(W * 0.5f, H * 0.3f)},
    };
    for (const MenuParts::ButtonRow& row : hidden) {
        engine::MenuItemSprite* item =
            SplashUIParts::pictureButton(row.normal, row.pressed, row.tag, row.at, pressed, true);
        if (!item) continue;
        item->setVisible(false);
        item->setEnabled(false);
        items.push_back(item);
    }
    // The close button stands from the start: the player may always decline.
    if (engine::MenuItemSprite* close = SplashUIParts::pictureButton(
            "ratingClose.png", "ratingClose.png", CloseRatingTag, Vec2(W * 0.74f, H * 0.77f), pressed, true))
        items.push_back(close);
    ratingMenu = engine::Menu::createWithArray(items);
    ratingMenu->setPosition(0, 0);
    ratingPopup->addChild(ratingMenu, 2);
    MenuParts::popOpen(ratingPopup);
}

// Redraws the whole row from the tags, so a lower choice also empties stars: after 4, a choice of
// 2 leaves stars 1 and 2 full and 3 to 5 empty. A star whose picture cannot be made keeps its old
// one.
void SplashUI::selectStars(int count) {
    for (engine::MenuItemSprite* star : stars) {
        engine::Sprite* picture =
            SplashUIParts::menuPicture(star->getTag() <= count ? "star_press.png" : "star-empty.png", true);
        if (picture) star->setNormalImage(picture);
    }
}

// Leads the popup through its steps: a star brings up Submit, Submit brings up the store or the
// feedback button, and that button stores the answer and closes. The close button works at each
// step. Presses during the closing animation are ignored.
void SplashUI::rateMenuCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item || !ratingPopup || ratingClosing) return;
    AudioManager::getInstance()->playEffect("btn2.mp3");
    ratingOpen = false;
    const int tag = item->getTag();
    auto show = [this](int buttonTag, bool on) {
        for (engine::Node* child : ratingMenu->getChildren()) {
            auto* button = dynamic_cast<engine::MenuItem*>(child);
            if (!button || button->getTag() != buttonTag) continue;
            // The store twin of the rate button never shows on this platform.
            if (buttonTag == RateTag && button != ratingMenu->getChildByTag(RateTag)) continue;
            button->setVisible(on);
            button->setEnabled(on);
        }
    };
    if (tag >= 1 && tag <= 5) {
        // Kept until Submit reads it, so the player may change the choice as often as wanted
        // before that.
        rating = tag;
        selectStars(tag);
        show(SubmitTag, true);
        return;
    }
    switch (tag) {
        case SubmitTag: {
            // Four or five stars lead to the store button; one to three lead to the feedback
            // button.
            const bool liked = rating >= 4;
            if (ratingPrompt) {
                // The position is read before the old prompt is removed, since removal may free
                // it.
                const Vec2 at = ratingPrompt->getPosition();
                ratingPrompt->removeFromParent();
                ratingPrompt = MenuParts::picture(liked ? "textrate3.png" : "textrate2.png");
                if (ratingPrompt) {
                    ratingPrompt->setPosition(at);
                    FtmUtil::adjust_Y_Scale(ratingPrompt);
                    ratingPopup->addChild(ratingPrompt, 1);
                }
            }
            show(liked ? RateTag : FeedbackTag, true);
            // Submit has to go because the new button stands in the same place. The stars go with
            // it, so the rating cannot change after it was submitted.
            show(SubmitTag, false);
            for (int n = 1; n <= 5; ++n) show(n, false);
            return;
        }
        case FeedbackTag:
            JavaCPPWrapper::sharedUtil()->emailUsPop();
            break;
        case RateTag:
            JavaCPPWrapper::sharedUtil()->showRateUsNow();
            break;
        case CloseRatingTag:
            closeRatingUi();
            return;
        default:
            return;
    }
    // Reached only after Feedback or Rate. RatedKey keeps showAds from asking again; the close
    // button returned earlier without it, so a player who declines is asked again after two more
    // game overs.
    engine::UserPreferences& preferences = engine::Platform::preferences();
    preferences.setBool(RatedKey, true);
    if (!preferences.flush())
        engine::logLevel(engine::LogLevel::Error, "MENU: the rating could not be written to the preferences");
    closeRatingUi();
}

// Closing takes two steps: the buttons are turned off and the popup animates out, then
// finishClosingRating clears up. ratingClosing keeps a second call from starting the animation
// twice.
void SplashUI::closeRatingUi() {
    if (!ratingPopup || ratingClosing) return;
    ratingClosing = true;
    ratingOpen = false;
    ratingMenu->setEnabled(false);
    MenuParts::popClose(ratingPopup, [this] { finishClosingRating(); });
}

void SplashUI::finishClosingRating() {
    // The popup goes from inside its own last action: it stays alive until that returns.
    engine::RefPtr<engine::Node> keep(ratingPopup);
    ratingClosing = false;
    removeDimLayer();
    ratingPopup->removeFromParent();
    // The fields that point into the popup are cleared with it. A null ratingPopup is also what
    // lets the main menu's buttons and the daily bonus work again.
    ratingPopup = nullptr;
    ratingMenu = nullptr;
    ratingPrompt = nullptr;
    stars.clear();
    unloadRatingAtlas();
    // If another popup is open, the menu stays locked until that one gives it back.
    if (mainMenu && !popupOpen) mainMenu->setEnabled(true);
}

// The atlas goes as texture and frame list both, so that showRatingUi finds the list not loaded
// and reads it again at the next opening. The four single pictures are not part of the atlas and
// are dropped by name.
void SplashUI::unloadRatingAtlas() {
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    textures.removeTextureForKey(RatingTexture);
    for (const char* picture : RatingPictures) textures.removeTextureForKey(picture);
    engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(RatingAtlas);
}

// --- The Back key

void SplashUI::keyBackClicked() {
    if (leaving) return;
    if (FtmUtil::isInfoPopUp) {
        FtmUtil::isInfoPopUp = false;
        removeChildByTag(InfoPopUpTag);
        return;
    }
    if (popupOpen && mainMenu && !mainMenu->isEnabled()) return;
    showQuitConfirmation();
}

void SplashUI::showQuitConfirmation() {
    InfoPopUp* popup = InfoPopUp::create();
    if (!popup) return;
    popup->setMessageWithId(InfoPopUp::ExitConfirmation);
    popup->addButtonWithActionType(InfoPopUp::YesButtonTag);
    popup->setTag(InfoPopUpTag);
    // Set only after the popup was made. Set without one, it would make the menu ignore its
    // buttons until a Back press cleared it.
    FtmUtil::isInfoPopUp = true;
    addChild(popup, PopupZ);
}

// --- A run

void SplashUI::addGameLayer() {
    if (leaving) return;
    // Shuts the menu for good: with it set, the buttons, the Back key, the daily bonus and a
    // second start all return early, even while the textures are still loading.
    leaving = true;
    FtmUtil::sendReport(16, 1);
    for (engine::Node* node : animatedNodes) node->stopAllActions();
    FtmUtil::isDesignStarted = true;
    if (!FtmUtil::isInGameAssestsLoaded) {
        loadInGameAssests();
        return;
    }
    startRun();
}

void SplashUI::loadInGameAssests() {
    // Counts answers, not successes. The first eight callbacks return with counts of 1 to 8, and
    // the ninth starts the run.
    gameLoadCount = 0;
    std::weak_ptr<bool> token = alive;
    for (const char* texture : InGameTextures) {
        std::string plist;
        // Made a std::string to compare the letters; two plain pointers would compare addresses.
        for (const FrameList& list : InGameFrameLists)
            if (std::string(list.texture) == texture) plist = list.plist;
        engine::TextureCache::getInstance().addImageAsync(
            texture, [this, token, plist, name = std::string(texture)](engine::Texture2D* loaded) {
                engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
                if (!loaded)
                    engine::logLevel(engine::LogLevel::Error,
                                     "MENU: \"%s\" did not load; the run goes on without it", name.c_str());
                // The frames are joined before the menu is checked, so they are ready for a later
                // run even if this menu has gone. The captured names are copies, because the
                // callback can outlive this loop.
                if (loaded && !plist.empty() && !frames.isSpriteFramesWithFileLoaded(plist))
                    frames.addSpriteFramesWithFile(plist, loaded);
                const std::shared_ptr<bool> menu = token.lock();
                if (!menu || !*menu) return;
                // A failed load is counted too. Otherwise one missing picture would hold the count
                // at eight and the run would not start.
                if (++gameLoadCount < InGameTextureCount) return;
                FtmUtil::isInGameAssestsLoaded = true;
                startRun();
            });
    }
}

void SplashUI::startRun() {
    // Done before the fade, so that no notification posted from here on reaches a menu that is
    // leaving.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    MenuParts::fadeTo(GameLayer::scene());
}
