/*
 * Implements the scene tree: each node owns references to its children and keeps them sorted by z
 * order. Adding, removing and reordering keep parent links, displayed colour and opacity, and
 * running state in step. Property setters mark the transform dirty, and it is rebuilt when next
 * asked for or during visit, which also carries world transforms down and draws. Timers and
 * actions live in the director's scheduler and action manager under the node's address; they run
 * only between onEnter and onExit, start paused outside that span, and are discarded by cleanup.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action.h"
#include "engine/action_manager.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scheduler.h"

namespace engine {

namespace {

// Treats 255 as one and rounds to nearest: 128 by 128 is 16384, plus 127 is 16511, and divided by
// 255 gives 64. Multiplying by 255 returns the other value unchanged, so 255 serves as the neutral
// parent value.
uint8_t multiply(uint8_t a, uint8_t b) { return uint8_t((unsigned(a) * unsigned(b) + 127) / 255); }

// Raised by the constructor and lowered by the destructor, so a count that keeps growing points to
// nodes that are still referenced.
std::size_t gLiveNodes = 0;

}  // namespace

Node::Node() { ++gLiveNodes; }

std::size_t Node::liveNodeCount() { return gLiveNodes; }

Node* Node::create() {
    auto* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

Node::~Node() {
    --gLiveNodes;
    // Timers are keyed by address: a later node at this address must not inherit them.
    Director* director = Director::getInstance();
    director->getScheduler()->unscheduleAllForTarget(this);
    for (Node* child : children_) {
        // A child may outlive its parent when others hold references to it, so its back pointer
        // must not be left dangling.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (userObject_) userObject_->release();
}

bool Node::init() { return true; }

unsigned Node::nextOrderOfArrival() {
    static unsigned counter = 0;
    return ++counter;
}

// --- Hierarchy

void Node::addChild(Node* child) {
    // The shorter overloads keep the z order and tag the child already carries.
    if (child)
        addChild(child, child->zOrder_, child->tag_);
    else
        logLevel(LogLevel::Error, "NODE: cannot add a null child");
}

void Node::addChild(Node* child, int zOrder) {
    if (child)
        addChild(child, zOrder, child->tag_);
    else
        logLevel(LogLevel::Error, "NODE: cannot add a null child");
}

// The other overloads end here. The child is retained, linked and placed before its displayed
// values are worked out, and its enter callbacks come last, so they see a fully attached node.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        logLevel(LogLevel::Error, "NODE: cannot add a null child");
        return;
    }
    // A node has one parent at a time; moving it means removing it from the old parent first.
    if (child->parent_ || child == this) {
        log("NODE: child already has a parent");
        return;
    }
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, zOrder);
    child->markTransformDirty();
    // A parent that does not cascade passes the neutral value, so the child shows its own opacity.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    // A child added to a running parent enters at once. Otherwise it waits for the parent's own
    // onEnter to reach it.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    // A new number is drawn on reordering too, so a moved child counts as the newest arrival.
    child->orderOfArrival_ = nextOrderOfArrival();
    // After every child of a lower or equal z: z order, then arrival.
    auto it = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const Node* n) { return z < n->zOrder_; });
    // The search relies on the list being sorted already. Adding z 0 to children with z 0, 0 and 1
    // puts the new one at index 2, drawn after its equals and before the 1.
    children_.insert(it, child);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

// Climbs to the topmost ancestor and returns it only if it is a scene; a node in a detached tree
// gets null.
Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(std::size_t(it - children_.begin()), cleanup);
}

// The index must be valid. Exit callbacks run while the child is still linked to its parent, so
// they can use that link; only afterwards is it unlinked and the parent's reference dropped.
void Node::detachChild(std::size_t index, bool cleanup) {
    Node* child = children_[index];
    child->retain();  // alive through its exit callbacks
    // Whether the parent is still running or is itself on its way out (a
    // sibling's onExit removing this child), a running child exits now; one
    // leaving from its own onExit has already run its exit.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child keeps its timers and actions, paused, and they resume if it is
    // added to a running parent again.
    if (cleanup) child->cleanup();
    // The callbacks may have changed the children: find it again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // If a callback has already removed the child, the parent's reference went with it and must
    // not be released twice.
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        // Without a parent nothing dims the child, so it goes back to its own opacity and colour.
        child->updateDisplayedOpacity(255);
        child->updateDisplayedColor(Color3B::WHITE);
        child->release();  // the parent's reference
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> old;
    // With the list emptied first, callbacks may add children to this node without disturbing the
    // loop, and those stay. An old child that tries to remove itself is simply not found.
    old.swap(children_);
    for (Node* child : old) {
        // As in detachChild: what counts is whether the child still runs.
        if (child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->updateDisplayedOpacity(255);
        child->updateDisplayedColor(Color3B::WHITE);
    }
    // References are dropped only after the last callback, so an old child can still reach its
    // siblings during its exit.
    for (Node* child : old) child->release();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        logLevel(LogLevel::Error, "NODE: cannot reorder a node that is not a child");
        return;
    }
    // The parent's reference stays in place while the child is out of the list, and no enter or
    // exit callbacks run.
    children_.erase(it);
    insertChild(child, zOrder);
}

void Node::setLocalZOrder(int zOrder) {
    if (parent_) {
        // An unchanged z keeps the child's place among its equals, whereas calling reorderChild
        // directly would move it behind them.
        if (zOrder != zOrder_) parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
    }
}

void Node::setUserObject(Ref* object) {
    if (object == userObject_) return;
    // Retaining first matters when the old object holds the last reference to the new one. Null
    // just clears the slot.
    if (object) object->retain();
    if (userObject_) userObject_->release();
    userObject_ = object;
}

// --- Geometry

void Node::setPosition(const Vec2& position) {
    if (position == position_) return;
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == anchorPoint_) return;
    anchorPoint_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    // The anchor is a fraction of the size: (0.5, 0.5) of 100 by 50 is the point (50, 25).
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == ignoreAnchorForPosition_) return;
    ignoreAnchorForPosition_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    if (scaleX_ == scale && scaleY_ == scale) return;
    scaleX_ = scaleY_ = scale;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    // Each axis compares and marks on its own, so an unchanged scale leaves the cached transform
    // valid.
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    if (scaleX_ == scaleX) return;
    scaleX_ = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    if (scaleY_ == scaleY) return;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // Hidden nodes are not visited, so their world transform may be stale.
    if (visible) markTransformDirty();
}

// --- Transforms

const AffineTransform& Node::getNodeToParentTransform() const {
    // The matrix is cached until a setter marks it dirty, so repeated queries in a frame cost
    // little. The returned reference points at that cache and changes with it.
    if (!transformDirty_) return transform_;
    const Vec2 anchor = getAnchorPointInPoints();
    float x = position_.x, y = position_.y;
    // Here the position means the lower left corner of the unscaled box. At (10, 20) with anchor
    // point (50, 25) the anchor goes to (60, 45), and without scale or rotation the offset below
    // comes back to (10, 20).
    if (ignoreAnchorForPosition_) {
        x += anchor.x;
        y += anchor.y;
    }
    float cosine = 1, sine = 0;
    // Unrotated nodes skip the trigonometry and keep exact factors of 1 and 0.
    if (rotation_ != 0) {
        const float radians = rotation_ * float(std::numbers::pi / 180);
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    // Clockwise rotation with y up, after scaling, about the anchor.
    AffineTransform t;
    // At 90 degrees with scale 1 this gives a = 0, b = -1, c = 1 and d = 0, so the point (1, 0)
    // turns to (0, -1), which is downwards.
    t.a = cosine * scaleX_;
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    // The offset is chosen so that the anchor lands on (x, y). With scale 2, anchor point (50, 25)
    // and position (100, 100), tx is 0 and ty is 50, and the anchor maps to (100, 100).
    t.tx = x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = y - (t.b * anchor.x + t.d * anchor.y);
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Built from the parent chain instead of the world transform stored by visit, so it is right
    // even before the next frame is drawn. Each parent's matrix goes on the left because the
    // child's applies first.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Shifts the result so that the anchor is the origin: the node point (50, 25) with that same
    // anchor point becomes (0, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's coordinates, not the world's, and covers this node's content size
    // without regard to its children.
    return getNodeToParentTransform().applyToRect(Rect(Vec2(), contentSize_));
}

// --- Colour and opacity

void Node::setOpacity(uint8_t opacity) {
    if (opacity == opacity_) return;
    opacity_ = opacity;
    // The parent's share is looked up again because only the parent knows whether it cascades. The
    // stored opacity_ stays as set; the product goes to displayedOpacity_.
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = multiply(opacity_, parentOpacity);
    // The walk stops at a node that does not cascade. Its children work with 255 and do not depend
    // on what changed above.
    if (!cascadeOpacity_) return;
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color) {
    if (color == color_) return;
    color_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = {multiply(color_.r, parentColor.r), multiply(color_.g, parentColor.g),
                       multiply(color_.b, parentColor.b)};
    if (!cascadeColor_) return;
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == cascadeOpacity_) return;
    cascadeOpacity_ = enabled;
    // Switching cascading off hands the children 255 once, which removes the dimming they had
    // taken from this node.
    const uint8_t passed = enabled ? displayedOpacity_ : 255;
    for (Node* child : children_) child->updateDisplayedOpacity(passed);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == cascadeColor_) return;
    cascadeColor_ = enabled;
    const Color3B passed = enabled ? displayedColor_ : Color3B::WHITE;
    for (Node* child : children_) child->updateDisplayedColor(passed);
}

// --- Life cycle

// The children as they are now, each kept alive: a child's callback may add,
// remove or free its siblings while the others still wait for theirs.
std::vector<RefPtr<Node>> Node::keptChildren() const { return {children_.begin(), children_.end()}; }

void Node::onEnter() {
    // The flag is set before the children enter, so a child added by one of their callbacks enters
    // straight from addChild. Clearing paused_ means that entering the stage undoes an earlier
    // pause.
    running_ = true;
    paused_ = false;
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
    for (const RefPtr<Node>& child : keptChildren()) {
        // A callback may have removed this child, or removed and added it again, in which case it
        // has already entered. The two tests keep it from entering wrongly or twice.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    for (const RefPtr<Node>& child : keptChildren()) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (const RefPtr<Node>& child : keptChildren()) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    Director* director = Director::getInstance();
    director->getScheduler()->pauseTarget(this);
    director->getActionManager()->pauseTarget(this);
    // Cleared before the children exit, so a child added from one of their callbacks does not
    // enter a node that is leaving.
    running_ = false;
    for (const RefPtr<Node>& child : keptChildren()) {
        // A child that detachChild has taken out during this loop has already run its exit and is
        // passed over.
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    // Drops the actions and timers of the whole subtree for good, where onExit merely pauses them.
    stopAllActions();
    unscheduleAllCallbacks();
    for (const RefPtr<Node>& child : keptChildren()) child->cleanup();
}

// --- Actions

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }

ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }

Action* Node::runAction(Action* action) {
    if (!action) {
        logLevel(LogLevel::Error, "NODE: cannot run a null action");
        return nullptr;
    }
    // On a node that is off stage or paused the action waits; onEnter or resume sets it going. The
    // same pointer is returned, so the call can be chained or the action kept for stopAction.
    getActionManager()->addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAction(Action* action) {
    if (action) getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }

Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- Timers

void Node::schedule(TimerCallback callback, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    if (!callback) {
        logLevel(LogLevel::Error, "NODE: cannot schedule \"%s\" without a callback", key.c_str());
        return;
    }
    getScheduler()->schedule(std::move(callback), this, key, interval, repeat, delay, !running_ || paused_);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    // Interval 0 and repeat 0 leave the delay as the only wait before the single call.
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback holds a plain pointer to the node, so it must not outlast it; the destructor
    // unschedules this target for that reason.
    getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !running_ || paused_);
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

void Node::pause() {
    // Affects this node's own timers and actions, not its children's. The flag makes whatever is
    // scheduled or run later start paused as well.
    paused_ = true;
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

// --- Drawing

void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentMoved) {
    // Hiding a node hides its whole subtree, and the dirty flag stays set until the node is
    // visited again.
    if (!visible_) return;
    // A moved parent changes the world transform of a child that did not move itself, so the
    // result is passed down. A subtree in which nothing moved keeps its stored matrices.
    const bool moved = parentMoved || worldDirty_;
    if (moved) {
        worldTransform_ = parentToWorld.concat(getNodeToParentTransform());
        worldDirty_ = false;
    }
    std::size_t i = 0;
    // The count is taken once for both loops, so draw and visit must not remove children from this
    // node.
    const std::size_t count = children_.size();
    // Children with negative z lie behind the node. With z -1, 0 and 2 the order is -1, the node
    // itself, 0, 2; one index serves both loops because the list is sorted.
    for (; i < count && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, worldTransform_, moved);
    // Without a renderer the walk still brings the world transforms up to date and draws nothing.
    if (renderer) draw(*renderer, worldTransform_);
    for (; i < count; ++i) children_[i]->visit(renderer, worldTransform_, moved);
}

}  // namespace engine
