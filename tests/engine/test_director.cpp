// The frame: what a tick runs and in which order, a stopped and restarted
// animation, the clear colour, and scene replacement (plain and through a
// fade) freeing everything the old scene held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/frame_thread.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "engine/transition.h"
#include "scene_test_support.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Logs its update, drawing and destruction.
class ProbeNode : public Node {
public:
    // The pool holds the first reference and drops it at the next drain, so a caller that wants
    // the node to last must add it to a parent or retain it before then.
    static ProbeNode* create(Log* log, std::string name) {
        auto* node = new ProbeNode();
        node->log_ = log;
        node->name_ = std::move(name);
        node->autorelease();
        return node;
    }
    void update(float) override { log_->push_back(name_ + ":update"); }
    void draw(Renderer&, const AffineTransform&) override { log_->push_back(name_ + ":draw"); }
    // Writes through log_, so the log has to outlive the node. The moment this line appears shows
    // when the last reference went.
    ~ProbeNode() override { log_->push_back(name_ + ":freed"); }

private:
    Log* log_ = nullptr;
    std::string name_;
};

// Hooks one log into the stages of a frame and compares the whole list, so a stage that is
// missing, doubled or out of place fails the test. The temporary has no parent and dies with the
// drain, which is why its line has to come last.
TEST(DirectorTest, ATickRunsThreadWorkSchedulerActionsDrawingThenTheDrain) {
    Log log;  // outlives the app, whose end frees the nodes that write to it
    HeadlessApp app;
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    ProbeNode* node = ProbeNode::create(&log, "node");
    scene->addChild(node);
    node->scheduleUpdate();
    node->scheduleOnce(
        [&](float) {
            log.push_back("timer");
            // Dropped by the drain at the end of this frame.
            ProbeNode::create(&log, "temporary");
        },
        0, "once");
    node->runAction(CallFunc::create([&] { log.push_back("action"); }));
    // Posted last yet logged first: the order comes from the frame, not from the order of
    // registration. The work is queued here and does not run until the frame begins.
    FrameThread::post([&] { log.push_back("thread"); });
    app.advanceFrames(1);
    EXPECT_EQ(log, (Log{"thread", "node:update", "timer", "action", "node:draw", "temporary:freed"}));
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 1u);
}

// The move covers 60 points in one second, so one frame of 1/60 s is one point. That makes the
// position a direct reading of how much game time has passed.
TEST(DirectorTest, AStoppedAnimationRunsNoTimeDrawsNothingAndRestartsWithoutAJump) {
    Log log;
    HeadlessApp app;
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    ProbeNode* node = ProbeNode::create(&log, "node");
    scene->addChild(node);
    node->scheduleUpdate();
    node->runAction(MoveBy::create(1, {60, 0}));
    app.advanceFrames(1);
    // The values to compare with are read after one running frame, so the checks below show that
    // nothing has changed since, not merely that nothing ever started.
    const uint64_t frames = director->getTotalFrames();
    const int drawn = app.renderer().framesDrawn();
    const Vec2 before = node->getPosition();

    director->stopAnimation();
    EXPECT_FALSE(director->isAnimating());
    log.clear();
    // Work posted while the animation is stopped stays queued: the log is still empty after thirty
    // frames, and the line turns up first in the tick after the restart.
    FrameThread::post([&] { log.push_back("thread"); });
    app.advanceFrames(30);
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(app.renderer().framesDrawn(), drawn);
    EXPECT_EQ(director->getTotalFrames(), frames);
    EXPECT_EQ(node->getPosition(), before);

    // Back after half a minute by the platform's clock: the game moves on by one frame.
    director->startAnimation();
    // The 30 seconds passed in are replaced by 1/60, which moves the node 60 * 1/60 = 1 point.
    // Taken as they are, they would finish the one-second move in a single step.
    director->tick(30);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1.0f / 60);
    EXPECT_EQ(log, (Log{"thread", "node:update", "node:draw"}));
    EXPECT_NEAR(node->getPosition().x - before.x, 1, 1e-3);
    EXPECT_EQ(app.renderer().framesDrawn(), drawn + 1);

    // Only the first tick after a restart is replaced; a start while running changes nothing.
    director->tick(1.0f / 30);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1.0f / 30);
    // Had this start armed the replacement again, the next delta would read 1/60 instead of the
    // 1/30 passed in.
    director->startAnimation();
    director->tick(1.0f / 30);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1.0f / 30);

    // end() leaves the next scene a running director.
    director->stopAnimation();
    // Called while the animation is stopped. The director is shared through getInstance(), so the
    // stopped state must not carry over to whoever runs a scene next.
    director->end();
    EXPECT_TRUE(director->isAnimating());
}

