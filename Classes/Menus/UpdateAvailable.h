// The notice that a newer version of the game exists, with a button that
// opens the game's store page. The main menu shows it once per report from
// the host, with tag 677 over everything, and sets FtmUtil::isInfoPopUp while
// it stands; the buttons below were not disabled for it, so closing posts
// nothing.
//
// Ownership: the panel and the menu are children of the popup.
#pragma once

#include "engine/layer_color.h"

namespace engine {
class Menu;
class Ref;
class Sprite;
}  // namespace engine

class UpdateAvailable : public engine::LayerColor {
public:
    enum Button { UpdateTag = 1, CloseTag = 4 };

    static UpdateAvailable* create();
    ~UpdateAvailable() override;
    bool init() override;

    // Update: the host opens the store page, then the notice closes. Close: it closes.
    void menuCloseCallback(engine::Ref* sender);
    // Closes the notice on the next frame, once. The main menu may take it away first.
    void keyBackClicked() override;
    // Clears FtmUtil::isInfoPopUp, gives back the notice's atlases and removes it.
    void closeCallback();

    // --- For tests
    bool isClosing() const { return closing; }
    engine::Menu* getMenu() const { return menu; }
    engine::Sprite* getPanel() const { return panel; }

protected:
    UpdateAvailable() = default;

private:
    void unloadAtlases();

    bool closing = false;
    bool atlasesLoaded = false;
    engine::Menu* menu = nullptr;
    engine::Sprite* panel = nullptr;
};
