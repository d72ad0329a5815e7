// The layer that owns one run: the plane and its three lanes, the scrolling
// scenery, the speed that rises over time, the distance counted every frame,
// the heads-up display on top, and the designs that scroll past the plane.
//
// GameLayer.cpp holds the flight loop (start of a run, plane, touches,
// scenery, per-frame update, speed schedule, engine sound);
// GameLayerDesigns.cpp the design hand-over and the power-up, booster, head
// start and pause handlers; GameLayerCrash.cpp what a crash does.
//
// Ownership: every node pointer below is a descendant of this layer and dies
// with it; `designSlots` retains the live designs (children of the layer) and
// is cleared where a design is removed.
#pragma once

#include <array>
#include <string>

#include "Economy/Prices.h"
#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ref.h"

namespace engine {
class Action;
class Animate;
class Label;
class Menu;
class ParticleSystem;
class RepeatForever;
class Scene;
class Sprite;
class SpriteBatchNode;
class Touch;
}  // namespace engine

class CommonDesign;
class HUD;

class GameLayer : public engine::Layer {
public:
    // A new scene holding one run.
    static engine::Scene* scene();
    static GameLayer* create();
    // Starts decoding, off the frame thread, what a run builds itself from
    // beyond the loads that come before it (the HUD's fonts and pictures, the
    // plane's smoke), so that the frame that starts it waits for no picture.
    static void preload();
    ~GameLayer() override;
    bool init() override;

    // A whole number in [low, high], both ends included.
    static int getRandomNumber(int low, int high);
    // Frames format(first) .. format(last) from the sprite-frame cache, `delay` s each, played once.
    static engine::Animate* getAnimateAction(const std::string& format, int first, int last, float delay);
    // The same animation forever, tagged `RepeatActionTag` so that it can be stopped by tag.
    static engine::RepeatForever* getRepeatAction(const std::string& format, int first, int last,
                                                  float delay);
    static constexpr int RepeatActionTag = 101;

    // --- Plane control
    void initializePlane();
    // Builds the plane's batch and sprite with its flying loop (frames
    // first .. first + count - 1); `atlas` is not used.
    void addRepeatingAnimation(const std::string& atlas, const std::string& texture,
                               const std::string& format, int first, int count, float delay,
                               engine::Vec2 target);
    // One lane up or down (the booster asks for moves too).
    void applyMovementActionOnPlane(bool up, bool down);
    // The entrance has ended: the flying loop, and the lane asked meanwhile.
    void planeEntranceCallback();
    // The lane change has arrived: level the nose.
    void planeMoveCallback();
    // Back to the flying loop of the current picture set.
    void planeMoveUpDownCallback();
    // The plane is on its way to a lane or levelling there; it ends in the
    // flying loop of the picture set current by then.
    bool isLaneChangeRunning() const;
    // Tag of a lane change's move and of its levelling.
    static constexpr int LaneChangeActionTag = 102;

    // --- Scenery
    void addBgScrollers();
    void bg1Callback();
    void bg2Callback();
    // Terrain (and sky layers) scroll, at the end of every update.
    void middleScrollerAnim();

    // --- Timers
    void update(float dt) override;
    void speedAdjustmentSchedular(float dt);
    // Applies the schedule's next step; returns the minutes until the next one.
    int getTimeAndSetSpeedValue();
    // Each distance stage passed from the second on raises the speed until the next step.
    void raiseSpeedWithDistance();
    void loopEngineSoundEffect(float dt);

    // --- Designs (GameLayerDesigns.cpp)
    void addNextDesign();
    void removeCurrentDesign();
    void removeRunningDesign();

    // --- Booster (sky) stretch (GameLayerDesigns.cpp)
    // "xx12": the climb into the sky, with the backdrop and the cloud layers.
    void addBoosterDesign();
    // The backdrop has arrived: the clouds scroll, the bar fills.
    void boosterBgMovedCallback();
    // "xx11": the booster design has ended; back down to the terrain.
    void removeBoostersSpritesCallback();
    // The clouds have left: the sky sprites go, ordinary flight again.
    void applyBgScrolling();

    // --- Power-ups: a second pick-up restarts the full duration
    void magnetPowerUpCallback();
    void magnetPowerUpSchedular(float dt);
    void multiplierPowerUpCallback();
    void multiplierPowerUpSchedular(float dt);
    void redcoinsPowerUpCallback();
    void redCoinsPowerUpSchedular(float dt);

    // --- Head start: offered for 4 s at the start of a run
    void addHeadStart();
    void headStartCallback();
    void removeHeadStart(float dt);