TEST(DirectorTest, EveryFrameStartsFromTheDirectorsClearColour) {
    HeadlessApp app;
    Director* director = Director::getInstance();
    director->runWithScene(Scene::create());
    app.advanceFrames(1);
    // Nothing has set a colour in this test, so this reads the default, opaque black.
    EXPECT_EQ(app.renderer().lastFrameClearColor(), (Color4F{0, 0, 0, 1}));
    director->setClearColor({0.2f, 0.4f, 0.6f, 1});
    app.advanceFrames(1);
    EXPECT_EQ(app.renderer().lastFrameClearColor(), (Color4F{0.2f, 0.4f, 0.6f, 1}));
    // The colour lives in the shared director, so the default is put back for the tests that
    // follow.
    director->setClearColor({0, 0, 0, 1});
}

TEST(DirectorTest, AContentScaleFactorThatIsNotPositiveIsRefusedWithALogLine) {
    Director* director = Director::getInstance();
    director->setContentScaleFactor(2);
    std::vector<std::string> lines;
    // The sink refers to a local vector, so it has to be unset before the test returns.
    setLogSink([&lines](LogLevel, const std::string& line) { lines.push_back(line); });
    // NaN compares false with everything, so a check written as "less than or equal to zero" would
    // let it through. It stands here beside zero and a negative value for that reason.
    for (float bad : {0.0f, -1.0f, std::nanf("")}) director->setContentScaleFactor(bad);
    setLogSink(nullptr);
    // Still 2, the last good value: a refused factor leaves the old one in place and does not fall
    // back to 1.
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 2);
    EXPECT_EQ(lines.size(), 3u);
    director->setContentScaleFactor(1);
}

// A screen with the usual load: sprites stand-ins, actions, timers, touch and Back key.
Scene* buildScreen(int nodes) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    // At 9999 the dimming layer sorts above the nodes added below, whose z runs from 0 to 2.
    layer->addChild(LayerColor::create({0, 0, 0, 128}), 9999);
    for (int i = 0; i < nodes; ++i) {
        Node* node = Node::create();
        layer->addChild(node, i % 3);
        node->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(0.5f, {10, 0}), CallFuncN::create([](Node* n) { n->setScale(1.1f); })})));
        // The callback captures a bare pointer, so it adds no reference that could keep the node
        // alive through its own timer.
        node->schedule([node](float) { node->setRotation(node->getRotation() + 1); }, "spin", 0.1f);
    }
    // The layer runs a clone while the original is let go when this function returns. Both must be
    // freed for the object counts in the replacement test to come out even.
    RefPtr<Action> retained = FadeOut::create(1);
    layer->runAction(retained->clone());
    return scene;
}

struct Replacement {
    const char* name;
    float fade;  // 0: a plain replacement
};

class ReplacementTest : public ::testing::TestWithParam<Replacement> {};

// Works by counting live Ref objects at three points: before any scene, around the building of the
// next screen, and after the change. Whatever the old screen or the transition leaves behind shows
// up as a surplus.
TEST_P(ReplacementTest, TheReplacedSceneFreesEveryNodeItHeld) {
    HeadlessApp app;
    Director* director = Director::getInstance();
    const std::size_t baseline = Ref::liveObjectCount();
    director->runWithScene(buildScreen(50));
    // At 45 frames, 0.75 s in, the moves have begun their second round, the spin timers have fired
    // several times and the one-second fade is still running, so the old screen goes with work in
    // progress.
    app.advanceFrames(45);
    app.touchDown({10, 10});  // a touch still down when the scene goes

    const std::size_t beforeNext = Ref::liveObjectCount();
    Scene* next = buildScreen(5);
    next->retain();  // held here until the director takes it
    // Temporaries made while building would otherwise be counted as part of the next screen. The
    // retain above keeps the screen itself through this drain.
    AutoreleasePool::current().drain();
    const std::size_t nextObjects = Ref::liveObjectCount() - beforeNext;

    if (GetParam().fade > 0)
        director->replaceScene(TransitionFade::create(GetParam().fade, next));
    else
        director->replaceScene(next);
    next->release();
    // The fade case runs 0.5 * 60 + 2 = 32 frames and the plain one 2. The spare frames cover the
    // deferred replacement and the drain that frees the old objects.
    app.advanceFrames(int(GetParam().fade * 60) + 2);
    // The finger lifts after the layer it came down on has gone, so the release arrives for a
    // touch whose scene no longer exists.
    app.touchUp({10, 10});
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_EQ(Ref::liveObjectCount(), baseline + nextObjects);
    director->end();
    EXPECT_EQ(Ref::liveObjectCount(), baseline);
}

// The names become the endings of the test names, so they must be made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Ways, ReplacementTest,
                         ::testing::Values(Replacement{"Plain", 0}, Replacement{"Fade", 0.5f}),
                         [](const auto& param) { return std::string(param.param.name); });

