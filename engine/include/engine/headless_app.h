// The headless backend: a deterministic clock of fixed 1/60 s frames, a
// null renderer that records what each frame would draw, and injected touches
// and Back-key presses. Tests and benchmarks drive the game through it.
#pragma once

#include "engine/director.h"
#include "engine/geometry.h"
#include "engine/renderer.h"

namespace engine {

class HeadlessApp {
public:
    static constexpr float FrameTime = 1.0f / 60;

    // Sets up the director: design size, frame size, the null renderer. Ends
    // whatever the director was running before.
    explicit HeadlessApp(Size designSize = {960, 640});
    // Ends the director (scenes, timers, actions released) and drains.
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    // Runs `frames` ticks of FrameTime. Before each, the texture decodes asked
    // for so far finish, so a load asked for in one frame completes in the
    // next, however fast the machine is.
    void advanceFrames(int frames);
    // Runs ticks until `seconds` of game time have passed (rounded up to whole frames).
    void advanceSeconds(float seconds);

    // Touch input in design points; `id` tells fingers apart.
    void touchDown(Vec2 point, int id = 0);
    void touchMove(Vec2 point, int id = 0);
    void touchUp(Vec2 point, int id = 0);
    // Down and up at the same point.
    void tap(Vec2 point);
    void pressBack();
    void pressMenu();

    // Draw nothing (for benchmarks of update work alone) or draw again.
    void setDrawingEnabled(bool enabled);

    NullRenderer& renderer() { return renderer_; }
    Director& director() { return *Director::getInstance(); }
    uint64_t frames() const { return frames_; }

private:
    NullRenderer renderer_;
    uint64_t frames_ = 0;
};

}  // namespace engine
