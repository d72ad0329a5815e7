/*
 * Turns SDL window events into touch, Back, background and quit callbacks, and paces the frames
 * drawn into an OpenGL ES 2 window. A window made by connect() holds SDL's video and event
 * subsystems until it is destroyed, and show() then adds the native window and its context. One
 * from detached() holds neither, yet runs the same event code. Events flow from pollEvents through
 * handleEvent to the callbacks, and positions pass through toDesign. The stored window size, the
 * pressed button and the background flag carry over from one event to the next.
 */
#include "sdl_window.h"

#include <SDL.h>

#include "engine/log.h"

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::connect(int width, int height, Size designSize) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logLevel(LogLevel::Error, "WINDOW: no video: %s", SDL_GetError());
        return nullptr;
    }
    // Without a display SDL settles for its offscreen driver: a "window" nobody
    // sees. That counts as no display unless it was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible =
        driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    // With SDL_VIDEODRIVER=dummy the dummy driver is accepted; with the variable unset, the same
    // driver counts as no display. A null driver name skips this test.
    if (invisible && !(wanted && SDL_strcasecmp(wanted, driver) == 0)) {
        logLevel(LogLevel::Error, "WINDOW: no display (SDL found only its \"%s\" video driver)", driver);
        // No SdlWindow exists yet whose destructor would do this, so the successful init has to be
        // undone here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    // From here the destructor owes SDL one SDL_QuitSubSystem, matching the init above.
    window->connected_ = true;
    window->designSize_ = designSize;
    window->width_ = width;
    window->height_ = height;
    return window;
}

bool SdlWindow::show(const std::string& title) {
    // A repeated call returns true and leaves the open window as it is, title included. A detached
    // window returns false without touching SDL.
    if (window_ || !connected_) return window_ != nullptr;
    // SDL reads these attributes while creating the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        logLevel(LogLevel::Error, "WINDOW: cannot open a window: %s", SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) {
        logLevel(LogLevel::Error, "WINDOW: no OpenGL ES 2 context: %s", SDL_GetError());
        if (context_) SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        // Both pointers are cleared so that the destructor does not free them again and show() can
        // be tried once more.
        context_ = nullptr;
        window_ = nullptr;
        return false;
    }
    // Vertical sync where the display offers it; waitForNextFrame paces the rest.
    SDL_GL_SetSwapInterval(1);
    // The system may grant another size than the one asked for, and toDesign divides by the real
    // one.
    SDL_GetWindowSize(window_, &width_, &height_);
    return true;
}

// Leaves connected_ false, which is what keeps show() and the destructor away from SDL.
std::unique_ptr<SdlWindow> SdlWindow::detached(int width, int height, Size designSize) {
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->designSize_ = designSize;
    window->width_ = width;
    window->height_ = height;
    return window;
}

SdlWindow::~SdlWindow() {
    if (!connected_) return;  // detached: SDL was never asked for anything
    // The context goes before its window, and both before the video subsystem they depend on.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlWindow::getDrawableWidth() const {
    int w = width_, h = height_;
    // On a high-density display the drawable can exceed the window: 800 points wide at a factor of
    // 2 gives 1600 pixels. Without an SDL window the stored size stands.
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlWindow::getDrawableHeight() const {
    int w = width_, h = height_;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// Exact fit: the whole window shows the whole design area, each axis stretched on its own.
Vec2 SdlWindow::toDesign(int x, int y) const {
    if (width_ <= 0 || height_ <= 0) return {};
    // SDL counts y downwards and design points count it upwards, hence height_ - y. In an 800 x
    // 600 window showing a 400 x 300 design, (200, 150) becomes (100, 225).
    return {float(x) * designSize_.width / float(width_),
            float(height_ - y) * designSize_.height / float(height_)};
}

void SdlWindow::pollEvents(const WindowEvents& events) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event, events);
}

void SdlWindow::goBackground(const WindowEvents& events) {
    // Minimising can bring both a minimised and a focus-lost event; only the first one gets past
    // this line.
    if (background_) return;
    background_ = true;
    // A phone drops the finger that was down when the app leaves the screen.
    if (mouseDown_) {
        // Cleared before the callback, so a button release arriving later does not end the same
        // touch twice. The touch ends at its last known position, before the app hears that it is
        // in the background.
        mouseDown_ = false;
        if (events.touchEnded) events.touchEnded(toDesign(mouseX_, mouseY_));
    }
    if (events.enterBackground) events.enterBackground();
}

void SdlWindow::goForeground(const WindowEvents& events) {
    if (!background_) return;
    background_ = false;
    if (events.enterForeground) events.enterForeground();
}

void SdlWindow::handleEvent(const SDL_Event& event, const WindowEvents& events) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // A second press during a touch is ignored, which keeps began and ended calls paired.
            if (event.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            mouseDown_ = true;
            mouseX_ = event.button.x;
            mouseY_ = event.button.y;
            if (events.touchBegan) events.touchBegan(toDesign(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // Moving the mouse with no button held has no counterpart on a touch screen.
            if (!mouseDown_) break;
            mouseX_ = event.motion.x;
            mouseY_ = event.motion.y;
            if (events.touchMoved) events.touchMoved(toDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            if (events.touchEnded) events.touchEnded(toDesign(event.button.x, event.button.y));
            break;
        case SDL_KEYDOWN:
            // Holding the key down sends repeats; only the first press counts as Back.
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                event.key.keysym.sym == SDLK_AC_BACK) {
                if (events.back) events.back();
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    goBackground(events);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    goForeground(events);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Stored before the callback, so toDesign already uses the new size inside it.
                    // The callback itself gets drawable pixels, not these window units.
                    width_ = event.window.data1;
                    height_ = event.window.data2;
                    if (events.resized) events.resized(getDrawableWidth(), getDrawableHeight());
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    // Closing the last window makes SDL queue SDL_QUIT as well, so quit can be
                    // called twice for one close.
                    if (events.quit) events.quit();
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            goBackground(events);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            goForeground(events);
            break;
        case SDL_QUIT:
            if (events.quit) events.quit();
            break;
        default:
            break;
    }
}

// Needs a window opened by show().
void SdlWindow::present() { SDL_GL_SwapWindow(window_); }

void SdlWindow::waitForNextFrame(double framesPerSecond) {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const auto period = static_cast<uint64_t>(double(frequency) / framesPerSecond);
    uint64_t now = SDL_GetPerformanceCounter();
    // Deadlines advance by whole periods from the previous deadline, not from now, so a frame that
    // wakes late does not delay all later ones. At 1,000,000 ticks a second and 60 frames, the
    // period is 16,666 ticks.
    nextFrame_ = nextFrame_ == 0 ? now + period : nextFrame_ + period;
    // Far behind (a stall, a debugger): start counting again rather than racing to catch up.
    if (now > nextFrame_ + period) nextFrame_ = now + period;
    while (now < nextFrame_) {
        const uint64_t ms = (nextFrame_ - now) * 1000 / frequency;
        // Sleeps a millisecond short, since SDL_Delay may overshoot, then yields with zero delays
        // until the deadline. With 16.6 ms left, ms is 16 and the sleep 15. The test also keeps
        // the unsigned ms - 1 from wrapping at 0.
        SDL_Delay(ms > 1 ? Uint32(ms - 1) : 0);
        now = SDL_GetPerformanceCounter();
    }
}

}  // namespace engine
