/*
 * Chooses the menu's atlas and picture names by device and builds its picture buttons. The names
 * follow FtmUtil::isDeviceIpad at each call, so that flag must not change between loading and
 * unloading, or the wrong set would be released. A button asks menuPicture for each of its two
 * pictures, which tries the atlas when told to and otherwise uses the picture's own file.
 */
#include "Menus/SplashUIParts.h"

#include <utility>

#include "Common/FtmUtil.h"
#include "Common/MenuParts.h"
#include "engine/sprite.h"

namespace SplashUIParts {

const char* badgeAtlas() { return FtmUtil::isDeviceIpad ? "badges_1.plist" : "badges_0.plist"; }
const char* badgeTexture() { return FtmUtil::isDeviceIpad ? "badges_1.png" : "badges_0.png"; }
const char* shopBackgroundAtlas() { return FtmUtil::isDeviceIpad ? "shop_ui_2.plist" : "shop_bg.plist"; }
const char* shopBackgroundTexture() { return FtmUtil::isDeviceIpad ? "shop_ui_2.png" : "shop_bg.png"; }

const std::vector<const char*>& preloadedTextures() {
    static const std::vector<const char*> phone = {"dlb.png", "dlb_press.png", "wing_left.png",
                                                   "wing_right.png"};
    static const std::vector<const char*> tablet = {"dlb@2x.png", "dlb_press@2x.png", "wing_left@2x.png",
                                                    "wing_right@2x.png"};
    return FtmUtil::isDeviceIpad ? tablet : phone;
}

engine::Sprite* menuPicture(const char* name, bool fromAtlas) {
    if (fromAtlas) {
        // A name absent from the atlases falls through to its file.
        if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(name)) return frame;
    }
    return MenuParts::picture(name);
}

engine::MenuItemSprite* pictureButton(const char* normal, const char* pressed, int tag, engine::Vec2 at,
                                      engine::MenuItem::Callback callback) {
    // The flag is read at each call, so badges added after the atlases arrive can use them while
    // earlier ones came from files.
    return pictureButton(normal, pressed, tag, at, std::move(callback), FtmUtil::isUIAssestsLoaded);
}

engine::MenuItemSprite* pictureButton(const char* normal, const char* pressed, int tag, engine::Vec2 at,
                                      engine::MenuItem::Callback callback, bool fromAtlas) {
    engine::Sprite* normalPicture = menuPicture(normal, fromAtlas);
    engine::Sprite* pressedPicture = menuPicture(pressed, fromAtlas);
    // One missing picture is enough to give no button; callers must handle null.
    if (!normalPicture || !pressedPicture) return nullptr;
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(normalPicture, pressedPicture, std::move(callback));
    item->setTag(tag);
    item->setPosition(at);
    FtmUtil::adjust_Y_Scale(item);
    return item;
}

}  // namespace SplashUIParts
