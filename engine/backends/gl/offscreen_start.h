// The offscreen context and its renderer, made on a thread of their own: the
// driver takes about a tenth of a second to start, which the game's launch
// uses meanwhile. take() hands both over to the calling thread.
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "gl_renderer.h"
#include "offscreen_context.h"

namespace engine {

class OffscreenStart {
public:
    // Starts making a context of width x height pixels and a renderer drawing
    // into its framebuffer, every shader and blend pair drawn once (warmUp).
    OffscreenStart(int width, int height);
    // Waits for the thread; what was not taken goes with it.
    ~OffscreenStart();
    OffscreenStart(const OffscreenStart&) = delete;
    OffscreenStart& operator=(const OffscreenStart&) = delete;

    struct Graphics {
        std::unique_ptr<OffscreenContext> context;
        std::unique_ptr<GLRenderer> renderer;  // not installed yet (GLRenderer::install)
    };
    // Waits until both are made and makes the context current on this
    // thread; what was logged while they were made is logged now, from here.
    // Both null when either could not be made (logged). Once only.
    Graphics take();

private:
    void make(int width, int height);

    Graphics made_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
    bool taken_ = false;
    std::thread thread_;  // last: it starts once the members above exist
};

}  // namespace engine
