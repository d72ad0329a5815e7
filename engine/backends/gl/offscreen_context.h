// An OpenGL ES 2 context with no window and no display: EGL on Mesa's
// surfaceless platform (software rasterizer), drawing into a framebuffer
// object of a fixed size. Tests, screenshots and the headless player use it.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class OffscreenContext {
public:
    // Creates the context, makes it current and binds its framebuffer of
    // width x height pixels. Null and one log line when EGL cannot give one.
    static std::unique_ptr<OffscreenContext> create(int width, int height);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool makeCurrent();
    // Makes no context current on this thread, so that another thread can make this one current.
    void release();
    // Waits until every command sent so far has been drawn, as a window's
    // buffer swap does at the end of a frame. Without it the software
    // rasterizer queues frame after frame, and the memory they hold grows
    // until the queue is drained in one long stall.
    void finishFrame();
    uint32_t getFramebuffer() const { return framebuffer_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

private:
    OffscreenContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;  // a 1x1 pbuffer where surfaceless contexts are not offered
    uint32_t framebuffer_ = 0;
    uint32_t colorTexture_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
