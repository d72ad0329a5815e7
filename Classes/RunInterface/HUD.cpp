#include "RunInterface/HUD.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Missions/MissionsManager.h"
#include "Shell/AudioManager.h"
#include "Shell/FtmUtil.h"
#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/sprite.h"
#include "engine/sprite_batch.h"
#include "engine/sprite_frame_cache.h"

using engine::Vec2;

namespace {

constexpr const char* NumbersFont = "numbers-export.fnt";
constexpr const char* WhiteFont = "white-export.fnt";
constexpr int PauseButtonTag = 2;
constexpr int CollectSprites = 10;
// The run's speed when a HUD is made outside a run.
constexpr float StartSpeed = 9.0f;
// Mission levels whose red-coin task counts doubled coins.
constexpr int RedCoinTaskLevels[] = {26, 9, 14, 16};
constexpr int TaskRedCoins = 11;

// Where the distance and level labels stand once the distance has passed
// each threshold: they move left as the number gains digits.
struct LabelStage {
    float distanceA;       // distance label x = W - W * (inset + a)
    float levelB, levelC;  // level label x = W - W * (inset * b + c)
};
constexpr LabelStage LabelStages[] = {
    {0.105f, 1.4f, 0.21f}, {0.115f, 1.4f, 0.22f}, {0.125f, 1.6f, 0.23f}, {0.135f, 1.8f, 0.24f},
    {0.145f, 1.9f, 0.25f}, {0.155f, 1.9f, 0.26f}, {0.165f, 2.4f, 0.27f},
};
// From the second threshold on, each one raises the scroll speed until the
// speed schedule next sets it.
constexpr float ThresholdSpeedRaise = 0.6f;

float screenW() { return FtmUtil::screenWidth; }
float screenH() { return FtmUtil::screenHeight; }

std::string format(const char* pattern, int value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

engine::Sprite* frameSprite(const char* name, float scaleX, float scaleY) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    if (!sprite) return nullptr;
    sprite->setScale(scaleX, scaleY);
    FtmUtil::adjust_Y_Scale(sprite);
    return sprite;
}

}  // namespace

HUD* HUD::create() {
    HUD* hud = new HUD();
    if (hud->init()) {
        hud->autorelease();
        return hud;
    }
    hud->release();
    return nullptr;
}

HUD::~HUD() { engine::NotificationCenter::getInstance().removeAllObservers(this); }

bool HUD::init() {
    if (!engine::Layer::init()) return false;
    FtmUtil::coins = 0;
    FtmUtil::distance = 0;

    buildLabels();
    if (!coinsLabel || !distanceLabel || !levelLabel || !doubleCoinsLabel) {
        engine::log("HUD: the run's fonts are missing; the run goes on without a display");
        return false;
    }
    buildPauseButton();
    buildPowerUpBar();
    buildBarActions();
    buildCollectEffect();
    hidePowerUpBars();
    scheduleOnce([](float) { AudioManager::getInstance()->setVolume(1); }, 0.1f, "restoreVolume");
    return true;
}

// --- Layout

void HUD::buildLabels() {
    const float W = screenW(), H = screenH();
    auto label = [this](const char* font, const std::string& text, float scale, Vec2 at) {
        engine::Label* l = engine::Label::createWithBMFont(font, text);
        if (!l) return l;
        l->setScale(scale);
        l->setPosition(at);
        addChild(l, 10);
        return l;
    };
    coinsLabel = label(NumbersFont, "0", 0.7f, Vec2(W - W * (inset + 0.07f), H * 0.88f));
    doubleCoinsLabel = label(WhiteFont, "x2", 0.7f, Vec2());
    if (doubleCoinsLabel) doubleCoinsLabel->setVisible(false);
    distanceLabel = label(NumbersFont, "0", 0.7f, Vec2(W - W * (inset + 0.095f), H * 0.97f));
    levelLabel = label(WhiteFont, format("x%d", shownLevel()), 0.7f, Vec2(W - W * (inset + 0.2f), H * 0.97f));
    label(NumbersFont, ":", 0.8f, Vec2(W * 0.94f, H * 0.89f));
    label(NumbersFont, ":", 0.8f, Vec2(W * 0.94f, H * 0.98f));

    if (engine::SpriteBatchNode* icons = engine::SpriteBatchNode::create("hud.png", 29)) {
        addChild(icons, 10);
        const std::pair<const char*, float> iconRows[] = {{"coin-icon.png", 0.86f}, {"flag-icon.png", 0.95f}};
        for (const auto& [name, y] : iconRows) {
            engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(name);
            if (!icon) continue;
            icon->setPosition(W - icon->getContentSize().width * 0.6f, H * y);
            FtmUtil::adjust_X_Scale(icon);
            FtmUtil::adjust_Y_Scale(icon);
            icons->addChild(icon);
        }
    }
}

