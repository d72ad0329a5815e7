/*
 * Builds the update notice from two atlases it loads itself and takes it down again. Both buttons
 * lead to one callback, which asks the host to update if needed and then closes. The Back key
 * reaches the same closing step one frame later. `closing` keeps that step from running twice, and
 * `atlasesLoaded` keeps the atlases from being given back twice, whichever way the notice goes.
 */
#include "Menus/UpdateAvailable.h"

#include <utility>

#include "Common/AudioManager.h"
#include "Common/Autoreleased.h"
#include "Common/FtmUtil.h"
#include "Common/MenuParts.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

using engine::Vec2;

namespace {

struct Atlas {
    const char* plist;
    const char* texture;
};
// Loading needs only the frame list's name, but giving an atlas back needs both: the frames go by
// list, the picture by its key.
constexpr Atlas Atlases[] = {{"pop_info.plist", "pop_info.png"}, {"game_update.plist", "game_update.png"}};

}  // namespace

UpdateAvailable* UpdateAvailable::create() { return autoreleasedAfterInit(new UpdateAvailable()); }

// Covers the case where the main menu removes the notice by its tag and closeCallback does not
// run. After closeCallback this does nothing.
UpdateAvailable::~UpdateAvailable() { unloadAtlases(); }

bool UpdateAvailable::init() {
    if (!engine::LayerColor::initWithColor(MenuParts::DimColor)) return false;
    setKeypadEnabled(true);
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (const Atlas& atlas : Atlases) {
        if (!frames.isSpriteFramesWithFileLoaded(atlas.plist)) frames.addSpriteFramesWithFile(atlas.plist);
    }
    // Set only now, so a notice whose init failed above does not unload atlases it did not load.
    atlasesLoaded = true;

    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    panel = engine::Sprite::createWithSpriteFrameName("gup.png");
    if (panel) {
        panel->setPosition(W * 0.5f, H * 0.5f);
        FtmUtil::adjust_Y_Scale(panel);
        addChild(panel, 0);
    }

    const bool tablet = FtmUtil::isDeviceIpad;
    const Vec2 updateAt(W * 0.4f, H * (tablet ? 0.35f : 0.33f));
    const Vec2 closeAt(W * (tablet ? 0.71f : 0.7f), H * (FtmUtil::isNexus_9 ? 0.728f : 0.75f));
    auto pressed = [this](engine::Ref* sender) { menuCloseCallback(sender); };
    std::vector<engine::MenuItem*> items;
    if (auto* update =
            MenuParts::frameButton("update_btn.png", "update_game_press.png", UpdateTag, updateAt, pressed))
        items.push_back(update);
    if (auto* close = MenuParts::frameButton("pop_close.png", "pop_close.png", CloseTag, closeAt, pressed))
        items.push_back(close);
    // A missing button does not fail init: the notice still opens with what it has.
    if (items.size() < 2)
        engine::logLevel(engine::LogLevel::Error,
                         "UPDATE NOTICE: a button picture is missing; the Back key closes the notice");
    menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    addChild(menu, 1);
    return true;
}

void UpdateAvailable::menuCloseCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item || closing) return;
    AudioManager::getInstance()->playEffect("btn2.mp3");
    switch (item->getTag()) {
        case UpdateTag:
            JavaCPPWrapper::sharedUtil()->updateVersion();
            closeCallback();
            break;
        case CloseTag:
            closeCallback();
            break;
        default:
            break;
    }
}

void UpdateAvailable::keyBackClicked() {
    if (closing) return;
    // During the one-frame wait this refuses button presses and a second Back press.
    closing = true;
    if (menu) menu->setEnabled(false);
    // The main menu hears the same key after the notice and takes the notice
    // away itself while FtmUtil::isInfoPopUp is still set; closing on the next
    // frame keeps that one press from also opening the quit confirmation.
    runAction(engine::Sequence::create({
        engine::DelayTime::create(0),
        engine::CallFunc::create([this] {
            // Cleared just before the call, because closeCallback returns at once while it is set.
            closing = false;
            closeCallback();
        }),
    }));
}

void UpdateAvailable::closeCallback() {
    if (closing) return;
    closing = true;
    // Removal from the parent may drop the last reference to the notice; this one keeps it alive
    // until the method returns.
    engine::RefPtr<UpdateAvailable> keep(this);
    FtmUtil::isInfoPopUp = false;
    unloadAtlases();
    menu = nullptr;
    panel = nullptr;
    removeAllChildren();
    removeFromParent();
}

void UpdateAvailable::unloadAtlases() {
    if (!atlasesLoaded) return;
    atlasesLoaded = false;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (const Atlas& atlas : Atlases) {
        frames.removeSpriteFramesFromFile(atlas.plist);
        engine::TextureCache::getInstance().removeTextureForKey(atlas.texture);
    }
}
