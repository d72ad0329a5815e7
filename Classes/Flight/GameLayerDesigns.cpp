// GameLayer: the hand-over from one design to the next, the booster (sky)
// stretch, the head start, the timers of the magnet, score multiplier and
// red-coin power-ups, and the pause and resume of the whole world.
#include <cmath>
#include <string>

#include "Common/AudioManager.h"
#include "Common/FtmUtil.h"
#include "Common/SpeedSchedule.h"
#include "Common/StoredKeys.h"
#include "Designs/CommonDesign.h"
#include "Designs/DesignCatalogue.h"
#include "Flight/GameLayer.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "RunInterface/HUD.h"
#include "engine/actions.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "engine/sprite_batch.h"
#include "engine/texture_cache.h"

using engine::Vec2;

namespace {

constexpr int DesignCount = DesignCatalogue::DesignCount;
constexpr int DesignZ = 10;
constexpr int BoosterDesignZ = 25;
constexpr int CloudZ = 20;
constexpr int HeadStartZ = 9999;
constexpr int HeadStartTag = 11;
constexpr const char* HeadStartKey = Key::HeadStarts;
// The sky stretch slides everything 300 points left as it comes and goes.
constexpr float SkySlide = 300;
using SpeedSchedule::AfterHeadStartSpeed;
using SpeedSchedule::AfterHeadStartStep;
using SpeedSchedule::HeadStartSpeed;
constexpr float HeadStartTransitionTime = 0.2f;
constexpr float OrdinaryTransitionTime = 0.65f;
constexpr float HeadStartOfferTime = 0.5f;

bool isDesignId(int id) { return id >= 1 && id <= DesignCount; }
float screenW() { return FtmUtil::screenWidth; }
float screenH() { return FtmUtil::screenHeight; }

}  // namespace

// --- Designs

CommonDesign* GameLayer::getDesignInSlot(int id) const {
    return isDesignId(id) ? static_cast<CommonDesign*>(designSlots[std::size_t(id - 1)].get()) : nullptr;
}

CommonDesign* GameLayer::getBoosterDesign() const { return static_cast<CommonDesign*>(boosterDesign.get()); }

void GameLayer::addNextDesign() {
    const int id = nextDesignId;
    if (!isDesignId(id)) return;
    currentDesignId = id;
    // Any design but the one just added comes next, each with the same chance.
    do {
        nextDesignId = getRandomNumber(1, DesignCount);
    } while (nextDesignId == id);

    CommonDesign* design = createDesignById(id);
    designSlots[std::size_t(id - 1)].reset(design);
    if (!design) return;
    design->setPosition(0, 0);
    addChild(design, DesignZ);
}

void GameLayer::removeDesignInSlot(bool withChildren) {
    if (!isDesignId(oldDesignId)) return;
    engine::RefPtr<engine::Node>& slot = designSlots[std::size_t(oldDesignId - 1)];
    if (!slot) return;
    // The design asks for its own removal from inside its update: keep it
    // alive until the end of the frame.
    slot->retain();
    slot->autorelease();
    // A design still flying takes itself down first, so that nothing it
    // observes or schedules outlives its objects.
    auto* design = static_cast<CommonDesign*>(slot.get());
    if (!design->isRemoved()) design->removeCurrentDesign(false);
    if (withChildren) slot->removeAllChildren();
    if (slot->getParent() == this) removeChild(slot.get(), true);
    slot.reset();
}

void GameLayer::removeCurrentDesign() {
    removeDesignInSlot(true);
    oldDesignId = currentDesignId;
}

void GameLayer::removeRunningDesign() {
    removeDesignInSlot(false);
    oldDesignId = currentDesignId;
}

void GameLayer::forgetAllDesigns() {
    for (engine::RefPtr<engine::Node>& slot : designSlots) slot.reset();
    boosterDesign.reset();
}

// --- Booster (sky) stretch

