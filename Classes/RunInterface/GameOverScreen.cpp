#include "RunInterface/GameOverScreen.h"

#include "Missions/BadgesTable.h"
#include "engine/scene.h"

GameOverScreen* GameOverScreen::create() {
    GameOverScreen* screen = new GameOverScreen();
    if (screen->init()) {
        screen->autorelease();
        return screen;
    }
    screen->release();
    return nullptr;
}

engine::Scene* GameOverScreen::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (GameOverScreen* screen = create()) scene->addChild(screen);
    return scene;
}

GameOverScreen::~GameOverScreen() = default;

bool GameOverScreen::init() { return engine::Layer::init(); }

int GameOverScreen::getTargetScore(int n) { return BadgesTable::getTargetScore(n, 0); }

int GameOverScreen::countUpStep(int target) {
    if (target >= 500) return target / 50;
    if (target >= 1) return 10;
    return 0;
}

void GameOverScreen::menuCloseCallback(engine::Ref*) {}
void GameOverScreen::shareCallback(engine::Ref*) {}
void GameOverScreen::enableBtnsCallback() {}
bool GameOverScreen::onTouchBegan(engine::Touch*) { return true; }
void GameOverScreen::keyBackClicked() {}
const char* GameOverScreen::rankTitle(int) { return ""; }
const char* GameOverScreen::rankPicture(int) { return nullptr; }
const char* GameOverScreen::badgePicture(int) { return nullptr; }
