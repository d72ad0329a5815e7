/*
 * Runs the shop popup from opening to removal. initWithTab loads the atlases, builds the frame and
 * buttons under content and shows the first tab; after that, button presses arrive at
 * menuCloseCallback, which swaps the tab or starts closing. Closing has two stages: close locks
 * the input and starts the animation, and closeCallback takes everything down at its end. The
 * current tab, its layer and the state of the tab buttons are set together in showTab.
 */
#include "Shop/ShopUI.h"

#include "Common/AudioManager.h"
#include "Common/Autoreleased.h"
#include "Common/FtmUtil.h"
#include "Common/MenuParts.h"
#include "Common/Notify.h"
#include "Shop/EarnFreeCoins.h"
#include "Shop/PlanesUI.h"
#include "Shop/ShopParts.h"
#include "Shop/UpgradeUI.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

using engine::Vec2;

namespace {

// The selected picture serves for both the pressed and the disabled button, which is how the open
// tab is marked.
struct TabButton {
    int tag;
    const char* normal;
    const char* selected;
    float y;  // fraction of the screen height
};
// buildPanel and updateButtonStates both walk this table. A new tab also needs its case in showTab
// and its tag among those that initWithTab and menuCloseCallback accept.
constexpr TabButton TabButtons[] = {
    {ShopUI::UpgradesTag, "upgradesV2.png", "upgrades_selectedV2.png", 0.57f},
    {ShopUI::FreeCoinsTag, "earnV2.png", "earn_coins_V2.png", 0.38f},
    {ShopUI::PlanesTag, "planes_btnV2.png", "planes_selectedV2.png", 0.19f},
};
// The side panel of tab buttons, left of the tab.
constexpr float ButtonsX = 0.165f;

// Each atlas and its texture must be picked by the same test, because unloadAtlases drops them as
// a pair.
const char* shopAtlas() { return FtmUtil::isDeviceIpad ? "shop_ui_22.plist" : "shop_ui.plist"; }
const char* shopTexture() { return FtmUtil::isDeviceIpad ? "shop_ui_22.png" : "shop_ui.png"; }
const char* backgroundAtlas() { return FtmUtil::isDeviceIpad ? "shop_ui_2.plist" : "shop_bg.plist"; }
const char* backgroundTexture() { return FtmUtil::isDeviceIpad ? "shop_ui_2.png" : "shop_bg.png"; }

}  // namespace

const std::vector<std::string>& ShopUI::phonePictures() {
    // Built on the first call and kept from then on, so the returned reference stays valid.
    static const std::vector<std::string> phone = {
        // The background atlas's texture (the menu loads the atlas), then the upgrades tab it opens on.
        "shop_bg.png",
        "btns-panel.png",
        "close-button.png",
        "upgradesV2.png",
        "upgrades_selectedV2.png",
        "planes_btnV2.png",
        "planes_selectedV2.png",
        "earnV2.png",
        "earn_coins_V2.png",
        "upgrade_titleV2.png",
        "boosterV2.png",
        "magnetV2.png",
        "multiplierV2.png",
        "red-coinsV2.png",
        "buy-btn.png",
        "buy-btn-press.png",
        "divider.png",
        "divider-up.png",
        "divider-down.png",
        "scroll-bar.png",
        "scoler.png"};
    return phone;
}

ShopUI* ShopUI::create() { return create(UpgradesTag); }

ShopUI* ShopUI::create(int tab) {
    ShopUI* shop = new ShopUI();
    return autoreleasedIfMade(shop, shop->initWithTab(tab));
}

// The order matters: pictures need the atlases, buildPanel and showTab add to content, and showTab
// disables a button that buildPanel must already have made.
bool ShopUI::initWithTab(int tab) {
    if (!engine::LayerColor::initWithColor(engine::Color4B{0, 0, 0, 0})) return false;
    loadAtlases();
    setKeypadEnabled(true);
    content = engine::Layer::create();
    addChild(content);
    buildPanel();
    // Other numbers, CloseTag included, become UpgradesTag, so currentTab names a real tab.
    showTab(tab == FreeCoinsTag || tab == PlanesTag ? tab : UpgradesTag);
    MenuParts::popOpen(content);
    return true;
}

void ShopUI::loadAtlases() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile(shopAtlas());
    // Remembered rather than asked again on closing, so that unloading matches what was loaded
    // even if isSplash has changed in between.
    ownsBackgroundAtlas = !FtmUtil::isSplash;
    if (ownsBackgroundAtlas) frames.addSpriteFramesWithFile(backgroundAtlas());
}

void ShopUI::unloadAtlases() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    frames.removeSpriteFramesFromFile(shopAtlas());
    textures.removeTextureForKey(shopTexture());
    if (!ownsBackgroundAtlas) return;
    frames.removeSpriteFramesFromFile(backgroundAtlas());
    textures.removeTextureForKey(backgroundTexture());
}

