// The common machinery of every design, one stretch of the run: it keeps the
// design's records, turns them into live objects while it waits off screen,
// scrolls them past the plane, tests each against the plane every frame
// (coins, pick-ups, crashes), culls what has left the screen, asks for the
// next design before its end ("xx10") and removes itself at its end.
//
// A concrete design sets `designType`, lays its records in
// `populateDesignObjects()` and calls `initDesign()` from its `init()`; its
// per-frame update is `CommonDesign::update` followed by `addNextRecord()`.
//
// Ownership: the batches, `contentNode` and `statueEffectSprite` are
// descendants of the design; the design also holds a reference to each of them,
// so that they stay valid even when whoever holds the design strips its
// children before it has taken itself down. The pointers are cleared when
// `removeCurrentDesign` takes them down. `liveObjects`, `objectInfos` and
// `statueEffectAction` are retained here and released by `removeCurrentDesign`
// or the destructor. A design that removes itself stays alive until the end of
// the frame, so that the update or post that removed it can return safely.
#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/ref.h"

namespace engine {
class Action;
class Array;
class Node;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class MovingObject;
class ObjectInfo;

class CommonDesign : public engine::Layer {
public:
    // Design type of the booster (sky) stretch; the ordinary designs are 1 to 12.
    static constexpr int BoosterDesignType = 13;

    ~CommonDesign() override;
    // The common set-up: batches, arrays, the relic effect, the start place,
    // the pause, resume and end-of-run observers.
    bool init() override;
    // The common per-frame step: scrolling, the tests of the live objects,
    // the end of the design.
    void update(float dt) override;

    // Builds the live object of `info` and puts it in its batch and in `liveObjects`.
    virtual void addDesignOjectsToNode(ObjectInfo* info);
    // Appends the design's records to `objectInfos`.
    virtual void populateDesignObjects() {}

    // What a concrete design's init() does after CommonDesign::init(): sets the
    // type and length, lays the records, makes them all live at once after a
    // booster stretch, schedules the update and logs.
    bool initDesign(int type);
    // Makes the next record live while not all are (a design's per-frame step
    // after the common update).
    void addNextRecord();

    // Start place and length by `designType`.
    void setMaxMoveCount();
    // Appends a random pick-up record at `pos`.
    void addPowerUpWithPos(engine::Vec2 pos);
    // Appends the eight coins that close a design, from `x`.
    void addSomeRandomCoinsAtEnd(float x);
    // Appends a record to `objectInfos`.
    void addObjectInfo(ObjectInfo* info);

    // Takes the design down; posts "xx17" (next design wanted), or "xx11" for
    // the booster design.
    void removeCurrentDesign(bool requestNext);
    // The "xx6" observer: the run has ended.
    void removeDesignFromGamplay();
    // The climb into the sky stretch (booster pick-up, head start).
    void goToSkyAction(bool fromHeadStart);

    // Whether the plane touches `object` whose screen position is `p`; starts
    // the pick-ups' effects on a touch.
    bool isCrashed(MovingObject* object, engine::Vec2 p);
    // The plane's hit box as it stands now.
    engine::Rect getPlaneHitRect() const;
    // The hit boxes of an object of `kind` at screen position `p` with picture
    // size `size`, in the order they are tested.
    static std::vector<engine::Rect> hitBoxes(const ObjectInfo& info, engine::Vec2 p, engine::Size size);
    // The same boxes into `boxes` (emptied first), for a caller that asks on
    // every frame and keeps one list.
    static void hitBoxes(const ObjectInfo& info, engine::Vec2 p, engine::Size size,
                         std::vector<engine::Rect>& boxes);
    static int getRandomNumber(int a, int b);

    void gameIsPausedListner();
    void gameIsResumedListner();
    // The relic effect has played: hide it.
    void statueEffectCallback();

