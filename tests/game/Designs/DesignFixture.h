// Designs on the headless director: a fresh settings store with the missions
// manager loaded, the generated in-game atlases on the game's search paths,
// recorded sounds, recorded design notifications, a seeded random source and
// the shared run state reset. `TestDesign` lays the records a test gives it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "../Missions/MissionsFixture.h"
#include "Common/AudioManager.h"
#include "Common/FtmUtil.h"
#include "Common/Notify.h"
#include "Common/SpeedSchedule.h"
#include "Designs/CommonDesign.h"
#include "Designs/MovingObject.h"
#include "Designs/ObjectInfo.h"
#include "engine/array.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/headless_app.h"
#include "engine/notification_center.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite_batch.h"
#include "engine/sprite_frame_cache.h"
#include "headless_game.h"

// A design whose records are the ones a test hands it; it exposes what the
// tests set up or look at.
class TestDesign : public CommonDesign {
public:
    static TestDesign* create(int type, std::vector<ObjectInfo*> records) {
        auto* design = new TestDesign();
        design->records = std::move(records);
        for (ObjectInfo* info : design->records) info->retain();
        if (design->init() && design->initDesign(type)) {
            design->autorelease();
            return design;
        }
        delete design;
        return nullptr;
    }
    ~TestDesign() override {
        for (ObjectInfo* info : records) info->release();
    }
    void populateDesignObjects() override {
        for (ObjectInfo* info : records) addObjectInfo(info);
    }
    void update(float dt) override {
        CommonDesign::update(dt);
        addNextRecord();
    }

    void setPlaneHitSize(engine::Size size) { planeHitSize = size; }
    void setGoingToSky(bool going) { goingToSky = going; }
    void setBoosterTimedOut() { boosterTimedOut = true; }
    MovingObject* liveObject(std::size_t i) const {
        return i < liveObjects->count() ? static_cast<MovingObject*>(liveObjects->objectAtIndex(i)) : nullptr;
    }

private:
    TestDesign() = default;
    std::vector<ObjectInfo*> records;  // retained until the design goes
};

class DesignFixture : public MissionsFixture {
protected:
    // The notifications designs post or trigger.
    static constexpr const char* Watched[] = {
        Notify::PlaneCrashed, Notify::NextDesignWanted, Notify::BoosterEnded,     Notify::BoosterStarted,
        Notify::DesignEnded,  Notify::MagnetPicked,     Notify::MultiplierPicked, Notify::RedCoinsPicked};

    void SetUp() override {
        MissionsFixture::SetUp();
        engine::Platform::setAudio(&audio);
        AudioManager::destroyInstance();
        app.emplace();
        HeadlessGame::useGeneratedAssets();
        for (const char* atlas : {"InGameObjects_1.plist", "InGameObjects_2.plist", "cloud13.plist",
                                  "cloud2.plist", "statue_collect.plist"}) {
            auto& frames = engine::SpriteFrameCache::getInstance();
            if (!frames.isSpriteFramesWithFileLoaded(atlas)) {
                ASSERT_GT(frames.addSpriteFramesWithFile(atlas), 0) << atlas;
            }
        }
        engine::RandomSource::shared().seed(5);
        resetRunState();
        for (const char* name : Watched) {
            engine::NotificationCenter::getInstance().addObserver(
                this, name, [this, name](engine::Ref*) { posts.push_back(name); });
        }
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        baseline = engine::Ref::liveObjectCount();
    }

    void TearDown() override {
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        app.reset();
        engine::AutoreleasePool::current().drain();
        AudioManager::destroyInstance();
        engine::Platform::setAudio(nullptr);
        resetRunState();
        MissionsFixture::TearDown();
    }

    // A new session, at the run's start speed, with the plane out of
    // everything's way unless a test flies it somewhere.
    static void resetRunState() {
        FtmUtil::resetSession();
        FtmUtil::scrollSpeed = SpeedSchedule::StartSpeed;
        FtmUtil::pX = 230;
        FtmUtil::pY = -1000;
    }

    // A design of `type` with the given records, added to the scene.
    TestDesign* addDesign(std::vector<ObjectInfo*> records, int type = 2) {
        TestDesign* design = TestDesign::create(type, std::move(records));
        if (design) scene->addChild(design);
        return design;
    }
    // Frames until every record is live (the design then starts to scroll).
    void loadFully(CommonDesign* design) {
        for (int i = 0; i < 1000 && !design->isAllObjectsAdded(); ++i) app->advanceFrames(1);
    }
    // The design x at which a record shows at screen x `screenX` after `frames`
    // scrolling frames of type 2 (start x 2112) at the fixture's speed.
    static float placeAt(float screenX, int frames = 1) { return screenX - 2112 + 9.0f * float(frames); }

    int posted(const std::string& name) const { return int(std::count(posts.begin(), posts.end(), name)); }
    int soundsPlayed(const std::string& effect) const {
        const std::string line = "playEffect " + effect + " 0";
        return int(std::count(audio.calls().begin(), audio.calls().end(), line));
    }
    // The plane's height so that its box [pY - 20, pY + 20] has its bottom at `bottom`.
    static void planeBottomAt(int bottom) { FtmUtil::pY = bottom + 20; }

    engine::RecordingAudioEngine audio;
    std::vector<std::string> posts;
    std::optional<engine::HeadlessApp> app;
    engine::Scene* scene = nullptr;
    std::size_t baseline = 0;
};
