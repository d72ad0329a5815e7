// The autopilot flying seeded runs headless, one after another in one process.
//
//   bench_autopilot_runs [--resources DIR] [--runs N] [--first-seed S] [--max-minutes M]
//                        [--soak N] [--quiet]
//
// Runs: N runs (100 by default), run i with the game's random source and the
// autopilot seeded with S + i. A run lasts until the plane crashes, or until
// M minutes of game time (12 by default: the speed has then been through the
// whole ramp and a cycle) when it counts as survived. The report gives the
// average and median distance, the crashes, where they happened, and the
// planner's cost per frame.
//
// Soak (--soak N, 200 in the full check): N runs back to back, each taken to
// its end the way a player's run ends (crash, the explosion and the offer
// left to run out, the game-over scene when there is one) and then replaced
// by the next; between runs the engine's live objects, actions, timers,
// updates and observers are counted with no run on screen. The counts after
// the first run and after the last must be equal.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Autopilot/Autopilot.h"
#include "Designs/CommonDesign.h"
#include "Flight/GameLayer.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "Shell/AudioManager.h"
#include "Shell/FtmUtil.h"
#include "Shell/GameApplication.h"
#include "engine/action_manager.h"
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
#include "engine/scheduler.h"

namespace {

struct Options {
    std::string resources;
    int runs = 100;
    unsigned firstSeed = 1;
    double maxMinutes = 12;
    int soak = 0;
    bool quiet = false;
};

struct RunResult {
    unsigned seed = 0;
    long long distance = 0;
    int coins = 0;
    long long frames = 0;
    bool crashed = false;
    int crashDesign = 0;
    float crashSpeed = 0;
    int swipes = 0;
    int unsafeFrames = 0;
};

// What the engine holds alive.
struct EngineCounts {
    std::size_t objects = 0, actions = 0, timers = 0, updates = 0, observers = 0;
    bool operator==(const EngineCounts&) const = default;
};

EngineCounts countEngine() {
    engine::Director* director = engine::Director::getInstance();
    EngineCounts c;
    c.objects = engine::Ref::liveObjectCount();
    c.actions = director->getActionManager()->actionCount();
    c.timers = director->getScheduler()->timerCount();
    c.updates = director->getScheduler()->updateCount();
    auto& centre = engine::NotificationCenter::getInstance();
    for (const char* name : {"xx6", "xx7", "xx10", "xx11", "xx12", "xx13", "xx14", "xx15", "xx16", "xx17",
                             "xx19", "xx20", "xx21", "xx22", "xx23"})
        c.observers += std::size_t(centre.observerCount(name));
    return c;
}

class Harness {
public:
    explicit Harness(const std::string& resources) {
        char pattern[] = "/tmp/vantorel-autopilot-XXXXXX";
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
        // Past the tutorial, with no relics: a crash ends the run.
        DatabaseManager::setDbValueWithkey("isTu", "1");
    }

    ~Harness() {
        app_.reset();
        engine::AutoreleasePool::current().drain();
        DatabaseManager::getInstance()->close();
        engine::Platform::setAudio(nullptr);
        engine::Platform::setHostCalls(nullptr);
        engine::setLogSink(nullptr);
        std::filesystem::remove_all(dir_);
    }

    // One run from its first frame to its crash or the frame limit.
    RunResult fly(unsigned seed, long long maxFrames) {
        engine::RandomSource::shared().seed(seed);
        FtmUtil::distance = FtmUtil::coins = 0;
        FtmUtil::gameState = 3;
        // Every run from the first mission, so that a run can be flown again alone by its seed.
        DatabaseManager::setDbValuesWithKeys(
            {{"CM_ID", "1"}, {"CMS_1", "0"}, {"CMS_2", "0"}, {"CMS_3", "0"}});
        MissionsManager::getInstance()->loadFromStore();
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene())
            director->replaceScene(GameLayer::scene());
        else
            director->runWithScene(GameLayer::scene());
        // The switch happens in the next tick.
        app_->advanceFrames(1);

        Autopilot pilot(seed);
        RunResult result;
        result.seed = seed;
        long long frame = 0;
        const auto start = std::chrono::steady_clock::now();
        while (frame < maxFrames && !FtmUtil::isCrashed) {
            pilot.step();
            app_->advanceFrames(1);
            ++frame;
        }
        seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames_ += frame;
        result.frames = frame;
        result.distance = FtmUtil::distance;
        result.coins = FtmUtil::coins;
        result.crashed = FtmUtil::isCrashed;
        result.crashSpeed = FtmUtil::scrollSpeed;
        result.swipes = pilot.swipesMade();
        result.unsafeFrames = pilot.unsafeFrames();
        pilot.letGo();
        if (GameLayer* run = Autopilot::findRun()) {
            result.crashDesign = run->getCurrentDesignId();
            for (int id = 1; id <= 12; ++id) {
                CommonDesign* design = run->getDesignInSlot(id);
                if (design && design->isCrashedIntoObstacle()) result.crashDesign = id;
            }
        }
        return result;
    }

    // The rest of a run after its crash, as it plays on its own (explosion,
    // offer, its timer, the game-over scene when one follows); then no run at
    // all on screen, so that what is left alive can be counted.
    void finishRun(Autopilot& pilot) {
        for (int i = 0; i < 600 && Autopilot::findRun(); ++i) {
            pilot.step();
            app_->advanceFrames(1);
        }
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        app_->advanceFrames(2);
    }

