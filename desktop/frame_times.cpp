/*
 * Turns moments marked during a frame into the durations of one CSV row. The player's loop marks
 * the tick and the finish, TimedRenderer marks the drawing as it passes the calls on to the real
 * renderer, and frameEnds subtracts one mark from the next. Marks of a phase that did not run keep
 * an older frame's time, so drew_, ticked_ and finished_ decide which of them may be read.
 */
#include "frame_times.h"

#include "engine/log.h"

using namespace engine;

FrameTimes::FrameTimes(const std::string& path, Renderer& renderer) : timed_(renderer, *this) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        logLevel(LogLevel::Error, "PLAYER: cannot write the frame times \"%s\"", path.c_str());
        return;
    }
    std::fputs("frame,input_us,update_us,visit_build_us,gl_submit_us,raster_us,frame_us\n", file_);
}

FrameTimes::~FrameTimes() {
    if (file_) std::fclose(file_);
}

long long FrameTimes::micros(Clock::time_point from, Clock::time_point to) const {
    return std::chrono::duration_cast<std::chrono::microseconds>(to - from).count();
}

void FrameTimes::frameBegins() {
    frameStart_ = Clock::now();
    input_ = {};
    drew_ = ticked_ = finished_ = false;
}

void FrameTimes::inputBegins() {
    // Only the step from depth 0 to 1 starts the clock; an inner call would otherwise move the
    // start and lose the time before it.
    if (inputDepth_++ == 0) inputStart_ = Clock::now();
}

void FrameTimes::inputEnds() {
    // An end with no begin is ignored, which keeps the depth from going below zero.
    if (inputDepth_ == 0 || --inputDepth_ > 0) return;
    input_ += Clock::now() - inputStart_;
}

void FrameTimes::tickBegins() {
    tickStart_ = Clock::now();
    ticked_ = true;
}

void FrameTimes::drawingFinishes() { finishStart_ = Clock::now(); }

void FrameTimes::drawingFinished() {
    finishEnd_ = Clock::now();
    finished_ = true;
}

void FrameTimes::frameEnds(long long frame) {
    if (!file_) return;
    const Clock::time_point end = Clock::now();
    // A frame in the background runs no tick; a tick with no scene draws nothing.
    long long update = 0, visit = 0, submit = 0, raster = 0;
    // With the tick at 0, drawing from 300 to 900 and the finish starting at 950, update is 300
    // here and gains 50 below.
    if (ticked_) update = micros(tickStart_, drew_ ? drawBegin_ : (finished_ ? finishStart_ : end));
    if (drew_) {
        visit = micros(drawBegin_, drawSubmit_);
        submit = micros(drawSubmit_, drawEnd_);
        // What the tick does after drawing (the autorelease drain) is the game's too.
        update += micros(drawEnd_, finished_ ? finishStart_ : end);
    }
    if (finished_) raster = micros(finishStart_, finishEnd_);
    const long long input = std::chrono::duration_cast<std::chrono::microseconds>(input_).count();
    std::fprintf(file_, "%lld,%lld,%lld,%lld,%lld,%lld,%lld\n", frame, input, update, visit, submit, raster,
                 micros(frameStart_, end));
}

void FrameTimes::TimedRenderer::beginFrame(Size designSize) {
    times_.drawBegin_ = Clock::now();
    times_.drew_ = true;
    // The director sets the clear color on this wrapper, so it is handed on before the real
    // renderer begins.
    inner_.setClearColor(getClearColor());
    inner_.beginFrame(designSize);
}

void FrameTimes::TimedRenderer::submit(DrawCommand&& command) { inner_.submit(std::move(command)); }

void FrameTimes::TimedRenderer::endFrame() {
    times_.drawSubmit_ = Clock::now();
    inner_.endFrame();
    times_.drawEnd_ = Clock::now();
}

void FrameTimes::TimedRenderer::textureReleased(Texture2D* texture) { inner_.textureReleased(texture); }

void FrameTimes::TimedRenderer::prepareTexture(Texture2D* texture) { inner_.prepareTexture(texture); }
