// --frame-times: one CSV row a frame, in microseconds, of where the frame's
// time went: the game's handling of the frame's input (touches, the Back
// key, trips to the background and back, the host's callbacks), its update
// (worker hand-backs, scheduler, actions, a scene change), the scene's visit
// with the vertex build it feeds, the GL submit of the built batches, the
// rasterizer finishing the drawing (offscreen, the software rasterizer; on a
// phone the GPU), and the whole frame.
//
// The renderer it hands out wraps the real one and marks the moments in
// between, so the engine needs no timing of its own; the input dispatchers
// tell it when a dispatch begins and ends.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/input_observer.h"
#include "engine/renderer.h"

class FrameTimes final : public engine::InputObserver {
public:
    // Writes the header line; isOpen() tells whether the file could be made.
    FrameTimes(const std::string& path, engine::Renderer& renderer);
    ~FrameTimes() override;
    FrameTimes(const FrameTimes&) = delete;
    FrameTimes& operator=(const FrameTimes&) = delete;
    bool isOpen() const { return file_ != nullptr; }

    // The renderer to give the director in place of the real one.
    engine::Renderer& renderer() { return timed_; }

    // Around each frame of the player's loop; the tick, then the rasterizer's
    // finish, come between.
    void frameBegins();
    void tickBegins();
    void drawingFinishes();
    void drawingFinished();
    void frameEnds(long long frame);
    // Around the game's handling of one input; nested calls count once.
    void inputBegins() override;
    void inputEnds() override;

private:
    using Clock = std::chrono::steady_clock;
    class TimedRenderer final : public engine::Renderer {
    public:
        TimedRenderer(engine::Renderer& inner, FrameTimes& times) : inner_(inner), times_(times) {}
        void beginFrame(engine::Size designSize) override;
        void submit(engine::DrawCommand&& command) override;
        void endFrame() override;
        void textureReleased(engine::Texture2D* texture) override;
        void prepareTexture(engine::Texture2D* texture) override;

    private:
        engine::Renderer& inner_;
        FrameTimes& times_;
    };
    long long micros(Clock::time_point from, Clock::time_point to) const;

    std::FILE* file_ = nullptr;
    TimedRenderer timed_;
    Clock::time_point frameStart_;
    Clock::time_point inputStart_;
    Clock::duration input_{};  // this frame's input handling so far
    int inputDepth_ = 0;
    Clock::time_point tickStart_;
    Clock::time_point drawBegin_;   // the renderer's frame began: the update is over
    Clock::time_point drawSubmit_;  // the scene is visited and its vertices built
    Clock::time_point drawEnd_;     // the GL calls are made
    Clock::time_point finishStart_;
    Clock::time_point finishEnd_;
    bool drew_ = false;
    bool ticked_ = false;
    bool finished_ = false;
};
