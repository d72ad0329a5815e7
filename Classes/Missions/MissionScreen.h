// The missions popup the main menu opens: the current mission's three tasks
// (icon, text, and the price in coins of skipping each open one), the
// multiplier the mission gives now and the one finishing it brings. Skipping
// pays the price and completes the task; every completion while the popup is
// open slides the mission banner down from the top. Closing saves the
// mission progress and posts "xx13".
//
// Ownership: every picture, label and menu is a descendant of this layer; the
// arrays below point at those children (null where a picture or font is
// missing). The not-enough-coins popup is a child too, tagged 677.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/layer_color.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class Ref;
class Sprite;
}  // namespace engine

class MissionScreen : public engine::LayerColor {
public:
    // Button tags: close, and the skip buttons of tasks 1 to 3.
    enum Button { CloseTag = 1, FirstSkipTag = 2 };
    static constexpr int InfoPopUpTag = 677;

    static MissionScreen* create();
    // The pictures its first screen draws on a phone, for the menu to decode
    // ahead, off the frame thread.
    static const std::vector<std::string>& phonePictures();
    ~MissionScreen() override;
    bool init() override;

    // Every button, by tag.
    void menuCloseCallback(engine::Ref* sender);
    // "xx22": a task (or the whole mission) was completed; the banner shows it.
    void missionDoneListner();
    // Shows the (new) current mission: every task open, its texts and prices.
    void updateMissionsLabels();
    // The banner is back above the screen: its text goes.
    void doneLabelCallback();
    // Closes the not-enough-coins popup's press first, then the popup itself.
    void keyBackClicked() override;

    // --- For tests
    bool isClosing() const { return closing; }
    bool isPopupOpen() const { return popupOpen; }
    engine::Sprite* getPanel() const { return panel; }
    engine::Sprite* getMissionIcon(int task) const { return missionIcons[task - 1]; }
    engine::Label* getTaskLabel(int task) const { return taskLabels[task - 1]; }
    engine::Label* getSkipPriceLabel(int task) const { return skipPriceLabels[task - 1]; }
    engine::MenuItem* getSkipButton(int task) const { return skipButtons[task - 1]; }
    engine::Menu* getSkipMenu() const { return skipMenu; }
    engine::Menu* getCloseMenu() const { return closeMenu; }
    engine::Label* getFooterLabel() const { return footerLabel; }
    engine::Label* getNextMultiplierLabel() const { return nextMultiplierLabel; }
    engine::Label* getMultiplierLabel() const { return multiplierLabel; }
    engine::Sprite* getBanner() const { return banner; }
    // The banner's text; null while no banner shows.
    engine::Label* getBannerLabel() const { return bannerLabel; }

protected:
    MissionScreen() = default;

private:
    void buildBackground();
    void buildButtons();
    void buildTaskRows();
    void buildFooter();
    void buildBanner();
    void showCompletionState();
    // Puts task text `task` to the right of its icon, kept clear of its skip button.
    void placeTaskLabel(int task);
    void fitPriceLabel(int task);
    // Task `task` is complete: dimmed, without its icon, not for sale.
    void markTaskDone(int task);
    void skipTask(int task);
    void openNotEnoughCoins();
    void showBanner(const std::string& text, float scaleX, float hold);
    void close();
    void finishClosing();

    bool popupOpen = false;
    bool closing = false;

    engine::Sprite* panel = nullptr;
    std::array<engine::Sprite*, 3> missionIcons{};
    std::array<engine::Label*, 3> taskLabels{};
    std::array<engine::MenuItem*, 3> skipButtons{};
    std::array<engine::Label*, 3> skipPriceLabels{};
    engine::Menu* skipMenu = nullptr;
    engine::Menu* closeMenu = nullptr;
    engine::MenuItem* closeButton = nullptr;
    engine::Label* footerLabel = nullptr;
    engine::Label* nextMultiplierLabel = nullptr;
    engine::Label* multiplierLabel = nullptr;
    engine::Sprite* banner = nullptr;
    engine::Label* bannerLabel = nullptr;
};
