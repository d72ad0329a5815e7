/*
 * Drives the shared Director with no window: construction ends whatever ran before and lends the
 * Director this object's renderer, input calls go straight to its dispatchers, and frames run as
 * the caller asks for them.
 */
#include "engine/headless_app.h"

#include <cmath>

#include "engine/texture_cache.h"

namespace engine {

HeadlessApp::HeadlessApp(Size designSize) {
    Director* director = Director::getInstance();
    director->end();
    director->setDesignResolutionSize(designSize);
    director->setFrameSize(designSize);
    director->setRenderer(&renderer_);
}

HeadlessApp::~HeadlessApp() {
    Director* director = Director::getInstance();
    director->end();
    // A renderer that someone else set meanwhile stays; this object's own must not be pointed to
    // after it is gone.
    if (director->getRenderer() == &renderer_) director->setRenderer(nullptr);
}

void HeadlessApp::advanceFrames(int frames) {
    Director* director = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        TextureCache::getInstance().waitForQueuedLoads();
        director->tick(FrameTime);
        ++frames_;
    }
}

// Whole frames at 60 per second, rounded up. The 1e-6 absorbs float error: 0.1f is a little over
// 0.1 and gives 6.00000009, which would otherwise round up to 7 frames.
void HeadlessApp::advanceSeconds(float seconds) {
    advanceFrames(int(std::ceil(double(seconds) * 60 - 1e-6)));
}

void HeadlessApp::touchDown(Vec2 point, int id) {
    Director::getInstance()->getTouchDispatcher()->touchBegan(id, point);
}

void HeadlessApp::touchMove(Vec2 point, int id) {
    Director::getInstance()->getTouchDispatcher()->touchMoved(id, point);
}

void HeadlessApp::touchUp(Vec2 point, int id) {
    Director::getInstance()->getTouchDispatcher()->touchEnded(id, point);
}

void HeadlessApp::tap(Vec2 point) {
    touchDown(point);
    touchUp(point);
}

void HeadlessApp::pressBack() { Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked(); }

void HeadlessApp::pressMenu() { Director::getInstance()->getKeypadDispatcher()->dispatchMenuClicked(); }

void HeadlessApp::setDrawingEnabled(bool enabled) {
    Director::getInstance()->setRenderer(enabled ? &renderer_ : nullptr);
}

}  // namespace engine
