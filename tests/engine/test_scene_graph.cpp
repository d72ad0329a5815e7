// Nodes: draw order, transforms and conversions, colour and opacity
// cascading, and the enter/exit/cleanup life cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/layer_color.h"
#include "scene_test_support.h"

namespace engine {
namespace {

using test::DrawNode;

class SceneGraphTest : public ::testing::Test, public test::SceneFixture {
protected:
    // Runs one frame and lists the nodes behind its draw commands, first drawn first. Every call
    // moves game time on by a frame.
    std::vector<const Node*> drawn() {
        app.advanceFrames(1);
        std::vector<const Node*> nodes;
        for (const DrawCommand& command : app.renderer().lastFrame()) nodes.push_back(command.node);
        return nodes;
    }
};

// The rotated cases go through sine and cosine, so points are compared within a tolerance instead
// of exactly.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << "y";
}

// Expected order: b at -1, the parent, then the subtree of d at 0, then a and c, which share z 1
// and keep the order they were added in.
TEST_F(SceneGraphTest, DrawsByZThenInsertionOrderAndSkipsHiddenSubtrees) {
    DrawNode* parent = DrawNode::create();
    scene->addChild(parent);
    DrawNode* a = DrawNode::create();
    DrawNode* b = DrawNode::create();
    DrawNode* c = DrawNode::create();
    DrawNode* d = DrawNode::create();
    DrawNode* grandchild = DrawNode::create();
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    parent->addChild(d, 0);
    // The -5 counts among the children of d alone. It puts the grandchild before d, but not before
    // the parent or b.
    d->addChild(grandchild, -5);
    // Children below zero first, then the parent itself, then the rest.
    EXPECT_EQ(drawn(), (std::vector<const Node*>{b, parent, grandchild, d, a, c}));
    parent->reorderChild(a, 1);  // a reordered child goes after its peers
    // The grandchild is visible itself but disappears with d, since a hidden node takes its whole
    // subtree out of the frame.
    d->setVisible(false);
    EXPECT_EQ(drawn(), (std::vector<const Node*>{b, parent, c, a}));
    EXPECT_EQ(app.renderer().lastFrame()[3].zOrder, 1);
}

struct TransformCase {
    const char* name;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    bool ignoreAnchor;
    Vec2 local, world;  // a point of the node and where it lands in the parent
};

class TransformTest : public SceneGraphTest, public ::testing::WithParamInterface<TransformCase> {};

// Checks the forward and the inverse mapping against the same pair of points, so an error in one
// direction cannot be hidden by a matching error in the other.
TEST_P(TransformTest, MapsNodePointsIntoTheParentAndBack) {
    const TransformCase& c = GetParam();
    Node* node = Node::create();
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setContentSize(c.size);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    Node* holder = Node::create();
    // With the holder only shifted, a world point is the parent point plus (1000, 2000). A
    // conversion that stops at the parent is then off by far more than the tolerance.
    holder->setPosition({1000, 2000});
    scene->addChild(holder);
    holder->addChild(node);
    expectNear(node->getNodeToParentTransform().apply(c.local), c.world);
    expectNear(node->convertToWorldSpace(c.local), c.world + Vec2(1000, 2000));
    expectNear(node->convertToNodeSpace(c.world + Vec2(1000, 2000)), c.local);
    // The AR variant measures from the anchor, so its origin must land where the anchor point
    // itself does.
    expectNear(node->convertToWorldSpaceAR({0, 0}),
               node->convertToWorldSpace(node->getAnchorPointInPoints()));
}

// An anchor case works from the offset to the anchor. In ScaledAboutAnchor the point (40, 20) lies
// (20, 10) from the centre, which scales to (40, 30) and lands at (140, 130). In
// RotatedAboutCentre the point is 10 to the right of the centre and turns to 10 below it, (50,
// 40). With the anchor ignored, the position places the unscaled corner but scaling still happens
// about the centre: 480 - 480 * 0.5 = 240 and 320 - 320 * 0.5 = 160.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformTest,
    ::testing::Values(
        TransformCase{"Translated", {10, 20}, {0, 0}, {50, 30}, 1, 1, 0, false, {5, 5}, {15, 25}},
        TransformCase{"CentredAnchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, false, {0, 0}, {80, 90}},
        TransformCase{
            "ScaledAboutAnchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 2, 3, 0, false, {40, 20}, {140, 130}},
        // Clockwise: the node's +x axis turns to point down.
        TransformCase{"RotatedClockwise", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, false, {10, 0}, {0, -10}},
        TransformCase{
            "RotatedAboutCentre", {50, 50}, {0.5f, 0.5f}, {20, 20}, 1, 1, 90, false, {20, 10}, {50, 40}},
        TransformCase{
            "IgnoredAnchorPlacesCorner", {10, 10}, {0.5f, 0.5f}, {960, 640}, 1, 1, 0, true, {0, 0}, {10, 10}},
        TransformCase{"IgnoredAnchorScalesAboutCentre",
                      {0, 0},
                      {0.5f, 0.5f},
                      {960, 640},
                      0.5f,
                      0.5f,
                      0,
                      true,
                      {0, 0},
                      {240, 160}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SceneGraphTest, BoundingBoxIsInTheParentSpace) {
    Node* node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition({100, 50});
    node->setScale(2);
    // Scaled by 2 the node measures 80 by 40, and centred on (100, 50) it starts at (60, 30).
    EXPECT_EQ(node->getBoundingBox(), Rect(60, 30, 80, 40));
    node->setRotation(90);
    // A quarter turn swaps the sides to 40 by 80 about the same centre, so the box starts at (100
    // - 20, 50 - 40) = (80, 10).
    const Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 80, 1e-3f);
    EXPECT_NEAR(box.origin.y, 10, 1e-3f);
    EXPECT_NEAR(box.size.width, 40, 1e-3f);
    EXPECT_NEAR(box.size.height, 80, 1e-3f);
}

TEST_F(SceneGraphTest, WorldTransformsFollowAParentThatMovesAfterBeingDrawn) {
    Node* parent = Node::create();
    DrawNode* child = DrawNode::create();
    child->setPosition({5, 5});
    scene->addChild(parent);
    parent->addChild(child);
    // Drawing once lets the world transforms be worked out for the old position, so a value kept
    // from this frame would show up in the next.
    app.advanceFrames(1);
    parent->setPosition({100, 0});
    parent->getBoundingBox();  // computing the local transform early must not hide the move
    app.advanceFrames(1);
    // The child itself was not touched. Its x is its own 5 plus the parent's new 100.
    expectNear(app.renderer().lastFrame()[0].vertices[0].position, {105, 5});
}

TEST_F(SceneGraphTest, OpacityAndColourCascadeOnlyWhenTheParentAsks) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setOpacity(128);
    parent->setColor({255, 0, 0});
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
    // Cascading is switched on after the values were set, so it has to reach children that are
    // already there.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 0}));
    child->removeFromParent();
    // Away from the parent the child shows its own opacity again, so the cascade must not have
    // overwritten the value set on it.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(SceneGraphTest, ColourLayerDrawsPremultipliedOverTheScreen) {
    LayerColor* dim = LayerColor::create({0, 0, 0, 128});
    scene->addChild(dim, 9999);
    LayerColor* tint = LayerColor::create({255, 255, 255, 51}, 100, 50);
    scene->addChild(tint, 10000);
    app.advanceFrames(1);
    const auto& frame = app.renderer().lastFrame();
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].opacity, 128);
    EXPECT_EQ(frame[0].shader, ShaderKind::Color);
    // A layer created without a size covers the whole 960 by 640 screen.
    expectNear(frame[0].vertices[3].position, {960, 640});
    // Premultiplied means that each colour channel is scaled by the alpha: 255 * 51 / 255 = 51.
    EXPECT_EQ(frame[1].vertices[0].color, (Color4B{51, 51, 51, 51}));
    expectNear(frame[1].vertices[3].position, {100, 50});
}

