/*
 * Runs one stretch of the level from set-up to teardown. Records collect in objectInfos, become
 * sprites in one of four batches under contentNode, and are then judged by their screen position
 * on each scrolling frame. The calls have a fixed order: init, then initDesign, then update and
 * addNextRecord in turn, and nothing scrolls until allObjectsAdded is set. Results leave through
 * the FtmUtil globals, mission counts, sounds and posted notifications. Two flags steer it:
 * goingToSky hands the movement over to an action, and removed turns late calls into no-ops,
 * because the batch pointers are null from then on.
 */
#include "Designs/CommonDesign.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <initializer_list>
#include <iterator>

#include "Common/AudioManager.h"
#include "Common/FtmUtil.h"
#include "Common/Notify.h"
#include "Common/SpeedSchedule.h"
#include "Common/StoredKeys.h"
#include "Designs/MovingObject.h"
#include "Designs/ObjectInfo.h"
#include "Designs/ObjectKinds.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "engine/actions.h"
#include "engine/array.h"
#include "engine/log.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"
#include "engine/sprite_batch.h"

namespace {

constexpr int BatchCapacity = 29;

void addToStoredCount(const char* key) {
    const int count = DatabaseManager::getDbValueForKey(key).intValue();
    // A count that has reached INT_MAX stays there, since adding one would overflow the int.
    if (count == INT_MAX) return;
    DatabaseManager::setDbValueWithkey(key, std::to_string(count + 1));
}

}  // namespace

CommonDesign::~CommonDesign() {
    // The observers registered in init capture this as a plain pointer, so they have to go before
    // the object does. The null tests below matter because init can fail before the arrays exist,
    // and because removeCurrentDesign has usually released statueEffectAction already; it only
    // empties the two arrays.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    if (liveObjects) liveObjects->release();
    if (objectInfos) objectInfos->release();
    if (statueEffectAction) statueEffectAction->release();
}

bool CommonDesign::init() {
    if (!engine::Layer::init()) return false;
    const float width = FtmUtil::screenWidth;
    // Fallback start place of one and a half screen widths, kept when setMaxMoveCount does not
    // know the design type.
    startX = static_cast<int>(width * 1.5f);

    cloudBatch = engine::SpriteBatchNode::create("cloud13.png", BatchCapacity);
    cloud2Batch = engine::SpriteBatchNode::create("cloud2.png", BatchCapacity);
    statueBatch = engine::SpriteBatchNode::create("statue_collect.png", BatchCapacity);
    pickUpBatch = engine::SpriteBatchNode::create("InGameObjects_1.png", BatchCapacity);
    obstacleBatch = engine::SpriteBatchNode::create("InGameObjects_2.png", BatchCapacity);
    // All five batches or nothing: the code below and the per-frame code use these pointers
    // without testing them.
    if (!cloudBatch || !cloud2Batch || !statueBatch || !pickUpBatch || !obstacleBatch) {
        engine::logLevel(engine::LogLevel::Error,
                         "DESIGN: the in-game textures are not loaded; no design can be built");
        return false;
    }
    liveObjects = engine::Array::create();
    // The matching release is in the destructor, so both arrays last as long as the design, even
    // after removeCurrentDesign has emptied them.
    liveObjects->retain();
    objectInfos = engine::Array::create();
    objectInfos->retain();

    contentNode = engine::Node::create();
    addChild(contentNode);
    contentNode->addChild(obstacleBatch);
    contentNode->addChild(cloud2Batch);
    contentNode->addChild(cloudBatch);
    contentNode->addChild(pickUpBatch);
    // Added to the design and not to contentNode, because playStatueEffect places its sprite by
    // screen position.
    addChild(statueBatch);

    planeHitSize = engine::Size(80, 40);
    // Left edge of the plane's hit box, a fixed share of the screen width: 260 on a screen 1280
    // wide.
    planeHitLeft = width * 0.203125f;
    buildStatueEffect();
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{contentNode, obstacleBatch, cloud2Batch, cloudBatch,
                                              pickUpBatch, statueBatch, statueEffectSprite}) {
        // statueEffectSprite is null when its picture is not loaded; the other entries have been
        // checked or just created.
        if (node) heldNodes.emplace_back(node);
    }
    setMaxMoveCount();
    contentNode->setPosition(static_cast<float>(startX), 0);

    auto& center = engine::NotificationCenter::getInstance();
    center.addObserver(this, Notify::GameResumed, [this](engine::Ref*) { gameIsResumedListner(); });
    center.addObserver(this, Notify::GamePaused, [this](engine::Ref*) { gameIsPausedListner(); });
    center.addObserver(this, Notify::RemoveDesigns, [this](engine::Ref*) { removeDesignFromGamplay(); });
    engine::log("CommonEngine initialized...");
    return true;
}

