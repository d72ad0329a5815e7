// The director: runs one scene at a time and drives every frame.
//
// tick(dt) runs, in this order: work handed back by worker threads
// (FrameThread::runPending), the scheduler (per-frame updates, then timers),
// the actions, a pending scene change, drawing (the running scene into the
// renderer, when one is set) and the autorelease drain. While the animation
// is stopped (the app is in the background) a tick does nothing but the drain.
#pragma once

#include <cstdint>

#include "engine/action_manager.h"
#include "engine/geometry.h"
#include "engine/keypad_dispatcher.h"
#include "engine/scheduler.h"
#include "engine/touch.h"

namespace engine {

class Renderer;
class Scene;

class Director {
public:
    static Director* getInstance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- Screen
    // The world the game is laid out in (960 x 640 for this game).
    void setDesignResolutionSize(Size size);
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {}; }
    // The device's frame in pixels (the game classifies devices by it).
    void setFrameSize(Size size) { frameSize_ = size; }
    Size getFrameSize() const { return frameSize_; }
    // Device pixels per design point. Everything is laid out and drawn in
    // design points and the renderer stretches the design area over the whole
    // output, so nothing is scaled by this factor: it records what the game
    // asked for (1 when the window is the design size). Must be positive.
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScaleFactor_; }
    // The colour every frame starts from (opaque black by default); handed to
    // the renderer as each frame begins.
    void setClearColor(Color4F color) { clearColor_ = color; }
    Color4F getClearColor() const { return clearColor_; }
    // Whether the frame-rate statistics should be shown. The engine draws no
    // statistics overlay, so this only records the choice.
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }

    // --- Scenes (the director retains the running and the pending scene)
    // Starts the first scene at once (it enters immediately).
    void runWithScene(Scene* scene);
    // The switch happens during the next tick, after the actions.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    Scene* getNextScene() const { return nextScene_; }

    // --- Frames
    void tick(float dt);
    float getDeltaTime() const { return deltaTime_; }
    uint64_t getTotalFrames() const { return totalFrames_; }
    // While paused, ticks skip the scheduler and actions but still draw.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // A stopped director runs no game time and draws nothing: a tick presents
    // no frame. On a restart the time spent stopped is dropped: the first tick
    // after startAnimation advances one animation interval, whatever the
    // platform's clock says.
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // The frame interval a backend should aim for (1/60 s by default).
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // Not owned; null draws nothing (transforms are still brought up to date).
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }

    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &actionManager_; }
    TouchDispatcher* getTouchDispatcher() { return &touchDispatcher_; }
    KeypadDispatcher* getKeypadDispatcher() { return &keypadDispatcher_; }

    // Leaves the running scene (exit and cleanup), drops every scene, timer,
    // action and handler, drains the autorelease pool and resets the frame
    // counter, and leaves the director resumed and animating: a clean start
    // for the next scene (tests call it between cases).
    void end();
    // Asked to quit (the backend's loop reads it).
    void setQuitRequested(bool quit) { quitRequested_ = quit; }
    bool isQuitRequested() const { return quitRequested_; }

private:
    Director() = default;
    void setNextScene();

    Size designSize_{960, 640};
    Size frameSize_{960, 640};
    Scene* runningScene_ = nullptr;  // retained
    Scene* nextScene_ = nullptr;     // retained
    Renderer* renderer_ = nullptr;
    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    KeypadDispatcher keypadDispatcher_;
    float deltaTime_ = 0;
    uint64_t totalFrames_ = 0;
    double animationInterval_ = 1.0 / 60;
    float contentScaleFactor_ = 1;
    Color4F clearColor_{0, 0, 0, 1};
    bool displayStats_ = false;
    bool paused_ = false;
    bool animating_ = true;
    // The next tick replaces its delta by one animation interval (set by a restart).
    bool skipNextDelta_ = false;
    bool quitRequested_ = false;
};

}  // namespace engine
