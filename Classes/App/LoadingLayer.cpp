/*
 * Turns a set of background texture loads into a chain of steps that ends in the main menu. init
 * starts the loads and fixes how many are expected; loadingAnimCallBack counts them in and, on the
 * last, asks for the logo video and schedules update. From then on update polls the host's flag
 * each frame, builds the scene once and drops coins as the plane advances. The end of the plane's
 * move action, not update, triggers the hand-over through planeMoveDone and addSplashScreen. The
 * steps share the two load counters, uiShown and the retained coin array.
 */
#include "App/LoadingLayer.h"

#include "App/GameApplication.h"
#include "Common/AudioManager.h"
#include "Common/FtmUtil.h"
#include "Common/MenuParts.h"
#include "Common/PlaneChoice.h"
#include "Common/StoredKeys.h"
#include "Designs/MovingObject.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "Menus/SplashUI.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "engine/actions.h"
#include "engine/array.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_batch.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

using engine::Vec2;

namespace {

constexpr const char* TipFont = "numbers-export.fnt";
constexpr float TipScale = 0.6f;
constexpr int TipZ = 10;
constexpr int BatchCapacity = 29;
constexpr int CoinCount = 9;
// At a screen width of 960 the nine coins stand at x = 144, 216 and so on up to 720.
constexpr float CoinSpacing = 72;
constexpr float FrameTime = 0.06f;
// The plane's box for passing coins, from its position.
constexpr float PlaneBoxWidth = 80;
constexpr float PlaneBoxHeight = 40;

// Read at call time rather than kept as constants, because the launch code writes the screen size
// shortly before it makes this layer.
float screenW() { return FtmUtil::screenWidth; }
float screenH() { return FtmUtil::screenHeight; }

}  // namespace

// A layer whose init fails is released here and null is returned; otherwise the autorelease pool
// takes over the creating reference, so a caller that wants to keep the layer must retain it or
// add it to a parent.
LoadingLayer* LoadingLayer::create() {
    auto* layer = new LoadingLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

// If the layer cannot be made, the scene is still returned, but empty.
engine::Scene* LoadingLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (LoadingLayer* layer = LoadingLayer::create()) scene->addChild(layer);
    return scene;
}

const std::vector<std::string>& LoadingLayer::atlases() {
    static const std::vector<std::string> names = {
        "InGameObjects_1.plist", "splashAnim.plist", "hud.plist",       "poof.plist",
        "plane.plist",           "greenPlane.plist", "bluePlane.plist",
    };
    return names;
}

const std::vector<std::string>& LoadingLayer::asyncTextures() {
    static const std::vector<std::string> names = {
        "bluePlane.png",       "greenPlane.png",        "plane.png",          "hud.png",
        "InGameObjects_1.png", "clouds-2.png",          "bonus-level-bg.jpg", "clouds-1.png",
        "splashAnim.png",      "clouds-foreground.png", "poof.png",
    };
    return names;
}

// Keeps the order of asyncTextures and drops only pictures of planes that are neither red nor
// flown. With the red plane in use both other plane pictures drop out and nine of the eleven names
// remain; with another plane in use ten remain.
std::vector<std::string> LoadingLayer::texturesToLoad(int planeInUse) {
    const char* flown = PlaneChoice::planeOf(planeInUse).texture;
    std::vector<std::string> names;
    for (const std::string& texture : asyncTextures()) {
        bool unflownPlane = false;
        for (const PlaneChoice::Plane& plane : PlaneChoice::Planes) {
            // The loading scene flies the red plane whichever the player flies.
            if (texture == plane.texture && plane.code != PlaneChoice::RedPlane && texture != flown)
                unflownPlane = true;
        }
        if (!unflownPlane) names.push_back(texture);
    }
    return names;
}

const std::vector<const char*>& LoadingLayer::fontPagesAndPictures() {
    static const std::vector<const char*> names = {"loading-bg.jpg", "flag.png", "numbers-export.png",
                                                   "cloud-font-export.png"};
    return names;
}

const std::vector<std::string>& LoadingLayer::tipLines(int tip) {
    static const std::vector<std::string> tips[] = {
        {"Collect Coins to increase your score"},
        {"Soar the skies and earn the Ultimate Vantorel", "champion badge"},
        {"Dodge dangerous jungle terrain and become the", "Ultimate Vantorel champion"},
        {"Avoid trees, rocks, bridges, storm clouds and other", "planes and earn badges"},
        {"Set new records and earn Ultimate Vantorel", "champion Badge"},
    };
    static const std::vector<std::string> none;
    // Tip 1 is tips[0] and tip 5 is tips[4]; any other number gives an empty list, for which
    // addTip adds no label. Both lists are static, so the returned reference stays valid.
    return tip >= 1 && tip <= 5 ? tips[tip - 1] : none;
}

