// The main menu, the hub between runs: the animated title over drifting
// clouds, the player's rank and best score, the row of badges, and the play,
// settings, shop, missions, friends and daily-bonus buttons. Entering it
// advances the daily-bonus calendar, grants the badges the stored best score
// has reached and, after a long absence, asks the host for a reminder; two
// seconds later it opens the daily bonus when a day is waiting and decides on
// an interstitial, the update notice or the rating popup. Play loads the
// run's pictures and fades to the run.
//
// Ownership: every picture, label, menu and popup is a descendant of this
// layer. The pointers below are cleared where their node is removed;
// `dimLayer` and `ratingPopup` are null while nothing stands over the menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/layer.h"

namespace engine {
class Label;
class LayerColor;
class Menu;
class MenuItemSprite;
class Node;
class Ref;
class Scene;
class Sprite;
}  // namespace engine

class SplashUI : public engine::Layer {
public:
    // Main-menu button tags.
    enum Button {
        PlayTag = 1,
        SettingsTag = 2,
        ShopTag = 3,
        MissionsTag = 4,
        FriendsTag = 5,
        DailyBonusTag = 7,
        // The badges of the row are 11 (bronze) to 15 (ultimate).
        FirstBadgeTag = 11,
    };
    // Rating-popup button tags: the stars are 1 to 5.
    enum RateButton { SubmitTag = 7, CloseRatingTag = 8, FeedbackTag = 9, RateTag = 10 };
    // The badges introduction shown before the first run.
    static constexpr int BadgesIntroTag = 1212;
    // The popups' pictures are queued for decoding this long after entry.
    static constexpr float PopupPreloadDelay = 0.5f;
    // The quit confirmation and the update notice.
    static constexpr int InfoPopUpTag = 677;
    // Repeating frame animations, stopped by this tag.
    static constexpr int FrameAnimationTag = 101;
    // The user-preferences key that says the player has rated the game.
    static constexpr const char* RatedKey = "isRated";

    static SplashUI* create();
    // A new scene holding a new menu.
    static engine::Scene* scene();
    ~SplashUI() override;
    bool init() override;

    // The score badge `n` (1-5) needs; 10000000 outside that range.
    static int getTargetScore(int n);
    // The rank title for `badges` owned badges (0-5); "" outside.
    static const char* rankTitle(int badges);
    // The pictures the first menu of a launch builds itself from before the
    // interface atlases are in (its buttons on this device, the badge row, the
    // daily-bonus button and the rank's wings). The loading scene decodes
    // them alongside its own loads, so that the frame that shows the menu
    // finds them in the cache.
    static std::vector<std::string> firstEntryPictures();

    // --- Buttons and handlers
    // Every main-menu button and every badge of the row.
    void menuCloseCallback(engine::Ref* sender);
    // Every button of the rating popup.
    void rateMenuCallback(engine::Ref* sender);
    // The close button of the badges introduction: the first run starts.
    void badgesMenuCloseCallback(engine::Ref* sender);
    // "xx13": a popup has closed; the menu works again.
    void enableBtnsCallback();
    // "xx23": the best score changed.
    void updateHighSCoreListner();
    void keyBackClicked() override;

