// The fixture of the scene render tests: a scene drawn through the director
// into the GL renderer, offscreen, one frame.
#pragma once

#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "render_support.h"

namespace rendertest {

class SceneRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(rendertest::context(), nullptr) << "no offscreen OpenGL ES 2 context";
        engine::FileUtils::getInstance().setResourceRoot(std::string(VANTOREL_FIXTURES) + "/render/");
        picture = rendertest::fixtureTexture("picture.png");
        mask = rendertest::fixtureTexture("mask.png");
        ASSERT_TRUE(picture && mask);
        scene = engine::Scene::create();
    }
    void TearDown() override {
        engine::Director::getInstance()->end();
        engine::Director::getInstance()->setRenderer(nullptr);
        scene.reset();
        picture.reset();
        mask.reset();
        renderer.reset();
        engine::AutoreleasePool::current().drain();
    }
    // One frame of `scene` at width x height design points = pixels.
    engine::Image drawScene(int width, int height) {
        renderer = rendertest::makeRenderer(width, height);
        if (!renderer) return {};
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize({float(width), float(height)});
        director->setRenderer(renderer.get());
        director->runWithScene(scene.get());
        director->tick(1.0f / 60);
        return renderer->readOutput();
    }
    engine::Sprite* spriteOf(engine::Texture2D* texture, engine::Vec2 position) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(position);
        return sprite;
    }

    engine::RefPtr<engine::Texture2D> picture;  // quadrants: red, green / blue, yellow at alpha 128
    engine::RefPtr<engine::Texture2D> mask;  // opaque disc of radius 10, alpha 128 ring to 14, clear outside
    engine::RefPtr<engine::Scene> scene;
    std::unique_ptr<engine::GLRenderer> renderer;
};

}  // namespace rendertest
