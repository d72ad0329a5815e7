// The heads-up display over a run: distance, coins and the mission level that
// multiplies the distance, the power-up bar with the icon of the running
// power-up, the coin-collect effect, the race against the next friend on the
// leaderboard and the banner of a completed mission task. It owns the pause:
// the pause button, the Back key and "xx14" open the pause screen, and when
// that screen goes ("xx16") it counts "3, 2, 1" and posts "xx15". The
// gameplay layer adds it at z 999 and feeds it every frame.
//
// Ownership: every node pointer below is a descendant of this layer (or null
// once removed); the bar actions are retained here.
#pragma once

#include <array>
#include <string>

#include "Common/SpeedSchedule.h"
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

class Friend;

class HUD : public engine::Layer {
public:
    static HUD* create();
    // Starts decoding, off the frame thread, the fonts and pictures a HUD is
    // built from, so that the frame that starts a run finds them loaded.
    static void preload();
    ~HUD() override;
    bool init() override;

    // Power-up kinds of the bar.
    enum PowerUpKind { Multiplier = 1, Booster = 2, Magnet = 3, RedCoins = 4 };
    // The distance thresholds at which the labels move left (the speed
    // schedule's distance stages).
    static constexpr const auto& DistanceThresholds = SpeedSchedule::DistanceStages;

    // --- Fed by the gameplay layer
    // Every frame; the label refreshes on every ninth call.
    void updateDistance(int distance);
    // Every frame, the run's coins; a rise shows and plays the collect effect.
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

    // --- Pause and resume
    // "xx14": the app went to the background, or the pause screen opened.
    void gamePauseListner();
    // "xx16": the pause screen has gone; count down, then resume the run.
    void addPauseRemovalListner();
    // The Back key pauses as the pause button does.
    void keyBackClicked() override;

    // --- Mission banner
    // "xx22": a task (or the whole mission) was completed; the banner follows 1 s later.
    void missionDoneListner();

    // --- State the gameplay layer reads
    // The pause screen or the resume count-down is showing: touches of the run do nothing.
    bool isPaused() const { return paused; }
    // A new best score was posted during this flight (the crash reads and clears it).
    bool newBestPosted = false;

    // Tags of the pause screen (on this layer) and of the race's frame.
    static constexpr int PauseScreenTag = 199;
    static constexpr int RaceFrameTag = 543;

    // --- For tests
    engine::Label* getDistanceLabel() const { return distanceLabel; }
    engine::Label* getCoinsLabel() const { return coinsLabel; }
    engine::Label* getLevelLabel() const { return levelLabel; }
    engine::Label* getDoubleCoinsLabel() const { return doubleCoinsLabel; }
    engine::Label* getDistanceColon() const { return distanceColon; }
    engine::Label* getCoinsColon() const { return coinsColon; }
    engine::Sprite* getPowerUpBar() const { return powerUpBar; }
    engine::Sprite* getBarMask() const { return barMask; }
    // The icon of `kind`, or the head-start icon for 0.
    engine::Sprite* getPowerUpIcon(int kind) const;
    engine::Sprite* getCollectSprite(int index) const { return collectSprites[index]; }
    engine::Menu* getPauseMenu() const { return pauseMenu; }
    int getDistanceStage() const { return distanceStage; }
    bool isMultiplierShown() const { return multiplierShown; }
    bool isDoubleCoinsShown() const { return doubleCoinsShown; }
    bool isPausedByNotice() const { return pausedByNotice; }
    int getCountdown() const { return countdown; }
    // Null unless the resume count-down is showing.
    engine::Label* getCountdownLabel() const { return countdownLabel; }
    engine::Label* getStartingLabel() const { return startingLabel; }
    engine::Sprite* getInfoBar() const { return infoBar; }
    engine::Label* getInfoLabel() const { return infoLabel; }
    bool isBannerShowing() const { return bannerShowing; }
    bool isRaceActive() const { return raceActive; }
    bool isRaceWithFriend() const { return raceWithFriend; }
    int getRaceRemaining() const { return raceRemaining; }
    // Null once the race against the best score is won.
    engine::Label* getRaceLabel() const { return raceLabel; }
    engine::Sprite* getRaceFrame() const { return raceFrame; }
    // Null while no friend picture is shown.
    engine::Sprite* getRacePicture() const { return racePicture; }

protected:
    HUD() = default;

private:
    void buildLabels();
    void buildPauseButton();
    void buildPowerUpBar();
    void buildBarActions();
    // Fills the mask in `duration` seconds, then hides the bars.
    engine::FiniteTimeAction* makeBarAction(float duration);
    void buildCollectEffect();
    // The mission level as the level label shows it.
    int shownLevel() const;
    void refreshLevelLabel();
    void passDistanceThreshold();
    void showDistance(int distance);
    // Shrinks the level, distance and coins labels that would run over a
    // neighbour, and keeps the red coins' "x2" clear of the coins.
    void fitCounters();
    void playCollectEffect();
    void startBlinking(engine::Node* node);
    void menuCloseCallback();

    // Pause and resume.
    enum class PauseSource { Button, BackKey, Notice };
    void pauseGame(PauseSource source);
    void setEffectsPaused(bool pausedNow);
    void showCountdownNumber();
    void countdownStepCallback();
    void finishCountdown();

    // Mission banner.
    void buildInfoBar();
    void showMissionBanner(const std::string& text);
    void endMissionBanner();

    // Friends race.
    void buildFriendsRace();
    // The count label stands above the frame.
    void placeRaceLabel();
    // What is left to the target, never below 0.
    void showRaceRemaining();
    // Takes away what was gained since the last update; passing the target moves on.
    void updateFriendsRace(int distanceGained);
    // The friend at `index` of FtmUtil::friendsArray becomes the target.
    void raceAgainstFriend(int index);
    void removeRacePicture();
    void showFriendPicture(const Friend& target);
    // The friend's display name: its entry in FtmUtil::friendsNames up to the first space.
    static std::string friendDisplayName(const Friend& target);
    void postBestScore();

    float inset = 0.03f;
    engine::Label* coinsLabel = nullptr;
    int coinsShown = 0;
    int coinsGained = 0;
    engine::Label* doubleCoinsLabel = nullptr;
    engine::Label* distanceLabel = nullptr;
    engine::Label* levelLabel = nullptr;
    // The ":" after the distance and after the coins.
    engine::Label* distanceColon = nullptr;
    engine::Label* coinsColon = nullptr;
    int distanceStage = 0;
    int refreshTick = 0;
    int lastDistance = 0;
    engine::Menu* pauseMenu = nullptr;
    bool paused = false;
    bool pausedByNotice = false;
    int countdown = 0;
    engine::Label* countdownLabel = nullptr;
    engine::Label* startingLabel = nullptr;

    engine::Sprite* infoBar = nullptr;
    engine::Label* infoLabel = nullptr;
    bool bannerShowing = false;

    // The race: the target is the next friend up, or the best score without friends.
    bool raceActive = false;
    bool raceWithFriend = false;
    int raceRemaining = 0;
    engine::Label* raceLabel = nullptr;  // its tag is the target friend's index
    engine::Sprite* raceFrame = nullptr;
    engine::Sprite* racePicture = nullptr;

    engine::Sprite* powerUpBar = nullptr;
    engine::Sprite* barMask = nullptr;
    // The mask's scale when the bar is full.
    engine::Vec2 barFullScale;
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