    // --- For tests
    int getBadgeCount() const { return badgeCount; }
    bool isPopupOpen() const { return popupOpen; }
    bool isRatingOpen() const { return ratingOpen; }
    bool isDailyBonusDue() const { return dailyBonusDue; }
    bool isLeaving() const { return leaving; }
    bool wasUiLoaded() const { return uiWasLoaded; }
    int getGameLoadCount() const { return gameLoadCount; }
    int getRating() const { return rating; }
    engine::Menu* getMainMenu() const { return mainMenu; }
    engine::Menu* getBadgeMenu() const { return badgeMenu; }
    engine::LayerColor* getDimLayer() const { return dimLayer; }
    engine::Label* getBestScoreLabel() const { return bestScoreLabel; }
    engine::Label* getHighScoreTitle() const { return highScoreTitle; }
    engine::Label* getRankLabel() const { return rankLabel; }
    engine::Node* getRatingPopup() const { return ratingPopup; }
    engine::Menu* getRatingMenu() const { return ratingMenu; }
    engine::Sprite* getRatingPrompt() const { return ratingPrompt; }
    // The nodes whose animations stop when a run starts.
    const std::vector<engine::Node*>& getAnimatedNodes() const { return animatedNodes; }
    // Where the high-score labels must stay, in screen points.
    static engine::Rect highScoreBox();
    // Where the rank title must stay, in screen points.
    static engine::Rect rankTitleBox();

protected:
    SplashUI() = default;

private:
    // --- Entry, in order
    void loadMenuAtlases();
    // Gives back what the menu loaded for itself.
    void unloadMenuAtlases();
    // The interface atlases (until they are in, the menu's pictures come from
    // their own files) and the run's pictures, once the menu's first frame is drawn.
    void queueBackgroundLoads();
    void loadInterfaceAtlases();
    // The buttons and badges take their pictures from the interface atlases, just arrived.
    void useAtlasPictures();
    void addBackdrop();
    void requestReminder(double lateness);
    void grantBadges();
    void populateUi();
    void addTitle();
    void addButtons();
    void addRankAndScore();
    // Adds the next badge of the row (`badgeStep`) and, after its landing, the one after.
    void addBagesUI();
    void dimUnearnedBadges();

    // --- Timed steps
    void checkDailyBonus();
    void showAds();
    void showBadgesSchedular();
    // While the menu stands, the run's fonts and pictures and, when the first
    // press of play will show it, the badges introduction decode off the
    // frame thread.
    void preloadForPlay();
    // The popups' pictures, decoded ahead behind the menu's own and the run's.
    void preloadPopups();
    void dropPopupPictures();
    // The introduction decoded for a press that never came is given back.
    void dropUnshownBadgesIntro();

    // --- Popups
    // Opens `popup` over the dark layer; a popup that could not be made (its
    // pictures missing) logs one error line and leaves the menu working.
    void openPopup(engine::Node* popup, const char* name, int event);
    void addDimLayer();
    void removeDimLayer();
    void openUpdateNotice();
    void showRatingUi();
    // The popup pops out; then it and its dark layer go and the menu works again.
    void closeRatingUi();
    void finishClosingRating();
    // Gives back the rating popup's atlas and pictures.
    void unloadRatingAtlas();
    void selectStars(int count);
    void showQuitConfirmation();

    // --- A run
    void addGameLayer();
    void loadInGameAssests();
    void startRun();

    bool popupOpen = false;
    bool ratingOpen = false;
    // The rating popup is popping out; its buttons no longer answer.
    bool ratingClosing = false;
    bool dailyBonusDue = false;
    bool uiWasLoaded = true;
    bool leaving = false;
    bool badgesIntroPreloaded = false;
    // Counted among the menus alive.
    bool counted = false;
    int badgeCount = 0;
    int badgeStep = 0;
    int rating = 0;
    int gameLoadCount = 0;

    engine::Menu* mainMenu = nullptr;
    engine::Menu* badgeMenu = nullptr;
    engine::LayerColor* dimLayer = nullptr;
    engine::Label* bestScoreLabel = nullptr;
    engine::Label* highScoreTitle = nullptr;
    engine::Label* rankLabel = nullptr;
    std::vector<engine::Node*> animatedNodes;
    std::vector<engine::Node*> badges;

    // The rating popup, while it shows.
    engine::Node* ratingPopup = nullptr;
    engine::Menu* ratingMenu = nullptr;
    engine::Sprite* ratingPrompt = nullptr;
    std::vector<engine::MenuItemSprite*> stars;

    // Cleared when the menu goes: loads still in flight then change nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