void HUD::buildPauseButton() {
    engine::Sprite* normal = engine::Sprite::create("pause-btn.png");
    engine::Sprite* pressed = engine::Sprite::create("pause-btn.png");
    if (!normal || !pressed) return;
    auto* item =
        engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref*) { menuCloseCallback(); });
    item->setScale(0.8f);
    FtmUtil::adjust_Y_Scale(item);
    item->setTag(PauseButtonTag);
    item->setPosition(normal->getContentSize().width * 0.45f,
                      screenH() - normal->getContentSize().height * 0.5f);
    pauseMenu = engine::Menu::create({item});
    pauseMenu->setPosition(0, 0);
    addChild(pauseMenu, 10);
}

void HUD::buildPowerUpBar() {
    const float W = screenW(), H = screenH();
    powerUpBar = engine::Sprite::create("powerups-bar.png");
    if (powerUpBar) {
        powerUpBar->setPosition(W * 0.035f, H * 0.2f);
        powerUpBar->setOpacity(200);
        FtmUtil::adjust_Y_Scale(powerUpBar);
        addChild(powerUpBar, 10);
    }
    barMask = engine::Sprite::create("mask.png");
    if (barMask) {
        const engine::Size size = barMask->getContentSize();
        barMask->setAnchorPoint(Vec2(0, 0));
        barMask->setPosition(W * 0.0369f - size.width * 0.5f, H * 0.136f - size.height * 0.5f);
        barMask->setScaleX(barMask->getScaleX() * 1.05f);
        FtmUtil::adjust_Y_Scale(barMask);
        addChild(barMask, 10);
    }

    // Each icon stands on the bar, its height above the bar's centre given as
    // a multiple of its own scaled height.
    const Vec2 bar(W * 0.035f, H * 0.2f);
    struct IconRow {
        engine::Sprite** icon;
        const char* frame;
        float scaleX, scaleY, xFactor, heightFactor;
    };
    const IconRow rows[] = {
        {&multiplierIcon, "flag-multiplier.png", 0.5f, 0.5f, 1.08f, 1.87f},
        {&redCoinsIcon, "x2_0.png", 0.56f, 0.56f, 1.02f, 1.47f},
        {&magnetIcon, "magnet.png", 0.56f, 0.56f, 1.02f, 2.25f},
        {&boosterIcon, "booster.png", 0.5f, 0.5f, 1.02f, 3.35f},
        {&headStartIcon, "head_start.png", 0.23f, 0.3f, 1.02f, 3.2f},
    };
    for (const IconRow& row : rows) {
        engine::Sprite* icon = frameSprite(row.frame, row.scaleX, row.scaleY);
        *row.icon = icon;
        if (!icon) continue;
        icon->setPosition(bar.x * row.xFactor,
                          bar.y + icon->getScaleY() * icon->getContentSize().height * row.heightFactor);
        icon->setVisible(false);
        addChild(icon, 10);
    }
}

void HUD::buildBarActions() {
    // The bar fills over each power-up's duration, which depends on its
    // upgrade level. The durations come with the power-up upgrades; until
    // then the bar shows its icon without filling.
}

