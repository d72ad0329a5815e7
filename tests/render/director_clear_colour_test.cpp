// The director's clear colour on screen: what a frame shows where nothing is drawn.
#include "engine/layer_color.h"
#include "scene_fixture.h"

namespace rendertest {
namespace {

TEST_F(SceneRenderTest, TheDirectorsClearColourFillsWhatTheSceneLeavesUncovered) {
    // A colour layer over the left half; the right half shows the clear colour.
    engine::LayerColor* left = engine::LayerColor::create({255, 0, 0, 255}, 16, 32);
    scene->addChild(left);
    engine::Director* director = engine::Director::getInstance();
    director->setClearColor({0.2f, 0.4f, 0.6f, 1});
    engine::Image image = drawScene(32, 32);
    director->setClearColor({0, 0, 0, 1});
    ASSERT_FALSE(image.empty());
    EXPECT_TRUE(colorNear(pixelAt(image, 8, 16), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(image, 24, 16), {51, 102, 153, 255}));

    // Back to the default: opaque black.
    director->tick(1.0f / 60);
    EXPECT_TRUE(colorNear(pixelAt(renderer->readOutput(), 24, 16), {0, 0, 0, 255}));
}

}  // namespace
}  // namespace rendertest
