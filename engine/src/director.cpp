/*
 * Drives the frame: tick runs posted tasks, updates the scheduler and the actions, switches
 * scenes, draws, then drains the autorelease pool. A scene change is only recorded by replaceScene
 * and happens in the next tick that is animating, after the updates. The director holds one
 * reference on the running scene and one on the waiting scene, and end drops both and resets the
 * state for another run.
 */
#include "engine/director.h"

#include <cmath>

#include "engine/frame_thread.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/transition.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* director = new Director();
    return director;
}

void Director::setDesignResolutionSize(Size size) { designSize_ = size; }

void Director::setContentScaleFactor(float factor) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // rejected too.
    if (!(factor > 0) || !std::isfinite(factor)) {
        logLevel(LogLevel::Error, "DIRECTOR: content scale factor %g is not a positive number",
                 double(factor));
        return;
    }
    contentScaleFactor_ = factor;
}

void Director::startAnimation() {
    if (animating_) return;
    animating_ = true;
    // The next tick's measured time would include the stopped period, so tick uses the nominal
    // interval for it instead.
    skipNextDelta_ = true;
}

void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer;
    Texture2D::setRenderer(renderer);
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    runningScene_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    scene->retain();
    // A second request before the switch replaces the first. Retaining first keeps a scene alive
    // when it is requested twice.
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
}

// Needs a waiting scene, which tick checks. Going from A to B through transition T takes two
// switches: A to T skips A's exit calls, then T to B exits T but does not enter B again.
void Director::setNextScene() {
    Scene* next = nextScene_;
    // Cleared before any callback runs, so a replaceScene made from one waits for a later tick.
    nextScene_ = nullptr;
    Scene* old = runningScene_;
    auto* oldTransition = old && old->isTransition() ? static_cast<TransitionScene*>(old) : nullptr;
    // A transition has already entered the scene it brings in.
    const bool nextEntered = oldTransition && oldTransition->getInScene() == next;
    if (nextEntered) oldTransition->handOver();
    // A transition leaves the scene it replaces when it ends.
    if (old && !next->isTransition()) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    runningScene_ = next;  // the reference taken by replaceScene
    if (old) old->release();
    if (!nextEntered) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::tick(float dt) {
    if (!animating_) {
        // Objects made by input handlers while stopped still go.
        AutoreleasePool::current().drain();
        return;
    }
    if (skipNextDelta_) {
        dt = float(animationInterval_);
        skipNextDelta_ = false;
    }
    deltaTime_ = dt;
    // Posted tasks run even while paused; only the scheduler and actions stop.
    FrameThread::runPending();
    if (!paused_) {
        scheduler_.update(dt);
        actionManager_.update(dt);
    }
    if (nextScene_) setNextScene();
    if (runningScene_) {
        if (renderer_) {
            renderer_->setClearColor(clearColor_);
            renderer_->beginFrame(designSize_);
        }
        // Scenes are visited even without a renderer, with a null pointer passed down.
        runningScene_->visit(renderer_, AffineTransform::identity(), false);
        if (renderer_) renderer_->endFrame();
    }
    ++totalFrames_;
    AutoreleasePool::current().drain();
}

void Director::end() {
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    if (Scene* scene = runningScene_) {
        runningScene_ = nullptr;
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    touchDispatcher_.removeAllDelegates();
    keypadDispatcher_.removeAllDelegates();
    // Comes after the exit callbacks and removals, so objects they autoreleased go as well.
    AutoreleasePool::current().drain();
    totalFrames_ = 0;
    paused_ = false;
    animating_ = true;
    skipNextDelta_ = false;
    quitRequested_ = false;
}

}  // namespace engine