void GameLayer::addBoosterDesign() {
    const float D = FtmUtil::skyTransitionTime;
    const float W = screenW(), H = screenH();

    // The booster ends a running magnet at once.
    if (magnetOn) {
        unschedule(MagnetTimer);
        magnetOn = false;
        FtmUtil::isMagnetPowerUp = false;
        // As at the magnet's own end: power-ups may be picked up again.
        FtmUtil::isPowerUpActive = false;
    }

    CommonDesign* booster = ::createBoosterDesign();
    if (!booster) {
        // Without a sky stretch the run goes on with the next design.
        engine::logLevel(engine::LogLevel::Warning,
                         "GAMELAYER: no booster design: the sky stretch is skipped");
        if (headStartActive) {
            headStartActive = false;
            headStartGone = true;
            speedStep = AfterHeadStartStep;
            FtmUtil::scrollSpeed = AfterHeadStartSpeed;
        }
        FtmUtil::skyTransitionTime = OrdinaryTransitionTime;
        FtmUtil::isDesignStarted = true;
        oldDesignId = nextDesignId;
        addNextDesign();
        return;
    }
    boosterMode = true;
    if (!AudioManager::getInstance()->playBoosterMusic())
        AudioManager::getInstance()->playEffect("boost.mp3");

    boosterDesign.reset(booster);
    booster->setPosition(0, 0);
    addChild(booster, BoosterDesignZ);

    // One lane up, in the booster's pictures. A climb to the top lane still
    // under way goes on: cut short, it would leave the plane between lanes
    // with its nose up for the whole stretch, and it ends in the booster's
    // loop by itself.
    if (lane == 1) {
        if (!isLaneChangeRunning()) planeMoveUpDownCallback();
    } else {
        applyMovementActionOnPlane(true, false);
    }

    if (smokeTrail) smokeTrail->setPositionY(-1000);
    if (bonusBackground) bonusBackground->setVisible(true);

    addCloudLayer(0, "clouds-1.png");
    addCloudLayer(1, "clouds-2.png");
    addCloudLayer(2, "clouds-foreground.png");

    if (bonusBackground) {
        bonusBackground->stopAllActions();
        bonusBackground->runAction(engine::Sequence::create({
            engine::MoveTo::create(D, Vec2(W * 0.5f, H * 0.5f)),
            engine::CallFunc::create([this] { boosterBgMovedCallback(); }),
        }));
    }

    // The ground drops out of view.
    for (std::size_t i = 0; i < midBackground.size(); ++i) {
        engine::Sprite* terrain = midBackground[i];
        if (!terrain) continue;
        terrain->stopAllActions();
        terrainDrop[i] = Vec2(terrain->getPositionX() - SkySlide, midBase[i].y - H);
        terrain->runAction(engine::MoveTo::create(D, terrainDrop[i]));
    }
}

void GameLayer::addCloudLayer(int index, const char* picture) {
    const float D = FtmUtil::skyTransitionTime;
    const float W = screenW(), H = screenH();
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(picture);
    if (!texture) return;
    const std::size_t layer = std::size_t(index);
    const engine::Size size = texture->getContentSize();
    cloudSizes[layer] = size;
    const bool front = index == 2;
    // The back layers settle across the middle of the screen, the front one along the bottom.
    const float startY = front ? H * 0.5f + size.height * 1.3f : H * 0.5f + size.height;
    const float skyY = front ? size.height * 0.25f : H * 0.5f;
    const Vec2 starts[2] = {Vec2(W * 0.5f, startY), Vec2(size.width * 0.5f + W, startY)};
    const Vec2 targets[2] = {Vec2(W * 0.5f - SkySlide, skyY), Vec2(W - SkySlide + size.width * 0.5f, skyY)};
    for (std::size_t i = 0; i < 2; ++i) {
        if (clouds[layer][i]) clouds[layer][i]->removeFromParentAndCleanup(true);
        engine::Sprite* cloud = engine::Sprite::createWithTexture(texture);
        cloud->setPosition(starts[i]);
        addChild(cloud, CloudZ);
        cloud->runAction(engine::MoveTo::create(D, targets[i]));
        clouds[layer][i] = cloud;
        skyBase[layer][i] = targets[i];
        skyOffset[layer][i] = 0;
    }
}