// Logs its life-cycle calls.
class LifeNode : public Node {
public:
    static LifeNode* create(std::vector<std::string>* log, std::string name) {
        auto* node = new LifeNode();
        node->log_ = log;
        node->name_ = std::move(name);
        node->autorelease();
        return node;
    }
    // Logs before calling the base, which passes the call on to the children. That is why a
    // parent's line comes before its child's in the expected lists, and the overrides below keep
    // to the same order.
    void onEnter() override {
        log_->push_back(name_ + ":enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log_->push_back(name_ + ":entered");
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        log_->push_back(name_ + ":exit");
        Node::onExit();
        // The hook may remove this very node, so it comes last and no member is touched after it.
        if (onExitHook) onExitHook();
    }
    void cleanup() override {
        log_->push_back(name_ + ":cleanup");
        Node::cleanup();
    }
    ~LifeNode() override { log_->push_back(name_ + ":freed"); }

    std::function<void()> onExitHook;  // runs after the node's own exit

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

TEST_F(SceneGraphTest, RemovalRunsExitAndCleanupAndFreesTheSubtree) {
    std::vector<std::string> log;
    // Taken before the first node is made, so that the end of the test can ask for exactly the
    // same counts.
    const std::size_t nodes = Node::liveNodeCount(), objects = Ref::liveObjectCount();
    LifeNode* parent = LifeNode::create(&log, "parent");
    parent->addChild(LifeNode::create(&log, "child"), 0, 42);
    scene->addChild(parent);
    EXPECT_EQ(log,
              (std::vector<std::string>{"parent:enter", "child:enter", "parent:entered", "child:entered"}));
    log.clear();
    EXPECT_NE(parent->getChildByTag(42), nullptr);
    // The endless action and the repeating timer would never finish by themselves, so they are
    // gone at the end only if cleanup stops them.
    parent->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    parent->schedule([](float) {}, "spin", 0.1f);
    EXPECT_EQ(Node::liveNodeCount(), nodes + 2);
    scene->removeChild(parent, true);
    // The nodes came from create() and still have a reference in the pool. The drain at the end of
    // this frame drops it, and only then can the "freed" lines appear.
    app.advanceFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent:exit", "child:exit", "parent:cleanup", "child:cleanup",
                                             "parent:freed", "child:freed"}));
    // The nodes, their action and timer all went.
    EXPECT_EQ(Node::liveNodeCount(), nodes);
    EXPECT_EQ(Ref::liveObjectCount(), objects);
}

