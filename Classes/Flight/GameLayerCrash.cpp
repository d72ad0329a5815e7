// GameLayer: what a crash does to the run. The plane has hit an obstacle
// (a design set `FtmUtil::isCrashed` and posted "xx7"): the run halts, the
// screen shakes while the explosion plays, and the respawn offer opens. Relics
// buy one more life at a price that doubles within the run (1, 2, 4, 8 ...);
// a tap after 0.7 s, the 3.5 s timer, or a balance too small ends the run and
// the game-over screen follows.
#include <string>

#include "Common/AudioManager.h"
#include "Common/Autoreleased.h"
#include "Common/FtmUtil.h"
#include "Common/MenuParts.h"
#include "Common/Notify.h"
#include "Common/PlaneChoice.h"
#include "Common/StoredKeys.h"
#include "Economy/InfoPopUp.h"
#include "Flight/GameLayer.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "RunInterface/GameOverScreen.h"
#include "RunInterface/HUD.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_batch.h"

using engine::Vec2;

namespace {

constexpr int OfferZ = 10000;
constexpr int OfferBackgroundTag = 11;
constexpr int RespawnButtonTag = 2;
// The offer's tag once relics were spent: the puff goes with it.
constexpr int RelicsSpentTag = 588;
constexpr float GiveUpDelay = 0.7f;
constexpr float OfferTime = 3.5f;

// The price label shrinks as the price gains digits.
float priceLabelScale(int price) {
    if (price < 1000000) return 0.55f;
    if (price < 100000000) return 0.46f;
    return 0.36f;
}

// The offer's button and price pulse 0.05 above their scale and back, 0.2 s each way.
void pulse(engine::Node* node) { MenuParts::pulse(node, 0.2f, 0.05f); }

// The respawn offer: a transparent colour layer over the halted run. A touch
// that lands on it (and not on its button) is the player's tap to give up.
class RespawnOffer : public engine::LayerColor {
public:
    static RespawnOffer* create(GameLayer* run) {
        auto* offer = new RespawnOffer();
        offer->run = run;
        if (!autoreleasedIfMade(offer, offer->initWithColor(engine::Color4B{0, 0, 0, 0}))) return nullptr;
        offer->setTouchEnabled(true);
        return offer;
    }

    // Touches the offer does not take fall through to the run below.
    bool onTouchBegan(engine::Touch*) override { return run->giveUpTap(); }

private:
    GameLayer* run = nullptr;  // the parent, which outlives the offer
};

}  // namespace

void GameLayer::planeCrashedListner() {
    // The friends' standings changed if this flight posted a new best.
    if (hud && hud->newBestPosted) {
        hud->newBestPosted = false;
        JavaCPPWrapper::sharedUtil()->fetchFbFriends(false);
    }
    // A second "xx7" while halted (the information popup closing) ends the run.
    if (stopped && FtmUtil::isCrashed) {
        planeCrashCallback();
        return;
    }
    if (runEnded) return;
    savedPosition = getPosition();
    shaking = true;

    // Each running power-up ends: the bars hide once for each of them, so
    // that the doubled level and the blinking "x2" both go.
    struct RunningPowerUp {
        bool& on;
        const char* timer;
    };
    for (const RunningPowerUp& powerUp :
         {RunningPowerUp{magnetOn, MagnetTimer}, RunningPowerUp{redCoinsOn, RedCoinsTimer},
          RunningPowerUp{multiplierOn, MultiplierTimer}}) {
        if (!powerUp.on) continue;
        if (hud) hud->hidePowerUpBars();
        powerUp.on = false;
        unschedule(powerUp.timer);
    }
    if (hud) {
        hud->updateDistanceOnCrash();
        hud->setPauseBtnEnable(false);
    }

    lane = 2;
    tiltState = 0;
    moveInProgress = planeEntering = lastMoveUp = false;
    if (plane) {
        plane->stopAllActions();
        plane->setRotation(0);
        plane->setVisible(false);
        plane->setPositionY(FtmUtil::screenHeight * 0.5f);
    }
    if (smokeTrail) {
        smokeTrail->setPositionY(FtmUtil::screenHeight * 0.5f);
        smokeTrail->setVisible(false);
        smokeTrail->pause();
    }
    stopped = true;

    if (explosionBatch) {
        explosionBatch->removeAllChildren();
        explosionBatch->removeFromParent();
    }
    explosionBatch = engine::SpriteBatchNode::create("explosion.png", 29);
    AudioManager::getInstance()->playEffect("crash.mp3");
    engine::Sprite* blast =
        explosionBatch ? engine::Sprite::createWithSpriteFrameName("explosion_0.png") : nullptr;
    if (!blast) {
        engine::logLevel(engine::LogLevel::Error,
                         "GAMELAYER: no explosion pictures; the respawn offer opens at once");
        askRespawnUI();
        return;
    }
    addChild(explosionBatch, 10000);
    blast->setPosition(float(FtmUtil::pX + 70), float(FtmUtil::pY) - blast->getContentSize().height * 0.1f);
    FtmUtil::adjust_Y_Scale(blast);
    explosionBatch->addChild(blast);
    blast->runAction(engine::Sequence::create({
        getAnimateAction("explosion_%d.png", 0, 14, 0.06f),
        engine::CallFunc::create([this] { askRespawnUI(); }),
    }));
}