// Logs entering and leaving.
class LifeScene : public Scene {
public:
    static LifeScene* create(Log* log, std::string name) {
        auto* scene = new LifeScene();
        // Constructing with new does not run init(), so it is called here before the scene is
        // handed out.
        scene->init();
        scene->log_ = log;
        scene->name_ = std::move(name);
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        log_->push_back(name_ + ":enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log_->push_back(name_ + ":entered");
        Scene::onEnterTransitionDidFinish();
    }
    void onExit() override {
        log_->push_back(name_ + ":exit");
        Scene::onExit();
    }

private:
    Log* log_ = nullptr;
    std::string name_;
};

// One second is 60 frames, and the first frame only brings the transition in. The swap is
// therefore due on frame 1 + 30 = 31 and the handover on frame 1 + 60 = 61, and each is checked on
// the frame before as well.
TEST(TransitionFadeTest, CoversTheOldSceneSwapsHalfwayAndHandsOverAtTheEnd) {
    Log log;
    HeadlessApp app;
    Director* director = Director::getInstance();
    LifeScene* from = LifeScene::create(&log, "from");
    director->runWithScene(from);
    LifeScene* to = LifeScene::create(&log, "to");
    director->replaceScene(TransitionFade::create(1.0f, to));
    // Cleared after replaceScene, yet "to:enter" still appears below: the replacement waits for
    // the next frame.
    log.clear();
    app.advanceFrames(1);
    EXPECT_TRUE(director->getRunningScene()->isTransition());
    // There is no "from:exit" yet, because both scenes are running while the fade is under way.
    EXPECT_EQ(log, Log{"to:enter"});
    // Its clock starts on the frame after it came in.
    app.advanceFrames(29);
    EXPECT_TRUE(from->isVisible());
    app.advanceFrames(1);
    EXPECT_FALSE(from->isVisible());
    EXPECT_TRUE(to->isVisible());
    // The cover is drawn over the incoming scene, fully opaque at the swap.
    ASSERT_FALSE(app.renderer().lastFrame().empty());
    EXPECT_EQ(app.renderer().lastFrame().back().opacity, 255);
    app.advanceFrames(29);
    EXPECT_TRUE(director->getRunningScene()->isTransition());
    app.advanceFrames(1);
    EXPECT_EQ(director->getRunningScene(), to);
    EXPECT_EQ(log, (Log{"to:enter", "from:exit", "to:entered"}));
    // The two scenes draw nothing of their own, so an empty frame means that the cover has gone
    // with the transition.
    EXPECT_TRUE(app.renderer().lastFrame().empty());
}

TEST(TransitionFadeTest, AFadeCutShortTakesItsIncomingSceneAlong) {
    enum class Cut { ByAFade, ByAScene, ByTheEnd };
    for (Cut cut : {Cut::ByAFade, Cut::ByAScene, Cut::ByTheEnd}) {
        SCOPED_TRACE(int(cut));
        Log log;
        HeadlessApp app;
        Director* director = Director::getInstance();
        director->runWithScene(LifeScene::create(&log, "a"));
        app.advanceFrames(1);
        LifeScene* b = LifeScene::create(&log, "b");
        director->replaceScene(TransitionFade::create(0.2f, b));
        // A 0.2 s fade takes 12 frames. One frame brings it in and two advance it, so the cut
        // comes well before the swap.
        app.advanceFrames(3);
        LifeScene* c = LifeScene::create(&log, "c");
        // Without this reference the cut could free b, and the checks on it below would read a
        // dead object.
        RefPtr<Scene> keepB(b);
        if (cut == Cut::ByAFade) director->replaceScene(TransitionFade::create(0.2f, c));
        if (cut == Cut::ByAScene) director->replaceScene(c);
        if (cut == Cut::ByTheEnd) {
            director->end();
        } else {
            app.advanceFrames(60);
            EXPECT_EQ(director->getRunningScene(), c);
            // However c came in, directly or through a second fade, it is told once that it has
            // arrived, and it stays.
            EXPECT_EQ(std::count(log.begin(), log.end(), "c:entered"), 1);
            EXPECT_EQ(std::count(log.begin(), log.end(), "c:exit"), 0);
        }
        // The scene that never finished coming in went, once, and never arrived.
        EXPECT_FALSE(b->isRunning());
        EXPECT_EQ(std::count(log.begin(), log.end(), "b:exit"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "b:entered"), 0);
        EXPECT_EQ(std::count(log.begin(), log.end(), "a:exit"), 1);
        // In the ByTheEnd round this is the second end() in a row, so ending again must neither
        // log another exit nor release b twice.
        director->end();
        // Nothing but this test holds it any more.
        EXPECT_EQ(b->getReferenceCount(), 1u);
    }
}

}  // namespace
}  // namespace engine
