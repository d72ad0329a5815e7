#include "Flight/GameLayer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Common/AudioManager.h"
#include "Common/Autoreleased.h"
#include "Common/FtmUtil.h"
#include "Common/Notify.h"
#include "Common/PlaneChoice.h"
#include "Common/SpeedSchedule.h"
#include "Common/StoredKeys.h"
#include "Designs/MovingObject.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "RunInterface/HUD.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/notification_center.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_batch.h"
#include "engine/texture_cache.h"
#include "engine/touch.h"

using engine::Vec2;

namespace {

// A lane change and its levelling, until the plane is back in its flying loop.
constexpr int LaneChangeTag = GameLayer::LaneChangeActionTag;
constexpr int PlaneTag = 10;
// A finger must travel this far up or down to change lanes.
constexpr float SwipeDistance = 50;
// Power-ups are refused for the first 1,390 frames of a run.
constexpr int PowerUpDisabledFrames = 1389;
constexpr int PowerUpDisableCountLimit = 1400;
// The mission levels whose tasks count lane changes up and down.
constexpr int AscendDescendLevels[] = {2, 3, 22, 27};
// The exhaust trail's particle.
constexpr const char* SmokePicture = "smoke2.png";

float screenW() { return FtmUtil::screenWidth; }
float screenH() { return FtmUtil::screenHeight; }

// "pl_%d.png" with n for %d.
std::string frameName(const std::string& format, int n) {
    std::string name = format;
    const std::size_t at = name.find("%d");
    if (at != std::string::npos) name.replace(at, 2, std::to_string(n));
    return name;
}

}  // namespace

engine::Scene* GameLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (GameLayer* layer = GameLayer::create()) scene->addChild(layer);
    return scene;
}

GameLayer* GameLayer::create() { return autoreleasedAfterInit(new GameLayer()); }

void GameLayer::preload() {
    HUD::preload();
    engine::TextureCache::getInstance().addImageAsync(SmokePicture, nullptr);
}

int GameLayer::getRandomNumber(int low, int high) { return FtmUtil::getRandomNumber(low, high); }

engine::Animate* GameLayer::getAnimateAction(const std::string& format, int first, int last, float delay) {
    return MovingObject::getAnimateAction(format, first, last, delay);
}

engine::RepeatForever* GameLayer::getRepeatAction(const std::string& format, int first, int last,
                                                  float delay) {
    engine::RepeatForever* repeat =
        engine::RepeatForever::create(getAnimateAction(format, first, last, delay));
    repeat->setTag(RepeatActionTag);
    return repeat;
}

int GameLayer::laneY(int lane) {
    switch (lane) {
        case 1:
            return int(screenH() * 0.831f);
        case 3:
            return int(screenH() * 0.165f);
        default:
            return int(screenH() * 0.5f);
    }
}

// The shared run state is not touched here: a run left through a fade goes
// only after the next run has started. Leaving a run ends it (FtmUtil::endRun).
GameLayer::~GameLayer() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (hud) {
        engine::NotificationCenter::getInstance().removeAllObservers(hud);
        hud->removeAllChildren();
    }
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

// --- Run start

bool GameLayer::init() {
    if (!engine::Layer::init()) return false;
    FtmUtil::resetRun();
    initializeDefaults();

    setTouchEnabled(true);
    observeNotifications();

    hud = HUD::create();
    if (hud) addChild(hud, 999);
    AudioManager::getInstance()->playEffect("start.mp3");

    levelMultiplier = MissionsManager::current_Mission_ID;

    initializePlane();
    addBgScrollers();

    speedStep = 1;
    scheduleOnce([this](float dt) { speedAdjustmentSchedular(dt); }, SpeedSchedule::FirstStepDelay,
                 "speedAdjustmentSchedular");

    chooseFirstDesign();
    addNextDesign();

    scheduleUpdate();

    if (engine::Texture2D* texture = engine::TextureCache::getInstance().addImage("bonus-level-bg.jpg")) {
        bonusBackground = engine::Sprite::createWithTexture(texture);
        bonusBackground->setPosition(screenW() * 0.5f,
                                     screenH() + bonusBackground->getContentSize().height * 0.5f);
        bonusBackground->setVisible(false);
        bonusBackground->setScaleX(1.08f);
        addChild(bonusBackground, 20);
    }

    JavaCPPWrapper::sharedUtil()->fetchFbFriends(false);
    addHeadStart();
    AudioManager::getInstance()->playEffect("engine1.mp3");
    schedule([this](float dt) { loopEngineSoundEffect(dt); }, "loopEngineSoundEffect", 1.0f);
    scheduleOnce([this](float dt) { removeHeadStart(dt); }, 4.0f, "removeHeadStart");
    return true;
}