void GameLayer::shakeScreenOnCrash() {
    const int r = getRandomNumber(-4, 4);
    setPosition(savedPosition + engine::Vec2(float(r), float(r)));
}

// --- The respawn offer

void GameLayer::askRespawnUI() {
    shaking = false;
    setPosition(savedPosition);
    if (runEnded) return;

    removeRespawnLayer();
    respawnLayer = RespawnOffer::create(this);
    engine::Sprite* background = MenuParts::picture("respawn-bg.png");
    if (!respawnLayer || !background) {
        engine::logLevel(engine::LogLevel::Error,
                         "GAMELAYER: the respawn offer has no picture; the run ends");
        respawnLayer = nullptr;
        planeCrashCallback();
        return;
    }
    addChild(respawnLayer, OfferZ);
    background->setPosition(FtmUtil::screenWidth * 0.5f, FtmUtil::screenHeight * 0.5f);
    FtmUtil::adjust_Y_Scale(background);
    respawnLayer->addChild(background, OfferZ, OfferBackgroundTag);

    respawnPrice = nextRespawnPrice(respawnPrice);
    buildRespawnOffer(background);
}

void GameLayer::buildRespawnOffer(engine::Sprite* background) {
    const float bw = background->getContentSize().width, bh = background->getContentSize().height;
    const bool tutorial = FtmUtil::isRelicTutorial;

    if (engine::Label* balance = engine::Label::createWithBMFont(
            MenuParts::WhiteFont, DatabaseManager::getDbValueForKey(Key::Relics).getString())) {
        balance->setPosition(bw * 0.82f, bh * 0.88f);
        balance->setScale(0.55f);
        background->addChild(balance, 10);
    }
    engine::Label* price =
        engine::Label::createWithBMFont(MenuParts::WhiteFont, std::to_string(respawnPrice));
    if (price) {
        price->setPosition(bw * (tutorial ? 0.6f : 0.78f), bh * 0.38f);
        price->setScale(priceLabelScale(respawnPrice));
        background->addChild(price, 10);
    }
    gameOverTapEnabled = false;

    engine::Sprite* normal = MenuParts::picture("statueBtn.png");
    engine::Sprite* pressed = MenuParts::picture("statueBtn.png");
    engine::MenuItemSprite* button = nullptr;
    if (normal && pressed) {
        button =
            engine::MenuItemSprite::create(normal, pressed, [this](engine::Ref*) { menuCloseCallback(); });
        button->setPosition(bw * (tutorial ? 0.5f : 0.68f), bh * 0.3f);
        button->setTag(RespawnButtonTag);
        engine::Menu* menu = engine::Menu::create({button});
        menu->setPosition(0, 0);
        background->addChild(menu, 1);
    } else {
        engine::logLevel(engine::LogLevel::Error, "GAMELAYER: no respawn button picture");
    }

    if (tutorial) {
        // The tutorial waits for the button: no timer, and taps do not give up.
        if (button) pulse(button);
        if (price) pulse(price);
        if (engine::Label* hint = engine::Label::createWithBMFont(
                MenuParts::WhiteFont, "Use plane relics to continue your journey!")) {
            hint->setScale(0.5f);
            hint->setPosition(FtmUtil::screenWidth * 0.5f, FtmUtil::screenHeight * 0.25f);
            respawnLayer->addChild(hint, 10);
        }
        // Without a button the tutorial could never go on.
        if (!button) planeCrashCallback();
        return;
    }

    const Vec2 timerAt(bw * 0.25f, bh * 0.31f);
    if (engine::Sprite* backing = MenuParts::picture("timercolor.png")) {
        backing->setPosition(timerAt);
        background->addChild(backing, 1);
    }
    // The give-up delay and the timer run as actions of the offer's own
    // nodes, so that they go with the offer when it is removed.
    background->runAction(engine::Sequence::create({
        engine::DelayTime::create(GiveUpDelay),
        engine::CallFunc::create([this] { enableGameOver(); }),
    }));
    engine::Sprite* timerPicture = MenuParts::picture("timer.png");
    engine::ProgressTimer* timer = timerPicture ? engine::ProgressTimer::create(timerPicture) : nullptr;
    engine::Node* clock = timer;
    if (timer) {
        timer->setType(engine::ProgressTimer::Type::Radial);
        timer->setPercentage(0);
        timer->setPosition(timerAt);
        background->addChild(timer, 1);
    } else {
        // The offer still runs out on time without its picture.
        clock = engine::Node::create();
        background->addChild(clock);
    }
    clock->runAction(engine::Sequence::create({
        timer ? static_cast<engine::FiniteTimeAction*>(engine::ProgressTo::create(OfferTime, 100))
              : engine::DelayTime::create(OfferTime),
        engine::CallFunc::create([this] { planeCrashCallback(); }),
    }));
}

