// Touch dispatch (priority, swallowing, one touch at a time, who is asked)
// and the Back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layer.h"
#include "scene_test_support.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// A layer that logs what it receives and claims touches when told to.
class ProbeLayer : public Layer {
public:
    // Builds a layer that is ready to be asked. It is autoreleased, so the caller must add it to a
    // parent to keep it alive. The log is borrowed, and layers sharing one log record the order in
    // which they were called.
    static ProbeLayer* create(Log* log, std::string name, int priority, bool claims, bool swallows = true) {
        auto* layer = new ProbeLayer();
        layer->init();
        layer->log_ = log;
        layer->name_ = std::move(name);
        layer->claims_ = claims;
        layer->setTouchPriority(priority);
        layer->setSwallowsTouches(swallows);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    // Logs before running the hook, so an entry for this layer stands ahead of whatever the hook
    // sets off. The result decides the rest of the touch: a layer that answers false here hears
    // neither the move nor the end.
    bool onTouchBegan(Touch* touch) override {
        log_->push_back(name_ + ":began");
        if (onBegan) onBegan();
        return claims_;
    }
    void onTouchMoved(Touch* touch) override { log_->push_back(name_ + ":moved"); }
    void onTouchEnded(Touch* touch) override { log_->push_back(name_ + ":ended"); }
    void keyBackClicked() override {
        log_->push_back(name_ + ":back");
        if (onBack) onBack();
    }
    std::function<void()> onBegan, onBack;

private:
    Log* log_ = nullptr;
    std::string name_;
    bool claims_ = false;
};

class TouchTest : public ::testing::Test, public test::SceneFixture {
protected:
    Log log;
    // The order of the add calls matters: among equal priorities the layer added later is asked
    // first. The scene owns the layer, so the returned pointer is good until the test removes it.
    ProbeLayer* add(std::string name, int priority, bool claims, bool swallows = true) {
        ProbeLayer* layer = ProbeLayer::create(&log, std::move(name), priority, claims, swallows);
        scene->addChild(layer);
        return layer;
    }
    // One finger down, moved by 80 and lifted, which gives a claiming layer three entries. The
    // moved entry sets this apart from app.tap, which yields just began and ended.
    void tap() {
        app.touchDown({100, 100});
        app.touchMove({100, 180});
        app.touchUp({100, 180});
    }
};

// One row per combination of the front layer's answers. The name becomes the test's suffix, so it
// must be unique and made of letters, digits or underscores.
struct DispatchCase {
    const char* name;
    bool frontClaims, frontSwallows;
    Log expected;
};

class TouchDispatchTest : public TouchTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(TouchDispatchTest, LowerPriorityNumbersAreAskedFirst) {
    const DispatchCase& c = GetParam();
    // The back layer claims in every row, so whether it appears in the log depends on the front
    // layer alone.
    add("back", 0, true);
    add("front", -10, c.frontClaims, c.frontSwallows);
    tap();
    EXPECT_EQ(log, c.expected);
}

// When the front claims without swallowing, both layers hold the touch and the log interleaves by
// phase: both begans, both moves, both ends. When it declines, it leaves one began and the back
// layer gets the full sequence.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchDispatchTest,
    ::testing::Values(
        DispatchCase{"SwallowedByTheFront", true, true, {"front:began", "front:moved", "front:ended"}},
        DispatchCase{
            "DeclinedByTheFront", false, true, {"front:began", "back:began", "back:moved", "back:ended"}},
        DispatchCase{
            "SharedWhenNotSwallowed",
            true,
            false,
            {"front:began", "back:began", "front:moved", "back:moved", "front:ended", "back:ended"}}),
    [](const auto& param) { return std::string(param.param.name); });

// Both layers claim and swallow, so whichever is asked first takes the whole touch and the other
// leaves no entry.
TEST_F(TouchTest, AtEqualPriorityTheLayerRegisteredLastIsAskedFirst) {
    add("screen", 0, true);
    add("popup", 0, true);
    tap();
    EXPECT_EQ(log, (Log{"popup:began", "popup:moved", "popup:ended"}));
}

// Finger 1 goes down while finger 0 is held, so its down, move and up leave nothing. Finger 0 then
// logs moved and ended, and once it is up finger 1 is accepted, which gives the fourth entry.
TEST_F(TouchTest, OnlyOneTouchAtATime) {
    add("layer", 0, true);
    app.touchDown({10, 10}, 0);
    app.touchDown({20, 20}, 1);
    app.touchMove({25, 25}, 1);
    app.touchUp({25, 25}, 1);
    app.touchMove({15, 15}, 0);
    app.touchUp({15, 15}, 0);
    app.touchDown({30, 30}, 1);
    EXPECT_EQ(log, (Log{"layer:began", "layer:moved", "layer:ended", "layer:began"}));
}

