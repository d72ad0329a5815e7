// The small modal popup the game puts over any screen to tell the player
// something or to ask for a confirmation: one message picture chosen by id, a
// close button, and optionally the "yes" button that quits the game.
//
// The caller builds and shows it:
//     InfoPopUp* popup = InfoPopUp::create();
//     popup->setMessageWithId(InfoPopUp::NotEnoughRelics);
//     popup->setTag(InfoPopUp::PopUpTag);
//     FtmUtil::isInfoPopUp = true;
//     addChild(popup, 10000);
// While FtmUtil::isInfoPopUp is set the screens below ignore their own
// buttons; closing clears it. Closed after a crash (FtmUtil::isCrashed), it
// posts "xx7" once so that the flight carries on with the crash.
//
// Ownership: the popup's pictures and menus are its descendants.
#pragma once

#include "engine/layer_color.h"

namespace engine {
class Menu;
class Node;
class Sprite;
}  // namespace engine

class InfoPopUp : public engine::LayerColor {
public:
    // The tag every caller gives the popup, so that it can be found and removed.
    static constexpr int PopUpTag = 677;
    // Message ids: the picture that says it.
    enum Message {
        ExitConfirmation = 1,       // the main menu's Back key, with the "yes" button
        NotEnoughCoinsUpgrade = 2,  // an upgrade or a head start costs more coins
        NotEnoughCoinsSkip = 3,     // skipping a mission task costs more coins
        NotEnoughRelics = 4,        // flying on after a crash costs more relics
    };
    // Button tags; the "yes" tag is also its action type.
    static constexpr int YesButtonTag = 2;
    static constexpr int CloseButtonTag = 4;

    static InfoPopUp* create();
    // One taken away before its close finished (the menu's Back key removes it) gives its atlas back here.
    ~InfoPopUp() override;
    bool init() override;

    // Shows the picture of message `id`; an id without a picture adds nothing.
    void setMessageWithId(int id);
    // Type 2 adds the "yes" button, which quits the game through the host.
    void addButtonWithActionType(int type);

    // The close and "yes" buttons, told apart by tag.
    void menuCloseCallback(engine::Ref* sender);
    // Shrinks the popup away, then clears FtmUtil::isInfoPopUp, posts "xx7"
    // after a crash, unloads the popup's atlas and removes the popup. Once.
    void closeCallback();
    // Closes the popup, once.
    void keyBackClicked() override;

    // --- For tests
    int getMessageId() const { return messageId; }
    engine::Sprite* getMessagePicture() const { return messagePicture; }
    engine::Menu* getCloseMenu() const { return closeMenu; }
    // Null until the "yes" button is added.
    engine::Menu* getYesMenu() const { return yesMenu; }
    // The box, the message and the buttons, which scale in and out together.
    engine::Node* getContent() const { return content; }
    bool isClosing() const { return closing; }

protected:
    InfoPopUp() = default;

private:
    void buildBox();
    void buildCloseButton();
    // What closing does once the popup has shrunk away.
    void finishClosing();
    void unloadAtlas();

    int messageId = -1;
    // The Back key has already closed the popup.
    bool backHandled = false;
    // The popup is shrinking away: its buttons do nothing.
    bool closing = false;
    // Its atlas is loaded for it and not yet given back.
    bool holdsAtlas = false;
    static int atlasHolders;

    engine::Node* content = nullptr;
    engine::Sprite* messagePicture = nullptr;
    engine::Menu* closeMenu = nullptr;
    engine::Menu* yesMenu = nullptr;
};
