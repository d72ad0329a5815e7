// A run on the headless director: a fresh settings store, the generated
// assets on the game's search paths, recorded sound and host calls, captured
// log lines, a seeded random source and a new session's shared state.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "App/GameApplication.h"
#include "Common/AudioManager.h"
#include "Common/FtmUtil.h"
#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "Designs/CommonDesign.h"
#include "Flight/GameLayer.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "RunInterface/HUD.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/headless_app.h"
#include "engine/host_calls.h"
#include "engine/log.h"
#include "engine/notification_center.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "headless_game.h"

class RunFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vantorel-run-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        engine::Platform::setWritablePath(dir);
        engine::Platform::setAudio(&audio);
        engine::Platform::setHostCalls(&host);
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });
        app.emplace();
        HeadlessGame::useGeneratedAssets();
        engine::RandomSource::shared().seed(1);
        DatabaseManager::getInstance()->open();
        FtmUtil::sharedUtil();
        AudioManager::destroyInstance();
        GameApplication::loadRunAssets();
        FtmUtil::resetSession();
        unloadPopupAtlases();
        setMission(1);
    }

    // The popups' own atlases as a launch finds them: not loaded. A popup
    // frees its atlas when it closes, and one that an earlier test left open
    // when its scene went never did (the shop's is shared with the daily bonus).
    static void unloadPopupAtlases() {
        struct Atlas {
            const char* plist;
            const char* texture;
        };
        for (const Atlas& atlas :
             {Atlas{"pop_info.plist", "pop_info.png"}, Atlas{"shop_ui.plist", "shop_ui.png"}}) {
            engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(atlas.plist);
            engine::TextureCache::getInstance().removeTextureForKey(atlas.texture);
        }
    }

    void TearDown() override {
        // Pictures still decoding in the background arrive before the store
        // and the director go, and not in a later test.
        engine::TextureCache::getInstance().waitForQueuedLoads();
        if (app) app->advanceFrames(1);
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        engine::Director::getInstance()->resume();
        app.reset();
        engine::AutoreleasePool::current().drain();
        DatabaseManager::getInstance()->close();
        AudioManager::destroyInstance();
        engine::Platform::setAudio(nullptr);
        engine::Platform::setHostCalls(nullptr);
        engine::setLogSink(nullptr);
        std::filesystem::remove_all(dir);
        FtmUtil::resetSession();
    }

    // The mission the store holds, with its progress cleared, as a launch finds it.
    static void setMission(int mission) {
        DatabaseManager::setDbValuesWithKeys({{Key::MissionId, std::to_string(mission)},
                                              {Key::TaskProgress1, "0"},
                                              {Key::TaskProgress2, "0"},
                                              {Key::TaskProgress3, "0"}});
        MissionsManager::getInstance()->loadFromStore();
    }

    // Starts a run as the first scene and returns its layer.
    GameLayer* startRun() {
        engine::Scene* scene = GameLayer::scene();
        engine::Director::getInstance()->runWithScene(scene);
        layer = scene->getChildrenCount() ? dynamic_cast<GameLayer*>(scene->getChildren()[0]) : nullptr;
        return layer;
    }

    // Writes `text` under `key` as a damaged or foreign file could hold it:
    // the store's own writes take numbers only.
    static void storeRaw(const char* key, const std::string& text) {
        sqlite3* db = DatabaseManager::getInstance()->getDatabase();
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE settings SET value = ? WHERE key = ?", -1, &st, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(st, 1, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, key, -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
    }

    // A run with no design: the flight loop alone, nothing to crash into.
    GameLayer* startEmptyRun() {
        startRun();
        engine::NotificationCenter::getInstance().postNotification(Notify::RemoveDesigns);
        return layer;
    }

    // The plane has entered and is flying its loop.
    void finishEntrance() { app->advanceFrames(60); }

    // The design flying now (the one the layer removes next).
    CommonDesign* flyingDesign() const { return layer->getDesignInSlot(layer->getOldDesignId()); }

    // A run whose plane has entered; the flying design climbs into the sky.
    void climbIntoTheSky() {
        ASSERT_NE(startRun(), nullptr);
        finishEntrance();
        ASSERT_NE(flyingDesign(), nullptr);
        flyingDesign()->goToSkyAction(false);
        ASSERT_TRUE(layer->isBoosterMode());
        ASSERT_NE(layer->getBoosterDesign(), nullptr);
    }

    // One finger: down at `from`, a move by `dy` points, then up.
    void swipe(float dy, engine::Vec2 from = {480, 320}) {
        app->touchDown(from);
        app->touchMove(from + engine::Vec2(0, dy));
        app->touchUp(from + engine::Vec2(0, dy));
    }

    // Keeps every post of `name` from now on.
    void recordPosts(const char* name) {
        engine::NotificationCenter::getInstance().addObserver(
            this, name, [this, name](engine::Ref*) { posts.push_back(name); });
    }
    int posted(const std::string& name) const { return int(std::count(posts.begin(), posts.end(), name)); }

    // `sprite` shows one of the frames prefix + first .. prefix + last (".png" added).
    static bool showsFrameOf(engine::Sprite* sprite, const std::string& prefix, int first, int last) {
        engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
        for (int i = first; i <= last; ++i) {
            if (sprite->getSpriteFrame() == cache.getSpriteFrameByName(prefix + std::to_string(i) + ".png"))
                return true;
        }
        return false;
    }

    // The recorded host calls of `method`, in order.
    std::vector<engine::HostCall> callsOf(const std::string& method) const {
        std::vector<engine::HostCall> out;
        for (const auto& call : host.calls())
            if (call.method == method) out.push_back(call);
        return out;
    }

    int hostCalls(const std::string& method) const { return int(callsOf(method).size()); }

    // The layer of type T that the running scene holds alone; null otherwise.
    template <class T>
    static T* runningLayer() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running || running->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<T*>(running->getChildren()[0]);
    }

    // The running scene is the main menu (the one GameApplication::homeScene makes).
    static bool atHome() {
        return GameApplication::isHomeScene(engine::Director::getInstance()->getRunningScene());
    }

    int soundsPlayed(const std::string& effect) const {
        const std::string line = "playEffect " + effect + " 0";
        return int(std::count(audio.calls().begin(), audio.calls().end(), line));
    }

    std::string dir;
    engine::RecordingAudioEngine audio;
    engine::RecordingHostCalls host;
    std::vector<std::string> logLines;
    std::vector<std::string> posts;
    std::optional<engine::HeadlessApp> app;
    GameLayer* layer = nullptr;
};
