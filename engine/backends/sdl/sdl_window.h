// The desktop window: SDL2 with an OpenGL ES 2 context, and its events
// turned into what a phone would send. A mouse press, drag and release are
// one touch; Escape and Backspace are the Back key; losing focus or being
// minimised sends the app to the background, coming back brings it to the
// foreground; closing the window quits.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/geometry.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// What the window reports; touches are in design points. Unset callbacks are skipped.
struct WindowEvents {
    std::function<void(Vec2)> touchBegan;
    std::function<void(Vec2)> touchMoved;
    std::function<void(Vec2)> touchEnded;
    std::function<void()> back;
    std::function<void()> enterBackground;
    std::function<void()> enterForeground;
    std::function<void()> quit;
    std::function<void(int width, int height)> resized;  // the drawable's new size in pixels
};

class SdlWindow {
public:
    // A resizable window of width x height pixels whose whole area shows the
    // design rectangle (exact fit), in two steps. connect() starts SDL's video
    // and finds the display: null and one log line when SDL has no video or
    // no display (only its offscreen or dummy driver, unless SDL_VIDEODRIVER
    // names that driver). show() then opens the window with its OpenGL ES 2
    // context, current on the calling thread; that loads the graphics driver
    // (most of a tenth of a second), so a program can do other work between
    // the two. False and one log line when either cannot be made. Until
    // shown, the drawable is width x height.
    static std::unique_ptr<SdlWindow> connect(int width, int height, Size designSize);
    bool show(const std::string& title);
    // The event handling of a window width x height with no SDL window behind
    // it (for tests): nothing is shown, and the drawable is the window's size.
    static std::unique_ptr<SdlWindow> detached(int width, int height, Size designSize);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Handles every pending event.
    void pollEvents(const WindowEvents& events);
    // Shows the frame drawn since the last call.
    void present();
    // Sleeps until the next frame is due at the given rate (60 by default).
    void waitForNextFrame(double framesPerSecond = 60);

    int getDrawableWidth() const;
    int getDrawableHeight() const;
    // A point of the window (pixels from its top-left corner) in design points.
    Vec2 toDesign(int x, int y) const;
    // The design rectangle the window shows (touches are reported in it).
    void setDesignSize(Size size) { designSize_ = size; }
    bool isInBackground() const { return background_; }

    // Handles one event (pollEvents calls it for each; tests feed it directly).
    void handleEvent(const SDL_Event& event, const WindowEvents& events);

private:
    SdlWindow() = default;
    void goBackground(const WindowEvents& events);
    void goForeground(const WindowEvents& events);

    bool connected_ = false;  // SDL's video started (and is stopped with the window)
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    Size designSize_;
    int width_ = 0;  // the window's size in screen points, as last reported
    int height_ = 0;
    bool mouseDown_ = false;
    int mouseX_ = 0;  // where the touch is now, window pixels
    int mouseY_ = 0;
    bool background_ = false;
    uint64_t nextFrame_ = 0;  // performance-counter ticks
};

}  // namespace engine