bool CommonDesign::initDesign(int type) {
    designType = type;
    // Must run before isDesignStarted is cleared below, because the start place of types 1, 6 and
    // 9 to 12 depends on that flag. The new startX reaches contentNode at the first update that
    // scrolls.
    setMaxMoveCount();
    populateDesignObjects();
    // After a sky stretch the design is already on screen: everything at once.
    if (FtmUtil::isDesignStarted) {
        FtmUtil::isDesignStarted = false;
        for (engine::Ref* info : *objectInfos) addDesignOjectsToNode(static_cast<ObjectInfo*>(info));
        addedCount = static_cast<int>(objectInfos->count());
        // Set here so that the very first update scrolls; left to addNextRecord, which runs after
        // update, the design would stand still for one frame.
        allObjectsAdded = true;
    }
    scheduleUpdate();
    engine::log("CommonEngine for Design %d initialized...", designType);
    return true;
}

// Makes one record live per call, so a design of 40 records stands still for 40 frames and scrolls
// from the next one. The flag is set in the same call as the last record, and an empty record list
// finishes on the first call.
void CommonDesign::addNextRecord() {
    if (allObjectsAdded || removed) return;
    const auto count = static_cast<int>(objectInfos->count());
    if (addedCount < count) {
        addDesignOjectsToNode(
            static_cast<ObjectInfo*>(objectInfos->objectAtIndex(static_cast<std::size_t>(addedCount))));
        ++addedCount;
    }
    if (addedCount >= count) allObjectsAdded = true;
}

// Works out startX as a multiple of the screen width, and maxMoveCount in the units of moveCount.
// Type 2 on a screen 1280 wide starts at 2816; with its length of 12000 it asks for the next
// design once moveCount reaches 9001 and is removed once moveCount passes 13000.
void CommonDesign::setMaxMoveCount() {
    const float width = FtmUtil::screenWidth;
    const bool started = FtmUtil::isDesignStarted;
    float factor = 0;
    switch (designType) {
        case 1:
            factor = started ? 2.0f : 3.0f;
            maxMoveCount = 10600;
            break;
        case 2:
        case 3:
        case 4:
            factor = 2.2f;
            maxMoveCount = 12000;
            break;
        case 5:
            factor = 1.8f;
            maxMoveCount = 17000;
            break;
        case 6:
            factor = started ? 1.5f : 1.0f;
            maxMoveCount = 18700;
            break;
        case 7:
        case 8:
            factor = 1.5f;
            maxMoveCount = 18300;
            break;
        case 9:
        case 10:
        case 11:
        case 12:
            factor = started ? 1.5f : 1.0f;
            maxMoveCount = 18500;
            break;
        case BoosterDesignType:
            factor = 1.0f;
            maxMoveCount = 12900;
            break;
        default:
            // An unknown type leaves both startX and maxMoveCount as they were.
            return;
    }
    startX = static_cast<int>(width * factor);
}

void CommonDesign::addObjectInfo(ObjectInfo* info) {
    if (info && objectInfos) objectInfos->addObject(info);
}

