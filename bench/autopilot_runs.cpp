// The autopilot flying seeded runs headless, one after another in one process.
//
//   bench_autopilot_runs [--resources DIR] [--runs N] [--first-seed S] [--max-minutes M]
//                        [--speed V] [--soak N] [--quiet]
//
// Runs: N runs (100 by default), run i with the game's random source and the
// autopilot seeded with S + i. A run lasts until the plane crashes, or until
// M minutes of game time (12 by default: the speed has then been through the
// whole ramp and a cycle) when it counts as survived. --speed holds the
// scroll speed at V for the whole run (the lane-change time still follows
// the schedule). The report gives the average and median distance, the
// crashes, where they happened, and the autopilot's cost per frame.
//
// Soak (--soak N, 200 in the full check): N runs back to back in one process,
// played through as a player plays them: fly, crash, respawn for relics or
// let the offer run out, the game-over screen, retry. The engine's live
// objects, actions, timers, updates and observers are counted on each
// game-over screen; on the last they must not exceed those on the first.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Autopilot/Autopilot.h"
#include "Common/AudioManager.h"
#include "Common/FtmUtil.h"
#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "Designs/CommonDesign.h"
#include "Flight/GameLayer.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "RunInterface/GameOverScreen.h"
#include "engine/action_manager.h"
#include "engine/director.h"
#include "engine/notification_center.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/texture_cache.h"
#include "headless_game.h"

namespace {

struct Options {
    std::string resources;
    int runs = 100;
    unsigned firstSeed = 1;
    double maxMinutes = 12;
    int soak = 0;
    bool quiet = false;
    float speed = 0;  // > 0: the scroll speed held there for the whole run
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

// What the engine holds alive. The screen's own nodes vary with what it
// shows (a label holds one sprite per character), and the texture cache
// keeps every picture a screen has loaded once (a badge the first time one
// is earned), so the check is on what stays once both are set aside: the
// live objects less the scene's nodes and the cached textures nothing uses.
struct EngineCounts {
    std::size_t objects = 0, sceneNodes = 0, unusedTextures = 0, actions = 0, timers = 0, updates = 0,
                observers = 0;
    std::size_t outsideScene() const { return objects - sceneNodes - unusedTextures; }
};

std::size_t countNodes(const engine::Node* node) {
    if (!node) return 0;
    std::size_t n = 1;
    for (const engine::Node* child : node->getChildren()) n += countNodes(child);
    return n;
}

bool verboseSoak = std::getenv("AUTOPILOT_SOAK_EVERY") != nullptr;

std::string describe(const EngineCounts& c) {
    char text[240];
    std::snprintf(
        text, sizeof text,
        "objects %zu (scene nodes %zu, unused cached textures %zu, the rest %zu) actions %zu timers %zu "
        "updates %zu observers %zu",
        c.objects, c.sceneNodes, c.unusedTextures, c.outsideScene(), c.actions, c.timers, c.updates,
        c.observers);
    return text;
}

EngineCounts countEngine() {
    engine::Director* director = engine::Director::getInstance();
    EngineCounts c;
    c.objects = engine::Ref::liveObjectCount();
    c.sceneNodes = countNodes(director->getRunningScene());
    c.unusedTextures = engine::TextureCache::getInstance().unusedTextureCount();
    c.actions = director->getActionManager()->actionCount();
    c.timers = director->getScheduler()->timerCount();
    c.updates = director->getScheduler()->updateCount();
    auto& centre = engine::NotificationCenter::getInstance();
    for (const char* name :
         {Notify::RemoveDesigns, Notify::PlaneCrashed, Notify::NextDesignWanted, Notify::BoosterEnded,
          Notify::BoosterStarted, Notify::PopupClosed, Notify::GamePaused, Notify::GameResumed,
          Notify::PauseScreenClosed, Notify::DesignEnded, Notify::MagnetPicked, Notify::MultiplierPicked,
          Notify::RedCoinsPicked, Notify::TaskCompleted, Notify::BestScoreChanged})
        c.observers += std::size_t(centre.observerCount(name));
    return c;
}

struct SoakResult {
    int runsStarted = 0, gameOvers = 0, crashes = 0;
    long long frames = 0;
    EngineCounts first, last;
    std::size_t maxObjects = 0;
};

class Harness {
public:
    explicit Harness(const std::string& resources) : game_(resources, "autopilot") {
        // Past the tutorial, with no relics: a crash ends the run.
        DatabaseManager::setDbValueWithkey(Key::TutorialDone, "1");
    }