    double secondsFlown() const { return seconds_; }
    long long framesFlown() const { return frames_; }

private:
    std::string dir_;
    engine::RecordingAudioEngine audio_;
    engine::RecordingHostCalls host_;
    std::optional<engine::HeadlessApp> app_;
    double seconds_ = 0;
    long long frames_ = 0;
};

std::string defaultResources() {
    // The program lives in <build>/bench; the generated assets in <build>/Resources.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path().parent_path() / "Resources").string();
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--quiet") {
            options.quiet = true;
            continue;
        }
        if (!(v = value())) {
            std::fprintf(stderr, "bench_autopilot_runs: %s needs a value\n", arg.c_str());
            return false;
        }
        if (arg == "--resources")
            options.resources = v;
        else if (arg == "--runs")
            options.runs = std::atoi(v);
        else if (arg == "--first-seed")
            options.firstSeed = unsigned(std::strtoul(v, nullptr, 10));
        else if (arg == "--max-minutes")
            options.maxMinutes = std::atof(v);
        else if (arg == "--soak")
            options.soak = std::atoi(v);
        else {
            std::fprintf(stderr, "bench_autopilot_runs: unknown option %s\n", arg.c_str());
            return false;
        }
    }
    return true;
}

void reportRuns(std::vector<RunResult> results, const Harness& harness, const Options& options) {
    if (results.empty()) return;
    long long total = 0;
    int crashes = 0;
    std::map<int, int> byDesign;
    std::map<float, int> bySpeed;
    for (const RunResult& r : results) {
        total += r.distance;
        if (r.crashed) {
            ++crashes;
            ++byDesign[r.crashDesign];
            ++bySpeed[r.crashSpeed];
        }
    }
    std::vector<long long> distances;
    for (const RunResult& r : results) distances.push_back(r.distance);
    std::sort(distances.begin(), distances.end());
    const std::size_t n = distances.size();
    const double median =
        n % 2 ? double(distances[n / 2]) : (double(distances[n / 2 - 1]) + double(distances[n / 2])) / 2;
    std::printf("runs: %zu (seeds %u..%u), limit %.1f min of game time\n", n, options.firstSeed,
                options.firstSeed + unsigned(n) - 1, options.maxMinutes);
    std::printf("distance: average %.1f, median %.1f, min %lld, max %lld\n", double(total) / double(n),
                median, distances.front(), distances.back());
    std::printf("crashes: %d of %zu runs (%zu flew the whole limit)\n", crashes, n, n - std::size_t(crashes));
    std::printf("crashes by design:");
    for (auto [design, count] : byDesign) std::printf(" %d:%d", design, count);
    std::printf("\ncrashes by scroll speed:");
    for (auto [speed, count] : bySpeed) std::printf(" %.1f:%d", speed, count);
    std::printf("\nframes flown: %lld, %.1f us per frame (game and autopilot, headless, no drawing)\n",
                harness.framesFlown(),
                harness.secondsFlown() * 1e6 / double(std::max(1LL, harness.framesFlown())));
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.resources = defaultResources();
    if (!parse(argc, argv, options)) return 2;
    if (!std::filesystem::exists(options.resources + "/UI")) {
        std::fprintf(stderr,
                     "bench_autopilot_runs: no generated assets in %s (build the assets target or pass "
                     "--resources)\n",
                     options.resources.c_str());
        return 1;
    }
    const long long maxFrames = (long long)(options.maxMinutes * 3600);
    Harness harness(options.resources);

    std::vector<RunResult> results;
    for (int i = 0; i < options.runs; ++i) {
        RunResult r = harness.fly(options.firstSeed + unsigned(i), maxFrames);
        if (!options.quiet)
            std::printf(
                "run %3d seed %u: distance %lld coins %d frames %lld %s design %d speed %.1f swipes %d\n",
                i + 1, r.seed, r.distance, r.coins, r.frames, r.crashed ? "crash" : "limit", r.crashDesign,
                r.crashSpeed, r.swipes);
        results.push_back(r);
    }
    reportRuns(results, harness, options);

    if (options.soak <= 0) return 0;
    EngineCounts first, last;
    int soakCrashes = 0;
    for (int i = 0; i < options.soak; ++i) {
        Autopilot pilot(options.firstSeed + unsigned(i));
        const RunResult r = harness.fly(options.firstSeed + unsigned(i), maxFrames);
        soakCrashes += r.crashed;
        harness.finishRun(pilot);
        const EngineCounts counts = countEngine();
        if (i == 0) first = counts;
        last = counts;
        if (!options.quiet && (i == 0 || (i + 1) % 50 == 0))
            std::printf("soak run %3d: objects %zu actions %zu timers %zu updates %zu observers %zu\n", i + 1,
                        counts.objects, counts.actions, counts.timers, counts.updates, counts.observers);
    }
    std::printf("soak: %d runs back to back (%d ended by a crash)\n", options.soak, soakCrashes);
    std::printf("after run 1:   objects %zu actions %zu timers %zu updates %zu observers %zu\n",
                first.objects, first.actions, first.timers, first.updates, first.observers);
    std::printf("after run %d: objects %zu actions %zu timers %zu updates %zu observers %zu\n", options.soak,
                last.objects, last.actions, last.timers, last.updates, last.observers);
    const bool steady = last.objects <= first.objects && last.actions <= first.actions &&
                        last.timers <= first.timers && last.updates <= first.updates &&
                        last.observers <= first.observers;
    std::printf("soak %s\n", steady ? "steady: nothing grew" : "FAILED: engine objects grew");
    return steady ? 0 : 1;
}
