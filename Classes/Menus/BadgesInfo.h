// The badges popup the main menu opens when a badge is pressed: the five
// badges top to bottom, each row with its title and the score it needs under a
// lock mask, and a "passed" stamp in place of the mask on every badge earned.
// Opening it earns the next badge if the best score has reached it.
//
// Ownership: the pictures and the close menu are descendants of `content`, a
// child of the popup; the vectors below point at those children.
#pragma once

#include <string>
#include <vector>

#include "engine/layer_color.h"

namespace engine {
class Menu;
class Node;
class Ref;
class Sprite;
}  // namespace engine

class BadgesInfo : public engine::LayerColor {
public:
    static constexpr int CloseTag = 1;

    static BadgesInfo* create();
    // The pictures its first screen draws on a phone, for the menu to decode
    // ahead, off the frame thread.
    static const std::vector<std::string>& phonePictures();
    bool init() override;

    // The score badge `n` (1-5) needs; 0 outside that range.
    static int getTargetScore(int n);

    // The close button: shrinks the popup away, then posts "xx13" and removes it.
    void menuCloseCallback(engine::Ref* sender);
    // Closes the popup, once.
    void keyBackClicked() override;

    // --- For tests
    bool isClosing() const { return closing; }
    engine::Node* getContent() const { return content; }
    engine::Menu* getCloseMenu() const { return closeMenu; }
    // Row n - 1 for badge n; null where the picture is missing.
    const std::vector<engine::Sprite*>& getLockMasks() const { return lockMasks; }
    const std::vector<engine::Sprite*>& getRequirements() const { return requirements; }
    const std::vector<engine::Sprite*>& getTitles() const { return titles; }
    const std::vector<engine::Sprite*>& getStamps() const { return stamps; }
    // The height of badge n's row, a fraction of the screen height.
    static float rowY(int n);

protected:
    BadgesInfo() = default;

private:
    void addRows();
    void stampEarnedBadges(int earned);
    void close();
    void finishClosing();

    bool closing = false;
    engine::Node* content = nullptr;
    engine::Menu* closeMenu = nullptr;
    std::vector<engine::Sprite*> lockMasks;
    std::vector<engine::Sprite*> requirements;
    std::vector<engine::Sprite*> titles;
    std::vector<engine::Sprite*> stamps;
};
