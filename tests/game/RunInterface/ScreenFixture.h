// The run's screens under test: a run fixture with the pieces the HUD, pause
// screen and game-over tests share (a HUD of its own, a stored value).
#pragma once

#include <string>
#include <vector>

#include "../Flight/RunFixture.h"

class ScreenFixture : public RunFixture {
protected:
    // A HUD over a scene of its own, made as a run's start makes it; the
    // scene replaces the running one, if there is one.
    HUD* makeHud() {
        FtmUtil::resetRun();
        hud = HUD::create();
        EXPECT_NE(hud, nullptr);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(hud);
        HeadlessGame::show(*app, scene);
        return hud;
    }

    static std::string stored(const char* key) { return DatabaseManager::getDbValueForKey(key).getString(); }

    HUD* hud = nullptr;
};
