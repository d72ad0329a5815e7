// The game's application object: the engine calls it when the GL surface
// exists and launching has finished, every time the app goes to the
// background and every time it comes back.
#pragma once

#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/geometry.h"

namespace engine {
class Scene;
}  // namespace engine

class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    ~GameApplication() override = default;

    // Classifies the device, fixes the screen and the asset search paths,
    // opens the settings store, makes the shared objects, preloads the music
    // and starts the loading screen. Always true.
    bool applicationDidFinishLaunching() override;
    // Pauses a run in flight (through "xx14"), the sound and the director, and
    // stops drawing.
    void applicationDidEnterBackground() override;
    // Resumes the director and its drawing; the music comes back unless a run
    // waits behind its pause.
    void applicationWillEnterForeground() override;

    // The world the game is laid out in.
    static constexpr engine::Size DesignResolution{960, 640};
    // The folders assets are looked up in, in order.
    static const std::vector<std::string>& searchPaths();
    // True for the 2048 x 1536 tablet class.
    static bool isNexus9Frame(engine::Size frame);

    // The main menu, the one place it is made: the loading screen hands over
    // to it, and the home buttons and the Back key of the run's screens lead to it.
    static engine::Scene* homeScene();
    // Whether `scene` is one homeScene made.
    static bool isHomeScene(const engine::Scene* scene);
    // Whether `scene` is the main menu with its buttons taking presses.
    static bool isHomeReady(const engine::Scene* scene);

    // Loads, at once, every atlas and texture a run draws with (the loading
    // screen and the main menu load them in the background on the way to the
    // first run): for tests and benchmarks that start a run directly.
    static void loadRunAssets();
};