void HUD::buildCollectEffect() {
    collectBatch = engine::SpriteBatchNode::create("collectAnim.png", 29);
    if (!collectBatch) return;
    addChild(collectBatch, 99);
    for (int i = 0; i < CollectSprites; ++i) {
        collectSprites[i] = engine::Sprite::createWithSpriteFrameName("cce_0.png");
        if (!collectSprites[i]) return;
        collectSprites[i]->setVisible(false);
        collectBatch->addChild(collectSprites[i], 0, i + 1);
    }
    const float speed = FtmUtil::scrollSpeed > 0 ? FtmUtil::scrollSpeed : StartSpeed;
    const float frameTime = 0.4f / speed;
    std::vector<engine::SpriteFrame*> frames;
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    for (int i = 0; i <= 29; ++i) {
        if (engine::SpriteFrame* frame = cache.getSpriteFrameByName(format("cce_%d.png", i))) {
            frames.push_back(frame);
        }
    }
    collectAnimation = engine::Animation::createWithSpriteFrames(frames, frameTime);
    collectFlightTime = frameTime * 0.6f * 30;
}

// --- Level label

int HUD::shownLevel() const {
    int level = MissionsManager::current_Mission_ID;
    if (level == 30) {
        MissionsManager* missions = MissionsManager::getInstance();
        if (missions->checkIfTaskIsDone(1) && missions->checkIfTaskIsDone(2) &&
            missions->checkIfTaskIsDone(3)) {
            level = 31;
        }
    }
    return multiplierShown ? level * 2 : level;
}

void HUD::refreshLevelLabel() { levelLabel->setString(format("x%d", shownLevel())); }

void HUD::updateMultiplier() { refreshLevelLabel(); }

// --- Distance

void HUD::updateDistance(int distance) {
    if (++refreshTick % 9 == 0) {
        distanceLabel->setString(format("%dm", distance));
        // The friends race takes distance - lastDistance here once it exists.
        lastDistance = distance;
    }
    while (distanceStage < int(std::size(DistanceThresholds)) &&
           distance > DistanceThresholds[distanceStage]) {
        passDistanceThreshold();
    }
}

void HUD::passDistanceThreshold() {
    const LabelStage& stage = LabelStages[distanceStage];
    ++distanceStage;
    const float W = screenW();
    distanceLabel->setPositionX(W - W * (inset + stage.distanceA));
    levelLabel->setPositionX(W - W * (inset * stage.levelB + stage.levelC));
    if (distanceStage >= 2) FtmUtil::scrollSpeed += ThresholdSpeedRaise;
}

void HUD::updateDistanceOnCrash() { distanceLabel->setString(format("%dm", FtmUtil::distance)); }

// --- Coins

void HUD::updateCoins(int coins) {
    if (coins <= coinsShown) return;
    if (FtmUtil::isRedCoinsPowerUp) {
        redBonus += 2;
        for (int level : RedCoinTaskLevels) {
            if (MissionsManager::current_Mission_ID == level) {
                MissionsManager::getInstance()->persistMission(1, TaskRedCoins);
                break;
            }
        }
    } else if (redBonus != 0) {
        // The doubled coins count once towards what is stored.
        FtmUtil::persistedCoins -= redBonus;
        redBonus = 0;
    }
    coinsGained += coins - coinsShown;
    coinsShown = coins;
    coinsLabel->setString(format("%d", coins));
    AudioManager::getInstance()->playEffect("collect.mp3");
    playCollectEffect();
}

