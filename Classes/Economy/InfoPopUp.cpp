/*
 * Builds a modal popup from one shared atlas and takes it down again in a fixed order. init() must
 * come first, since it creates the content layer to which the message and the buttons are added.
 * Both the close button and the Back key lead to closeCallback(), which starts the shrinking, and
 * finishClosing() does the rest when that ends. Popups share a static count of atlas holders, and
 * the screens below share the FtmUtil flags.
 */
#include "Economy/InfoPopUp.h"

#include <utility>

#include "Common/AudioManager.h"
#include "Common/Autoreleased.h"
#include "Common/FtmUtil.h"
#include "Common/MenuParts.h"
#include "Common/Notify.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

using engine::Vec2;

namespace {

// The frames are cached under the plist name and the texture under the picture name, so loading
// and unloading each deal with both.
constexpr const char* Atlas = "pop_info.plist";
constexpr const char* AtlasTexture = "pop_info.png";

struct MessageRow {
    int id;
    const char* picture;
    float y;  // fraction of the screen height
    float scale;
};
constexpr MessageRow Messages[] = {
    {InfoPopUp::ExitConfirmation, "pop_t2.png", 0.55f, 1.0f},
    {InfoPopUp::NotEnoughCoinsUpgrade, "pop_t4.png", 0.52f, 1.0f},
    {InfoPopUp::NotEnoughCoinsSkip, "pop_t3.png", 0.52f, 1.0f},
    {InfoPopUp::NotEnoughRelics, "pop_t5.png", 0.52f, 0.87f},
};

void adjustHeight(engine::Node* node) {
    FtmUtil::adjust_Y_Scale_Ipad(node);
    FtmUtil::adjust_Y_Scale(node);
}

// A one-button menu of two atlas frames, placed at `at`; null when a frame is missing.
engine::Menu* frameButtonMenu(const char* normal, const char* pressed, int tag, Vec2 at,
                              engine::MenuItem::Callback callback) {
    engine::MenuItemSprite* item = MenuParts::frameButton(normal, pressed, tag, at, std::move(callback));
    if (!item) return nullptr;
    FtmUtil::adjust_Y_Scale_Ipad(item);
    // The item already stands at `at`; with its menu at the origin that position counts directly
    // in the content layer's coordinates.
    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(0, 0);
    return menu;
}

}  // namespace

InfoPopUp* InfoPopUp::create() { return autoreleasedAfterInit(new InfoPopUp()); }

InfoPopUp::~InfoPopUp() { unloadAtlas(); }

// The popups that hold the atlas: the last to go gives it back, so that one
// closing under another (or going as the next comes) leaves the other its pictures.
int InfoPopUp::atlasHolders = 0;

void InfoPopUp::unloadAtlas() {
    // Both finishClosing() and the destructor come here, and this flag lets each popup lower the
    // count only once. With two popups open, the first takes the count from 2 to 1 and stops; the
    // second reaches 0 and unloads.
    if (!holdsAtlas) return;
    holdsAtlas = false;
    if (--atlasHolders > 0) return;
    engine::TextureCache::getInstance().removeTextureForKey(AtlasTexture);
    engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(Atlas);
}

bool InfoPopUp::init() {
    // A failure here leaves before the atlas is counted, so the destructor then has nothing to
    // give back.
    if (!engine::LayerColor::initWithColor(MenuParts::DimColor)) return false;
    messageId = -1;
    setKeypadEnabled(true);

    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    if (!frames.isSpriteFramesWithFileLoaded(Atlas)) frames.addSpriteFramesWithFile(Atlas);
    engine::TextureCache::getInstance().addImage(AtlasTexture);
    holdsAtlas = true;
    ++atlasHolders;

    // Only this layer is scaled on opening and closing; the dimming colour belongs to the popup
    // itself and keeps covering the screen.
    content = engine::Layer::create();
    addChild(content, 1);
    buildBox();
    buildCloseButton();

    MenuParts::popOpen(content);
    return true;
}

void InfoPopUp::buildBox() {
    engine::Sprite* box = engine::Sprite::createWithSpriteFrameName("popup-box.png");
    if (!box) return;
    box->setPosition(FtmUtil::screenWidth * 0.5f, FtmUtil::screenHeight * 0.5f);
    adjustHeight(box);
    content->addChild(box);
}

