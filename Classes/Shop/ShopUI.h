// The shop: a popup over the screen that opened it, with one tab at a time
// (upgrades, free coins, planes) chosen on its side buttons, and a close
// button. Each tab is made anew when it is chosen, so it reads the store
// afresh. Closing shrinks the shop away and posts "xx13", on which the screen
// beneath enables its own buttons again.
//
// Ownership: the panel, the buttons and the current tab are descendants of
// `content`, a child of the shop, which scales as the shop pops in and out.
#pragma once

#include <string>
#include <vector>

#include "engine/layer_color.h"

namespace engine {
class Menu;
class Node;
class Ref;
}  // namespace engine

class ShopUI : public engine::LayerColor {
public:
    // Button tags; the tab tags also name the tabs.
    enum Button { CloseTag = 1, UpgradesTag = 3, FreeCoinsTag = 4, PlanesTag = 5 };

    // Opens on the upgrades tab.
    static ShopUI* create();
    // Opens on `tab` (a tab tag; any other opens the upgrades).
    static ShopUI* create(int tab);
    // The pictures its first screen draws on a phone, for the menu to decode
    // ahead, off the frame thread.
    static const std::vector<std::string>& phonePictures();
    bool initWithTab(int tab);

    // The close and tab buttons, by tag.
    void menuCloseCallback(engine::Ref* sender);
    // The button of `tab` shows selected and is disabled; the others are live.
    void updateButtonStates(int tab);
    // Removes the current tab's layer.
    void removeCurrentCHILD();
    // The end of the closing animation: the tab goes, "xx13" is posted, the
    // shop's atlases are unloaded and the shop removes itself.
    void closeCallback();
    // Closes the shop, once; left to an information popup while one is open.
    void keyBackClicked() override;

    // --- For tests
    int getCurrentTab() const { return currentTab; }
    engine::Node* getCurrentLayer() const { return currentLayer; }
    engine::Menu* getButtonMenu() const { return buttonMenu; }
    engine::Node* getContent() const { return content; }
    bool isClosing() const { return closing; }

protected:
    ShopUI() = default;

private:
    void loadAtlases();
    void unloadAtlases();
    void buildPanel();
    void showTab(int tab);
    void close();

    int currentTab = UpgradesTag;
    bool closing = false;
    // The main menu keeps the background atlas loaded; opened elsewhere the shop loads it.
    bool ownsBackgroundAtlas = false;
    engine::Node* content = nullptr;
    engine::Node* currentLayer = nullptr;
    engine::Menu* buttonMenu = nullptr;
};