void GameLayer::enableGameOver() { gameOverTapEnabled = true; }

bool GameLayer::giveUpTap() {
    if (!stopped || !gameOverTapEnabled || FtmUtil::isInfoPopUp || FtmUtil::isRelicTutorial) return false;
    gameOverTapEnabled = false;
    planeCrashCallback();
    return true;
}

void GameLayer::menuCloseCallback() {
    if (!respawnLayer || runEnded) return;
    const int balance = DatabaseManager::getDbValueForKey(Key::Relics).intValue();
    // The offer vanishes, its timer with it.
    if (engine::Node* background = respawnLayer->getChildByTag(OfferBackgroundTag)) {
        background->stopAllActions();
        background->removeAllChildren();
    }
    respawnLayer->removeAllChildren();
    gameOverTapEnabled = false;

    if (balance < respawnPrice) {
        for (engine::Sprite* far : farBackground) {
            if (far) far->stopAllActions();
        }
        FtmUtil::isInfoPopUp = true;
        InfoPopUp* popup = InfoPopUp::create();
        if (!popup) {
            engine::logLevel(engine::LogLevel::Error,
                             "GAMELAYER: the information popup could not be built; the run ends");
            planeCrashCallback();
            return;
        }
        popup->setMessageWithId(InfoPopUp::NotEnoughRelics);
        // Closing it posts "xx7" (the plane is still crashed), which ends the run.
        addChild(popup, OfferZ, InfoPopUp::PopUpTag);
        return;
    }

    MissionsManager::getInstance()->persistMission(respawnPrice, TASK_USE_RELICS);
    AudioManager::getInstance()->playEffect("r_use.mp3");
    DatabaseManager::setDbValueWithkey(Key::Relics, std::to_string(balance - respawnPrice));
    respawn();
}

