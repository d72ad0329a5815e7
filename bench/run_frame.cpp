// The cost of one run frame: the flight update, the designs' updates with
// their collision tests, the actions and the heads-up display, on the
// headless director without drawing, over two stretches:
//
// - BM_RunFrame/<id>: the busiest stretch of design <id> (the 300 frames with
//   the most live objects on screen). The plane flies the middle lane with
//   hits ignored, as during a head start's short sky transition, so that the
//   stretch can be flown again and again without a crash.
// - BM_BoosterFrame: the sky stretch of a booster picked up early in a run,
//   from the end of the climb to the end of the booster's time: 90 coins at
//   once, five more a frame, up to some 460 live coins.
//
// Each reports the median time of one frame (`median_us`) and its share of a
// 60 Hz frame of 16.7 ms (`frame_share`), besides Google Benchmark's mean.
//
//   bench_run_frame [--resources DIR] [benchmark options]
//   bench_run_frame [--resources DIR] --callgrind N [--design ID | --booster]
// The second form flies N frames of the stretch inside measuredFrames(), for
//   valgrind --tool=callgrind --toggle-collect='*measuredFrames*' bench_run_frame --callgrind 600
// whose instruction count divided by N is the cost of one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Common/AudioManager.h"
#include "Common/FtmUtil.h"
#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "Designs/CommonDesign.h"
#include "Designs/MovingObject.h"
#include "Flight/GameLayer.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "engine/array.h"
#include "engine/director.h"
#include "engine/notification_center.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "headless_game.h"

namespace {

// How many frames the measured stretch of a design lasts (five seconds of flight).
constexpr int StretchFrames = 300;
// How far into a design the busiest stretch is looked for.
constexpr int SearchFrames = 6000;
// The booster is picked up this many frames into the run, once the first design scrolls.
constexpr int BoosterPickUpFrame = 120;
// The climb into the sky (0.65 s) comes before the measured frames.
constexpr int ClimbFrames = 40;
constexpr double FrameBudgetUs = 1e6 / 60;

enum class Stretch { Design, Booster };

class RunBench {
public:
    RunBench(const std::string& resources, Stretch stretch, int designId)
        : stretch_(stretch), designId_(designId), game_(resources, "bench") {
        if (stretch_ == Stretch::Design) findBusiestStretch();
    }

    // A new run flown to the start of the stretch.
    void restartAtStretch() {
        startRun();
        if (stretch_ == Stretch::Design) {
            for (int i = 0; i < stretchStart_; ++i) frame();
            stretchEnd_ = stretchStart_ + StretchFrames;
            return;
        }
        for (int i = 0; i < BoosterPickUpFrame; ++i) frame();
        // A booster pick-up: the flying design climbs away and the sky stretch begins.
        FtmUtil::skyTransitionTime = 0.65f;
        if (CommonDesign* flying = flyingDesign()) flying->goToSkyAction(false);
        for (int i = 0; i < ClimbFrames; ++i) frame();
        stretchStart_ = frame_;
        stretchEnd_ = frame_ + int(FtmUtil::getBoosterTime() * 60) - ClimbFrames - 2;
    }

    void frame() {
        game_.app().advanceFrames(1);
        ++frame_;
    }
    bool stretchDone() const { return frame_ >= stretchEnd_ || FtmUtil::isCrashed; }
    int stretchStart() const { return stretchStart_; }
    int stretchFrames() const { return stretchEnd_ - stretchStart_; }
    // Live objects in every live design; with `onScreenOnly`, those whose hit test runs.
    int liveObjects(bool onScreenOnly) const {
        int n = 0;
        auto count = [&](CommonDesign* design) {
            if (!design || design->isRemoved() || !design->getLiveObjects() || !design->getContentNode())
                return;
            for (engine::Ref* object : *design->getLiveObjects()) {
                auto* moving = static_cast<MovingObject*>(object);
                const float x = design->getContentNode()->convertToWorldSpace(moving->getPosition()).x;
                n += !onScreenOnly || x < FtmUtil::screenWidth * 1.1f;
            }
        };
        for (int id = 1; id <= 12; ++id) count(layer_->getDesignInSlot(id));
        count(layer_->getBoosterDesign());
        return n;
    }
    double objectsPerFrame() const { return busiestAverage_; }
    int designType() const {
        CommonDesign* design = layer_->getDesignInSlot(designId_);
        return design ? design->getDesignType() : 0;
    }

private:
    CommonDesign* flyingDesign() const { return layer_->getDesignInSlot(layer_->getOldDesignId()); }
    bool designUnderTestFlies() const {
        CommonDesign* design = layer_->getDesignInSlot(designId_);
        return design && !design->isRemoved();
    }