void CommonDesign::addDesignOjectsToNode(ObjectInfo* info) {
    if (removed) return;
    MovingObject* object = MovingObject::create(info);
    // A record that yields no object is skipped, yet addNextRecord still counts it as added, so it
    // cannot hold up the design.
    if (!object) return;
    const int kind = info->kind;
    const ObjectKind* properties = findObjectKind(kind);
    // By KindBatch: obstacles, pick-ups, clouds, the second clouds.
    engine::SpriteBatchNode* const batches[] = {obstacleBatch, pickUpBatch, cloudBatch, cloud2Batch};
    engine::SpriteBatchNode* batch =
        properties ? batches[static_cast<int>(properties->batch)] : obstacleBatch;
    if (properties && properties->zOrder != 0) {
        batch->addChild(object, properties->zOrder);
    } else {
        batch->addChild(object);
    }
    // A picture from another atlas is refused by its batch (which logs it): an
    // object nobody sees must not crash the plane either.
    if (!object->getParent()) {
        engine::logLevel(engine::LogLevel::Error,
                         "DESIGN: the object of kind %d (\"%s\") is left out of design %d", kind,
                         info->spriteName.c_str(), designType);
        return;
    }
    // Added only once the batch has accepted the object, so every entry starts out both drawn and
    // tested.
    liveObjects->addObject(object);
}

void CommonDesign::update(float dt) {
    // While goingToSky is set, the action started in goToSkyAction owns the position of
    // contentNode; scrolling here as well would fight it.
    if (goingToSky || !allObjectsAdded || FtmUtil::gameState == 1 || FtmUtil::isCrashed || removed) return;
    if (FtmUtil::isBoosterPowerUp && !isBoosterDesign()) {
        // Although true is passed, no DesignEnded goes out: removeCurrentDesign holds it back
        // while isBoosterPowerUp is on.
        removeCurrentDesign(true);
        return;
    }
    if (isBoosterDesign()) {
        moveCount = static_cast<int>(moveCount + static_cast<double>(FtmUtil::scrollSpeed) * 1.3);
    } else {
        // The sum is cut to a whole number on every frame, so fractions of the speed are lost and
        // not saved up: at speed 7.5 moveCount goes 0, 7, 14. The booster design above does the
        // same at 1.3 times the speed.
        moveCount = static_cast<int>(static_cast<float>(moveCount) + FtmUtil::scrollSpeed);
    }
    if (!nextDesignRequested && moveCount >= maxMoveCount - 2999 && !isBoosterDesign()) {
        // Set before the post, so the request goes out once per design however many frames remain.
        nextDesignRequested = true;
        engine::NotificationCenter::getInstance().postNotification(Notify::NextDesignWanted);
    }
    if (moveCount > maxMoveCount + 1000 || boosterTimedOut) {
        FtmUtil::isBoosterPowerUp = false;
        removeCurrentDesign(true);
        return;
    }
    contentNode->setPosition(static_cast<float>(startX - moveCount), 0);
    examineLiveObjects();
}

