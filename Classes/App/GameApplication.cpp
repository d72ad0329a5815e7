#include "App/GameApplication.h"

#include <algorithm>

#include "App/LoadingLayer.h"
#include "Common/AudioManager.h"
#include "Common/FtmUtil.h"
#include "Common/Notify.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "Menus/SplashUI.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/menu.h"
#include "engine/notification_center.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

const std::vector<std::string>& GameApplication::searchPaths() {
    static const std::vector<std::string> paths = {
        "UI",       "UI/gameOver", "UI/customFonts", "UI/splash", "UI/HUD",    "UI/common",
        "UI/store", "UI/IPAD",     "UI/IPHONE",      "UI/sfxs",   "UI/planes", "fonts",
    };
    return paths;
}

bool GameApplication::isNexus9Frame(engine::Size frame) {
    return frame.width == 2048 && frame.height == 1536;
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // A launch starts a session: the shared state takes its first values.
    FtmUtil::sharedUtil();
    FtmUtil::resetSession();

    // The platform has attached its view to the director before calling us.
    director->setClearColor({0, 0, 0, 1});
    if (isNexus9Frame(director->getFrameSize())) {
        FtmUtil::isNexus_9 = true;
        FtmUtil::isDeviceIpad = false;
        FtmUtil::isIphone_5 = false;
    }

    DatabaseManager::getInstance()->open();
    FtmUtil::sharedUtil();

    // Exact fit: the whole design area is stretched over the whole frame.
    director->setDesignResolutionSize(DesignResolution);
    // The window is reported in design points, so this comes to 1: every
    // picture and position is in design points and the renderer does the stretching.
    const engine::Size window = director->getWinSize();
    const float contentScale =
        std::min(window.width / DesignResolution.width, window.height / DesignResolution.height);
    engine::FileUtils::getInstance().setSearchPaths(searchPaths());
    director->setContentScaleFactor(contentScale);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    const engine::Size visible = director->getVisibleSize();
    FtmUtil::screenWidth = visible.width;
    FtmUtil::screenHeight = visible.height;

    engine::Platform::audio().preloadBackgroundMusic("boost.mp3");
    engine::Platform::audio().preloadBackgroundMusic("ambience.mp3");
    AudioManager::preloadEffects();

    JavaCPPWrapper::sharedUtil();

    director->runWithScene(LoadingLayer::scene());
    return true;
}

namespace {

// What a run draws with beyond what the loading screen loads.
void loadInGameAssets() {
    static const char* const atlases[] = {
        "InGameObjects_2.plist", "cloud2.plist",    "cloud13.plist",
        "statue_collect.plist",  "explosion.plist", "collectAnim.plist",
    };
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (const char* atlas : atlases) {
        if (!frames.isSpriteFramesWithFileLoaded(atlas)) frames.addSpriteFramesWithFile(atlas);
    }
    // The pictures the run's sprites and batches are made from.
    static const char* const textures[] = {
        "bonus-level-bg.jpg", "clouds-1.png", "clouds-2.png", "clouds-foreground.png", "1.jpg", "b2.png",
        "smoke2.png",
    };
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    for (const char* texture : textures) cache.addImage(texture);
}

}  // namespace

void GameApplication::loadRunAssets() {
    AudioManager::getInstance();
    MissionsManager::getInstance();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (const std::string& atlas : LoadingLayer::atlases()) {
        if (!frames.isSpriteFramesWithFileLoaded(atlas)) frames.addSpriteFramesWithFile(atlas);
    }
    loadInGameAssets();
}

engine::Scene* GameApplication::homeScene() { return SplashUI::scene(); }

bool GameApplication::isHomeScene(const engine::Scene* scene) {
    if (!scene) return false;
    for (engine::Node* child : scene->getChildren())
        if (dynamic_cast<SplashUI*>(child)) return true;
    return false;
}

bool GameApplication::isHomeReady(const engine::Scene* scene) {
    if (!scene) return false;
    for (engine::Node* child : scene->getChildren()) {
        auto* menu = dynamic_cast<SplashUI*>(child);
        if (menu && menu->getMainMenu() && menu->getMainMenu()->isEnabled()) return true;
    }
    return false;
}

void GameApplication::applicationDidEnterBackground() {
    // A run in flight pauses behind its pause screen; after a crash the run is halted already.
    if (FtmUtil::gameState != 1 && !FtmUtil::isCrashed) {
        FtmUtil::isPauseFromDelegate = true;
        engine::NotificationCenter::getInstance().postNotification(Notify::GamePaused);
    } else if (FtmUtil::isCrashed && FtmUtil::isUserInGamePlay) {
        // No pause screen to store the run's gains: the app may be killed
        // while the respawn offer stands, so store them now.
        MissionsManager::getInstance()->saveRunProgress();
    }
    AudioManager::getInstance()->stopAllEffects();
    AudioManager::getInstance()->pauseBgMusic();
    engine::Director* director = engine::Director::getInstance();
    director->pause();
    director->stopAnimation();
    // The app may be killed or backed up from here on: the named store file
    // alone must hold everything.
    DatabaseManager::getInstance()->checkpoint();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    director->resume();
    director->startAnimation();
    // A run stays silent until its pause screen and count-down bring the sound back.
    if (FtmUtil::isUserInGamePlay)
        AudioManager::getInstance()->setVolume(0);
    else
        AudioManager::getInstance()->resumeBgMusic();
}