void GameLayer::initializeDefaults() {
    FtmUtil::sendReport(75, 1);
    planeType = PlaneChoice::planeInUseLogged("GAMELAYER");
    // Every other field starts at its declared default.
}

void GameLayer::observeNotifications() {
    engine::NotificationCenter& center = engine::NotificationCenter::getInstance();
    center.addObserver(this, Notify::PlaneCrashed, [this](engine::Ref*) { planeCrashedListner(); });
    center.addObserver(this, Notify::NextDesignWanted, [this](engine::Ref*) { addNextDesign(); });
    center.addObserver(this, Notify::DesignEnded, [this](engine::Ref*) { removeCurrentDesign(); });
    center.addObserver(this, Notify::BoosterStarted, [this](engine::Ref*) { addBoosterDesign(); });
    center.addObserver(this, Notify::BoosterEnded, [this](engine::Ref*) { removeBoostersSpritesCallback(); });
    center.addObserver(this, Notify::MagnetPicked, [this](engine::Ref*) { magnetPowerUpCallback(); });
    center.addObserver(this, Notify::MultiplierPicked, [this](engine::Ref*) { multiplierPowerUpCallback(); });
    center.addObserver(this, Notify::RedCoinsPicked, [this](engine::Ref*) { redcoinsPowerUpCallback(); });
    center.addObserver(this, Notify::GameResumed, [this](engine::Ref*) { gameResumedListnerGamePlay(); });
    center.addObserver(this, Notify::GamePaused, [this](engine::Ref*) { gamePausedListnerGamePlay(); });
}

void GameLayer::chooseFirstDesign() {
    int first = 1;
    // After the tutorial the run opens with one of the four simple designs,
    // never the one the previous run opened with.
    if (DatabaseManager::getDbValueForKey(Key::TutorialDone).intValue() != 0) {
        first = getRandomNumber(1, 4);
        if (first == FtmUtil::previousDesignId) first = first == 4 ? 1 : first + 1;
    }
    nextDesignId = currentDesignId = oldDesignId = first;
    FtmUtil::previousDesignId = first;
}

// --- The plane

// The run's shared flags were reset with the run (FtmUtil::resetRun).
void GameLayer::initializePlane() {
    touchStart = Vec2();
    moveInProgress = false;
    boosterMode = false;
    distanceStep = 1;
    tiltAngle = 8.0f;
    moveTime = SpeedSchedule::StartMoveTime;

    const Vec2 target(screenW() * 0.16f, screenH() * 0.5f);
    addRepeatingAnimation("", PlaneChoice::planeOf(planeType).texture, planeFormat(""), 0, 8, FlyingFrameTime,
                          target);
    if (!plane) return;

    // Grow in from the left edge, then settle to flying size.
    const float sx = plane->getScaleX();
    const float sy = plane->getScaleY();
    plane->runAction(engine::Sequence::create({
        engine::Spawn::create(
            {engine::ScaleTo::create(0.6f, sx - 0.6f, sy - 0.6f), engine::MoveTo::create(0.6f, target)}),
        engine::ScaleTo::create(0.2f, sx - 0.5f, sy - 0.5f),
        engine::CallFunc::create([this] { planeEntranceCallback(); }),
    }));
    plane->setTag(PlaneTag);
    lane = 2;
    tiltState = 0;
    moveInProgress = false;
}

void GameLayer::addRepeatingAnimation(const std::string& atlas, const std::string& texture,
                                      const std::string& format, int first, int count, float delay,
                                      Vec2 target) {
    planeBatch = engine::SpriteBatchNode::create(texture, 29);
    if (!planeBatch) return;
    addChild(planeBatch, 23);

    plane = engine::Sprite::createWithSpriteFrameName(frameName(format, first));
    if (!plane) {
        engine::logLevel(engine::LogLevel::Error, "GAMELAYER: no plane picture \"%s\"",
                         frameName(format, first).c_str());
        return;
    }
    plane->setScaleY(1.3f);
    plane->setScaleX(engine::Director::getInstance()->getFrameSize().width < 1500 ? 1.35f : 1.4f);
    plane->setPosition(plane->getContentSize().width * 0.1f, target.y + 100);
    plane->runAction(getRepeatAction(format, first, first + count - 1, delay));
    FtmUtil::adjust_Y_Scale(plane);
    planeBatch->addChild(plane, 22);
    planeEntering = true;
}

