// GameLayer: what a crash does to the run. The plane has hit an obstacle
// (a design set `FtmUtil::isCrashed` and posted "xx7"): the run halts, the
// screen shakes while the explosion plays, and the run ends.
//
// Not built yet: the respawn offer for relics and the game-over screen.
// After the explosion the run ends at once and stays halted on screen.
#include "Flight/GameLayer.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "RunInterface/HUD.h"
#include "Shell/AudioManager.h"
#include "Shell/FtmUtil.h"
#include "engine/actions.h"
#include "engine/notification_center.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "engine/sprite_batch.h"

void GameLayer::planeCrashedListner() {
    if (hud && hud->newBestPosted) {
        hud->newBestPosted = false;
        JavaCPPWrapper::sharedUtil()->fetchFbFriends(false);
    }
    // A second "xx7" while halted (e.g. from a popup closing) ends the run.
    if (stopped && FtmUtil::isCrashed) {
        planeCrashCallback();
        return;
    }
    savedPosition = getPosition();
    shaking = true;

    if (magnetOn || redCoinsOn || multiplierOn) {
        if (hud) hud->hidePowerUpBars();
        magnetOn = redCoinsOn = multiplierOn = false;
        unschedule("magnetPowerUpSchedular");
        unschedule("redCoinsPowerUpSchedular");
        unschedule("multiplierPowerUpSchedular");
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

    explosionBatch = engine::SpriteBatchNode::create("explosion.png", 29);
    AudioManager::getInstance()->playEffect("crash.mp3");
    if (!explosionBatch) {
        askRespawnUI();
        return;
    }
    addChild(explosionBatch, 10000);
    engine::Sprite* blast = engine::Sprite::createWithSpriteFrameName("explosion_0.png");
    if (!blast) {
        askRespawnUI();
        return;
    }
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

void GameLayer::askRespawnUI() {
    shaking = false;
    setPosition(savedPosition);
    // The respawn offer opens here once it exists; until then the run ends.
    planeCrashCallback();
}

void GameLayer::planeCrashCallback() {
    FtmUtil::sendReport(76, FtmUtil::distance);
    FtmUtil::isInfoPopUp = false;
    if (explosionBatch) {
        explosionBatch->removeAllChildren();
        explosionBatch->removeFromParent();
        explosionBatch = nullptr;
    }
    // Every live design removes itself.
    engine::NotificationCenter::getInstance().postNotification("xx6");
    forgetAllDesigns();
    // The game-over screen replaces the run here once it exists.
}