void ShopUI::buildPanel() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    // The frame is the background atlas's only picture, named as its texture.
    if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("shop_bg.png")) {
        frame->setPosition(W * 0.56f, H * 0.5f);
        if (FtmUtil::isDeviceIpad) frame->setScale(0.92f);
        FtmUtil::adjust_Y_Scale(frame);
        content->addChild(frame);
    }
    ShopParts::addPicture(content, "btns-panel.png", Vec2(W * ButtonsX, H * 0.47f));

    auto pressed = [this](engine::Ref* sender) { menuCloseCallback(sender); };
    buttonMenu = engine::Menu::create();
    buttonMenu->setPosition(0, 0);
    const float closeX = FtmUtil::isDeviceIpad ? (FtmUtil::isIphone_4 ? 0.859f : 0.85f) : 0.8f;
    const char* closePicture = FtmUtil::isDeviceIpad ? "close-btn@2x.png" : "close-button.png";
    if (auto* close = MenuParts::pictureButton(closePicture, closePicture, CloseTag,
                                               Vec2(W * closeX, H * 0.92f), pressed))
        buttonMenu->addChild(close);
    else
        engine::logLevel(engine::LogLevel::Error,
                         "SHOP: no close button picture; the Back key closes the shop");
    for (const TabButton& tab : TabButtons) {
        auto* item = MenuParts::pictureButton(tab.normal, tab.selected, tab.tag,
                                              Vec2(W * ButtonsX, H * tab.y), pressed);
        // A tab whose button could not be made is left out of the menu; updateButtonStates skips
        // the gap.
        if (!item) continue;
        // Shown selected, a tab's button cannot be pressed.
        if (engine::Sprite* disabled = MenuParts::picture(tab.selected)) item->setDisabledImage(disabled);
        buttonMenu->addChild(item);
    }
    content->addChild(buttonMenu, 1);
}

// The old tab is removed before the new one is created, so the two never stand in content
// together. If create returns null, the tab still counts as current and content has no tab layer.
void ShopUI::showTab(int tab) {
    removeCurrentCHILD();
    engine::Node* layer = nullptr;
    switch (tab) {
        case FreeCoinsTag:
            layer = EarnFreeCoins::create();
            break;
        case PlanesTag:
            layer = PlanesUI::create();
            break;
        default:
            layer = UpgradeUI::create();
            break;
    }
    currentTab = tab;
    currentLayer = layer;
    if (layer) content->addChild(layer, ShopParts::TabZ);
    updateButtonStates(tab);
}

void ShopUI::updateButtonStates(int tab) {
    if (!buttonMenu) return;
    for (const TabButton& button : TabButtons) {
        auto* item = dynamic_cast<engine::MenuItem*>(buttonMenu->getChildByTag(button.tag));
        // With PlanesTag open, buttons 3 and 4 are live and button 5 is disabled.
        if (item) item->setEnabled(button.tag != tab);
    }
}

void ShopUI::removeCurrentCHILD() {
    if (!currentLayer) return;
    currentLayer->removeFromParent();
    // Cleared at once, since removal may destroy the layer. A second call, such as the one from
    // closeCallback, then finds nothing to do.
    currentLayer = nullptr;
}

void ShopUI::menuCloseCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    // While an information popup stands, its own button is the only one that works.
    if (!item || closing || FtmUtil::isInfoPopUp) return;
    const int tag = item->getTag();
    if (tag == CloseTag) {
        AudioManager::getInstance()->playEffect("btn2.mp3");
        close();
        return;
    }
    if (tag != UpgradesTag && tag != FreeCoinsTag && tag != PlanesTag) return;
    // Backs up the disabled button: the open tab is not torn down and rebuilt.
    if (tag == currentTab) return;
    AudioManager::getInstance()->playEffect("btn2.mp3");
    showTab(tag);
}

void ShopUI::keyBackClicked() {
    // The information popup takes the Back key for itself.
    if (closing || FtmUtil::isInfoPopUp) return;
    close();
}

void ShopUI::close() {
    if (closing) return;
    // Set before the animation starts, so that neither another press nor the Back key can begin a
    // second close and run closeCallback twice.
    closing = true;
    if (buttonMenu) buttonMenu->setEnabled(false);
    MenuParts::popClose(content, [this] { closeCallback(); });
}

// The local reference keeps the shop alive to the end of the method, as removeFromParent may drop
// the last other one. The tab goes before the notice is posted, the members are cleared before the
// children they point to are removed, and the atlases are unloaded only once the shop's own
// pictures are gone.
void ShopUI::closeCallback() {
    engine::RefPtr<ShopUI> keep(this);
    removeCurrentCHILD();
    engine::NotificationCenter::getInstance().postNotification(Notify::PopupClosed);
    buttonMenu = nullptr;
    content = nullptr;
    removeAllChildren();
    unloadAtlases();
    removeFromParent();
}