    // --- Pause ("xx14") and resume ("xx15") of the whole world
    void gamePausedListnerGamePlay();
    void gameResumedListnerGamePlay();

    // --- Crash (GameLayerCrash.cpp)
    void planeCrashedListner();
    // Every frame while `shaking`: the layer jitters around `savedPosition`.
    void shakeScreenOnCrash();
    // The explosion has played: the respawn offer would open here.
    void askRespawnUI();
    // The end of a run after a crash.
    void planeCrashCallback();

    // --- Touches
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    // --- What tests and the run's other parts read
    engine::Sprite* getPlane() const { return plane; }
    HUD* getHud() const { return hud; }
    int getLane() const { return lane; }
    int getLevelMultiplier() const { return levelMultiplier; }
    int getDistanceStep() const { return distanceStep; }
    float getMoveTime() const { return moveTime; }
    int getSpeedStep() const { return speedStep; }
    bool isSpeedCyclePhase() const { return speedCyclePhase; }
    bool isPlaneEntering() const { return planeEntering; }
    bool isMoveInProgress() const { return moveInProgress; }
    bool isMoveBlocked() const { return moveBlocked; }
    int getTiltState() const { return tiltState; }
    bool isStopped() const { return stopped; }
    int getCurrentDesignId() const { return currentDesignId; }
    int getNextDesignId() const { return nextDesignId; }
    int getOldDesignId() const { return oldDesignId; }
    CommonDesign* getDesignInSlot(int id) const;
    // Sets the design to add next and the one to remove next (tests and tools).
    void setDesignIds(int next, int old) {
        nextDesignId = next;
        oldDesignId = old;
    }
    engine::Sprite* getTerrain(int index) const { return midBackground[index]; }
    engine::Sprite* getFarBackground(int index) const { return farBackground[index]; }
    engine::ParticleSystem* getSmokeTrail() const { return smokeTrail; }
    engine::Sprite* getBonusBackground() const { return bonusBackground; }
    CommonDesign* getBoosterDesign() const;
    bool isBoosterMode() const { return boosterMode; }
    bool isBoosterEnding() const { return boosterEnding; }
    bool isSkyScrolling() const { return skyScrolling; }
    bool isMagnetOn() const { return magnetOn; }
    bool isMultiplierOn() const { return multiplierOn; }
    bool isRedCoinsOn() const { return redCoinsOn; }
    // Cloud sprite `index` (0, 1) of layer `layer` (0 "clouds-1", 1 "clouds-2", 2 the foreground).
    engine::Sprite* getCloud(int layer, int index) const {
        return clouds[std::size_t(layer)][std::size_t(index)];
    }
    engine::Menu* getHeadStartMenu() const { return headStartMenu; }
    engine::Label* getHeadStartLabel() const { return headStartLabel; }
    bool isHeadStartGone() const { return headStartGone; }
    bool isHeadStartActive() const { return headStartActive; }

    // y of a lane (1 top, 2 middle, 3 low) on this screen.
    static int laneY(int lane);

protected:
    GameLayer() = default;

private:
    void initializeDefaults();
    void observeNotifications();
    void chooseFirstDesign();
    // Removes the design of `oldDesignId` (and its objects first when asked).
    void removeDesignInSlot(bool withChildren);
    // After "xx6" every design has removed itself.
    void forgetAllDesigns();
    // Picture name formats of the current plane: `kind` "" flying loop, "u" tilting up, "d" tilting down.
    std::string planeFormat(const char* kind) const;
    // The plane's flying loop (frames 0 to 7) in the picture set of the moment.
    engine::RepeatForever* flyingLoop() const;
    // The magnet's start and end: the plane levels and its loop changes picture set at once.
    void restartFlyingLoop();
    // The cloud layers move with the scroll speed while the sky stretch runs.
    void scrollSky();
    // Two copies of a cloud picture entering from above to their sky heights.
    void addCloudLayer(int index, const char* picture);
    // Pauses (resumes) the timers and actions of the layer, the plane and the layer's children.
    void pauseWorld(bool pause);
    // Shows (hides) the head-start button and its count.
    void showHeadStartOffer(bool show);
    // Tilts and moves the plane to the height of `lane`, going up or down.
    void flyToLane(bool up);

    // Seconds per frame of the plane's flying loop.
    static constexpr float FlyingFrameTime = 0.06f;
    // The timers that end the power-ups.
    static constexpr const char* MagnetTimer = "magnetPowerUpSchedular";
    static constexpr const char* MultiplierTimer = "multiplierPowerUpSchedular";
    static constexpr const char* RedCoinsTimer = "redCoinsPowerUpSchedular";

