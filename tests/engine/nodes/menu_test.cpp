// Menus of sprite buttons under touch: claiming, pressing, sliding off and
// on, activation, disabled menus and items, and swallowing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "node_test_support.h"

namespace engine {
namespace {

// A full-screen layer under the menu that claims every touch it is offered.
class BackgroundLayer : public Layer {
public:
    // Builds in two steps, init() and then the touch setting, and hands the layer back
    // autoreleased. The caller must give it an owner, which SetUp() does by adding it to the
    // scene.
    static BackgroundLayer* create() {
        auto* layer = new BackgroundLayer();
        layer->init();
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    // Returning true claims the touch. The counter therefore goes up once per finger that gets
    // past the menu, however far that finger moves later.
    bool onTouchBegan(Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

// The fixture puts a claiming layer under a menu of two buttons. The raw pointers rely on the
// scene graph to keep the nodes alive; the texture alone is held by a RefPtr.
class MenuTest : public ::testing::Test, public test::SceneFixture {
public:
    RefPtr<Texture2D> texture{test::makeTexture(40, 20, "button.png")};
    BackgroundLayer* background = nullptr;
    Menu* menu = nullptr;
    MenuItemSprite* left = nullptr;   // covers (80..120, 90..110)
    MenuItemSprite* right = nullptr;  // covers (280..320, 90..110)
    // Names of the buttons whose callbacks ran, in order, so a double activation shows up as two
    // entries.
    std::vector<std::string> fired;

    void SetUp() override {
        background = BackgroundLayer::create();
        scene->addChild(background);
        left = button("left", {100, 100});
        right = button("right", {300, 100});
        menu = Menu::create({left, right});
        // Moves the menu's origin to the scene's corner so that item positions are also touch
        // positions. Left at its default, the menu would place its items from the screen centre.
        menu->setPosition({0, 0});
        scene->addChild(menu);
    }
    // The callback copies the name, because the reference parameter is gone by the time a touch
    // arrives. It reads left and right when it runs, so it may be created before SetUp() has
    // assigned them. A button with any other name is compared with right, so a test that adds one
    // must replace the callback.
    MenuItemSprite* button(const std::string& name, Vec2 at) {
        // Makes a new sprite on each call, since an item needs three separate nodes for its three
        // pictures.
        auto picture = [this] { return Sprite::createWithTexture(texture.get()); };
        MenuItemSprite* item =
            MenuItemSprite::create(picture(), picture(), picture(), [this, name](Ref* sender) {
                fired.push_back(name);
                EXPECT_EQ(sender, name == "left" ? left : right);
            });
        item->setPosition(at);
        return item;
    }
};

TEST_F(MenuTest, TouchPathsActivateTheItemUnderTheLiftedFinger) {
    // onLeftEdge is the lowest corner the left button covers: 100 - 40 / 2 = 80 and 100 - 20 / 2 =
    // 90. onRight is inside the right button but off its centre.
    const Vec2 onLeft{100, 100}, onLeftEdge{80, 90}, onRight{310, 105}, between{200, 100}, far{500, 500};
    struct Case {
        const char* name;
        std::function<void(MenuTest&)> setup;
        // The first point is the touch down, the last is the lift and those between are moves. Two
        // points make a tap without a move, and the path must not be empty.
        std::vector<Vec2> path;
        std::vector<std::string> fired;
        int backgroundTouches;  // the touch fell through to the layer below
        // Runs after the finger is down and before its first move, for changes in the middle of a
        // press.
        std::function<void(MenuTest&)> afterDown = nullptr;
    } cases[] = {
        {"tap", nullptr, {onLeft, onLeft}, {"left"}, 0},
        {"tap on the edge", nullptr, {onLeftEdge, onLeftEdge}, {"left"}, 0},
        {"slide off and lift", nullptr, {onLeft, between, between}, {}, 0},
        {"slide off and back", nullptr, {onLeft, far, onLeft, onLeft}, {"left"}, 0},
        {"slide onto the other item", nullptr, {onLeft, between, onRight, onRight}, {"right"}, 0},
        {"start between items", nullptr, {between, onLeft, onLeft}, {}, 1},
        {"disabled menu", [](MenuTest& t) { t.menu->setEnabled(false); }, {onLeft, onLeft}, {}, 1},
        {"disabled item", [](MenuTest& t) { t.left->setEnabled(false); }, {onLeft, onLeft}, {}, 1},
        {"slide onto a disabled item",
         [](MenuTest& t) { t.right->setEnabled(false); },
         {onLeft, onRight, onRight},
         {},
         0},
        {"hidden item", [](MenuTest& t) { t.left->setVisible(false); }, {onLeft, onLeft}, {}, 1},
        {"hidden menu", [](MenuTest& t) { t.menu->setVisible(false); }, {onLeft, onLeft}, {}, 1},
        {"menu disabled mid-press",
         nullptr,
         {onLeft, onLeft},
         {},
         0,
         [](MenuTest& t) { t.menu->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one menu, so each starts by undoing what an earlier setup disabled or
        // hid.
        menu->setEnabled(true);
        menu->setVisible(true);
        for (MenuItemSprite* item : {left, right}) {
            item->setEnabled(true);
            item->setVisible(true);
        }
        if (c.setup) c.setup(*this);
        fired.clear();
        background->touches = 0;
        app.touchDown(c.path.front());
        if (c.afterDown) c.afterDown(*this);
        // Writing i + 1 < size() keeps the last point for the lift. A path of four points gives
        // moves to points 1 and 2.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) app.touchMove(c.path[i]);
        app.touchUp(c.path.back());
        EXPECT_EQ(fired, c.fired);
        // Zero means the menu kept the touch, even in rows where sliding off made it fire no
        // callback.
        EXPECT_EQ(background->touches, c.backgroundTouches);
        // Whatever the path, lifting the finger must leave no item selected, also when the menu
        // was disabled during the press.
        EXPECT_EQ(menu->getSelectedItem(), nullptr);
    }
}

TEST_F(MenuTest, APressedItemShowsItsSelectedPictureAndADisabledOneItsDisabledPicture) {
    // Reports the first visible picture in this order, so it cannot notice a second one. The count
    // at the end of the test covers that.
    auto shown = [](MenuItemSprite* item) {
        if (item->getNormalImage()->isVisible()) return "normal";
        if (item->getSelectedImage()->isVisible()) return "selected";
        if (item->getDisabledImage()->isVisible()) return "disabled";
        return "none";
    };
    EXPECT_STREQ(shown(left), "normal");
    app.touchDown({100, 100});
    EXPECT_TRUE(left->isSelected());
    EXPECT_STREQ(shown(left), "selected");
    // This point is between the buttons. The normal picture must return while the finger is still
    // down, not just when it lifts.
    app.touchMove({200, 100});
    EXPECT_STREQ(shown(left), "normal");
    app.touchUp({200, 100});
    left->setEnabled(false);
    EXPECT_STREQ(shown(left), "disabled");
    // Exactly one picture is visible at a time.
    int visible = 0;
    for (Node* image : {left->getNormalImage(), left->getSelectedImage(), left->getDisabledImage()}) {
        // A bool adds 0 or 1, so the sum is the number of visible pictures.
        visible += image->isVisible();
    }
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(left->getContentSize(), Size(40, 20));
}

TEST_F(MenuTest, ACallbackMayRemoveTheMenuThatCalledIt) {
    // Taken before the close button exists, so that its four objects appear in the sum below.
    const std::size_t before = Ref::liveObjectCount();
    MenuItemSprite* close = button("close", {600, 300});
    // Replaces the callback from button(), which would expect the sender to be the right button.
    close->setCallback([this](Ref*) {
        fired.push_back("close");
        menu->removeFromParent();
    });
    menu->addChild(close);
    app.tap({600, 300});
    EXPECT_EQ(fired, (std::vector<std::string>{"close"}));
    // The menu is read here, ahead of the frame after which the count expects it to be destroyed.
    EXPECT_EQ(menu->getParent(), nullptr);
    app.advanceFrames(1);
    // The close button and its pictures came (4); the menu, its three items and their nine pictures went
    // (13).
    EXPECT_EQ(Ref::liveObjectCount(), before + 4 - 13);
}

TEST_F(MenuTest, ByDefaultItemsArePlacedFromTheScreenCentre) {
    // At (0, 0) in a menu that is never positioned, the button covers (460..500, 310..330) only if
    // the menu's origin is at (480, 320). Both fixture buttons are well away from there.
    MenuItemSprite* centred = button("centred", {0, 0});
    Menu* another = Menu::create({centred});
    another->setTouchPriority(-200);
    scene->addChild(another);
    // The callback made by button() would compare this sender with the right button, so it is
    // replaced before the tap.
    centred->setCallback([this](Ref*) { fired.push_back("centred"); });
    app.tap({480, 320});
    EXPECT_EQ(fired, (std::vector<std::string>{"centred"}));
}

}  // namespace
}  // namespace engine