    // One run from its first frame to its crash or the frame limit.
    RunResult fly(unsigned seed, long long maxFrames, float speed = 0) {
        startRun(seed);
        // The switch happens in the next tick.
        game_.app().advanceFrames(1);

        Autopilot pilot(seed);
        RunResult result;
        result.seed = seed;
        long long frame = 0;
        const auto start = std::chrono::steady_clock::now();
        while (frame < maxFrames && !FtmUtil::isCrashed) {
            if (speed > 0) FtmUtil::scrollSpeed = speed;
            const auto before = std::chrono::steady_clock::now();
            pilot.step();
            pilotSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
            game_.app().advanceFrames(1);
            ++frame;
        }
        seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames_ += frame;
        result.frames = frame;
        result.distance = FtmUtil::distance;
        result.coins = FtmUtil::coins;
        result.crashed = FtmUtil::isCrashed;
        // A held speed is what the run flew at; the schedule may have set
        // another in the last tick, before the hold put it back.
        result.crashSpeed = speed > 0 ? speed : FtmUtil::scrollSpeed;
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

    // Runs back to back as a player plays them: the autopilot flies, crashes
    // (it steers only for a while each flight), buys a respawn when its relics
    // pay for it, and presses retry on the game-over screen. The engine is
    // counted on every game-over screen once its buttons work.
    SoakResult soak(int runs, unsigned seed, bool quiet) {
        SoakResult result;
        DatabaseManager::setDbValueWithkey(Key::Relics, "10");
        startRun(seed);
        engine::Director* director = engine::Director::getInstance();

        Autopilot pilot(seed);
        std::mt19937 budgets(seed);
        std::uniform_int_distribution<int> budget(600, 2400);
        GameLayer* current = nullptr;
        GameOverScreen* counted = nullptr;
        bool wasCrashed = false;
        const long long frameLimit = (long long)runs * 20000;
        for (long long frame = 0; result.gameOvers < runs && frame < frameLimit; ++frame) {
            pilot.step();
            game_.app().advanceFrames(1);
            ++result.frames;
            if (FtmUtil::isCrashed && !wasCrashed) ++result.crashes;
            wasCrashed = FtmUtil::isCrashed;
            if (GameLayer* run = Autopilot::findRun(); run && run != current) {
                current = run;
                counted = nullptr;
                ++result.runsStarted;
                pilot.setFlightBudget(budget(budgets));
            }
            engine::Scene* scene = director->getRunningScene();
            GameOverScreen* screen = nullptr;
            for (engine::Node* child : scene ? scene->getChildren() : std::vector<engine::Node*>{})
                if (auto* s = dynamic_cast<GameOverScreen*>(child)) screen = s;
            if (!screen) continue;
            current = nullptr;
            if (screen == counted || !screen->isSummaryShown() || screen->isBusy() ||
                screen->getBadgesThisRun() > 0)
                continue;
            counted = screen;
            ++result.gameOvers;
            const EngineCounts counts = countEngine();
            if (result.gameOvers == 1) result.first = counts;
            result.last = counts;
            result.maxObjects = std::max(result.maxObjects, counts.objects);
            if (!quiet && (result.gameOvers == 1 || result.gameOvers % 10 == 0 || verboseSoak))
                std::printf("game over %3d: %s\n", result.gameOvers, describe(counts).c_str());
        }
        pilot.letGo();
        return result;
    }

    double secondsFlown() const { return seconds_; }
    double secondsPiloting() const { return pilotSeconds_; }
    long long framesFlown() const { return frames_; }

private:
    // A new run on the next tick, with the game's random source seeded, from
    // the first mission, so that a run can be flown again alone by its seed.
    static void startRun(unsigned seed) {
        engine::RandomSource::shared().seed(seed);
        DatabaseManager::setDbValuesWithKeys({{Key::MissionId, "1"},
                                              {Key::TaskProgress1, "0"},
                                              {Key::TaskProgress2, "0"},
                                              {Key::TaskProgress3, "0"}});
        MissionsManager::getInstance()->loadFromStore();
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene())
            director->replaceScene(GameLayer::scene());
        else
            director->runWithScene(GameLayer::scene());
    }

    HeadlessGame game_;
    double seconds_ = 0;
    double pilotSeconds_ = 0;
    long long frames_ = 0;
};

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
        else if (arg == "--speed")
            options.speed = float(std::atof(v));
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
    const double frames = double(std::max(1LL, harness.framesFlown()));
    std::printf(
        "\nframes flown: %lld, %.1f us per frame (game and autopilot, headless, no drawing), %.1f us of "
        "it the autopilot\n",
        harness.framesFlown(), harness.secondsFlown() * 1e6 / frames,
        harness.secondsPiloting() * 1e6 / frames);
}

}  // namespace

int main(int argc, char** argv) {
    // One line at a time, also into a file: a long soak shows how far it is.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options options;
    options.resources = HeadlessGame::defaultResources();
    if (!parse(argc, argv, options)) return 2;
    if (!HeadlessGame::hasResources(options.resources, "bench_autopilot_runs")) return 1;
    const long long maxFrames = (long long)(options.maxMinutes * 3600);
    Harness harness(options.resources);

    std::vector<RunResult> results;
    for (int i = 0; i < options.runs; ++i) {
        RunResult r = harness.fly(options.firstSeed + unsigned(i), maxFrames, options.speed);
        if (!options.quiet)
            std::printf(
                "run %3d seed %u: distance %lld coins %d frames %lld %s design %d speed %.1f swipes %d\n",
                i + 1, r.seed, r.distance, r.coins, r.frames, r.crashed ? "crash" : "limit", r.crashDesign,
                r.crashSpeed, r.swipes);
        results.push_back(r);
    }
    reportRuns(results, harness, options);

    if (options.soak <= 0) return 0;
    const SoakResult soak = harness.soak(options.soak, options.firstSeed, options.quiet);
    const EngineCounts& first = soak.first;
    const EngineCounts& last = soak.last;
    std::printf("soak: %d runs started, %d game-over screens, %d crashes (%d respawns), %lld frames\n",
                soak.runsStarted, soak.gameOvers, soak.crashes, soak.crashes - soak.gameOvers, soak.frames);
    std::printf("at game over 1:   %s\n", describe(first).c_str());
    std::printf("at game over %d: %s\n", soak.gameOvers, describe(last).c_str());
    std::printf("most live objects on a game-over screen: %zu\n", soak.maxObjects);
    const bool complete = soak.gameOvers == options.soak;
    const bool steady = last.outsideScene() <= first.outsideScene() && last.actions <= first.actions &&
                        last.timers <= first.timers && last.updates <= first.updates &&
                        last.observers <= first.observers;
    if (!complete)
        std::printf("soak FAILED: only %d of %d runs reached the game-over screen\n", soak.gameOvers,
                    options.soak);
    std::printf("soak %s\n", steady ? "steady: nothing grew" : "FAILED: engine objects grew");
    return complete && steady ? 0 : 1;
}
