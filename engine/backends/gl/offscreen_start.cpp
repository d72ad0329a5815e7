#include "offscreen_start.h"

#include <EGL/egl.h>

namespace engine {

OffscreenStart::OffscreenStart(int width, int height)
    : thread_([this, width, height] { make(width, height); }) {}

OffscreenStart::~OffscreenStart() {
    // The renderer goes first, while its context is current.
    if (!taken_) take();
}

void OffscreenStart::make(int width, int height) {
    LogCapture capture;
    made_.context = OffscreenContext::create(width, height);
    if (made_.context) {
        made_.renderer = GLRenderer::create(false);
        if (made_.renderer) {
            made_.renderer->setOutput(made_.context->getFramebuffer(), width, height);
            made_.renderer->warmUp();
        }
        // A context is current on one thread at a time: this one lets it go.
        made_.context->release();
    }
    lines_ = capture.take();
}

OffscreenStart::Graphics OffscreenStart::take() {
    if (taken_) return {};
    taken_ = true;
    thread_.join();
    for (const auto& [level, line] : lines_) logLevel(level, "%s", line.c_str());
    Graphics graphics = std::move(made_);
    if (!graphics.context) return {};
    if (!graphics.context->makeCurrent()) {
        logLevel(LogLevel::Error, "RENDER: cannot make the offscreen context current (error 0x%x)",
                 eglGetError());
        return {};
    }
    // What fails leaves nothing half made: the renderer, if any, goes before its context.
    if (!graphics.renderer) return {};
    return graphics;
}

}  // namespace engine