// The four layers that must stay silent have lower priority numbers than "shown", and they claim
// and swallow. If one were asked, it would log first and keep the touch from "shown".
TEST_F(TouchTest, LayersThatAreHiddenOrNotRunningAreNotAsked) {
    ProbeLayer* hiddenParent = add("hidden", -5, true);
    hiddenParent->setVisible(false);
    Node* holder = Node::create();
    scene->addChild(holder);
    ProbeLayer* nested = ProbeLayer::create(&log, "nested", -4, true);
    holder->addChild(nested);
    // The nested layer's own visible flag stays true; it is out of reach because its parent is
    // hidden.
    holder->setVisible(false);
    ProbeLayer* removed = add("removed", -3, true);
    removed->removeFromParent();
    ProbeLayer* disabled = add("disabled", -2, true);
    disabled->setTouchEnabled(false);
    add("shown", 0, false);
    app.tap({1, 1});
    EXPECT_EQ(log, Log{"shown:began"});
    holder->setVisible(true);
    log.clear();
    app.tap({1, 1});
    // Once its holder is visible, the nested layer at -4 comes before "shown" at 0 and swallows
    // the touch, so "shown" is missing this time.
    EXPECT_EQ(log, (Log{"nested:began", "nested:ended"}));
}

TEST_F(TouchTest, AHandlerRemovedDuringDispatchHearsNothingMore) {
    ProbeLayer* later = add("later", 0, true);
    // Does not swallow, so the touch would go on to "later" if that layer were still there. The
    // removal happens in the began phase, before its turn comes.
    ProbeLayer* first = add("first", -1, true, false);
    first->onBegan = [&] { later->removeFromParent(); };
    tap();
    EXPECT_EQ(log, (Log{"first:began", "first:moved", "first:ended"}));
}

TEST_F(TouchTest, ALayerAddedDuringATouchIsAskedFromTheNextTouchOn) {
    ProbeLayer* opener = add("opener", 0, true, false);
    opener->onBegan = [&] {
        // The hook runs on both taps, and the tag check keeps the second from adding another
        // popup. At priority -1 the popup precedes the opener on the second tap, then declines, so
        // the opener still gets the touch.
        if (!scene->getChildByTag(77)) scene->addChild(ProbeLayer::create(&log, "popup", -1, false), 1, 77);
    };
    app.tap({1, 1});
    app.tap({1, 1});
    EXPECT_EQ(log, (Log{"opener:began", "opener:ended", "popup:began", "opener:began", "opener:ended"}));
}

// Back is not swallowed: one press reaches both enabled layers. The quiet layer is the newest but
// never enables its keypad, so it gets nothing.
TEST_F(TouchTest, BackKeyReachesEveryEnabledLayerNewestFirst) {
    ProbeLayer* screen = add("screen", 0, false);
    ProbeLayer* popup = add("popup", 0, false);
    ProbeLayer* quiet = add("quiet", 0, false);
    screen->setKeypadEnabled(true);
    popup->setKeypadEnabled(true);
    // The popup closes itself and opens a confirmation that must wait for the next press.
    popup->onBack = [&] {
        ProbeLayer* confirm = ProbeLayer::create(&log, "confirm", 0, false);
        confirm->setKeypadEnabled(true);
        scene->addChild(confirm);
        popup->removeFromParent();
    };
    app.pressBack();
    EXPECT_EQ(log, (Log{"popup:back", "screen:back"}));
    log.clear();
    app.pressBack();
    EXPECT_EQ(log, (Log{"confirm:back", "screen:back"}));
    EXPECT_FALSE(quiet->isKeypadEnabled());
}

// A frame timer's view of the dispatch: each touch phase and key press is
// bracketed, the handlers run inside the bracket, and a touch nobody can take
// (a second finger) is not.
class BracketLog final : public InputObserver {
public:
    // Shares the layers' log, so the position of a bracket among the handler entries shows what
    // ran inside it.
    explicit BracketLog(Log* log) : log_(log) {}
    void inputBegins() override { log_->push_back("["); }
    void inputEnds() override { log_->push_back("]"); }

private:
    Log* log_;
};

TEST_F(TouchTest, AnObserverBracketsEachDispatchWithItsHandlersInside) {
    ProbeLayer* layer = add("layer", 0, true);
    layer->setKeypadEnabled(true);
    BracketLog brackets(&log);
    Director* director = Director::getInstance();
    director->getTouchDispatcher()->setInputObserver(&brackets);
    director->getKeypadDispatcher()->setInputObserver(&brackets);
    app.touchDown({100, 100});
    // Comes while the first touch is still held, so it adds neither brackets nor a layer entry.
    app.touchDown({120, 120});
    app.touchMove({100, 180});
    app.touchUp({100, 180});
    app.pressBack();
    // The observer is a local and the dispatchers belong to the shared director, so it is detached
    // before it goes out of scope. The last Back press then logs its handler without brackets.
    director->getTouchDispatcher()->setInputObserver(nullptr);
    director->getKeypadDispatcher()->setInputObserver(nullptr);
    app.pressBack();
    EXPECT_EQ(log, (Log{"[", "layer:began", "]", "[", "layer:moved", "]", "[", "layer:ended", "]", "[",
                        "layer:back", "]", "layer:back"}));
}

}  // namespace
}  // namespace engine
