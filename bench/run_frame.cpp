// The cost of one run frame: the flight update, the designs' updates with
// their collision tests, the actions and the heads-up display, on the
// headless director without drawing, over the busiest stretch of the first
// design (the frames with the most objects on screen).
//
// The plane flies the middle lane through the whole stretch with hits
// ignored, as during a head start's short sky transition, so that every
// frame of the stretch can be flown again and again without a crash.
//
//   bench_run_frame [--resources DIR] [benchmark options]
//   bench_run_frame [--resources DIR] --callgrind N
// The second form flies N frames of the stretch inside measuredFrames(), for
//   valgrind --tool=callgrind --toggle-collect='measuredFrames*' bench_run_frame --callgrind 600
// whose instruction count divided by N is the cost of one frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Designs/CommonDesign.h"
#include "Flight/GameLayer.h"
#include "Flight/MovingObject.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "Shell/AudioManager.h"
#include "Shell/FtmUtil.h"
#include "Shell/GameApplication.h"
#include "engine/array.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/headless_app.h"
#include "engine/host_calls.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/scene.h"

namespace {

// How many frames the measured stretch lasts (five seconds of flight).
constexpr int StretchFrames = 300;
// How far into a run the busiest stretch is looked for.
constexpr int SearchFrames = 3600;

class RunBench {
public:
    explicit RunBench(const std::string& resources) {
        char pattern[] = "/tmp/vantorel-bench-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        dir_ = pattern;
        engine::Platform::setWritablePath(dir_);
        engine::Platform::setAudio(&audio_);
        engine::Platform::setHostCalls(&host_);
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        app_.emplace();
        app_->setDrawingEnabled(false);
        engine::FileUtils::getInstance().setResourceRoot(resources + "/");
        engine::FileUtils::getInstance().setSearchPaths(GameApplication::searchPaths());
        DatabaseManager::getInstance()->open();
        FtmUtil::sharedUtil();
        GameApplication::loadRunAssets();
        findBusiestStretch();
    }

    ~RunBench() {
        app_.reset();
        engine::AutoreleasePool::current().drain();
        DatabaseManager::getInstance()->close();
        engine::Platform::setAudio(nullptr);
        engine::Platform::setHostCalls(nullptr);
        engine::setLogSink(nullptr);
        std::filesystem::remove_all(dir_);
    }

    // A new run flown to the start of the stretch.
    void restartAtStretch() {
        startRun();
        for (int i = 0; i < stretchStart_; ++i) frame();
    }

    void frame() {
        app_->advanceFrames(1);
        ++frame_;
    }
    bool stretchDone() const { return frame_ >= stretchStart_ + StretchFrames; }
    int stretchStart() const { return stretchStart_; }
    double objectsPerFrame() const { return busiestAverage_; }

private:
    void startRun() {
        engine::Director::getInstance()->end();
        engine::RandomSource::shared().seed(7);
        DatabaseManager::setDbValueWithkey("isTu", "1");
        FtmUtil::previousDesignId = 4;
        FtmUtil::gameState = 3;
        MissionsManager::getInstance()->loadFromStore();
        engine::Scene* scene = GameLayer::scene();
        engine::Director::getInstance()->runWithScene(scene);
        layer_ = static_cast<GameLayer*>(scene->getChildren()[0]);
        FtmUtil::skyTransitionTime = 0.2f;
        frame_ = 0;
    }

    // Live objects on screen (the ones whose hit test runs) in every live design.
    int objectsOnScreen() const {
        int n = 0;
        for (int id = 1; id <= 12; ++id) {
            CommonDesign* design = layer_->getDesignInSlot(id);
            if (!design || !design->getLiveObjects() || !design->getContentNode()) continue;
            for (engine::Ref* object : *design->getLiveObjects()) {
                auto* moving = static_cast<MovingObject*>(object);
                const float x = design->getContentNode()->convertToWorldSpace(moving->getPosition()).x;
                n += x < FtmUtil::screenWidth * 1.1f;
            }
        }
        return n;
    }

    void findBusiestStretch() {
        startRun();
        std::vector<int> counts;
        for (int i = 0; i < SearchFrames && !FtmUtil::isCrashed; ++i) {
            frame();
            counts.push_back(objectsOnScreen());
        }
        long best = -1, sum = 0;
        for (std::size_t i = 0; i < counts.size(); ++i) {
            sum += counts[i];
            if (i >= std::size_t(StretchFrames)) sum -= counts[i - StretchFrames];
            if (i + 1 >= std::size_t(StretchFrames) && sum > best) {
                best = sum;
                stretchStart_ = int(i + 1 - StretchFrames);
            }
        }
        busiestAverage_ = double(best) / StretchFrames;
    }

    std::string dir_;
    engine::RecordingAudioEngine audio_;
    engine::RecordingHostCalls host_;
    std::optional<engine::HeadlessApp> app_;
    GameLayer* layer_ = nullptr;
    int frame_ = 0;
    int stretchStart_ = 0;
    double busiestAverage_ = 0;
};

std::string resourcesDir;

std::string defaultResources() {
    // The benchmark lives in <build>/bench; the generated assets in <build>/Resources.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path().parent_path() / "Resources").string();
}

void BM_RunFrame(benchmark::State& state) {
    RunBench bench(resourcesDir);
    bench.restartAtStretch();
    for (auto _ : state) {
        bench.frame();
        if (bench.stretchDone()) {
            state.PauseTiming();
            bench.restartAtStretch();
            state.ResumeTiming();
        }
    }
    state.counters["stretch_start_frame"] = bench.stretchStart();
    state.counters["objects_on_screen"] = bench.objectsPerFrame();
    state.counters["frames_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Kept out of line: callgrind counts what runs inside it.
__attribute__((noinline)) void measuredFrames(RunBench& bench, int frames) {
    for (int i = 0; i < frames; ++i) {
        bench.frame();
        if (bench.stretchDone()) bench.restartAtStretch();
    }
}

}  // namespace

int main(int argc, char** argv) {
    resourcesDir = defaultResources();
    std::vector<char*> rest = {argv[0]};
    int callgrindFrames = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--resources" && i + 1 < argc)
            resourcesDir = argv[++i];
        else if (arg == "--callgrind" && i + 1 < argc)
            callgrindFrames = std::atoi(argv[++i]);
        else
            rest.push_back(argv[i]);
    }
    if (!std::filesystem::exists(resourcesDir + "/UI")) {
        std::fprintf(
            stderr,
            "bench_run_frame: no generated assets in %s (build the assets target or pass --resources)\n",
            resourcesDir.c_str());
        return 1;
    }
    if (callgrindFrames > 0) {
        RunBench bench(resourcesDir);
        bench.restartAtStretch();
        measuredFrames(bench, callgrindFrames);
        std::printf("flew %d frames from frame %d (%.1f objects on screen)\n", callgrindFrames,
                    bench.stretchStart(), bench.objectsPerFrame());
        return 0;
    }
    int count = int(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
