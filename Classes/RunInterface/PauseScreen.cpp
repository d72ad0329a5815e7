#include "RunInterface/PauseScreen.h"

#include "engine/scene.h"

PauseScreen* PauseScreen::create() {
    PauseScreen* screen = new PauseScreen();
    if (screen->init()) {
        screen->autorelease();
        return screen;
    }
    screen->release();
    return nullptr;
}

engine::Scene* PauseScreen::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (PauseScreen* screen = create()) scene->addChild(screen);
    return scene;
}

bool PauseScreen::init() { return engine::LayerColor::initWithColor(engine::Color4B{0, 0, 0, 128}); }

void PauseScreen::menuCloseCallback(engine::Ref*) {}
void PauseScreen::keyBackClicked() {}
void PauseScreen::keyEnablingSchedular(float) {}