    // --- What the gameplay layer and tests read
    int getDesignType() const { return designType; }
    int getMoveCount() const { return moveCount; }
    int getMaxMoveCount() const { return maxMoveCount; }
    int getStartX() const { return startX; }
    int getAddedCount() const { return addedCount; }
    bool isAllObjectsAdded() const { return allObjectsAdded; }
    bool isNextDesignRequested() const { return nextDesignRequested; }
    bool isCrashedIntoObstacle() const { return crashed; }
    bool isGoingToSky() const { return goingToSky; }
    bool isRemoved() const { return removed; }
    int getLastPowerUpChoice() const { return lastPowerUpChoice; }
    engine::Array* getLiveObjects() const { return liveObjects; }
    engine::Array* getObjectInfos() const { return objectInfos; }
    engine::Node* getContentNode() const { return contentNode; }
    engine::SpriteBatchNode* getPickUpBatch() const { return pickUpBatch; }
    engine::SpriteBatchNode* getObstacleBatch() const { return obstacleBatch; }
    engine::SpriteBatchNode* getCloudBatch() const { return cloudBatch; }
    engine::SpriteBatchNode* getCloud2Batch() const { return cloud2Batch; }
    engine::Sprite* getStatueEffectSprite() const { return statueEffectSprite; }
    float getPlaneHitLeft() const { return planeHitLeft; }

protected:
    CommonDesign() = default;

    // What a design's create() does: runs the new design's init and hands it
    // out autoreleased, or destroys it and answers null.
    template <class D>
    static D* createInitialised(D* design) {
        if (design->init()) {
            design->autorelease();
            return design;
        }
        delete design;
        return nullptr;
    }

    // One frame's look at the live objects; stops early where a rule ends the pass.
    void examineLiveObjects();
    // What happens to a live object the plane touched; false ends the pass.
    bool applyHit(MovingObject* object, std::size_t index, engine::Vec2 p);
    void collectCoin(engine::Vec2 p);
    void persistPowerUpMission(int kind, engine::Vec2 p);
    void reportCrash(const ObjectInfo& info);
    void reportPassed(int kind);
    void playMagnetEffect(engine::Vec2 p);
    void playStatueEffect(engine::Vec2 p);
    void switchCoinSkin(MovingObject* coin, bool red);
    void removeFromLiveObjects(std::size_t index);
    void buildStatueEffect();
    void pauseOrResumeObjects(bool pause);
    bool isBoosterDesign() const { return designType == BoosterDesignType; }

    bool crashed = false;
    int lastPowerUpChoice = 0;
    engine::Vec2 lastPowerUpPos;
    engine::Size planeHitSize{80, 40};
    float planeHitLeft = 0;
    engine::Sprite* statueEffectSprite = nullptr;
    engine::Action* statueEffectAction = nullptr;  // retained; a copy plays each time
    bool nextDesignRequested = false;
    engine::SpriteBatchNode* cloudBatch = nullptr;     // clouds of kinds 17 and 19
    engine::SpriteBatchNode* cloud2Batch = nullptr;    // clouds of kind 18
    engine::SpriteBatchNode* statueBatch = nullptr;    // the relic-collect effect; does not scroll
    engine::SpriteBatchNode* pickUpBatch = nullptr;    // trees, rocks, coins, enemy planes, pick-ups
    engine::SpriteBatchNode* obstacleBatch = nullptr;  // every other kind
    engine::Node* contentNode = nullptr;               // parent of the four object batches; scrolls
    int startX = 0;
    int moveCount = 0;
    engine::Array* liveObjects = nullptr;  // retained; the live MovingObjects
    int addedCount = 0;
    bool allObjectsAdded = false;
    engine::Array* objectInfos = nullptr;  // retained; the records in laying order
    bool boosterTimedOut = false;
    int designType = 0;
    int maxMoveCount = 0;
    bool goingToSky = false;

private:
    bool removed = false;
    // The batches, `contentNode` and `statueEffectSprite`, held until the design goes.
    std::vector<engine::RefPtr<engine::Node>> heldNodes;
};