// Walks liveObjects by index. Removing an entry moves the next one into its place, so those
// branches continue without advancing. A return leaves the remaining objects to the next frame.
// The removed test is repeated on each turn because a touch can post notifications, and a listener
// may take the whole design down.
void CommonDesign::examineLiveObjects() {
    const float width = FtmUtil::screenWidth;
    // Nothing in a pass moves the content node or its parents: one transform
    // to screen space serves every object of the pass.
    const engine::AffineTransform toScreen = contentNode->getNodeToWorldTransform();
    std::size_t index = 0;
    while (!removed && index < liveObjects->count()) {
        auto* object = static_cast<MovingObject*>(liveObjects->objectAtIndex(index));
        ObjectInfo* info = object->getObjectInfo();
        if (!info) {
            object->removeFromParent();
            liveObjects->removeObjectAtIndex(index);
            return;
        }
        // Copied because reportPassed still needs it after releaseInfo has been called.
        const int kind = info->kind;
        // Object positions are relative to their batch, so the transform of contentNode is enough
        // only as long as the batches stay at its origin.
        const engine::Vec2 p = toScreen.apply(object->getPosition());

        // Clouds and enemy planes set off towards the plane as they come near.
        if (isFlyerKind(kind) && !info->auxFlag && p.x < width * 1.6f) {
            // For flyers this flag means the glide has begun, so it starts only once. The glide
            // runs in contentNode's coordinates and therefore adds to the scrolling: at width 1280
            // it starts below x 2048 and covers 2176 to the left.
            info->auxFlag = true;
            const engine::Vec2 at = object->getPosition();
            object->runAction(
                engine::MoveTo::create(80 / SpeedSchedule::speedForTimings(), {at.x - width * 1.7f, at.y}));
        }
        // Objects more than a tenth of a screen beyond the right edge need no further tests yet.
        if (p.x >= width * 1.1f) {
            ++index;
            continue;
        }

        const bool coin = isKindOf(kind, KindCategory::Coin);
        if (coin) {
            // showsRedCoin records which skin is on, so the animation is switched once and not
            // restarted on every frame. The skin is only for show: a coin's worth is decided in
            // collectCoin by the power-up running at that moment, so a coin left of x 200 may
            // count double in its plain skin.
            if (FtmUtil::isRedCoinsPowerUp && p.x > 200 && p.x < width + 40 && !info->showsRedCoin) {
                info->showsRedCoin = true;
                switchCoinSkin(object, true);
            } else if (!FtmUtil::isRedCoinsPowerUp && info->showsRedCoin && p.x < width + 40) {
                info->showsRedCoin = false;
                switchCoinSkin(object, false);
            }
        }

        // While a power-up runs (or early in a run) pick-ups vanish unused.
        if (isPickUpKind(kind) &&
            (FtmUtil::isPowerUpActive || (FtmUtil::isPowerUpDisabled && p.x < width + 150))) {
            // This comes before the hit test, so a vanishing pick-up cannot start its effect. Its
            // entry stays in liveObjects for now, and the pass ends here.
            object->releaseInfo();
            pickUpBatch->removeChild(object);
            return;
        }

        // More than a question: on a touch, isCrashed also plays the sound, posts the notification
        // and may start the climb, so call it once per object and pass.
        if (isCrashed(object, p)) {
            if (!applyHit(object, index, p)) return;
            continue;
        }

        // The magnet takes coins in the left half of the screen at whatever height. At width 1280
        // a coin at x 600 is counted and flies to the plane, while one at x 200, behind the hit
        // box's left edge at 260, is counted without the flight.
        if (coin && FtmUtil::isMagnetPowerUp && p.x <= width * 0.5f) {
            collectCoin(p);
            if (p.x > planeHitLeft) playMagnetEffect(p);
            object->releaseInfo();
            pickUpBatch->removeChild(object);
            removeFromLiveObjects(index);
            continue;
        }

        // A full picture width beyond the left edge: an object 100 wide goes at x -100, when its
        // centre is well off screen.
        if (p.x <= -object->getContentSize().width) {
            // What has passed the plane leaves the run; some kinds count for missions.
            if (object->getParent()) {
                object->releaseInfo();
                object->removeFromParent();
            }
            reportPassed(kind);
            removeFromLiveObjects(index);
            continue;
        }
        ++index;
    }
}

// True means the object was taken and the caller goes on at the same index. False ends the pass
// and leaves the object where it is, either because the touch is forgiven or because the plane has
// crashed.
bool CommonDesign::applyHit(MovingObject* object, std::size_t index, engine::Vec2 p) {
    const ObjectInfo* info = object->getObjectInfo();
    const int kind = info ? info->kind : 0;
    const bool coin = isKindOf(kind, KindCategory::Coin);
    if (coin || isPickUpKind(kind)) {
        if (coin) collectCoin(p);
        object->releaseInfo();
        pickUpBatch->removeChild(object);
        persistPowerUpMission(kind, p);
        if (!removed) removeFromLiveObjects(index);
        return true;
    }
    // The head start's short climb: the plane is already on its way up.
    if (FtmUtil::skyTransitionTime < 0.5f) return false;
    if (info) reportCrash(*info);
    crashed = true;
    // Both crash flags are set and the updates stopped before the post, so listeners already find
    // the run in its crashed state.
    FtmUtil::isCrashed = true;
    unscheduleAllSelectors();
    engine::NotificationCenter::getInstance().postNotification(Notify::PlaneCrashed);
    return false;
}

void CommonDesign::removeFromLiveObjects(std::size_t index) {
    if (liveObjects && index < liveObjects->count()) liveObjects->removeObjectAtIndex(index);
}

namespace {

// The mission levels whose red-coin task counts the red coins collected.
constexpr int RedCoinTaskLevels[] = {26, 9, 14, 16};

}  // namespace

