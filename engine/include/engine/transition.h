// Scene changes with an effect.
//
// TransitionFade covers the outgoing scene with a colour over the first half
// of its duration, swaps in the incoming scene and uncovers it over the
// second half, then hands the screen to the incoming scene. The outgoing
// scene is exited and cleaned up when the transition ends, and released with
// the transition.
#pragma once

#include "engine/geometry.h"
#include "engine/scene.h"

namespace engine {

class LayerColor;

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;
    bool isTransition() const override { return true; }
    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentMoved) override;

    // The director switches to the incoming scene: it stays when the
    // transition leaves. A transition that leaves otherwise (cut short by
    // another scene, or the director ending) takes its incoming scene along.
    void handOver() { handedOver_ = true; }

protected:
    TransitionScene() = default;
    bool initWithDuration(float duration, Scene* scene);
    // Ends the transition: the director switches to the incoming scene.
    void finish();

    float duration_ = 0;
    Scene* inScene_ = nullptr;   // retained
    Scene* outScene_ = nullptr;  // retained
    bool handedOver_ = false;
};

class TransitionFade : public TransitionScene {
public:
    // Fades through `color` (black by default) over `duration` seconds.
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    void onEnter() override;
    void onExit() override;

private:
    TransitionFade() = default;
    Color3B color_;
    LayerColor* cover_ = nullptr;  // a child of the transition
};

}  // namespace engine
