// The game on the headless director, for the benchmark programs and the game
// tests: a throwaway writable directory with a fresh settings store,
// recording audio and host, no drawing, the generated resources on the game's
// search paths and the run's pictures loaded, as a run finds them after the
// loading screen. The test fixtures that set up a piece of this themselves
// take the assets from here too (useGeneratedAssets).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "App/GameApplication.h"
#include "Common/FtmUtil.h"
#include "Persistence/DatabaseManager.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/headless_app.h"
#include "engine/host_calls.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/ref.h"
#include "engine/scene.h"

class HeadlessGame {
public:
    HeadlessGame(const std::string& resources, const char* name) {
        std::string pattern = "/tmp/vantorel-" + std::string(name) + "-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        engine::Platform::setWritablePath(dir_);
        engine::Platform::setAudio(&audio_);
        engine::Platform::setHostCalls(&host_);
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        app_.emplace();
        app_->setDrawingEnabled(false);
        useGeneratedAssets(resources);
        DatabaseManager::getInstance()->open();
        FtmUtil::sharedUtil();
        FtmUtil::resetSession();
        GameApplication::loadRunAssets();
    }

    ~HeadlessGame() {
        app_.reset();
        engine::AutoreleasePool::current().drain();
        DatabaseManager::getInstance()->close();
        engine::Platform::setAudio(nullptr);
        engine::Platform::setHostCalls(nullptr);
        engine::setLogSink(nullptr);
        std::filesystem::remove_all(dir_);
    }

    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::HeadlessApp& app() { return *app_; }

    // The generated assets of the build the program belongs to.
    static std::string defaultResources() { return VANTOREL_RESOURCES; }

    // Files are found in `resources` (the build's generated assets unless
    // given) on the game's own search paths, as the game finds them. The
    // pictures decoded stay in the engine's caches for the rest of the
    // process, so later tests of the same process find them decoded.
    static void useGeneratedAssets(const std::string& resources = defaultResources()) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoot(resources + "/");
        files.setSearchPaths(GameApplication::searchPaths());
    }

    // Runs `scene`, or puts it in place of the running one and lets a frame
    // pass so that the change has happened when this returns.
    static void show(engine::HeadlessApp& app, engine::Scene* scene) {
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(scene);
            app.advanceFrames(1);
        } else {
            director->runWithScene(scene);
        }
    }

    // Whether `dir` holds generated assets; when not, `program` says so on stderr.
    static bool hasResources(const std::string& dir, const char* program) {
        if (std::filesystem::exists(dir + "/UI")) return true;
        std::fprintf(stderr, "%s: no generated assets in %s (build the assets target or pass --resources)\n",
                     program, dir.c_str());
        return false;
    }

private:
    std::string dir_;
    engine::RecordingAudioEngine audio_;
    engine::RecordingHostCalls host_;
    std::optional<engine::HeadlessApp> app_;
};
