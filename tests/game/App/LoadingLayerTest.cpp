// The loading screen: the atlases and background loads, the wait for the
// host's logo video, the tip, the plane's flight across the coins, and the
// hand-over to the main menu with the unused planes freed.
#include <cmath>
#include <string>

#include "../Flight/RunFixture.h"
#include "App/LoadingLayer.h"
#include "HostBridge/HostCallbacks.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "engine/array.h"
#include "engine/label.h"
#include "engine/texture_cache.h"

class LoadingLayerTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // As a launch finds them: nothing loaded yet, no video seen.
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        JavaCPPWrapper::sharedUtil()->logoVideoDone = false;
    }
    void TearDown() override {
        JavaCPPWrapper::sharedUtil()->logoVideoDone = false;
        RunFixture::TearDown();
    }

    LoadingLayer* startLoading() {
        engine::Director::getInstance()->runWithScene(LoadingLayer::scene());
        return runningLayer<LoadingLayer>();
    }

    // The loads finish (the headless frame waits for them) and the host's video ends.
    LoadingLayer* showLoadingScene() {
        LoadingLayer* loading = startLoading();
        if (!loading) return nullptr;
        app->advanceFrames(1);
        HostCallbacks::videoCompleted();
        app->advanceFrames(1);
        return loading->isUiShown() ? loading : nullptr;
    }

    static bool atlasLoaded(const std::string& plist) {
        return engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(plist);
    }
    static bool textureCached(const std::string& name) {
        return engine::TextureCache::getInstance().getTextureForKey(name) != nullptr;
    }
};

TEST_F(LoadingLayerTest, ReadsTheSevenAtlasesAndAsksForTheVideoOnceItsLoadsAreIn) {
    LoadingLayer* loading = startLoading();
    ASSERT_NE(loading, nullptr);
    for (const std::string& atlas : LoadingLayer::atlases()) EXPECT_TRUE(atlasLoaded(atlas)) << atlas;
    EXPECT_EQ(loading->getLoadCount(), 0) << "loads never complete inline";
    EXPECT_EQ(hostCalls("showLogoVideo"), 0);

    // The red plane flies: the two other planes' pictures are not decoded.
    app->advanceFrames(1);
    EXPECT_EQ(loading->getLoadsStarted(), 9);
    EXPECT_EQ(loading->getLoadCount(), 9);
    EXPECT_EQ(hostCalls("showLogoVideo"), 1);
    std::vector<std::string> decoded = LoadingLayer::asyncTextures();
    for (const char* page : LoadingLayer::fontPagesAndPictures()) decoded.push_back(page);
    for (const std::string& texture : decoded) {
        engine::Texture2D* loaded = engine::TextureCache::getInstance().getTextureForKey(texture);
        ASSERT_NE(loaded, nullptr) << texture;
        const bool unflown = texture == "bluePlane.png" || texture == "greenPlane.png";
        EXPECT_EQ(loaded->isPending(), unflown)
            << texture
            << (unflown ? " decoded though nobody flies it" : " decoded by the loads, not on first draw");
    }

    // No video end, no loading scene: the screen waits as long as it takes.
    app->advanceSeconds(10);
    EXPECT_FALSE(loading->isUiShown());
    EXPECT_EQ(runningLayer<LoadingLayer>(), loading);
    HostCallbacks::videoCompleted();
    app->advanceFrames(1);
    EXPECT_TRUE(loading->isUiShown());
    EXPECT_EQ(hostCalls("fetchFacebookFriends"), 1);
    EXPECT_EQ(hostCalls("showLogoVideo"), 1);
}

TEST_F(LoadingLayerTest, OnlyTheLastReportedLoadStartsTheVideoAndTheUpdate) {
    LoadingLayer* loading = startLoading();
    ASSERT_NE(loading, nullptr);
    const int loads = loading->getLoadsStarted();
    // The loads report in whatever order their decodes end; only the count matters.
    JavaCPPWrapper::sharedUtil()->logoVideoDone = true;
    for (int k = 1; k < loads; ++k) {
        loading->loadingAnimCallBack(nullptr);
        EXPECT_EQ(hostCalls("showLogoVideo"), 0) << k;
    }
    loading->loadingAnimCallBack(nullptr);
    EXPECT_EQ(hostCalls("showLogoVideo"), 1);
    // The real loads report too (the count passes the last without stopping on it)
    // and ask for nothing more; the update the last one started shows the scene.
    app->advanceFrames(1);
    EXPECT_EQ(loading->getLoadCount(), 2 * loads);
    EXPECT_EQ(hostCalls("showLogoVideo"), 1);
    EXPECT_TRUE(loading->isUiShown());
}

TEST_F(LoadingLayerTest, ShowsTheDrawnTipOnOneOrTwoLines) {
    for (int tip = 1; tip <= 5; ++tip) {
        SCOPED_TRACE(tip);
        // The seed whose first draw is this tip.
        uint64_t seed = 1;
        for (;; ++seed) {
            engine::RandomSource::shared().seed(seed);
            if (FtmUtil::getRandomNumber(1, 5) == tip) break;
        }
        engine::RandomSource::shared().seed(seed);
        LoadingLayer* loading = showLoadingScene();
        ASSERT_NE(loading, nullptr);
        const std::vector<std::string>& lines = LoadingLayer::tipLines(tip);
        ASSERT_EQ(loading->getTipLabels().size(), lines.size());
        EXPECT_EQ(lines.size(), tip == 1 ? 1u : 2u);
        const float rows[] = {0.25f, 0.18f};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            engine::Label* label = loading->getTipLabels()[i];
            EXPECT_EQ(label->getString(), lines[i]);
            EXPECT_EQ(label->getPosition(), engine::Vec2(480, 640 * rows[i]));
            EXPECT_FLOAT_EQ(label->getScale(), 0.6f);
            EXPECT_EQ(label->getLocalZOrder(), 10);
        }
        engine::Director::getInstance()->end();
    }
}