std::string GameLayer::planeFormat(const char* kind) const {
    const char* prefix = PlaneChoice::planeOf(planeType).prefix;
    const bool flying = kind[0] == '\0';
    // The magnet pictures win over the booster ones; the booster's flying loop
    // gives way to the plain one while the sky stretch is ending.
    const char* variant = magnetOn ? "g" : (boosterMode && !(flying && boosterEnding)) ? "b" : "";
    return std::string(prefix) + variant + "pl" + kind + "_%d.png";
}

void GameLayer::applyMovementActionOnPlane(bool up, bool down) {
    int target = 0;
    if (lane == 2)
        target = up ? 1 : down ? 3 : 0;
    else if (lane == 3)
        target = up ? 2 : 0;
    else if (lane == 1)
        target = down ? 2 : 0;
    if (target == 0) return;
    moveInProgress = true;
    lane = target;
    // During the entrance the lane changes and the plane stays on its way;
    // it flies to the lane when the entrance ends.
    if (planeEntering) return;
    flyToLane(up);
}

void GameLayer::planeEntranceCallback() {
    planeMoveUpDownCallback();
    // A lane change asked during the entrance (the climb of a head start taken
    // then) is flown now, so that the plane stands in the lane the run counts
    // and the next swipe moves it one lane, as anywhere else.
    if (lane != 2) {
        moveInProgress = true;
        flyToLane(lane == 1);
    }
}

void GameLayer::flyToLane(bool up) {
    if (!plane) return;
    const float targetY = float(laneY(lane));
    plane->stopAllActions();

    float angle;
    if (up) {
        lastMoveUp = true;
        if (tiltState != 1) {
            plane->runAction(getAnimateAction(planeFormat("u"), 1, 6, moveTime / 12));
            tiltState = 1;
        }
        angle = -tiltAngle;
    } else {
        lastMoveUp = false;
        if (tiltState != 2) {
            plane->runAction(getAnimateAction(planeFormat("d"), 0, 6, moveTime / 14));
            tiltState = 2;
        }
        angle = tiltAngle;
    }
    angle = std::trunc(angle);

    engine::Action* move = engine::Sequence::create({
        engine::Spawn::create({engine::RotateTo::create(moveTime, angle),
                               engine::MoveTo::create(moveTime, Vec2(float(FtmUtil::pX), targetY))}),
        engine::CallFunc::create([this] { planeMoveCallback(); }),
    });
    move->setTag(LaneChangeTag);
    plane->runAction(move);
}

void GameLayer::planeMoveCallback() {
    if (!plane) return;
    plane->stopAllActions();
    engine::FiniteTimeAction* level;
    if (lastMoveUp) {
        level = engine::Spawn::create({engine::RotateTo::create(moveTime * 4 / 14, 0),
                                       getAnimateAction(planeFormat("u"), 7, 13, moveTime / 14)});
    } else {
        level = engine::Spawn::create({engine::RotateTo::create(moveTime * 4 / 6, 0),
                                       getAnimateAction(planeFormat("d"), 7, 9, moveTime / 6)});
    }
    engine::Action* levelling =
        engine::Sequence::create({level, engine::CallFunc::create([this] { planeMoveUpDownCallback(); })});
    levelling->setTag(LaneChangeTag);
    plane->runAction(levelling);
    tiltState = 0;
    planeEntering = false;
    moveInProgress = false;
}

bool GameLayer::isLaneChangeRunning() const {
    return plane && plane->getActionByTag(LaneChangeTag) != nullptr;
}

engine::RepeatForever* GameLayer::flyingLoop() const {
    return getRepeatAction(planeFormat(""), 0, 7, FlyingFrameTime);
}

void GameLayer::planeMoveUpDownCallback() {
    if (!plane) return;
    plane->stopAllActions();
    plane->runAction(flyingLoop());
    lastMoveUp = false;
    tiltState = 0;
    planeEntering = false;
}

// --- Touches