void InfoPopUp::buildCloseButton() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    // On a 1920 x 1080 screen that is neither of the two special devices, the button stands at
    // (1344, 810).
    const Vec2 at = FtmUtil::isDeviceIpad ? Vec2(W * 0.71f, H * 0.71f)
                                          : Vec2(W * 0.7f, H * (FtmUtil::isNexus_9 ? 0.728f : 0.75f));
    closeMenu = frameButtonMenu("pop_close.png", "pop_close.png", CloseButtonTag, at,
                                [this](engine::Ref* sender) { menuCloseCallback(sender); });
    if (!closeMenu) {
        // Without its button the popup still closes by the Back key.
        engine::logLevel(engine::LogLevel::Warning,
                         "INFO POPUP: no close button picture; the Back key closes the popup");
        return;
    }
    content->addChild(closeMenu, 1);
}

// Can be called again to change the message: the old picture goes first, so an unknown id leaves
// the box without one. The id is recorded even when no picture is found.
void InfoPopUp::setMessageWithId(int id) {
    messageId = id;
    if (messagePicture) {
        messagePicture->removeFromParent();
        messagePicture = nullptr;
    }
    for (const MessageRow& row : Messages) {
        if (row.id != id) continue;
        messagePicture = engine::Sprite::createWithSpriteFrameName(row.picture);
        if (!messagePicture) return;
        messagePicture->setPosition(FtmUtil::screenWidth * 0.5f, FtmUtil::screenHeight * row.y);
        // setScale sets both axes, so it has to come before the height adjustment, which it would
        // otherwise overwrite.
        messagePicture->setScale(row.scale);
        adjustHeight(messagePicture);
        content->addChild(messagePicture);
        return;
    }
    engine::logLevel(engine::LogLevel::Warning, "INFO POPUP: no message %d; the popup shows only its box",
                     id);
}

void InfoPopUp::addButtonWithActionType(int type) {
    if (type != YesButtonTag) {
        engine::logLevel(engine::LogLevel::Error, "INFO POPUP: no action button of type %d", type);
        return;
    }
    // A second call adds no second button. If the pictures were missing the pointer is still null,
    // and a later call tries again.
    if (yesMenu) return;
    yesMenu = frameButtonMenu("pop_yes.png", "pop_yes_p.png", YesButtonTag,
                              Vec2(FtmUtil::screenWidth * 0.5f, FtmUtil::screenHeight * 0.36f),
                              [this](engine::Ref* sender) { menuCloseCallback(sender); });
    if (yesMenu) content->addChild(yesMenu, 1);
}

void InfoPopUp::menuCloseCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    // The test for closing comes before the sound, so a tap during the shrinking is silent as well
    // as without effect.
    if (closing || !item) return;
    AudioManager::getInstance()->playEffect("btn2.mp3");
    switch (item->getTag()) {
        case YesButtonTag:
            // This branch does not close the popup: neither the closing flag nor isInfoPopUp is
            // touched.
            JavaCPPWrapper::sharedUtil()->killGame();
            break;
        case CloseButtonTag:
            closeCallback();
            break;
        default:
            break;
    }
}

void InfoPopUp::closeCallback() {
    if (closing) return;
    // Set before the animation starts, so a button and the Back key together cannot start it
    // twice. Until it ends, isInfoPopUp stays set and the screens below keep ignoring their
    // buttons.
    closing = true;
    if (closeMenu) closeMenu->setEnabled(false);
    if (yesMenu) yesMenu->setEnabled(false);
    MenuParts::popClose(content, [this] { finishClosing(); });
}

void InfoPopUp::finishClosing() {
    // Leaving the parent can drop the last reference to the popup while this method is still
    // running; this one keeps it alive to the end.
    engine::RefPtr<InfoPopUp> keep(this);
    // Cleared before the crash is posted, so observers of the notice already find no popup open.
    FtmUtil::isInfoPopUp = false;
    // The relic notice stands while a crash waits for the player: the flight
    // now carries on with the crash (and ends the run).
    if (FtmUtil::isCrashed) engine::NotificationCenter::getInstance().postNotification(Notify::PlaneCrashed);
    unloadAtlas();
    // The pointers are cleared before the children are removed, so none is left pointing at a
    // destroyed node.
    messagePicture = nullptr;
    closeMenu = yesMenu = nullptr;
    content = nullptr;
    removeAllChildren();
    removeFromParent();
}

// Takes the close button's path without its click sound, and never quits the game, even when the
// "yes" button is shown.
void InfoPopUp::keyBackClicked() {
    if (backHandled) return;
    backHandled = true;
    closeCallback();
}