// A coin's whole story. Under the red-coin power-up it counts twice on
// screen, in the score and in the coin tasks, and once in the stored balance:
// the extra waits in `FtmUtil::redBonus` until the run's coins are stored.
void CommonDesign::collectCoin(engine::Vec2 p) {
    const bool red = FtmUtil::isRedCoinsPowerUp;
    const int value = red ? 2 : 1;
    FtmUtil::coins += value;
    FtmUtil::persistedCoins += value;
    // Adds 0 for a plain coin and 1 for a doubled one. Ten coins under the power-up raise coins
    // and persistedCoins by 20 and redBonus by 10, leaving 10 for the stored balance.
    FtmUtil::redBonus += value - 1;
    MissionsManager* missions = MissionsManager::getInstance();
    missions->persistMissionLocally(value, TASK_COLLECT_COINS);
    // Counts coins and not their value, so a doubled coin still adds one here, and only on the
    // listed levels.
    if (red && std::find(std::begin(RedCoinTaskLevels), std::end(RedCoinTaskLevels),
                         MissionsManager::current_Mission_ID) != std::end(RedCoinTaskLevels))
        missions->persistMission(1, TASK_RED_COINS);
    FtmUtil::coinPos = p;
    AudioManager::getInstance()->playEffect("collect.mp3");
}

// Applies the kind table's effects of taking an object: sound, stored count and tasks. Touched
// coins come through here too, but coins drawn in by the magnet do not. The object has already
// left its batch, so only its kind and screen position are passed.
void CommonDesign::persistPowerUpMission(int kind, engine::Vec2 p) {
    const ObjectKind* taken = findObjectKind(kind);
    if (!taken) return;
    MissionsManager* missions = MissionsManager::getInstance();
    if (taken->powerUp) missions->powerUpTaken = true;
    if (taken->takeSound) AudioManager::getInstance()->playEffect(taken->takeSound);
    if (taken->takeCount) addToStoredCount(taken->takeCount);
    for (TaskType task : taken->takeTasks) {
        if (task != TASK_UNCOUNTED) missions->persistMission(1, task);
    }
    if (kind == Kind::Relic) playStatueEffect(p);
}

void CommonDesign::reportCrash(const ObjectInfo& info) {
    const ObjectKind* kind = findObjectKind(info.kind);
    if (!kind || kind->crashTask == TASK_UNCOUNTED) return;
    // On mission 26 a barrel hanging on a rope is no barrel crash.
    if (info.kind == Kind::Barrel && info.auxFlag && MissionsManager::current_Mission_ID == 26) return;
    MissionsManager::getInstance()->persistMission(1, kind->crashTask);
}

void CommonDesign::reportPassed(int kind) {
    const ObjectKind* passed = findObjectKind(kind);
    if (passed && passed->passTask != TASK_UNCOUNTED)
        MissionsManager::getInstance()->persistMission(1, passed->passTask);
}

void CommonDesign::switchCoinSkin(MovingObject* coin, bool red) {
    // The old spin has to stop first, or two animations would set the coin's picture in turn.
    coin->stopActionByTag(MovingObject::SpinActionTag);
    coin->runAction(MovingObject::getRepeatAction(red ? "rca_%d.png" : "ca_%d.png", 0, 8, 0.07f));
}

// Flies a stand-alone copy of the coin, since the real one is already counted and about to be
// removed. The copy hangs on the design itself, so p and the target are screen positions. With a
// hit box 80 wide the target is pX + 102, taken once at the start: the copy does not follow a
// plane that moves meanwhile.
void CommonDesign::playMagnetEffect(engine::Vec2 p) {
    engine::Sprite* coin =
        engine::Sprite::createWithSpriteFrameName(FtmUtil::isRedCoinsPowerUp ? "rca_0.png" : "ca_0.png");
    if (!coin) return;
    FtmUtil::adjust_Y_Scale(coin);
    coin->setPosition(p);
    addChild(coin, 1000);
    const engine::Vec2 target(static_cast<float>(FtmUtil::pX + 70 + planeHitSize.width * 0.4f),
                              static_cast<float>(FtmUtil::pY));
    coin->runAction(
        engine::Sequence::create({engine::MoveTo::create(0.25f, target), engine::RemoveSelf::create()}));
}