bool GameLayer::onTouchBegan(engine::Touch* touch) {
    if ((hud && hud->isPaused()) || stopped) return true;
    touchStart = touch->getLocation();
    return true;
}

void GameLayer::onTouchMoved(engine::Touch* touch) {
    if ((hud && hud->isPaused()) || stopped) return;
    if (planeEntering || moveInProgress || moveBlocked) {
        moveBlocked = true;
        return;
    }
    const Vec2 location = touch->getLocation();
    const bool up = location.y - touchStart.y >= SwipeDistance;
    const bool down = touchStart.y - location.y >= SwipeDistance;
    if (std::find(std::begin(AscendDescendLevels), std::end(AscendDescendLevels), levelMultiplier) !=
        std::end(AscendDescendLevels)) {
        if (up)
            MissionsManager::getInstance()->persistMission(1, TASK_ASCEND);
        else if (down)
            MissionsManager::getInstance()->persistMission(1, TASK_DESCEND);
    }
    applyMovementActionOnPlane(up, down);
}

void GameLayer::onTouchEnded(engine::Touch* touch) {
    // The flags belong to the touch, so they go with it even when it ends
    // during a pause: the first swipe after the resume is a touch of its own.
    moveBlocked = false;
    moveInProgress = false;
}

void GameLayer::onTouchCancelled(engine::Touch* touch) { onTouchEnded(touch); }

// --- Scenery

void GameLayer::addBgScrollers() {
    engine::TextureCache& textures = engine::TextureCache::getInstance();

    // Distant scenery: two copies side by side, one picture width per minute.
    if (engine::Texture2D* far = textures.addImage("1.jpg")) {
        farSize = far->getContentSize();
        const float w = farSize.width, h = farSize.height;
        for (int i = 0; i < 2; ++i) {
            farBackground[i] = engine::Sprite::createWithTexture(far);
            farBackground[i]->setAnchorPoint(Vec2(0, 0.5f));
            farBackground[i]->setPosition(i == 0 ? 0 : w, h / 2);
            addChild(farBackground[i], -1);
        }
        farBackground[0]->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::MoveTo::create(60, Vec2(-w, h / 2)),
            engine::CallFunc::create([this] { bg1Callback(); }),
            engine::MoveTo::create(60, Vec2(0, h / 2)),
        })));
        farBackground[1]->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::MoveTo::create(60, Vec2(0, h / 2)),
            engine::MoveTo::create(60, Vec2(-w, h / 2)),
            engine::CallFunc::create([this] { bg2Callback(); }),
        })));
    }

    // Near terrain: moved by the per-frame update.
    if (engine::Texture2D* mid = textures.addImage("b2.png")) {
        for (int i = 0; i < 2; ++i) {
            midBackground[i] = engine::Sprite::createWithTexture(mid);
            midBackground[i]->setAnchorPoint(Vec2(0, 0.5f));
            addChild(midBackground[i], 1);
        }
        midSize = midBackground[0]->getContentSize();
        for (int i = 0; i < 2; ++i) {
            midBase[i] = Vec2(i == 0 ? 0 : midSize.width, midSize.height / 2.6f);
            midOffset[i] = 0;
            midBackground[i]->setPosition(midBase[i]);
        }
    }

    // The exhaust trail behind the plane.
    smokeTrail = engine::ParticleSystem::createSun();
    if (smokeTrail) {
        smokeTrail->setGravity(Vec2(-screenW() * 0.8f, 0));
        smokeTrail->setStartSize(5);
        smokeTrail->setEndSize(15);
        if (engine::Texture2D* smoke = textures.addImage(SmokePicture)) smokeTrail->setTexture(smoke);
        smokeTrail->setPosition(0, 100);
        addChild(smokeTrail, 22);
    }
}

void GameLayer::bg1Callback() {
    if (farBackground[0]) farBackground[0]->setPosition(farSize.width, farSize.height / 2);
}

void GameLayer::bg2Callback() {
    if (farBackground[1]) farBackground[1]->setPosition(farSize.width, farSize.height / 2);
}

