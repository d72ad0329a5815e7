// The pause screen. Home leaves the run for the main menu; settings open the
// settings popup over the paused run.
#include "RunInterface/PauseScreen.h"

#include <string>

#include "App/GameApplication.h"
#include "Common/AudioManager.h"
#include "Common/Autoreleased.h"
#include "Common/FtmUtil.h"
#include "Common/MenuParts.h"
#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "Menus/SettingsScreen.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/scene.h"
#include "engine/sprite.h"

using engine::Vec2;

namespace {

constexpr int LastMission = 30;
constexpr uint8_t DoneOpacity = 128;

// The panel holds four strips: the three mission rows, then the two lines of
// the upgrade. Each row reads: its picture, the task's text, and what is left
// (ending at the strip's right end), or the done mark in its place.
constexpr float RowY[] = {0.734f, 0.569f, 0.404f};
constexpr float RowPictureX = 0.16f;
constexpr float TaskX = 0.2f, TaskEndX = 0.63f;
constexpr float LeftX = 0.645f, LeftEndX = 0.87f;
constexpr float DoneMarkX = 0.83f;
constexpr float UpgradeLineY[] = {0.27f, 0.21f};
constexpr float UpgradeLineWidth = 0.7f;
constexpr float TaskScale = 0.6f, LeftScale = 0.55f, UpgradeScale = 0.6f;
constexpr float ButtonsY = 0.09f;

}  // namespace

PauseScreen* PauseScreen::create() { return autoreleasedAfterInit(new PauseScreen()); }

engine::Scene* PauseScreen::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (PauseScreen* screen = create()) scene->addChild(screen);
    return scene;
}

bool PauseScreen::init() {
    if (!engine::LayerColor::initWithColor(MenuParts::DimColor)) return false;

    FtmUtil::sendReport(71, 1);
    // The gameplay update stops while the pause screen is open.
    FtmUtil::gameState = 1;
    // The background handler has already told the run to pause.
    if (!FtmUtil::isPauseFromDelegate)
        engine::NotificationCenter::getInstance().postNotification(Notify::GamePaused);
    AudioManager::getInstance()->pauseBgMusic();

    saveProgress();
    saveBestScore();

    panel = engine::Sprite::create("paused-bg.png");
    if (panel) {
        panel->setPosition(FtmUtil::screenWidth * 0.5f, FtmUtil::screenHeight * 0.5f);
        FtmUtil::adjust_Y_Scale(panel);
        addChild(panel);
    }
    buildButtons();
    buildMissionRows();
    markDoneTasks();

    // The key that paused the run must not close the screen at once.
    scheduleOnce([this](float dt) { keyEnablingSchedular(dt); }, 1.0f, "keyEnablingSchedular");
    return true;
}

// What the run has gathered so far is kept even if the player leaves from here.
void PauseScreen::saveProgress() {
    MissionsManager::getInstance()->saveRunProgress();
    FtmUtil::isPauseFromDelegate = false;
}

void PauseScreen::saveBestScore() {
    const int score = FtmUtil::runScore();
    if (score <= DatabaseManager::getDbValueForKey(Key::BestScore).intValue()) return;
    DatabaseManager::setDbValueWithkey(Key::BestScore, std::to_string(score));
    JavaCPPWrapper::sharedUtil()->postScoreOnServer(score);
    JavaCPPWrapper::sharedUtil()->submitScoreToGoogleLeaderBoard(score);
}

void PauseScreen::buildButtons() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    auto pressed = [this](engine::Ref* sender) { menuCloseCallback(sender); };
    using MenuParts::imageButton;
    // On the panel's lower edge; the resume button's pulse keeps clear of its neighbours.
    engine::MenuItemImage* resume =
        imageButton("play-btn.png", "play-btn-press.png", ResumeTag, Vec2(W * 0.5f, H * ButtonsY), pressed);
    engine::MenuItemImage* settings = imageButton("settings-btn2.png", "settings-btn-press2.png", SettingsTag,
                                                  Vec2(W * 0.74f, H * ButtonsY), pressed);
    engine::MenuItemImage* home =
        imageButton("home-btn.png", "home-btn-press.png", HomeTag, Vec2(W * 0.27f, H * ButtonsY), pressed);
    std::vector<engine::MenuItem*> items;
    for (engine::MenuItem* item :
         {static_cast<engine::MenuItem*>(resume), static_cast<engine::MenuItem*>(settings),
          static_cast<engine::MenuItem*>(home)}) {
        if (item) items.push_back(item);
    }
    if (resume) MenuParts::pulse(resume, 1.0f, 0.1f);
    menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    addChild(menu, 5);
}

