/*
 * Plays the change between two scenes as a scene of its own, which holds both and forwards enter,
 * exit, cleanup and drawing to them. The fade covers the screen with a colour, swaps which scene
 * is visible behind it, uncovers again and calls finish(), which asks the director to replace the
 * transition with the incoming scene. handedOver_ decides whether that scene outlives the
 * transition's exit or is exited and cleaned up with it.
 */
#include "engine/transition.h"

#include <climits>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/layer_color.h"
#include "engine/log.h"

namespace engine {

// Either may be null, as initWithDuration() can fail before it retains them.
TransitionScene::~TransitionScene() {
    if (inScene_) inScene_->release();
    if (outScene_) outScene_->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene) {
        logLevel(LogLevel::Error, "TRANSITION: no scene to bring in");
        return false;
    }
    if (!Scene::init()) return false;
    Scene* running = Director::getInstance()->getRunningScene();
    if (running == scene) {
        log("TRANSITION: the scene to bring in is already running");
        return false;
    }
    duration_ = duration;
    inScene_ = scene;
    inScene_->retain();
    // With nothing running yet, fade in from an empty scene.
    outScene_ = running ? running : Scene::create();
    outScene_->retain();
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    // The outgoing scene may have stopped already and must not be exited twice.
    if (outScene_->isRunning()) outScene_->onExit();
    // Once handed over, the incoming scene goes on running, so it only learns that the transition
    // is done.
    if (handedOver_)
        inScene_->onEnterTransitionDidFinish();
    else if (inScene_->isRunning())
        inScene_->onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    outScene_->cleanup();
    if (!handedOver_) inScene_->cleanup();
}

void TransitionScene::finish() {
    // A transition that another transition replaced plays on as that one's
    // outgoing scene; only the running one may switch scenes.
    if (Director::getInstance()->getRunningScene() != this) return;
    inScene_->setVisible(true);
    Director::getInstance()->replaceScene(inScene_);
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentMoved) {
    if (!isVisible()) return;
    outScene_->visit(renderer, parentToWorld, parentMoved);
    inScene_->visit(renderer, parentToWorld, parentMoved);
    // The transition's own children (its cover) go on top.
    Scene::visit(renderer, parentToWorld, parentMoved);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new TransitionFade();
    if (!transition->initWithDuration(duration, scene)) {
        delete transition;
        return nullptr;
    }
    transition->color_ = color;
    transition->autorelease();
    return transition;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    inScene_->setVisible(false);
    // Starts transparent. With a duration of 1 it turns opaque over 0.5, the scenes swap unseen
    // behind it, and it clears over the other 0.5.
    cover_ = LayerColor::create({color_.r, color_.g, color_.b, 0});
    addChild(cover_, INT_MAX);
    const float half = duration_ / 2;
    cover_->runAction(Sequence::create({
        FadeIn::create(half),
        CallFunc::create([this] {
            outScene_->setVisible(false);
            inScene_->setVisible(true);
        }),
        FadeOut::create(half),
        CallFunc::create([this] { finish(); }),
    }));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    // No reference was retained through this pointer, so it is not kept past the exit.
    cover_ = nullptr;
}

}  // namespace engine
