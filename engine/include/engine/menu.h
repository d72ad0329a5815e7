// Menus of picture buttons.
//
// A Menu is a layer that takes touches at priority -128 (before ordinary
// layers) and swallows the touches it claims: a touch that starts on an
// enabled, visible item selects it; moving off unselects it, moving onto
// another item selects that one; lifting the finger on the selected item
// activates it (its callback runs with the item as sender). A disabled menu
// claims nothing. Like other layers it fills the screen; by default it is
// placed with its centre at the centre of the screen (set its position to
// (0, 0) to place items in screen coordinates). Menus cascade opacity and
// colour to their items.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/layer.h"

namespace engine {

class MenuItem;

class Menu : public Layer {
public:
    static constexpr int HandlerPriority = -128;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Lays the items out in a column (row) centred on the menu's origin, `padding` apart.
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);
    MenuItem* getSelectedItem() const { return selectedItem_; }

    // Removing the pressed item ends its press.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    Menu() = default;
    // The enabled, visible item under the touch; null when none.
    MenuItem* itemForTouch(Touch* touch) const;

    bool enabled_ = true;
    MenuItem* selectedItem_ = nullptr;  // a child; not retained
};

// A button: selected while pressed, activated on release.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = nullptr);
    bool initWithCallback(Callback callback);

    // A disabled item shows its disabled picture (if any) and ignores touches.
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void selected();
    virtual void unselected();
    // Runs the callback (when enabled).
    virtual void activate();
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // The item's rectangle in its parent's space.
    Rect rect() const;

protected:
    MenuItem() = default;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// A button made of up to three picture nodes (usually sprites): normal,
// selected (shown while pressed) and disabled. The item takes the normal
// picture's size and retains the pictures as its children.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback);

    Node* getNormalImage() const { return normal_; }
    void setNormalImage(Node* image);
    Node* getSelectedImage() const { return selectedImage_; }
    void setSelectedImage(Node* image);
    Node* getDisabledImage() const { return disabled_; }
    void setDisabledImage(Node* image);

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

protected:
    MenuItemSprite() = default;
    void updateImagesVisibility();

    Node* normal_ = nullptr;         // child
    Node* selectedImage_ = nullptr;  // child
    Node* disabled_ = nullptr;       // child
};

// A MenuItemSprite built from picture files (through the texture cache).
class MenuItemImage : public MenuItemSprite {
public:
    // Null and one log line when the normal picture is missing; an empty name means no picture.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback);

protected:
    MenuItemImage() = default;
};

}  // namespace engine