    void startRun() {
        engine::Director::getInstance()->end();
        engine::RandomSource::shared().seed(7);
        DatabaseManager::setDbValueWithkey(Key::TutorialDone, "1");
        FtmUtil::resetSession();
        FtmUtil::previousDesignId = 4;
        MissionsManager::getInstance()->loadFromStore();
        engine::Scene* scene = GameLayer::scene();
        engine::Director::getInstance()->runWithScene(scene);
        layer_ = static_cast<GameLayer*>(scene->getChildren()[0]);
        frame_ = 0;
        if (stretch_ == Stretch::Booster) return;
        // The run flies the design under test first, with hits ignored.
        engine::NotificationCenter::getInstance().postNotification(Notify::RemoveDesigns);
        layer_->setDesignIds(designId_, designId_);
        layer_->addNextDesign();
        FtmUtil::skyTransitionTime = 0.2f;
    }

    void findBusiestStretch() {
        startRun();
        std::vector<int> counts;
        // Only while the design under test flies (and hands over to the next one).
        for (int i = 0; i < SearchFrames && !FtmUtil::isCrashed && designUnderTestFlies(); ++i) {
            frame();
            counts.push_back(liveObjects(true));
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

    Stretch stretch_;
    int designId_;
    HeadlessGame game_;
    GameLayer* layer_ = nullptr;
    int frame_ = 0;
    int stretchStart_ = 0;
    int stretchEnd_ = 0;
    double busiestAverage_ = 0;
};

std::string resourcesDir;

double median(std::vector<double>& values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Flies the stretch frame after frame, timing each one; a new run starts
// (outside the timing) whenever the stretch is done.
void flyStretch(benchmark::State& state, RunBench& bench) {
    bench.restartAtStretch();
    std::vector<double> frameUs;
    double liveSum = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench.frame();
        const auto end = std::chrono::steady_clock::now();
        frameUs.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        if (bench.stretchDone()) {
            state.PauseTiming();
            bench.restartAtStretch();
            state.ResumeTiming();
        }
        if (frameUs.size() % 64 == 1) {
            state.PauseTiming();
            liveSum += bench.liveObjects(false);
            state.ResumeTiming();
        }
    }
    const double us = median(frameUs);
    state.counters["median_us"] = us;
    state.counters["frame_share"] = us / FrameBudgetUs;
    state.counters["stretch_frames"] = bench.stretchFrames();
    state.counters["live_objects"] = liveSum / double((frameUs.size() + 63) / 64);
}

void BM_RunFrame(benchmark::State& state) {
    RunBench bench(resourcesDir, Stretch::Design, int(state.range(0)));
    flyStretch(state, bench);
    state.counters["stretch_start_frame"] = bench.stretchStart();
    state.counters["objects_on_screen"] = bench.objectsPerFrame();
    state.counters["design_type"] = bench.designType();
}
// The first simple design and the four hard ones, the busiest of the catalogue.
BENCHMARK(BM_RunFrame)
    ->Arg(1)
    ->Arg(9)
    ->Arg(10)
    ->Arg(11)
    ->Arg(12)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

void BM_BoosterFrame(benchmark::State& state) {
    RunBench bench(resourcesDir, Stretch::Booster, 0);
    flyStretch(state, bench);
}
BENCHMARK(BM_BoosterFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Kept out of line: callgrind counts what runs inside it, and only that (the
// restarts between stretches stay outside).
__attribute__((noinline)) int measuredFrames(RunBench& bench, int frames) {
    int flown = 0;
    while (flown < frames && !bench.stretchDone()) {
        bench.frame();
        ++flown;
    }
    return flown;
}

}  // namespace

int main(int argc, char** argv) {
    resourcesDir = HeadlessGame::defaultResources();
    std::vector<char*> rest = {argv[0]};
    int callgrindFrames = 0;
    int designId = 1;
    Stretch stretch = Stretch::Design;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--resources" && i + 1 < argc)
            resourcesDir = argv[++i];
        else if (arg == "--callgrind" && i + 1 < argc)
            callgrindFrames = std::atoi(argv[++i]);
        else if (arg == "--design" && i + 1 < argc)
            designId = std::atoi(argv[++i]);
        else if (arg == "--booster")
            stretch = Stretch::Booster;
        else
            rest.push_back(argv[i]);
    }
    if (!HeadlessGame::hasResources(resourcesDir, "bench_run_frame")) return 1;
    if (designId < 1 || designId > 12) {
        std::fprintf(stderr, "bench_run_frame: --design takes an id from 1 to 12, not %d\n", designId);
        return 1;
    }
    if (callgrindFrames > 0) {
        RunBench bench(resourcesDir, stretch, designId);
        int flown = 0;
        while (flown < callgrindFrames) {
            bench.restartAtStretch();
            flown += measuredFrames(bench, callgrindFrames - flown);
        }
        if (stretch == Stretch::Booster)
            std::printf("flew %d frames of the booster stretch (%d live objects at the end)\n",
                        callgrindFrames, bench.liveObjects(false));
        else
            std::printf("flew %d frames of design %d from frame %d (%.1f objects on screen)\n",
                        callgrindFrames, designId, bench.stretchStart(), bench.objectsPerFrame());
        return 0;
    }
    int count = int(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