// Needs statueBatch, and has to run before init fills heldNodes, which takes in the sprite made
// here. A missing picture is tolerated: playStatueEffect then does nothing.
void CommonDesign::buildStatueEffect() {
    statueEffectSprite = engine::Sprite::createWithSpriteFrameName("spac_0.png");
    if (!statueEffectSprite) {
        engine::logLevel(
            engine::LogLevel::Warning,
            "DESIGN: the relic effect \"spac_0.png\" is not loaded; relics are taken without it");
        return;
    }
    statueEffectSprite->setScale(0.8f);
    statueEffectSprite->setVisible(false);
    statueBatch->addChild(statueEffectSprite);
    auto* glide =
        engine::Spawn::create({engine::MoveBy::create(6 / SpeedSchedule::speedForTimings(), {-300, 0}),
                               MovingObject::getAnimateAction("spac_%d.png", 0, 19, 0.06f)});
    statueEffectAction =
        engine::Sequence::create({glide, engine::CallFunc::create([this] { statueEffectCallback(); })});
    statueEffectAction->retain();
}

void CommonDesign::playStatueEffect(engine::Vec2 p) {
    if (!statueEffectSprite || !statueEffectAction) return;
    // One sprite serves every relic. Without this stop, the earlier run's closing callback would
    // hide the sprite in the middle of the new one.
    statueEffectSprite->stopAllActions();
    statueEffectSprite->setPosition(p.x - 40, p.y);
    statueEffectSprite->runAction(statueEffectAction->clone());
    statueEffectSprite->setVisible(true);
}

void CommonDesign::statueEffectCallback() {
    if (statueEffectSprite) statueEffectSprite->setVisible(false);
}

// Draws in two steps so that the last two choices are rare. With even draws that include both
// ends, 75 in 100 pick among the first four and the rest among all six, which gives about 23
// percent for each of the first four and about 4 percent each for Relic and HeadStart.
void CommonDesign::addPowerUpWithPos(engine::Vec2 pos) {
    const int most = getRandomNumber(1, 100) < 76 ? 4 : 6;
    int choice = getRandomNumber(1, most);
    // Avoids the same pick-up twice running at the same x by moving on to the next choice: 4
    // becomes 5, and 6 wraps round to 1. The first call cannot match, because lastPowerUpChoice
    // starts at 0.
    if (pos.x == lastPowerUpPos.x && choice == lastPowerUpChoice) choice = choice % 6 + 1;
    lastPowerUpChoice = choice;
    lastPowerUpPos = pos;

    // The choices in the order the draw numbers them.
    static constexpr int Choices[] = {Kind::Multiplier, Kind::Booster, Kind::Magnet,
                                      Kind::RedCoins,   Kind::Relic,   Kind::HeadStart};
    const int kind = Choices[choice - 1];
    float scaleX = 1, scaleY = 1;
    if (kind == Kind::Relic) {
        scaleX = 0.65f;
        scaleY = FtmUtil::isDeviceIpad ? 0.575f : 0.65f;
    } else if (kind == Kind::HeadStart) {
        scaleX = 0.7f;
        scaleY = FtmUtil::isDeviceIpad ? 0.6f : 0.7f;
    }
    // Each kind in Choices needs a row in the kind table, since the lookup is used here without a
    // null test.
    addObjectInfo(ObjectInfo::create(kind, findObjectKind(kind)->sprite, pos.x, pos.y, scaleX, scaleY));
}

// Lays three rows of coins 72 apart; back pulls the lower rows to the left. The top row is at x, x
// + 72 and x + 144, the middle one at x + 16 and x + 88, the bottom one at x - 40, x + 32 and x +
// 104.
void CommonDesign::addSomeRandomCoinsAtEnd(float x) {
    for (int k = 0; k < 8; ++k) {
        float y = 534, back = 0;
        if (k >= 5) {
            y = 110;
            back = 400;
        } else if (k >= 3) {
            y = 321;
            back = 200;
        }
        addObjectInfo(
            ObjectInfo::create(Kind::Coin, "ca_0.png", x + 72.0f * static_cast<float>(k) - back, y));
    }
}

