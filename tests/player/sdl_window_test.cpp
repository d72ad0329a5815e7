// The desktop window's events as a phone would send them: one touch from a
// mouse press, drag and release, the Back key, background and foreground,
// quitting, and window pixels mapped onto the design area (exact fit).
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sdl_window.h"

using engine::Vec2;

namespace {

// Feeds hand-built SDL events to a detached 960 x 640 window and checks which callbacks come out,
// and in what order. SetUp points the touch, back, background, foreground and quit callbacks at
// one list, seen; mouse, key and windowEvent each fill an SDL_Event and pass it straight to
// handleEvent. Comparing the whole list makes an extra callback fail a test as surely as a missing
// one.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = engine::SdlWindow::detached(960, 640, {960, 640});
        events.touchBegan = [this](Vec2 p) { record("began", p); };
        events.touchMoved = [this](Vec2 p) { record("moved", p); };
        events.touchEnded = [this](Vec2 p) { record("ended", p); };
        events.back = [this] { seen.push_back("back"); };
        events.enterBackground = [this] { seen.push_back("background"); };
        events.enterForeground = [this] { seen.push_back("foreground"); };
        events.quit = [this] { seen.push_back("quit"); };
    }
    void record(const char* what, Vec2 p) {
        seen.push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the position has to go into the member that matches the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        window->handleEvent(e, events);
    }
    void key(SDL_Keycode code, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        e.key.repeat = repeat ? 1 : 0;
        window->handleEvent(e, events);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        window->handleEvent(e, events);
    }
    std::unique_ptr<engine::SdlWindow> window;
    engine::WindowEvents events;
    std::vector<std::string> seen;
};

TEST_F(SdlWindowTest, MousePressDragAndReleaseAreOneTouchInDesignPoints) {
    mouse(SDL_MOUSEMOTION, 10, 10);                          // no button down: nothing
    mouse(SDL_MOUSEBUTTONDOWN, 480, 320, SDL_BUTTON_RIGHT);  // only the left button touches
    mouse(SDL_MOUSEBUTTONDOWN, 0, 0);                        // the window's top left
    mouse(SDL_MOUSEBUTTONDOWN, 5, 5);                        // one touch at a time
    mouse(SDL_MOUSEMOTION, 480, 320);
    mouse(SDL_MOUSEBUTTONUP, 480, 320, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONUP, 960, 640);
    mouse(SDL_MOUSEBUTTONUP, 960, 640);
    // Window y runs down and design y runs up, so the press at (0, 0) begins at 0,640 and the
    // release at (960, 640) ends at 960,0. The second release finds no touch to end.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0,640", "moved 480,320", "ended 960,0"}));
}

TEST_F(SdlWindowTest, ResizedWindowStillShowsTheWholeDesignArea) {
    std::vector<std::pair<int, int>> drawables;
    events.resized = [&](int w, int h) { drawables.emplace_back(w, h); };
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 480;
    e.window.data2 = 160;
    window->handleEvent(e, events);
    EXPECT_EQ(drawables, (std::vector<std::pair<int, int>>{{480, 160}}));
    // Each axis scales on its own: x is 240 * 960 / 480 = 480, y is 640 - 40 * 640 / 160 = 480.
    EXPECT_EQ(window->toDesign(240, 40), (Vec2{480, 480}));
    EXPECT_EQ(window->toDesign(480, 160), (Vec2{960, 0}));
    EXPECT_EQ(window->toDesign(0, 0), (Vec2{0, 640}));
}

TEST_F(SdlWindowTest, EscapeAndBackspaceAreTheBackKey) {
    key(SDLK_ESCAPE);
    key(SDLK_BACKSPACE);
    key(SDLK_ESCAPE, true);  // a held key does not repeat Back
    key(SDLK_SPACE);
    EXPECT_EQ(seen, (std::vector<std::string>{"back", "back"}));
}

TEST_F(SdlWindowTest, FocusLossAndMinimisingSendTheGameToTheBackgroundOnce) {
    mouse(SDL_MOUSEBUTTONDOWN, 0, 0);
    mouse(SDL_MOUSEMOTION, 96, 64);
    // Losing focus ends the held touch at its last position, 96,576 in design points, before the
    // background callback runs.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already there
    EXPECT_TRUE(window->isInBackground());
    mouse(SDL_MOUSEBUTTONUP, 0, 0);  // the finger was lifted when the app left
    // Restoring already returns to the foreground, so the focus gain after it adds nothing. The
    // next pair shows that minimising and restoring work without a focus event.
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0,640", "moved 96,576", "ended 96,576", "background",
                                              "foreground", "background", "foreground"}));
    EXPECT_FALSE(window->isInBackground());
}

TEST_F(SdlWindowTest, ClosingTheWindowQuits) {
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_Event e{};
    e.type = SDL_QUIT;
    window->handleEvent(e, events);
    // Each event calls quit by itself, so a quit handler has to bear being called twice.
    EXPECT_EQ(seen, (std::vector<std::string>{"quit", "quit"}));
}

}  // namespace