bool LoadingLayer::init() {
    if (!engine::Layer::init()) return false;
    uiShown = false;
    AudioManager::getInstance();

    // Only the frame lists and the sizes of their pictures are read here; the
    // pixels are decoded by the loads below, off the frame thread.
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (const std::string& atlas : atlases()) frames.addSpriteFramesWithFile(atlas);

    // A plane nobody flies is not decoded: a plane picture is the largest of
    // them all, and the hand-over frees the unused ones anyway.
    const std::vector<std::string> textures = texturesToLoad(PlaneChoice::planeInUse());
    // Set before the first request, so that even a load reporting at once is compared with the
    // final total.
    loadsStarted = int(textures.size());
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    auto load = [this, &cache](const std::string& texture) {
        // The callback holds a bare pointer to the layer, which does not keep the layer alive. Its
        // own copy of the shared flag outlives the layer, so the flag must be tested before any
        // member is touched.
        cache.addImageAsync(texture, [this, alive = alive](engine::Texture2D* loaded) {
            if (*alive) loadingAnimCallBack(loaded);
        });
    };
    // The planes decode longest: they start first, and everything else
    // decodes beside them on the other loaders.
    for (const std::string& texture : textures)
        if (PlaneChoice::isPlaneTexture(texture)) load(texture);

    // The loading scene's own pictures, the pages of the tip's font and the
    // menu's, and the pictures of the menu's first showing are decoded
    // alongside, so that the frames that show the scene and the menu do not
    // wait for them. They do not count as loads.
    for (const char* picture : fontPagesAndPictures()) cache.addImageAsync(picture, nullptr);
    for (const std::string& picture : SplashUI::firstEntryPictures()) cache.addImageAsync(picture, nullptr);

    // This loop and the plane loop above split the same list by the same test, so together they
    // make exactly loadsStarted counted requests. A change to one condition needs the same change
    // in the other, or the count never matches.
    for (const std::string& texture : textures)
        if (!PlaneChoice::isPlaneTexture(texture)) load(texture);
    return true;
}

LoadingLayer::~LoadingLayer() {
    *alive = false;
    // Still null when the layer goes before the loading scene was built.
    if (loadingCoins) {
        loadingCoins->removeAllObjects();
        loadingCoins->release();
        loadingCoins = nullptr;
    }
    // Only the two pictures of the loading scene are dropped; the font pages requested along with
    // them stay cached, since the menu draws with them too.
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    cache.removeTextureForKey("loading-bg.jpg");
    cache.removeTextureForKey("flag.png");
}

// The texture itself is not looked at: every report counts, whatever it delivers. The equality
// test lets the count start the video and the update once, on the last expected report.
void LoadingLayer::loadingAnimCallBack(engine::Texture2D*) {
    ++loadCount;
    if (loadCount != loadsStarted) return;
    JavaCPPWrapper::sharedUtil()->playVideo();
    scheduleUpdate();
}

void LoadingLayer::update(float) {
    if (!uiShown) {
        // The video plays on the host's side, so its end is noticed by polling this flag once a
        // frame.
        if (!JavaCPPWrapper::sharedUtil()->logoVideoDone) return;
        addLoadingUI();
        uiShown = true;
    }
    if (!loadingPlane || !loadingCoins) return;
    const Vec2 nose = loadingPlane->getPosition();
    // The box starts at the plane's position and reaches 80 points to the right of it.
    const engine::Rect planeBox(nose.x, nose.y, PlaneBoxWidth, PlaneBoxHeight);
    // Backwards, so that taking a coin out leaves the ones still to look at in place.
    for (std::size_t i = loadingCoins->count(); i-- > 0;) {
        auto* coin = static_cast<engine::Sprite*>(loadingCoins->objectAtIndex(i));
        const engine::Size size = coin->getBoundingBox().size;
        const engine::Rect coinBox(coin->getPositionX(), coin->getPositionY(), size.width * 0.8f,
                                   size.height * 0.6f);
        // Only x counts: the coins sit on the plane's path.
        if (coinBox.getMaxX() < planeBox.getMaxX() + coinBox.size.width) {
            coin->removeFromParent();
            loadingCoins->removeObjectAtIndex(i);
        }
    }
}

// The order of the calls is the drawing order for children of equal z: the background lies at the
// back and the plane passes in front of the coins. The tip has its own higher z.
void LoadingLayer::addLoadingUI() {
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    if (engine::Texture2D* background = cache.addImage("loading-bg.jpg")) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(background);
        sprite->setPosition(screenW() * 0.5f, screenH() * 0.5f);
        addChild(sprite);
    }
    JavaCPPWrapper::sharedUtil()->fetchFbFriends(false);
    addTip();

    if (engine::Texture2D* flagTexture = cache.addImage("flag.png")) {
        flag = engine::Sprite::createWithTexture(flagTexture);
        flag->setPosition(screenW() * 0.85f, screenH() * 0.5f);
        flag->setScale(1.2f);
        FtmUtil::adjust_Y_Scale(flag);
        addChild(flag);
    }
    addCoins();
    addPlane();
}

