// The screen after every run. It computes the run's score (distance plus
// coins), stores what the run earned (coins, a new best score and the badges
// it reaches, mission progress), and shows either the new-high-score screen
// first or straight away the summary, where distance, coins and score count
// up one after the other and the badges earned are shown with their stamps.
// From the summary the player flies again, goes home, or opens the shop or the
// friends leaderboard.
//
// Ownership: the pictures, labels, menus and the dark layer are descendants of
// this layer; `badgeSprites` lists the badge pictures on screen (children).
#pragma once

#include <vector>

#include "engine/layer.h"

namespace engine {
class Label;
class LayerColor;
class Menu;
class Node;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class GameOverScreen : public engine::Layer {
public:
    // Summary button tags.
    enum Button { RetryTag = 1, HomeTag = 2, ShopTag = 3, FriendsTag = 4 };
    // Share buttons of the new-high-score screen.
    enum ShareButton { FacebookTag = 44, TwitterTag = 45 };

    static GameOverScreen* create();
    // A new scene holding the screen.
    static engine::Scene* scene();
    ~GameOverScreen() override;
    bool init() override;

    // The score badge `n` (1-5) needs; 0 outside that range.
    static int getTargetScore(int n);
    // The step of a count-up to `target`: target / 50 from 500 up, 10 for
    // 1-499, 0 for 0 (and below: nothing to count).
    static int countUpStep(int target);

    // --- Buttons and handlers
    void menuCloseCallback(engine::Ref* sender);
    void shareCallback(engine::Ref* sender);
    // "xx13": a popup opened from here has closed.
    void enableBtnsCallback();
    bool onTouchBegan(engine::Touch* touch) override;
    void keyBackClicked() override;

    // --- For tests
    int getScore() const { return score; }
    // Counts down while the badges are shown.
    int getBadgesThisRun() const { return badgesThisRun; }
    int getTallyValue() const { return tallyValue; }
    int getTallyStep() const { return tallyStep; }
    // 0 before the count-ups, then 1 distance, 2 coins, 3 score, 4 finished.
    int getTallyStage() const { return tallyStage; }
    bool isHighScoreShown() const { return highScoreShown; }
    bool isSummaryShown() const { return summaryShown; }
    bool isBusy() const { return busy; }
    bool isStamped() const { return stamped; }
    bool isLeaving() const { return leaving; }
    engine::Menu* getMenu() const { return menu; }
    engine::LayerColor* getDimLayer() const { return dimLayer; }
    engine::Node* getHighScoreLayer() const { return highScoreLayer; }
    engine::Label* getRankLabel() const { return rankLabel; }
    // The score on the new-high-score screen's plate.
    engine::Label* getHighScoreLabel() const { return highScoreLabel; }
    engine::Sprite* getRankBadge() const { return rankBadge; }
    engine::Label* getDistanceLabel() const { return distanceLabel; }
    engine::Label* getCoinsLabel() const { return coinsLabel; }
    engine::Label* getScoreLabel() const { return scoreLabel; }
    engine::Label* getBestLabel() const { return bestLabel; }
    // The badge numbers shown so far this visit, in the order shown.
    const std::vector<int>& getBadgesShownOrder() const { return badgesShownOrder; }

    // The rank title for `badges` owned badges (0-5), "" outside.
    static const char* rankTitle(int badges);
    // The new-high-score badge picture for `badges` owned badges, null outside 0-5.
    static const char* rankPicture(int badges);
    // The summary's badge picture for badge `n` (1-5), null outside.
    static const char* badgePicture(int n);

protected:
    GameOverScreen() = default;

private:
    void storeRunResults();
    void earnBestScore();
    void showHighScoreScreen();
    void closeHighScoreScreen();
    // Gives back the new-high-score screen's atlas and pictures, if they are loaded.
    void unloadHighScoreArt();
    void addGameOverUI();
    void buildSummaryLabels();
    void startCountUp(int stage);
    void countUpSchedular(float dt);
    // The label the running count-up counts on; null between count-ups.
    engine::Label* tallyLabel() const;
    // Shows `value` on a count-up's label, within the box the background draws for it.
    void showTally(engine::Label* label, int value);
    void finishCountUps();
    void showNextBadge();
    void addStamp(engine::Sprite* badge);
    void stampDoneCallback();
    void closeBadges();
    void leaveForMainMenu();
    // The dark layer and `popup` over the summary; null (it could not be made): an error line.
    void openPopup(engine::Node* popup, const char* name);
    // The buttons work: no badge is up or still to come, and no information popup is open.
    bool buttonsLive() const;

    int score = 0;
    // Earned by this run; counted down as each badge gets its stamp.
    int badgesThisRun = 0;
    int tallyValue = 0;
    int tallyStep = 0;
    int tallyTarget = 0;
    int tallyStage = 0;
    bool highScoreShown = false;
    bool summaryShown = false;
    bool busy = false;
    bool stamped = false;
    bool leaving = false;
    bool scoringSoundStarted = false;

    engine::Menu* menu = nullptr;
    engine::LayerColor* dimLayer = nullptr;
    engine::Node* highScoreLayer = nullptr;
    engine::Label* rankLabel = nullptr;
    engine::Label* highScoreLabel = nullptr;
    engine::Sprite* rankBadge = nullptr;
    engine::Label* distanceLabel = nullptr;
    engine::Label* coinsLabel = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Label* bestLabel = nullptr;
    std::vector<engine::Sprite*> badgeSprites;
    std::vector<int> badgesShownOrder;
};