void PauseScreen::buildMissionRows() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    MissionsManager* missions = MissionsManager::getInstance();
    static const char* const pictures[] = {"mission-1.png", "mission-2.png", "mission-3.png"};
    for (int k = 1; k <= 3; ++k) {
        const float y = H * RowY[k - 1];
        if (engine::Sprite* row = engine::Sprite::create(pictures[k - 1])) {
            row->setPosition(W * RowPictureX, y);
            FtmUtil::adjust_Y_Scale(row);
            addChild(row, 2);
            rows[k - 1] = row;
        }
        engine::Label* task =
            MenuParts::addLabel(this, MenuParts::WhiteFont, missions->getTextAmountForTaskType(k), TaskScale,
                                Vec2(W * TaskX, y), 2, Vec2(0, 0.5f));
        MenuParts::fitToWidth(task, W * (TaskEndX - TaskX), TaskScale);
        taskLabels[k - 1] = task;
        const int stored = DatabaseManager::getDbValueForKey("CMS_" + std::to_string(k)).intValue();
        const int left = missions->getTotalAmountForTaskType(k) - stored;
        engine::Label* leftLabel =
            MenuParts::addLabel(this, MenuParts::NumbersFont, MenuParts::numberText("Left: %d", left),
                                LeftScale, Vec2(W * LeftEndX, y), 2, Vec2(1, 0.5f));
        MenuParts::fitToWidth(leftLabel, W * (LeftEndX - LeftX), LeftScale);
        leftLabels[k - 1] = leftLabel;
        if (engine::Sprite* mark = engine::Sprite::create("mission-complete-btn.png")) {
            mark->setPosition(W * DoneMarkX, y);
            FtmUtil::adjust_Y_Scale(mark);
            mark->setVisible(false);
            addChild(mark, 3);
            doneMarks[k - 1] = mark;
        }
    }
    upgradeLine1 = MenuParts::addLabel(this, MenuParts::WhiteFont, "Complete All the missions to",
                                       UpgradeScale, Vec2(W * 0.5f, H * UpgradeLineY[0]), 2);
    upgradeLine2 = MenuParts::addLabel(
        this, MenuParts::WhiteFont,
        MenuParts::numberText("upgrade multiplier to x%d", MissionsManager::current_Mission_ID + 1),
        UpgradeScale, Vec2(W * 0.5f, H * UpgradeLineY[1]), 2);
    for (engine::Label* line : {upgradeLine1, upgradeLine2})
        MenuParts::fitToWidth(line, W * UpgradeLineWidth, UpgradeScale);
}

void PauseScreen::markDoneTasks() {
    MissionsManager* missions = MissionsManager::getInstance();
    auto dimRow = [this](int k) {
        if (rows[k - 1]) rows[k - 1]->setOpacity(DoneOpacity);
        if (taskLabels[k - 1]) taskLabels[k - 1]->setOpacity(DoneOpacity);
        if (doneMarks[k - 1]) doneMarks[k - 1]->setVisible(true);
    };
    if (MissionsManager::current_Mission_ID == LastMission && missions->areAllTasksDone()) {
        // Nothing is left to upgrade: the last mission is complete.
        if (upgradeLine1) upgradeLine1->setVisible(false);
        if (upgradeLine2) upgradeLine2->setVisible(false);
        for (int k = 1; k <= 3; ++k) {
            if (leftLabels[k - 1]) leftLabels[k - 1]->removeFromParent();
            leftLabels[k - 1] = nullptr;
            dimRow(k);
        }
        return;
    }
    for (int k = 1; k <= 3; ++k) {
        if (!missions->checkIfTaskIsDone(k)) continue;
        if (leftLabels[k - 1]) leftLabels[k - 1]->setVisible(false);
        dimRow(k);
    }
}

void PauseScreen::keyEnablingSchedular(float) { setKeypadEnabled(true); }

void PauseScreen::menuCloseCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    // Settings are open over the screen, or the screen is already leaving.
    if (!item || FtmUtil::isFromPause || FtmUtil::gameState == 3) return;
    AudioManager::getInstance()->playEffect("btn2.mp3");
    switch (item->getTag()) {
        case HomeTag:
            goHome();
            break;
        case ResumeTag:
            resume();
            break;
        case SettingsTag:
            openSettings();
            break;
        default:
            break;
    }
}

void PauseScreen::keyBackClicked() {
    if (closing || FtmUtil::isFromPause) return;
    closing = true;
    resume();
}

void PauseScreen::resume() {
    engine::RefPtr<PauseScreen> keep(this);
    engine::NotificationCenter::getInstance().postNotification(Notify::PauseScreenClosed);
    removeAllChildren();
    removeFromParent();
}

// The run is abandoned without the game-over screen; what the opening saved stays saved.
void PauseScreen::goHome() {
    AudioManager* audio = AudioManager::getInstance();
    audio->setVolume(1);
    audio->stopAllEffects();
    FtmUtil::persistedDistance = 0;
    FtmUtil::persistedCoins = 0;
    FtmUtil::endRun();
    FtmUtil::sendReport(70, 1);
    FtmUtil::isRemoveBoosterFromPause = true;
    audio->resumeBgMusic();
    // The abandoned run's booster end never comes: the booster's own track
    // (music off) must not play on into the next screen.
    if (FtmUtil::isBoosterPowerUp) audio->stopBoosterMusic();
    engine::NotificationCenter::getInstance().postNotification(Notify::RemoveDesigns);
    if (menu) menu->setEnabled(false);
    MenuParts::fadeTo(GameApplication::homeScene());
}

void PauseScreen::openSettings() {
    SettingsScreen* settings = SettingsScreen::create();
    if (!settings) return;
    // The settings popup clears it on closing; until then this screen's buttons and Back key wait.
    FtmUtil::isFromPause = true;
    settings->setTag(SettingsPopUpTag);
    addChild(settings, 100);
}
