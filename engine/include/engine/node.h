// The scene-graph node: a position, size, scale, rotation, colour and opacity
// relative to its parent, children kept in z order, and the node's timers and
// actions.
//
// Children are ordered by z, then by the order they were added (or last
// reordered). A node retains its children and its user object; it does not
// retain its parent. Timers and actions of a node run only while it is part of
// the running scene: they are paused on exit and resumed on enter, and
// `cleanup()` (done by removal with cleanup) stops them for good.
//
// Rotation is in degrees, clockwise positive. The anchor point is a fraction
// of the content size around which the node scales and rotates, and which
// sits at the position (unless the anchor is ignored for positioning, as for
// scenes and layers, whose bottom-left corner sits at the position).
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Action;
class ActionManager;
class Renderer;
class Scene;
class Scheduler;
class SpriteFrame;

class Node : public Ref {
public:
    // Repeat count meaning "until unscheduled".
    static constexpr unsigned RepeatForever = std::numeric_limits<unsigned>::max();
    static constexpr int InvalidTag = -1;

    static Node* create();
    ~Node() override;
    // Number of nodes alive in this process, of every kind (a share of Ref::liveObjectCount()).
    static std::size_t liveNodeCount();
    // Called by create(); subclasses chain to it. False makes create() fail.
    virtual bool init();

    // --- Hierarchy
    // Adds with the child's own z and tag (a child that already has a parent is refused with a log line).
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // Children by z, then insertion order.
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    // The first child with that tag or name; null when none.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    Node* getParent() const { return parent_; }
    // The scene this node is in (null when not attached to one).
    Scene* getScene() const;

    // `cleanup` stops the child's actions and timers (and its children's).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    // Moves the child to a new z; it goes after children already at that z.
    virtual void reorderChild(Node* child, int zOrder);

    int getLocalZOrder() const { return zOrder_; }
    // On a child, reorders it within its parent.
    void setLocalZOrder(int zOrder);
    int getZOrder() const { return zOrder_; }
    void setZOrder(int zOrder) { setLocalZOrder(zOrder); }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // Retained; for game data attached to a node.
    Ref* getUserObject() const { return userObject_; }
    void setUserObject(Ref* object);
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }

    // --- Geometry (in the parent's space unless said otherwise)
    const Vec2& getPosition() const { return position_; }
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    virtual void setAnchorPoint(const Vec2& anchor);
    // The anchor in the node's own points (anchor × content size).
    Vec2 getAnchorPointInPoints() const;
    // True for scenes and layers: the position places the bottom-left corner.
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }
    void setIgnoreAnchorPointForPosition(bool ignore);

    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& size);

    // getScale() is the x scale (the two are usually equal).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);

    // Degrees, clockwise positive.
    float getRotation() const { return rotation_; }
    virtual void setRotation(float degrees);

    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible);

    // --- Transforms and conversions
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // As above, with the node's anchor point as the origin of node space.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The node's rectangle (0,0)-(content size) in the parent's space.
    Rect getBoundingBox() const;

    // --- Colour and opacity
    // The node's own values; the displayed ones include the parent's when the
    // parent cascades. Cascading is off by default (menus turn it on).
    uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    const Color3B& getColor() const { return color_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool enabled);
    // Recomputes the displayed value from the parent's displayed one and passes it on.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- Life cycle
    // Entering the running scene (children after the node) resumes the node's timers and actions.
    virtual void onEnter();
    // The scene transition that brought the node in has finished.
    virtual void onEnterTransitionDidFinish();
    // A transition that takes the node away is starting.
    virtual void onExitTransitionDidStart();
    // Leaving the running scene pauses the node's timers and actions.
    virtual void onExit();
    // Stops the node's actions and timers and those of its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- Actions (run by the director's action manager)
    // Starts `action` on this node and returns it; the manager retains it.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    // Stops the first running action with the tag.
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- Timers (run by the director's scheduler, keyed by this node and `key`)
    using TimerCallback = std::function<void(float elapsed)>;
    // Runs `callback` every `interval` seconds (0: every frame), `repeat` + 1
    // times in all (RepeatForever: until unscheduled), the first time after
    // `delay` seconds when it is above 0, else after one interval. Scheduling
    // an existing key replaces that timer.
    void schedule(TimerCallback callback, const std::string& key, float interval = 0,
                  unsigned repeat = RepeatForever, float delay = 0);
    // Once, after `delay` seconds.
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame; lower priorities run first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Per-frame update and every timer of this node.
    void unscheduleAllCallbacks();
    void unscheduleAllSelectors() { unscheduleAllCallbacks(); }
    virtual void update(float dt) {}

    // Pauses (resumes) this node's timers, per-frame update and actions together.
    void pause();
    void resume();

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;

    // --- Drawing
    // Walks the subtree: children with z < 0, the node itself, the other
    // children. Skips invisible nodes. `renderer` may be null: then only the
    // world transforms are brought up to date.
    virtual void visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentMoved);
    // Emits the node's own draw commands. The base node draws nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld) {}
    // The transform computed by the last visit.
    const AffineTransform& getWorldTransformFromLastVisit() const { return worldTransform_; }

    // --- Frames, for the frame-animation action; a sprite overrides them.
    virtual void setSpriteFrame(SpriteFrame* frame) {}
    virtual SpriteFrame* getSpriteFrame() const { return nullptr; }

protected:
    Node();
    // A geometry change: the transform is recomputed on next use.
    void markTransformDirty() { transformDirty_ = worldDirty_ = true; }
    bool isTransformDirty() const { return transformDirty_; }

    // Numbers children by arrival for the z-then-insertion order.
    static unsigned nextOrderOfArrival();

    std::vector<Node*> children_;  // retained; sorted by (z, orderOfArrival)
    Node* parent_ = nullptr;       // not retained

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(std::size_t index, bool cleanup);
    std::vector<RefPtr<Node>> keptChildren() const;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool ignoreAnchorForPosition_ = false;
    int zOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    int tag_ = InvalidTag;
    std::string name_;
    Ref* userObject_ = nullptr;  // retained
    void* userData_ = nullptr;

    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    bool running_ = false;
    bool paused_ = false;  // by pause(), until resume() or the next enter
    mutable bool transformDirty_ = true;
    bool worldDirty_ = true;  // the world transform needs the next visit to recompute it
    mutable AffineTransform transform_;
    AffineTransform worldTransform_;
};

}  // namespace engine