void GameLayer::respawn() {
    const float W = FtmUtil::screenWidth, H = FtmUtil::screenHeight;
    respawnLayer->setTag(RelicsSpentTag);
    respawnLayer->setTouchEnabled(false);
    // The run flies on with its sound, as after a pause's count-down: the app
    // may have gone to the background while the offer stood, which silenced it.
    AudioManager* audio = AudioManager::getInstance();
    audio->setVolume(1);
    audio->resumeBgMusic();
    // Every live design removes itself; the run goes on with a fresh one.
    engine::NotificationCenter::getInstance().postNotification(Notify::RemoveDesigns);

    auto* flash = static_cast<engine::LayerColor*>(respawnLayer);
    flash->setColor(engine::Color3B{255, 255, 255});
    flash->setOpacity(255);
    flash->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.3f),
        engine::FadeOut::create(0.4f),
        engine::CallFunc::create([this] { removeRespawnLayer(); }),
    }));

    if (poofBatch) {
        poofBatch->removeAllChildren();
        poofBatch->removeFromParent();
        poofBatch = nullptr;
    }
    poofBatch = engine::SpriteBatchNode::create("poof.png", 29);
    if (poofBatch) {
        addChild(poofBatch, OfferZ);
        if (engine::Sprite* puff = engine::Sprite::createWithSpriteFrameName("poof_0.png")) {
            puff->setPosition(W * 0.5f, H * 0.5f);
            poofBatch->addChild(puff, 1);
            puff->runAction(getAnimateAction("poof_%d.png", 0, 15, 0.04f));
        }
    }

    stopped = false;
    if (plane) {
        const char* prefix = PlaneChoice::planeOf(planeType).prefix;
        plane->stopAllActions();
        plane->runAction(getRepeatAction(std::string(prefix) + "pl_%d.png", 0, 7, FlyingFrameTime));
    }
    if (smokeTrail) smokeTrail->setVisible(true);
    if (hud) hud->setPauseBtnEnable(true);
    resume();
    if (plane) plane->setVisible(true);
    if (smokeTrail) smokeTrail->resume();

    removeRunningDesign();
    // "xx6" has taken every design off the layer: none of the slots is live.
    forgetAllDesigns();

    distanceStep = 1;
    moveBlocked = false;
    FtmUtil::resetFlightFlags();
    FtmUtil::isDesignStarted = true;

    if (FtmUtil::isRelicTutorial) {
        nextDesignId = currentDesignId = oldDesignId = 1;
        FtmUtil::isRelicTutorial = false;
    } else {
        oldDesignId = nextDesignId;
    }
    addNextDesign();
}

void GameLayer::removeRespawnLayer() {
    if (!respawnLayer) return;
    if (respawnLayer->getTag() == RelicsSpentTag && poofBatch) {
        poofBatch->removeAllChildren();
        poofBatch->removeFromParent();
        poofBatch = nullptr;
    }
    // The offer may be the one handling the touch or action that got here.
    respawnLayer->retain();
    respawnLayer->autorelease();
    respawnLayer->removeAllChildren();
    respawnLayer->removeFromParent();
    respawnLayer = nullptr;
}

// --- The end of the run

void GameLayer::planeCrashCallback() {
    // The timer, a tap and the popup's closing may all ask: the run ends once.
    if (runEnded) return;
    runEnded = true;
    gameOverTapEnabled = false;

    FtmUtil::sendReport(76, FtmUtil::distance);
    FtmUtil::isInfoPopUp = false;
    removeRespawnLayer();
    if (explosionBatch) {
        explosionBatch->retain();
        explosionBatch->autorelease();
        explosionBatch->removeAllChildren();
        explosionBatch->removeFromParent();
        explosionBatch = nullptr;
    }
    // Every live design removes itself.
    engine::NotificationCenter::getInstance().postNotification(Notify::RemoveDesigns);
    forgetAllDesigns();
    FtmUtil::endRun();

    if (engine::Scene* gameOver = GameOverScreen::scene()) {
        engine::Director::getInstance()->replaceScene(gameOver);
    } else {
        engine::logLevel(engine::LogLevel::Error, "GAMELAYER: the game-over screen could not be built");
    }
}