void GameLayer::middleScrollerAnim() {
    if (skyScrolling) scrollSky();
    // The terrain moves 2 points a frame whatever the scroll speed.
    if (boosterMode || stopped) return;
    for (int i = 0; i < 2; ++i) {
        if (!midBackground[i]) continue;
        midOffset[i] += 2;
        const float x = std::trunc(midBase[i].x - float(midOffset[i]));
        midBackground[i]->setPositionX(x);
        if (x < -midSize.width) {
            // Go round to the right edge of the other copy. Restarting from
            // x = w would leave a gap of one step between the two copies.
            midOffset[i] = 0;
            midBase[i] = Vec2(x + 2 * midSize.width, midSize.height / 2.6f);
        }
    }
}

// --- Per-frame update

void GameLayer::update(float dt) {
    if (shaking) shakeScreenOnCrash();
    if (FtmUtil::gameState == 1 || stopped) return;

    if (FtmUtil::isPowerUpDisabled) {
        powerUpDisableFrames = std::min(powerUpDisableFrames + 1, PowerUpDisableCountLimit);
        if (powerUpDisableFrames > PowerUpDisabledFrames) FtmUtil::isPowerUpDisabled = false;
    }

    if (plane) {
        const Vec2 p = plane->getPosition();
        FtmUtil::pX = int(p.x);
        FtmUtil::pY = int(p.y);
        // Never above the top lane nor below the low one.
        if (p.y > screenH() * 0.831f) {
            plane->setPositionY(screenH() * 0.831f);
            plane->setRotation(0);
        } else if (p.y < screenH() * 0.165f) {
            plane->setPositionY(screenH() * 0.165f);
            plane->setRotation(0);
        }
        if (!boosterMode && smokeTrail) smokeTrail->setPosition(plane->getPosition());
    }

    // The distance counts frames, not scrolled points.
    const int amount = levelMultiplier * distanceStep;
    FtmUtil::distance += amount;
    FtmUtil::persistedDistance += amount;
    MissionsManager::getInstance()->persistMissionLocally(amount, TASK_DISTANCE);

    raiseSpeedWithDistance();

    if (hud) {
        hud->updateDistance(FtmUtil::distance);
        hud->updateCoins(FtmUtil::coins);
    }

    // A mission completed during the run raises the multiplier at once.
    if (MissionsManager::current_Mission_ID > levelMultiplier) {
        FtmUtil::settleRedBonus();
        DatabaseManager::persistCoinsAndBadgeScore(FtmUtil::persistedCoins);
        FtmUtil::persistedCoins = 0;
        FtmUtil::persistedDistance = 0;
        levelMultiplier = MissionsManager::current_Mission_ID;
        if (hud) hud->updateMultiplier();
    }

    middleScrollerAnim();
}

// --- Speed schedule

void GameLayer::speedAdjustmentSchedular(float dt) {
    unschedule("speedAdjustmentSchedular");
    const int minutes = getTimeAndSetSpeedValue();
    scheduleOnce([this](float elapsed) { speedAdjustmentSchedular(elapsed); }, float(minutes * 60),
                 "speedAdjustmentSchedular");
}

int GameLayer::getTimeAndSetSpeedValue() {
    using namespace SpeedSchedule;
    const int step = speedStep++;
    const bool inRamp = step >= 1 && step <= CycleStartStep;
    const bool inCycle = step >= CycleFirstStep && step <= CycleLastStep;
    if (!inRamp && !inCycle) return MinutesForOtherSteps;

    const Step& s = Steps[step - 1];
    FtmUtil::scrollSpeed = s.scrollSpeed;
    moveTime = s.moveTime;
    if (step == CycleStartStep) speedCyclePhase = true;
    if (step == CycleLastStep) speedStep = CycleFirstStep;
    return s.minutesToNext;
}

void GameLayer::raiseSpeedWithDistance() {
    using namespace SpeedSchedule;
    while (distanceStage < int(std::size(DistanceStages)) &&
           FtmUtil::distance > DistanceStages[distanceStage]) {
        ++distanceStage;
        if (distanceStage >= FirstRaisingStage) FtmUtil::scrollSpeed += DistanceStageRaise;
    }
}

// --- Engine sound

void GameLayer::loopEngineSoundEffect(float dt) {
    // No engine over the wreck: the offer and the end of the run are silent.
    if (stopped) return;
    ++engineTick;
    if (boosterMode) {
        AudioManager::getInstance()->playEffect("boost.mp3");
        engineTick = 0;
    } else if (engineTick % 4 == 0) {
        AudioManager::getInstance()->playEffect("engine1.mp3");
        engineTick = 0;
    }
}