void HUD::playCollectEffect() {
    engine::Sprite* sprite = nullptr;
    for (engine::Sprite* candidate : collectSprites) {
        if (candidate && !candidate->isVisible()) {
            sprite = candidate;
            break;
        }
    }
    // All ten are flying: this coin shows no effect.
    if (!sprite || !collectAnimation) return;

    Vec2 from, to;
    if (FtmUtil::isMagnetPowerUp) {
        from = Vec2(float(FtmUtil::pX + 70), float(FtmUtil::pY));
        to = Vec2(float(FtmUtil::pX - 400), float(FtmUtil::pY));
    } else {
        from = Vec2(FtmUtil::coinPos.x - 20, FtmUtil::coinPos.y);
        to = Vec2(FtmUtil::coinPos.x - 400, FtmUtil::coinPos.y);
    }
    sprite->setPosition(from);
    sprite->setVisible(true);
    sprite->runAction(engine::Animate::create(collectAnimation->clone()));
    sprite->runAction(engine::Sequence::create({
        engine::MoveTo::create(collectFlightTime, to),
        engine::CallFuncN::create([](engine::Node* node) {
            node->setVisible(false);
            node->stopAllActions();
        }),
    }));
}

// --- Power-up bar

engine::Sprite* HUD::getPowerUpIcon(int kind) const {
    switch (kind) {
        case Multiplier:
            return multiplierIcon;
        case Booster:
            return boosterIcon;
        case Magnet:
            return magnetIcon;
        case RedCoins:
            return redCoinsIcon;
        default:
            return headStartIcon;
    }
}

void HUD::startBlinking(engine::Node* node) {
    node->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(0.1f, 10), engine::FadeTo::create(0.1f, 255)})));
}

void HUD::activatePowerUpFiller(int kind) {
    if (kind < Multiplier || kind > RedCoins) {
        engine::log("HUD: no power-up bar for kind %d", kind);
        return;
    }
    if (barMask) barMask->setScaleY(0);
    engine::Sprite* icon = getPowerUpIcon(kind);
    // A head start's booster shows the head-start icon instead.
    if (kind == Booster && FtmUtil::skyTransitionTime <= 0.3f) icon = headStartIcon;
    if (icon) icon->setVisible(true);
    if (barMask && barActions[kind - 1]) barMask->runAction(barActions[kind - 1]->clone());

    if (kind == Multiplier) {
        multiplierShown = true;
        refreshLevelLabel();
        startBlinking(levelLabel);
    } else if (kind == RedCoins) {
        doubleCoinsLabel->setPosition(coinsLabel->getPositionX() - doubleCoinsLabel->getContentSize().width *
                                                                       doubleCoinsLabel->getScaleX() * 2,
                                      screenH() * 0.88f);
        doubleCoinsLabel->setVisible(true);
        startBlinking(doubleCoinsLabel);
        doubleCoinsShown = true;
    }
    if (powerUpBar) powerUpBar->setVisible(true);
    if (barMask) barMask->setVisible(true);
}

void HUD::hidePowerUpBars() {
    if (barMask) {
        barMask->stopAllActions();
        barMask->setVisible(false);
    }
    for (engine::Sprite* icon : {multiplierIcon, redCoinsIcon, magnetIcon, boosterIcon}) {
        if (icon) icon->setVisible(false);
    }
    if (powerUpBar) powerUpBar->setVisible(false);
    if (multiplierShown) {
        levelLabel->stopAllActions();
        levelLabel->setOpacity(255);
        multiplierShown = false;
        refreshLevelLabel();
    } else if (doubleCoinsShown) {
        doubleCoinsShown = false;
        doubleCoinsLabel->stopAllActions();
        doubleCoinsLabel->setVisible(false);
    }
}

void HUD::updateHeadStartSeq() {
    // The head start's bar action depends on the booster duration, which
    // comes with the power-up upgrades (see buildBarActions).
}

void HUD::removeHeadStartImage() {
    if (!headStartIcon) return;
    headStartIcon->removeFromParent();
    headStartIcon = nullptr;
}

// --- Pause button

void HUD::setPauseBtnEnable(bool enabled) {
    if (!pauseMenu) return;
    pauseMenu->setEnabled(enabled);
    pauseMenu->setVisible(enabled);
}

void HUD::menuCloseCallback() {
    // Opens the pause screen once the pause flow is built.
}
