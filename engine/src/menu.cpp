/*
 * Lets the user press items with a finger and runs the chosen item's callback on release. The menu
 * receives the touch as a layer, finds the item under it and keeps that item in selectedItem_ from
 * the start of the press until it ends, is cancelled, slides off or the menu leaves the stage.
 * Items hold their own enabled and selected state; picture items turn that state into the one
 * child picture that shows. The selectedItem_ pointer holds no reference, so code that removes
 * children must clear it first.
 */
#include "engine/menu.h"

#include <utility>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace engine {

// --- Menu

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    enabled_ = true;
    selectedItem_ = nullptr;
    // The menu is not running yet, so these three calls only store settings; Layer::onEnter
    // registers with them.
    setTouchPriority(HandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // The menu's origin is the centre of the screen: items placed at (0, 0) show there.
    const Size win = Director::getInstance()->getWinSize();
    // Layer::init made the position mean the lower left corner, so a 480 by 320 window puts the
    // children's origin at (240, 160).
    setPosition({win.width / 2, win.height / 2});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    for (MenuItem* item : items) {
        // Null entries are skipped, so a caller can pass a list with gaps; an empty list gives an
        // empty menu.
        if (item) addChild(item);
    }
    return true;
}

void Menu::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // A press in progress comes to nothing.
    if (!enabled && selectedItem_) {
        selectedItem_->unselected();
        selectedItem_ = nullptr;
    }
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Removal may free the child, so the pointer is dropped before the base class runs. The item
    // is not told that it is unselected.
    if (child && child == selectedItem_) selectedItem_ = nullptr;
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildrenWithCleanup(bool cleanup) {
    selectedItem_ = nullptr;
    Layer::removeAllChildrenWithCleanup(cleanup);
}

void Menu::alignItemsVertically(float padding) {
    // Starting at minus one padding leaves gaps only between items. Heights 40 and 20 with padding
    // 10 give -10 + 50 + 30 = 70, so y starts at 35 and the items land at 15 and -25, spanning 35
    // to -5 and -15 to -35. An item's position is taken as its centre, which holds for the anchor
    // MenuItem sets.
    float height = -padding;
    for (Node* child : children_) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : children_) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition({0, y - h / 2});
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    // The same scheme from left to right: widths 60 and 40 with padding 20 total 120, so x starts
    // at -60 and the items are centred at -30 and 40.
    float width = -padding;
    for (Node* child : children_) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : children_) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition({x + w / 2, 0});
        x += w + padding;
    }
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    const Vec2 location = touch->getLocation();
    // Topmost first: the last child drawn is the one the finger sees.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        // Children that are not menu items, such as decoration, neither react nor block the items
        // beneath them.
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space takes its rotation and scale, and those of its parents,
        // into account. The hit area is the content size.
        const Vec2 local = item->convertToNodeSpace(location);
        const Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // The touch dispatcher asks only menus that are running and shown with all their parents.
    if (!enabled_ || selectedItem_) return false;
    selectedItem_ = itemForTouch(touch);
    if (!selectedItem_) return false;
    selectedItem_->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    // Sliding moves the press: leaving an item gives null and releases it, and coming back or
    // reaching another item selects that one.
    MenuItem* item = enabled_ ? itemForTouch(touch) : nullptr;
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    (void)touch;
    // The pointer is cleared before the callback runs, so a callback that removes the item or
    // takes the menu off stage finds no press left to undo.
    MenuItem* item = std::exchange(selectedItem_, nullptr);
    if (!item) return;
    // The callback may remove the menu (or the item): keep both alive through it.
    RefPtr<Menu> self(this);
    RefPtr<MenuItem> keep(item);
    // The item returns to its normal look before its callback can act.
    item->unselected();
    item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    (void)touch;
    if (MenuItem* item = std::exchange(selectedItem_, nullptr)) item->unselected();
}

void Menu::onExit() {
    // A menu leaving in the middle of a press may get no end for that touch, so the item is
    // released here.
    if (MenuItem* item = std::exchange(selectedItem_, nullptr)) item->unselected();
    Layer::onExit();
}

// --- MenuItem

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    if (!item->initWithCallback(std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    enabled_ = true;
    selected_ = false;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::activate() {
    // An item without a callback can still be pressed; releasing it does nothing.
    if (!enabled_ || !callback_) return;
    // A copy: the callback may replace itself (or drop the item).
    Callback callback = callback_;
    RefPtr<MenuItem> self(this);
    callback(this);
}

Rect MenuItem::rect() const { return getBoundingBox(); }

// --- MenuItemSprite

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = new MenuItemSprite();
    if (!item->initWithNormalSprite(normal, selected, disabled, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!normal) {
        logLevel(LogLevel::Error, "MENU: a sprite item needs a normal picture");
        return false;
    }
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    // setNormalImage returns nothing, so a refused picture, one that already has a parent, shows
    // only in normal_ staying unchanged. A refused selected or disabled picture does not fail the
    // item, which then falls back to the normal one. Passing one node as both normal and selected
    // is such a refusal, as it is already a child by then.
    if (normal_ != normal) return false;
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

namespace {

// Replaces one of the item's pictures: `slot` holds the current one (a child).
bool replaceImage(MenuItemSprite* item, Node*& slot, Node* image) {
    if (image == slot) return false;
    if (image && image->getParent()) {
        log("MENU: a picture of a menu item already has a parent");
        return false;
    }
    // The slot holds no reference of its own; the child list keeps the picture alive, so removing
    // it may free it.
    if (slot) item->removeChild(slot, true);
    slot = image;
    if (image) {
        // The lower left corners of picture and item coincide, so the normal picture exactly
        // covers the touch area.
        image->setAnchorPoint({0, 0});
        image->setPosition({0, 0});
        item->addChild(image);
    }
    return true;
}

}  // namespace

void MenuItemSprite::setNormalImage(Node* image) {
    if (!replaceImage(this, normal_, image)) return;
    // Only the normal picture sets the size, so the touch area stays the same when another picture
    // shows.
    if (image) setContentSize(image->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    if (replaceImage(this, selectedImage_, image)) updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    if (replaceImage(this, disabled_, image)) updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    MenuItem::setEnabled(enabled);
    // Without this, an item disabled while pressed would look pressed again once enabled.
    if (!enabled) selected_ = false;
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // Exactly one picture shows: disabled, pressed or normal, falling back to normal.
    Node* shown = normal_;
    // A disabled item without a disabled picture keeps the normal one, even if it is marked
    // selected.
    if (!enabled_ && disabled_)
        shown = disabled_;
    else if (enabled_ && selected_ && selectedImage_)
        shown = selectedImage_;
    for (Node* image : {normal_, selectedImage_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

// --- MenuItemImage

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    return create(normalFile, selectedFile, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    Sprite* normal = normalFile.empty() ? nullptr : Sprite::create(normalFile);
    if (!normal) {
        if (normalFile.empty()) logLevel(LogLevel::Error, "MENU: an image item needs a normal picture");
        return nullptr;  // otherwise the texture cache has logged the missing file
    }
    // An empty name means no picture for that state, and the item then shows its normal picture
    // instead.
    Sprite* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    Sprite* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    auto* item = new MenuItemImage();
    if (!item->initWithNormalSprite(normal, selected, disabled, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

}  // namespace engine
