// Shared by the asset tests: captured log lines and a clean engine state
// pointed at the checked-in fixtures.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bitmap_font.h"
#include "engine/file_utils.h"
#include "engine/frame_thread.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace engine::testing {

inline const std::string FixturesDir = VANTOREL_FIXTURES "/";

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        setLogSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
};

// Resources come from the fixtures folder; caches start and end empty.
class AssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance().setResourceRoot(FixturesDir);
        FileUtils::getInstance().setSearchPaths({});
    }
    void TearDown() override {
        TextureCache::getInstance().waitForQueuedLoads();
        FrameThread::runPending();
        BitmapFont::purgeCache();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        AutoreleasePool::current().drain();
    }
};

}  // namespace engine::testing
