// Helpers for scene-graph tests: a node that draws one command so the null
// renderer shows when and in what order it was drawn, and a scene already
// running in a headless app.
#pragma once

#include "engine/director.h"
#include "engine/headless_app.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/scene.h"

namespace engine::test {

class DrawNode : public Node {
public:
    static DrawNode* create() {
        auto* node = new DrawNode();
        node->init();
        node->autorelease();
        return node;
    }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override {
        DrawCommand command;
        command.node = this;
        command.zOrder = getLocalZOrder();
        command.opacity = getDisplayedOpacity();
        command.vertices.push_back({nodeToWorld.apply({0, 0}), {}, {}});
        renderer.submit(std::move(command));
    }
};

// A running scene in a fresh headless director.
struct SceneFixture {
    HeadlessApp app;
    Scene* scene = nullptr;
    SceneFixture() {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
};

}  // namespace engine::test