void LoadingLayer::addTip() {
    const std::vector<std::string>& lines = tipLines(FtmUtil::getRandomNumber(1, 5));
    // One row for each possible line, as fractions of the height from the bottom: 160 and 115.2 on
    // a 640-high screen. A tip with a third line would need a third row and a higher loop limit.
    const float rows[] = {0.25f, 0.18f};
    for (std::size_t i = 0; i < lines.size() && i < 2; ++i) {
        engine::Label* label = MenuParts::addLabel(this, TipFont, lines[i], TipScale,
                                                   Vec2(screenW() * 0.5f, screenH() * rows[i]), TipZ);
        if (label) tipLabels.push_back(label);
    }
}

void LoadingLayer::addCoins() {
    engine::SpriteBatchNode* objects = engine::SpriteBatchNode::create("InGameObjects_1.png", BatchCapacity);
    if (!objects) return;
    addChild(objects);
    loadingCoins = engine::Array::createWithCapacity(CoinCount);
    // The array must outlive this call, as update reads it on later frames; the destructor gives
    // this reference back.
    loadingCoins->retain();
    for (int k = 0; k < CoinCount; ++k) {
        engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("ca_0.png");
        if (!coin) return;
        coin->setPosition(screenW() * 0.15f + CoinSpacing * float(k), screenH() * 0.5f);
        coin->runAction(MovingObject::getRepeatAction("ca_%d.png", 0, 8, FrameTime));
        FtmUtil::adjust_Y_Scale(coin);
        objects->addChild(coin);
        // Each coin is held twice, by the batch that draws it and by this array, so update has to
        // take it out of both.
        loadingCoins->addObject(coin);
    }
}

void LoadingLayer::addPlane() {
    engine::SpriteBatchNode* planes = engine::SpriteBatchNode::create("plane.png", BatchCapacity);
    if (!planes) return;
    addChild(planes);
    loadingPlane = engine::Sprite::createWithSpriteFrameName("pl_0.png");
    if (!loadingPlane) return;
    // Half a width left of the edge, so the plane starts just out of sight: a picture 200 wide
    // starts at x = -100.
    loadingPlane->setPosition(-loadingPlane->getContentSize().width * 0.5f, screenH() * 0.5f);
    loadingPlane->runAction(MovingObject::getRepeatAction("pl_%d.png", 0, 7, FrameTime));
    loadingPlane->setScaleY(1.3f);
    loadingPlane->setScaleX(engine::Director::getInstance()->getFrameSize().width < 1500 ? 1.35f : 1.4f);
    // The net scale across is 0.8 on frames narrower than 1500 pixels and 0.85 on wider ones; the
    // net scale in height is 1.3 - 0.45 = 0.85. The height adjustment comes after these steps
    // because it works on the finished scale.
    loadingPlane->setScaleX(loadingPlane->getScaleX() - 0.55f);
    loadingPlane->setScaleY(loadingPlane->getScaleY() - 0.45f);
    FtmUtil::adjust_Y_Scale(loadingPlane);
    planes->addChild(loadingPlane);
    // Runs beside the repeating frame animation on the same sprite. The callback comes second in
    // the sequence, so the hand-over waits for the full flight.
    loadingPlane->runAction(engine::Sequence::create({
        engine::MoveTo::create(FlightSeconds, Vec2(screenW() * 0.68f, screenH() * 0.5f)),
        engine::CallFunc::create([this] { planeMoveDone(); }),
    }));
}

void LoadingLayer::planeMoveDone() {
    // Stops the coin check first, so that no further update runs on this layer while the scenes
    // change.
    unscheduleUpdate();
    addSplashScreen();
}

void LoadingLayer::addSplashScreen() {
    const int planeInUse = PlaneChoice::planeInUseLogged("LOADING");
    for (const PlaneChoice::Plane& plane : PlaneChoice::Planes) {
        // Everything but the player's plane goes, which includes the red plane just shown here if
        // the player flies another one.
        if (plane.code == planeInUse) continue;
        engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(plane.frameList);
        engine::TextureCache::getInstance().removeTextureForKey(plane.texture);
    }
    JavaCPPWrapper::sharedUtil()->cacheInterstitial();
    JavaCPPWrapper::sharedUtil()->cacheVideoInterstitial();
    // Called for its effect of making the manager before the menu is built; the result is not
    // needed.
    MissionsManager::getInstance();
    // The menu scene is built in full before the director is told to replace this one.
    engine::Director::getInstance()->replaceScene(GameApplication::homeScene());
}
