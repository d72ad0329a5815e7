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
    // and starts the first scene. Always true.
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

    // Where the home buttons and the Back key of the run's screens lead: the
    // main menu. It is not built yet; until it is, a new run, which is what
    // launch shows first.
    static engine::Scene* homeScene();

    // Loads the atlases and textures a run draws with. The loading screen and
    // the main menu load them before the first run; neither exists yet, so
    // launch calls this before it starts the run.
    static void loadRunAssets();
};