int CommonDesign::getRandomNumber(int a, int b) { return FtmUtil::getRandomNumber(a, b); }

void CommonDesign::goToSkyAction(bool fromHeadStart) {
    if (removed || goingToSky) return;
    // Stops the scrolling in update and makes isCrashed ignore a second booster during the climb.
    goingToSky = true;
    const engine::Vec2 at = contentNode->getPosition();
    // The scenery sinks by one screen height while drifting 300 to the left, which makes the plane
    // seem to climb.
    const engine::Vec2 target(static_cast<float>(static_cast<int>(at.x) - 300), at.y - FtmUtil::screenHeight);
    contentNode->runAction(
        engine::Sequence::create({engine::MoveTo::create(FtmUtil::skyTransitionTime, target),
                                  engine::CallFunc::create([this] { removeCurrentDesign(false); })}));
    AudioManager::getInstance()->stopAllEffects();
    engine::NotificationCenter::getInstance().postNotification(Notify::BoosterStarted);
}

void CommonDesign::removeDesignFromGamplay() { removeCurrentDesign(false); }

void CommonDesign::removeCurrentDesign(bool requestNext) {
    if (removed) return;
    // Set before anything is taken down, so a listener of the posts below that asks for removal
    // again returns at once.
    removed = true;
    // Whoever asked (an update, an action, a notification) returns into a live object.
    retain();
    autorelease();

    unscheduleAllSelectors();
    for (engine::SpriteBatchNode* batch : {pickUpBatch, obstacleBatch, cloudBatch, cloud2Batch}) {
        batch->removeAllChildrenWithCleanup(true);
    }
    liveObjects->removeAllObjects();
    objectInfos->removeAllObjects();
    statueBatch->removeAllChildrenWithCleanup(true);
    // The sprite went with the batch's children; a null pointer keeps the effect methods from
    // using it.
    statueEffectSprite = nullptr;
    if (statueEffectAction) statueEffectAction->release();
    statueEffectAction = nullptr;
    contentNode->removeAllChildrenWithCleanup(true);
    contentNode->removeFromParentAndCleanup(true);
    contentNode = nullptr;
    pickUpBatch = obstacleBatch = cloudBatch = cloud2Batch = nullptr;
    removeAllChildrenWithCleanup(true);
    statueBatch = nullptr;

    auto& center = engine::NotificationCenter::getInstance();
    if (isBoosterDesign()) {
        // Cleared before the post, so listeners of BoosterEnded already find the booster off.
        // isRemoveBoosterFromPause holds back the post but not the clearing.
        FtmUtil::isBoosterPowerUp = false;
        if (!FtmUtil::isRemoveBoosterFromPause) center.postNotification(Notify::BoosterEnded);
    } else if (requestNext && !FtmUtil::isBoosterPowerUp) {
        center.postNotification(Notify::DesignEnded);
    }
    center.removeAllObservers(this);
    removeFromParentAndCleanup(true);
    // Released last, because the steps above still work through the plain pointers to these nodes.
    heldNodes.clear();
}

void CommonDesign::gameIsPausedListner() { pauseOrResumeObjects(true); }

void CommonDesign::gameIsResumedListner() { pauseOrResumeObjects(false); }

void CommonDesign::pauseOrResumeObjects(bool pause) {
    // After removal the batch pointers below are null.
    if (removed) return;
    auto apply = [pause](engine::Node* node) {
        if (pause) {
            node->pause();
        } else {
            node->resume();
        }
    };
    for (engine::Node* child : pickUpBatch->getChildren()) {
        apply(child);
        if (child->getTag() == Kind::Relic) {
            // The relic's glow is a child node with its own actions, so it is paused or resumed
            // separately.
            if (engine::Node* glow = child->getChildByTag(MovingObject::GlowTag)) apply(glow);
        }
    }
    for (engine::Node* child : cloudBatch->getChildren()) apply(child);
    for (engine::Node* child : cloud2Batch->getChildren()) apply(child);
    // The effect sprite is visible only while its effect plays, so a hidden one has nothing to
    // pause.
    if (statueEffectSprite && statueEffectSprite->isVisible()) apply(statueEffectSprite);
}
