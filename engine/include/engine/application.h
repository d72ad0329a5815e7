// The game's application object: the three entry points a platform calls.
//
// A platform (the Android host, the desktop player, a test) makes one
// application object and calls it on the frame thread: once when the GL
// surface exists and launching has finished, every time the app goes to the
// background, and every time it comes back to the foreground.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Launching has finished: build the first scene. Returns false when the
    // game cannot start (the platform then quits).
    virtual bool applicationDidFinishLaunching() = 0;
    // The app is no longer visible (focus lost, minimised, another activity on top).
    virtual void applicationDidEnterBackground() = 0;
    // The app is visible again.
    virtual void applicationWillEnterForeground() = 0;

    // The application object alive now (the most recently made); null when there is none.
    static Application* getInstance();
};

}  // namespace engine
