// The engine's demo: what the player shows until the game's own scenes run.
// A sky, two hill strips scrolling at different speeds, a plane that follows
// the touch, and a caption over a half-dark band. Its pictures are drawn in
// code; the caption uses a bitmap font from the resources when one is there.
#pragma once

#include "engine/application.h"

class DemoApplication final : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
