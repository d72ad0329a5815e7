// The heads-up display over a run: distance, coins and the mission level that
// multiplies the distance, the power-up bar with the icon of the running
// power-up, the coin-collect effect and the pause button. The gameplay layer
// adds it at z 999 and feeds it every frame.
//
// Not built yet (they come with the pause flow, the mission banner and the
// friends race): the pause screen and its resume count-down, the "xx14",
// "xx16" and "xx22" observers, the banner and the race. The pause button is
// shown and can be disabled, and pressing it does nothing so far.
//
// Ownership: every node pointer below is a descendant of this layer; the bar
// actions are retained here.
#pragma once

#include <array>

#include "engine/layer.h"
#include "engine/ref.h"

namespace engine {
class Animation;
class FiniteTimeAction;
class Label;
class Menu;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class HUD : public engine::Layer {
public:
    static HUD* create();
    ~HUD() override;
    bool init() override;

    // Power-up kinds of the bar.
    enum PowerUpKind { Multiplier = 1, Booster = 2, Magnet = 3, RedCoins = 4 };
    // The distance thresholds at which the labels move left and the speed rises.
    static constexpr int DistanceThresholds[] = {1000,     10000,     100000,    1000000,
                                                 10000000, 100000000, 1000000000};

    // --- Fed by the gameplay layer
    // Every frame; the label refreshes on every ninth call.
    void updateDistance(int distance);
    // Every frame; a rise plays the collect effect.
    void updateCoins(int coins);
    // The mission level changed.
    void updateMultiplier();
    // Starts the bar filling for `kind` and shows its icon.
    void activatePowerUpFiller(int kind);
    void hidePowerUpBars();
    // Shows the distance at once (the crash froze it).
    void updateDistanceOnCrash();
    void setPauseBtnEnable(bool enabled);
    // The head start's bar lasts the booster time less the current sky transition.
    void updateHeadStartSeq();
    void removeHeadStartImage();

    // --- State the gameplay layer reads
    // The pause screen or the resume count-down is showing: touches of the run do nothing.
    bool isPaused() const { return paused; }
    // A new best score was posted during this flight (the crash reads and clears it).
    bool newBestPosted = false;

    // --- For tests
    engine::Label* getDistanceLabel() const { return distanceLabel; }
    engine::Label* getCoinsLabel() const { return coinsLabel; }
    engine::Label* getLevelLabel() const { return levelLabel; }
    engine::Label* getDoubleCoinsLabel() const { return doubleCoinsLabel; }
    engine::Sprite* getPowerUpBar() const { return powerUpBar; }
    engine::Sprite* getBarMask() const { return barMask; }
    // The icon of `kind`, or the head-start icon for 0.
    engine::Sprite* getPowerUpIcon(int kind) const;
    engine::Sprite* getCollectSprite(int index) const { return collectSprites[index]; }
    engine::Menu* getPauseMenu() const { return pauseMenu; }
    int getDistanceStage() const { return distanceStage; }
    int getRedBonus() const { return redBonus; }
    bool isMultiplierShown() const { return multiplierShown; }
    bool isDoubleCoinsShown() const { return doubleCoinsShown; }

protected:
    HUD() = default;

private:
    void buildLabels();
    void buildPauseButton();
    void buildPowerUpBar();
    void buildBarActions();
    void buildCollectEffect();
    // The mission level as the level label shows it.
    int shownLevel() const;
    void refreshLevelLabel();
    void passDistanceThreshold();
    void playCollectEffect();
    void startBlinking(engine::Node* node);
    void menuCloseCallback();

    float inset = 0.03f;
    engine::Label* coinsLabel = nullptr;
    int coinsShown = 0;
    int coinsGained = 0;
    int redBonus = 0;
    engine::Label* doubleCoinsLabel = nullptr;
    engine::Label* distanceLabel = nullptr;
    engine::Label* levelLabel = nullptr;
    int distanceStage = 0;
    int refreshTick = 0;
    int lastDistance = 0;
    engine::Menu* pauseMenu = nullptr;
    bool paused = false;
    bool pausedByNotice = false;

    engine::Sprite* powerUpBar = nullptr;
    engine::Sprite* barMask = nullptr;
    // Indexed by kind - 1; each fills the mask over its power-up's duration.
    std::array<engine::RefPtr<engine::FiniteTimeAction>, 4> barActions;
    engine::Sprite* multiplierIcon = nullptr;
    engine::Sprite* redCoinsIcon = nullptr;
    engine::Sprite* magnetIcon = nullptr;
    engine::Sprite* boosterIcon = nullptr;
    engine::Sprite* headStartIcon = nullptr;
    bool multiplierShown = false;
    bool doubleCoinsShown = false;

    engine::SpriteBatchNode* collectBatch = nullptr;
    std::array<engine::Sprite*, 10> collectSprites{};
    engine::RefPtr<engine::Animation> collectAnimation;
    // Seconds of a collect sprite's flight, fixed by the speed at the HUD's start.
    float collectFlightTime = 0;
};
