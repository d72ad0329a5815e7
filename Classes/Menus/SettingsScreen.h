// The settings popup: music on or off, sound effects on or off, log out of the
// social network, and close. The switches act on the audio manager, which
// stores them; each shows its "off" picture while it is off. Opened from the
// main menu (closing posts "xx13") or from the pause screen (FtmUtil::isFromPause:
// closing posts nothing, and music turned on stays paused until the run resumes).
//
// Ownership: the background and the menu are descendants of this layer.
#pragma once

#include <string>
#include <vector>

#include "engine/layer_color.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Ref;
}  // namespace engine

class SettingsScreen : public engine::LayerColor {
public:
    enum Button { CloseTag = 1, MusicTag = 2, SoundTag = 3, LogOutTag = 4 };

    static SettingsScreen* create();
    // The pictures its first screen draws on a phone, for the menu to decode
    // ahead, off the frame thread.
    static const std::vector<std::string>& phonePictures();
    bool init() override;

    // Every button, by tag.
    void menuCloseCallback(engine::Ref* sender);
    // Closes, once.
    void keyBackClicked() override;
    // The popup has shrunk away: tells the screen below and goes.
    void closeCallback();

    // --- For tests
    bool isClosing() const { return closing; }
    engine::Menu* getMenu() const { return menu; }
    // The switch `tag` (music or sound) shows its "off" picture.
    bool showsOff(int tag) const;

protected:
    SettingsScreen() = default;

private:
    engine::MenuItemSprite* addSwitch(int tag, const char* on, const char* off, float y);
    // Shows the on or off picture of switch `tag`.
    void showSwitch(int tag, bool on);
    void toggleMusic();
    void toggleSound();
    void close();

    bool closing = false;
    engine::Menu* menu = nullptr;
    engine::MenuItemSprite* musicButton = nullptr;
    engine::MenuItemSprite* soundButton = nullptr;
};