void GameLayer::boosterBgMovedCallback() {
    for (auto& offsets : skyOffset) offsets = {0, 0};
    skyScrolling = true;
    skyLevelled = true;
    // The terrain waits below the screen, where it comes back up from. Its
    // drop ends in this same frame and may not have stepped yet: finish it here.
    for (std::size_t i = 0; i < midBackground.size(); ++i) {
        engine::Sprite* terrain = midBackground[i];
        if (!terrain) continue;
        terrain->stopAllActions();
        terrain->setPosition(terrainDrop[i].x + 2 * SkySlide, terrainDrop[i].y);
    }
    if (hud) hud->activatePowerUpFiller(HUD::Booster);
}

void GameLayer::scrollSky() {
    const float W = screenW(), H = screenH();
    for (std::size_t layer = 0; layer < clouds.size(); ++layer) {
        const bool front = layer == 2;
        const engine::Size size = cloudSizes[layer];
        // The front layer runs one point a frame slower than the back ones.
        const float step = FtmUtil::scrollSpeed - (front ? 6.0f : 5.0f);
        const float skyY = front ? size.height * 0.25f : H * 0.5f;
        const float wrapBelow = front ? -W / 1.3f : -W * 0.5f;
        for (std::size_t i = 0; i < 2; ++i) {
            engine::Sprite* cloud = clouds[layer][i];
            if (!cloud) continue;
            int& offset = skyOffset[layer][i];
            offset = int(float(offset) + step);
            const float x = std::trunc(skyBase[layer][i].x - float(offset));
            cloud->setPosition(x, skyLevelled ? skyY : cloud->getPositionY());
            if (x < wrapBelow) {
                offset = 0;
                skyBase[layer][i] = Vec2(size.width * 0.5f + W, skyY);
            }
        }
    }
}

void GameLayer::removeBoostersSpritesCallback() {
    FtmUtil::skyTransitionTime = OrdinaryTransitionTime;
    const float D = FtmUtil::skyTransitionTime;
    const float H = screenH();
    skyScrolling = false;
    skyLevelled = false;

    if (boosterDesign) {
        engine::RefPtr<engine::Node> booster = boosterDesign;
        boosterDesign.reset();
        booster->removeAllChildren();
        if (booster->getParent() == this) removeChild(booster.get(), true);
    }
    // The designs that left for the sky took themselves down without a hand-over.
    for (engine::RefPtr<engine::Node>& slot : designSlots) {
        if (slot && static_cast<CommonDesign*>(slot.get())->isRemoved()) slot.reset();
    }
    // The design after the sky stretch comes with all its objects at once.
    FtmUtil::isDesignStarted = true;
    oldDesignId = nextDesignId;

    if (headStartActive) {
        headStartActive = false;
        speedStep = AfterHeadStartStep;
        headStartGone = true;
        FtmUtil::scrollSpeed = AfterHeadStartSpeed;
        if (hud) {
            hud->updateHeadStartSeq();
            hud->removeHeadStartImage();
        }
    }

    addNextDesign();
    AudioManager::getInstance()->stopBoosterMusic();

    // The backdrop and the clouds rise out of view, the front clouds last.
    if (bonusBackground) {
        bonusBackground->stopAllActions();
        bonusBackground->runAction(
            engine::MoveTo::create(D, Vec2(bonusBackground->getPositionX(), H * 1.5f)));
    }
    bool clearingScheduled = false;
    for (std::size_t layer = 0; layer < clouds.size(); ++layer) {
        const bool front = layer == 2;
        for (std::size_t i = 0; i < 2; ++i) {
            engine::Sprite* cloud = clouds[layer][i];
            if (!cloud) continue;
            cloud->stopAllActions();
            const float x = std::trunc(cloud->getPositionX() - SkySlide);
            if (!front) {
                cloud->runAction(
                    engine::MoveTo::create(D, Vec2(x, cloud->getContentSize().height * 0.5f + H)));
            } else if (i == 0) {
                cloud->runAction(
                    engine::MoveTo::create(D + 0.1f, Vec2(x, cloudSizes[layer].height * 0.5f + H)));
            } else {
                cloud->runAction(engine::Sequence::create({
                    engine::MoveTo::create(D + 0.1f, Vec2(x, cloudSizes[layer].height * 0.5f + H)),
                    engine::CallFunc::create([this] { applyBgScrolling(); }),
                }));
                clearingScheduled = true;
            }
        }
    }

    // The ground comes back.
    for (std::size_t i = 0; i < midBackground.size(); ++i) {
        engine::Sprite* terrain = midBackground[i];
        if (!terrain) continue;
        terrain->stopAllActions();
        terrain->runAction(engine::MoveTo::create(D, Vec2(terrain->getPositionX() - SkySlide, midBase[i].y)));
    }

    boosterEnding = true;
    if (lane == 3) {
        // A lane change the player starts meanwhile ends in the plain loop by itself.
        scheduleOnce(
            [this](float) {
                if (!isLaneChangeRunning()) planeMoveUpDownCallback();
            },
            D + 0.01f, "boosterEndFlyingLoop");
    } else {
        applyMovementActionOnPlane(false, true);
    }
    // Without the front clouds to wait for, the sky clears when they would have left.
    if (!clearingScheduled) scheduleOnce([this](float) { applyBgScrolling(); }, D + 0.1f, "applyBgScrolling");
}