// Changes the child lists from inside onExit in four ways: a child takes its sibling, a node
// removes itself, a child empties a parent that is leaving, and a child empties a parent that
// stays. In every case each node must exit once and be freed once.
TEST_F(SceneGraphTest, ANodeLeavingMayTakeASiblingOrItselfAlong) {
    std::vector<std::string> log;
    LifeNode* parent = LifeNode::create(&log, "parent");
    LifeNode* a = LifeNode::create(&log, "a");
    LifeNode* b = LifeNode::create(&log, "b");
    LifeNode* c = LifeNode::create(&log, "c");
    parent->addChild(a);
    parent->addChild(b);
    scene->addChild(parent);
    scene->addChild(c);
    // When parent leaves, the hook removes b while the children of parent are being told to exit.
    // The walk must then neither use b after it is gone nor send it a second exit.
    a->onExitHook = [b] { b->removeFromParent(); };  // b is held by its parent alone
    c->onExitHook = [c] { c->removeFromParent(); };
    // The same through removeAllChildren: from a child of a leaving parent,
    // and from a child leaving a parent that stays.
    LifeNode* leaving = LifeNode::create(&log, "leaving");
    LifeNode* d = LifeNode::create(&log, "d");
    LifeNode* e = LifeNode::create(&log, "e");
    leaving->addChild(d);
    leaving->addChild(e);
    scene->addChild(leaving);
    // Here the list being emptied is that of a node whose own removal is still under way, and it
    // contains d, the child that is making the call.
    d->onExitHook = [leaving] { leaving->removeAllChildren(); };
    Node* staying = Node::create();
    LifeNode* f = LifeNode::create(&log, "f");
    LifeNode* g = LifeNode::create(&log, "g");
    staying->addChild(f);
    staying->addChild(g);
    scene->addChild(staying);
    // The call reaches f again while removeChild is still busy with it, and g goes along although
    // nobody named it.
    f->onExitHook = [staying] { staying->removeAllChildren(); };
    // This frame enters nothing new but drains the pool. From here on the parents hold the only
    // references, so a removal can free a node at once.
    app.advanceFrames(1);
    log.clear();

    scene->removeChild(parent, true);
    scene->removeChild(c, true);
    scene->removeChild(leaving, true);
    staying->removeChild(f, true);
    app.advanceFrames(1);
    EXPECT_EQ(staying->getChildrenCount(), 0u);
    // A count of 0 would mean a node that was passed over, and 2 one that was handled twice.
    for (const char* name : {"parent", "a", "b", "c", "leaving", "d", "e", "f", "g"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string(name) + ":exit"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string(name) + ":freed"), 1);
    }
}

TEST_F(SceneGraphTest, RemoveChildByTagAndAChildThatAlreadyHasAParent) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a, 0, 1);
    scene->addChild(b, 0, 2);
    // Had the scene lost b here, removing a by its tag would have taken b along and the lookup of
    // tag 2 would fail.
    a->addChild(b);  // refused: b belongs to the scene
    EXPECT_EQ(b->getParent(), scene);
    scene->removeChildByTag(1);
    EXPECT_EQ(scene->getChildByTag(1), nullptr);
    EXPECT_EQ(scene->getChildByTag(2), b);
    scene->removeChildByTag(99);  // no such child: nothing happens
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace engine