TEST_F(LoadingLayerTest, EachCoinGoesAsThePlanesNosePassesItAndThePlaneArrivesInTwoSeconds) {
    LoadingLayer* loading = showLoadingScene();
    ASSERT_NE(loading, nullptr);
    engine::Sprite* plane = loading->getLoadingPlane();
    ASSERT_NE(plane, nullptr);
    ASSERT_EQ(loading->getLoadingCoins()->count(), 9u);
    std::vector<float> coinsX;
    for (engine::Ref* coin : *loading->getLoadingCoins()) {
        auto* sprite = static_cast<engine::Sprite*>(coin);
        coinsX.push_back(sprite->getPositionX());
        EXPECT_TRUE(showsFrameOf(sprite, "ca_", 0, 8));
    }
    EXPECT_FLOAT_EQ(coinsX.front(), 960 * 0.15f);
    EXPECT_FLOAT_EQ(coinsX.back(), 960 * 0.15f + 72 * 8);
    EXPECT_LT(plane->getPositionX(), 0) << "the plane comes in from the left";
    EXPECT_TRUE(showsFrameOf(plane, "pl_", 0, 7));
    ASSERT_NE(loading->getFlag(), nullptr);
    EXPECT_EQ(loading->getFlag()->getPosition(), engine::Vec2(960 * 0.85f, 320));

    // Kept to look at after the hand-over.
    engine::RefPtr<LoadingLayer> keep(loading);
    // Through the flight, a coin is on screen exactly while the nose has not passed it.
    int frames = 0;
    for (;; ++frames) {
        ASSERT_LT(frames, 200) << "the plane never arrived";
        const engine::Vec2 before = plane->getPosition();
        app->advanceFrames(1);
        if (runningLayer<LoadingLayer>() != loading) break;
        EXPECT_NE(plane->getPosition(), before) << "frame " << frames;
        std::size_t passed = 0;
        for (float x : coinsX) passed += x < plane->getPositionX() + 80 ? 1 : 0;
        // Each frame's update looks at where the plane was when it ran, one move behind.
        EXPECT_LE(loading->getLoadingCoins()->count(), 9 - passed + 1) << "frame " << frames;
        EXPECT_GE(loading->getLoadingCoins()->count(), 9 - passed) << "frame " << frames;
        for (engine::Ref* coin : *loading->getLoadingCoins())
            EXPECT_NE(static_cast<engine::Sprite*>(coin)->getParent(), nullptr);
    }
    // 2.0 s of frames with the one that showed the scene, the last of which hands over.
    EXPECT_EQ(frames + 2, 120);
    EXPECT_EQ(loading->getLoadingCoins()->count(), 0u) << "all nine gone before the plane stops";
    EXPECT_FLOAT_EQ(plane->getPositionX(), 960 * 0.68f);
    EXPECT_EQ(runningLayer<LoadingLayer>(), nullptr) << "the main menu has taken over";
    ASSERT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(hostCalls("cacheCBInterstitial"), 1);
    EXPECT_EQ(hostCalls("cacheCBVideoInterstitial"), 1);
}

TEST_F(LoadingLayerTest, TheHandOverFreesThePlanesNotInUseAndTheScreensOwnPictures) {
    struct Case {
        int code;
        std::vector<std::string> decoded;  // at start-up, of plane, bluePlane, greenPlane
        std::vector<std::string> kept;     // after the hand-over
    };
    for (const Case& c : {Case{0, {"plane"}, {"plane"}}, Case{33, {"plane", "bluePlane"}, {"bluePlane"}},
                          Case{67, {"plane", "greenPlane"}, {"greenPlane"}}, Case{5, {"plane"}, {"plane"}}}) {
        SCOPED_TRACE(c.code);
        DatabaseManager::setDbValueWithkey(Key::PlaneInUse, std::to_string(c.code));
        ASSERT_NE(showLoadingScene(), nullptr);
        std::vector<std::string> decoded;
        for (const char* name : {"plane", "bluePlane", "greenPlane"}) {
            engine::Texture2D* texture =
                engine::TextureCache::getInstance().getTextureForKey(std::string(name) + ".png");
            ASSERT_NE(texture, nullptr) << name << ": its frame list is read whether it flies or not";
            if (!texture->isPending()) decoded.push_back(name);
        }
        EXPECT_EQ(decoded, c.decoded);
        app->advanceSeconds(LoadingLayer::FlightSeconds + 0.1f);
        ASSERT_EQ(runningLayer<LoadingLayer>(), nullptr);
        std::vector<std::string> kept;
        for (const char* name : {"plane", "bluePlane", "greenPlane"}) {
            const bool atlas = atlasLoaded(std::string(name) + ".plist");
            EXPECT_EQ(atlas, textureCached(std::string(name) + ".png")) << name;
            if (atlas) kept.push_back(name);
        }
        EXPECT_EQ(kept, c.kept);
        engine::Director::getInstance()->end();
        engine::AutoreleasePool::current().drain();
        EXPECT_FALSE(textureCached("loading-bg.jpg"));
        EXPECT_FALSE(textureCached("flag.png"));
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        JavaCPPWrapper::sharedUtil()->logoVideoDone = false;
    }
}