    // --- Plane
    engine::Sprite* plane = nullptr;
    engine::SpriteBatchNode* planeBatch = nullptr;
    int planeType = 0;
    int lane = 2;
    float moveTime = 0.3f;
    float tiltAngle = 8.0f;
    engine::Vec2 touchStart;
    bool planeEntering = false;
    bool moveInProgress = false;
    bool moveBlocked = false;
    bool lastMoveUp = false;
    int tiltState = 0;

    // --- Run counters
    int levelMultiplier = 0;
    int distanceStep = 1;
    int speedStep = 0;
    bool speedCyclePhase = false;
    // Distance stages passed (SpeedSchedule::DistanceStages).
    int distanceStage = 0;
    int powerUpDisableFrames = 0;
    bool stopped = false;
    bool shaking = false;
    engine::Vec2 savedPosition;
    engine::SpriteBatchNode* explosionBatch = nullptr;

    // --- Scenery
    std::array<engine::Sprite*, 2> farBackground{};
    engine::Size farSize;
    std::array<engine::Sprite*, 2> midBackground{};
    engine::Size midSize;
    std::array<engine::Vec2, 2> midBase{};
    std::array<int, 2> midOffset{};
    engine::ParticleSystem* smokeTrail = nullptr;
    engine::Sprite* bonusBackground = nullptr;
    int engineTick = 0;

    // --- Power-ups and booster
    bool boosterMode = false;
    bool boosterEnding = false;
    bool magnetOn = false;
    bool redCoinsOn = false;
    bool multiplierOn = false;

    HUD* hud = nullptr;

    // --- Designs: entry k-1 holds the live design of id k (retained, so that
    // a design that leaves on its own never leaves a dangling entry)
    std::array<engine::RefPtr<engine::Node>, 12> designSlots{};
    int nextDesignId = 0;
    int currentDesignId = 0;
    int oldDesignId = 0;
    // The live booster design, retained for the same reason.
    engine::RefPtr<engine::Node> boosterDesign;

    // --- Sky stretch: three cloud layers of two copies each ("clouds-1",
    // "clouds-2", the foreground), children of the layer while the stretch runs
    std::array<std::array<engine::Sprite*, 2>, 3> clouds{};
    std::array<engine::Size, 3> cloudSizes{};
    std::array<std::array<engine::Vec2, 2>, 3> skyBase{};
    std::array<std::array<int, 2>, 3> skyOffset{};
    bool skyScrolling = false;
    bool skyLevelled = false;
    // Where the terrain copies drop to while the sky comes in.
    std::array<engine::Vec2, 2> terrainDrop{};

    // --- Head start
    engine::Menu* headStartMenu = nullptr;
    engine::Label* headStartLabel = nullptr;
    bool headStartGone = false;
    bool headStartActive = false;

    // Crash, respawn and run end (GameLayerCrash.cpp)
public:
    // Relics buy one more life at a price that doubles within the run (Economy/Prices).
    static constexpr int MaxRespawnPrice = Prices::MaxRespawnPrice;
    static int nextRespawnPrice(int price) { return Prices::nextRespawnPrice(price); }
    // 0.7 s into the offer a tap on the screen gives up.
    void enableGameOver();
    // The respawn button: pay and fly on, or the not-enough-relics popup.
    void menuCloseCallback();
    void removeRespawnLayer();
    // A touch began over the respawn offer; ends the run when a tap may. Returns whether it did.
    bool giveUpTap();

    int getRespawnPrice() const { return respawnPrice; }
    // The offer (a colour layer at z 10000), or null.
    engine::Layer* getRespawnLayer() const { return respawnLayer; }
    engine::SpriteBatchNode* getPoofBatch() const { return poofBatch; }
    engine::SpriteBatchNode* getExplosionBatch() const { return explosionBatch; }
    bool isGameOverTapEnabled() const { return gameOverTapEnabled; }
    bool isShaking() const { return shaking; }
    bool isRunEnded() const { return runEnded; }

private:
    // The offer's price and balance labels, its button, and the timer or the relic tutorial's hint.
    void buildRespawnOffer(engine::Sprite* background);
    // Relics paid: the plane flies on from the middle lane.
    void respawn();

    int respawnPrice = 0;
    // Tagged 588 once relics were spent. Child of this layer.
    engine::Layer* respawnLayer = nullptr;
    engine::SpriteBatchNode* poofBatch = nullptr;
    bool gameOverTapEnabled = false;
    // The game-over screen is on its way: nothing ends the run twice.
    bool runEnded = false;
};