void GameLayer::applyBgScrolling() {
    if (bonusBackground) {
        bonusBackground->stopAllActions();
        bonusBackground->setVisible(false);
    }
    for (auto& layer : clouds) {
        for (engine::Sprite*& cloud : layer) {
            if (!cloud) continue;
            cloud->stopAllActions();
            cloud->removeFromParentAndCleanup(true);
            cloud = nullptr;
        }
    }
    boosterMode = false;
    boosterEnding = false;
    AudioManager::getInstance()->stopAllEffects();
    AudioManager::getInstance()->playEffect("engine1.mp3");
}

// --- Power-ups

void GameLayer::magnetPowerUpCallback() {
    // A second magnet restarts the full time.
    if (magnetOn) unschedule(MagnetTimer);
    if (hud) hud->activatePowerUpFiller(HUD::Magnet);
    magnetOn = true;
    FtmUtil::isMagnetPowerUp = true;
    FtmUtil::isPowerUpActive = true;
    scheduleOnce([this](float dt) { magnetPowerUpSchedular(dt); }, FtmUtil::getMagnetTime(), MagnetTimer);
    restartFlyingLoop();
}

void GameLayer::magnetPowerUpSchedular(float) {
    magnetOn = false;
    FtmUtil::isMagnetPowerUp = false;
    FtmUtil::isPowerUpActive = false;
    restartFlyingLoop();
}

void GameLayer::restartFlyingLoop() {
    if (!plane) return;
    plane->setRotation(0);
    plane->stopActionByTag(RepeatActionTag);
    plane->runAction(flyingLoop());
}

void GameLayer::multiplierPowerUpCallback() {
    unschedule(MultiplierTimer);
    if (hud) hud->activatePowerUpFiller(HUD::Multiplier);
    multiplierOn = true;
    FtmUtil::isPowerUpActive = true;
    distanceStep = 2;
    scheduleOnce([this](float dt) { multiplierPowerUpSchedular(dt); }, FtmUtil::getMultiplierTime(),
                 MultiplierTimer);
}

void GameLayer::multiplierPowerUpSchedular(float) {
    multiplierOn = false;
    distanceStep = 1;
    FtmUtil::isPowerUpActive = false;
}

void GameLayer::redcoinsPowerUpCallback() {
    unschedule(RedCoinsTimer);
    if (hud) hud->activatePowerUpFiller(HUD::RedCoins);
    redCoinsOn = true;
    FtmUtil::isPowerUpActive = true;
    FtmUtil::isRedCoinsPowerUp = true;
    scheduleOnce([this](float dt) { redCoinsPowerUpSchedular(dt); }, FtmUtil::getRedCoinTime(),
                 RedCoinsTimer);
}

void GameLayer::redCoinsPowerUpSchedular(float) {
    FtmUtil::settleRedBonus();
    redCoinsOn = false;
    FtmUtil::isRedCoinsPowerUp = false;
    FtmUtil::isPowerUpActive = false;
}

// --- Head start

void GameLayer::addHeadStart() {
    const int owned = DatabaseManager::getDbValueForKey(HeadStartKey).intValue();
    if (owned < 1) return;
    const float W = screenW(), H = screenH();

    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName("head_start.png");
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName("head_start.png");
    if (!normal || !pressed) {
        engine::logLevel(engine::LogLevel::Error,
                         "GAMELAYER: no head-start picture: the head start is not offered");
        return;
    }
    engine::MenuItemSprite* button =
        engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref*) { headStartCallback(); });
    button->setScale(0.7f);
    button->setTag(HeadStartTag);
    FtmUtil::adjust_Y_Scale(button);
    const engine::Size size = button->getContentSize();
    button->setPosition(size.width * 0.45f, -size.height * 0.5f);
    button->runAction(
        engine::MoveTo::create(HeadStartOfferTime, Vec2(size.width * 0.45f, size.height * 0.5f)));
    headStartMenu = engine::Menu::create({button});
    headStartMenu->setPosition(0, 0);
    addChild(headStartMenu, HeadStartZ);

    headStartLabel = engine::Label::createWithBMFont("numbers-export.fnt", std::to_string(owned));
    if (headStartLabel) {
        headStartLabel->setScale(0.7f);
        const float x = W * 0.18f + headStartLabel->getContentSize().width * 0.5f;
        headStartLabel->setPosition(x, -H * 0.08f);
        headStartLabel->runAction(engine::MoveTo::create(HeadStartOfferTime, Vec2(x, H * 0.08f)));
        addChild(headStartLabel, HeadStartZ);
    }
}

void GameLayer::showHeadStartOffer(bool show) {
    if (headStartMenu) {
        headStartMenu->setVisible(show);
        headStartMenu->setEnabled(show);
    }
    if (headStartLabel) headStartLabel->setVisible(show);
}

void GameLayer::removeHeadStart(float) {
    if (!headStartMenu || !headStartMenu->isVisible()) return;
    headStartGone = true;
    showHeadStartOffer(false);
    if (headStartLabel) {
        headStartLabel->removeFromParentAndCleanup(true);
        headStartLabel = nullptr;
    }
    if (hud) hud->removeHeadStartImage();
}

void GameLayer::headStartCallback() {
    if (shaking || stopped || headStartActive || headStartGone) return;
    // The head start climbs from the design that is flying; without one there is nothing to leave.
    CommonDesign* flying = getDesignInSlot(oldDesignId);
    if (!flying || flying->isRemoved()) {
        engine::logLevel(engine::LogLevel::Error, "GAMELAYER: no design to climb from: the head start waits");
        return;
    }
    headStartActive = true;
    FtmUtil::skyTransitionTime = HeadStartTransitionTime;
    const int owned = DatabaseManager::getDbValueForKey(HeadStartKey).intValue();
    DatabaseManager::setDbValueWithkey(HeadStartKey, std::to_string(owned - 1));
    if (hud) hud->updateHeadStartSeq();
    MissionsManager::getInstance()->persistMission(1, TASK_USE_HEAD_START);
    showHeadStartOffer(false);
    if (headStartLabel) {
        headStartLabel->removeFromParentAndCleanup(true);
        headStartLabel = nullptr;
    }
    FtmUtil::scrollSpeed = HeadStartSpeed;
    flying->goToSkyAction(true);
}

// --- Pause and resume

void GameLayer::pauseWorld(bool pause) {
    auto apply = [pause](engine::Node* node) {
        if (pause)
            node->pause();
        else
            node->resume();
    };
    apply(this);
    if (plane) apply(plane);
    for (engine::Node* child : getChildren()) {
        // The heads-up display runs the pause screen and the count-down that ends the pause.
        if (child != hud) apply(child);
    }
}

void GameLayer::gamePausedListnerGamePlay() {
    pauseWorld(true);
    if (!headStartGone && headStartMenu && headStartMenu->isVisible()) showHeadStartOffer(false);
}

void GameLayer::gameResumedListnerGamePlay() {
    pauseWorld(false);
    if (!headStartGone && !headStartActive && headStartMenu && !headStartMenu->isVisible())
        showHeadStartOffer(true);
}
