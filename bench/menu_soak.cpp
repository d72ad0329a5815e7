// The whole game played through its menus again and again in one process, as
// a phone would play it for hours: the launch and the loading scene, then, N
// times, the main menu, play, a flight, the crash, a respawn for relics or the
// game-over screen, home and the main menu again. The autopilot does it all by
// taps and swipes (Autopilot::setMenus); on the first menu entry and every
// tenth after it, it also opens and closes each of the menu's popups.
//
//   bench_menu_soak [--resources DIR] [--loops N] [--seed S] [--flight-budget LOW HIGH]
//                   [--rss-slack-mb M] [--every K] [--csv FILE]
//
// N loops (1,000 by default). Each flight is steered for a number of frames
// drawn between LOW and HIGH (300 and 900 by default), then held in its lane
// until something hits it. The wall clock moves one frame time a frame and a
// day before every tenth loop, so the daily bonus comes back.
//
// On every menu entry, 100 frames in (the menu settled, its timed popups not
// yet come) and with its buttons taking presses, the program records
// the engine's live objects and nodes, the texture cache's textures and the
// bytes of their pixels, the heap in use (the bytes of the blocks allocated
// and not freed) and the process's resident memory; --csv writes them, a row
// an entry. The second entry (after one whole loop) is the baseline: an entry
// whose objects, nodes, textures or texture bytes are above it, or whose
// resident memory is more than M MB (160 by default) above it, is listed as
// over. A block lost a loop would not show in those, so the heap in use is
// also followed over the soak: its average over the last tenth of the entries
// may not be more than 0.25 MB above that over the second tenth. The resident
// memory's course is held to 16 MB in the same way, but for the asan build,
// where it moves with the freed blocks the sanitizer holds back in
// quarantine, not with what the game holds (ASAN_OPTIONS=quarantine_size_mb=16
// keeps it nearly flat). The report gives the first, the baseline and the last
// entry's figures, the largest, the entries over, the memory's course and the
// time taken; the exit status is 0 when every loop came back to a main menu and
// nothing went over. Run it in the asan build, where the sanitizers (leaks
// included) report at exit.

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes allocated and not yet freed.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "App/GameApplication.h"
#include "Autopilot/Autopilot.h"
#include "Common/FtmUtil.h"
#include "Flight/GameLayer.h"
#include "HostBridge/HostCallbacks.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "Persistence/DatabaseManager.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/headless_app.h"
#include "engine/host_calls.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/platform.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/texture_cache.h"
#include "engine/wall_clock.h"

namespace {

struct Options {
    std::string resources = VANTOREL_RESOURCES;
    int loops = 1000;
    unsigned seed = 1;
    int budgetLow = 300, budgetHigh = 900;
    long rssSlackMb = 160;
    int every = 50;   // a line every K entries
    std::string csv;  // every entry's figures, when named
};

// How far the average over the last tenth of the entries may be above that
// over the second tenth. The heap in use comes back to the same figure on
// every entry but for the odd container that reaches a new largest size.
constexpr double HeapGrowthMb = 0.25;
constexpr double ResidentGrowthMb = 16;
// Under the address sanitizer the resident memory swings by tens of MB from
// one entry to the next with the freed blocks its quarantine holds back (up
// to 256 MB), whatever the heap in use does, so its course says nothing there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool CheckResidentCourse = false;
#else
constexpr bool CheckResidentCourse = true;
#endif

// What the process holds on a menu entry.
struct Entry {
    int number = 0;
    std::size_t objects = 0, nodes = 0, textures = 0, textureBytes = 0;
    long rssKb = 0;
    long heapKb = 0;     // the bytes the program's allocations hold
    double seconds = 0;  // since the launch
};

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The bytes of the blocks the program has allocated and not freed, without
// what the allocator keeps for reuse (in the asan build, without the freed
// blocks it holds back in quarantine).
long heapKb() {
#if defined(__SANITIZE_ADDRESS__)
    return long(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
#endif
}

std::string describe(const Entry& e) {
    char text[240];
    std::snprintf(
        text, sizeof text,
        "objects %zu, nodes %zu, textures %zu (%.1f MB of pixels), heap in use %.1f MB, resident %.1f MB, "
        "at %.0f s",
        e.objects, e.nodes, e.textures, double(e.textureBytes) / (1 << 20), double(e.heapKb) / 1024,
        double(e.rssKb) / 1024, e.seconds);
    return text;
}

// The host the game talks to: it shows no logo video (the program ends it at
// once), and answers nothing else, as a phone without a network would not.
class SilentHost final : public engine::HostCalls {
public:
    bool callStaticVoid(const engine::HostCall& call) override {
        if (call.method == "showLogoVideo") videoAsked = true;
        return true;
    }
    bool videoAsked = false;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto need = [&](int n) {
            if (i + n < argc) return true;
            std::fprintf(stderr, "bench_menu_soak: %s needs %d value(s)\n", arg.c_str(), n);
            return false;
        };
        if (arg == "--resources" && need(1)) {
            options.resources = argv[++i];
        } else if (arg == "--loops" && need(1)) {
            options.loops = std::atoi(argv[++i]);
        } else if (arg == "--seed" && need(1)) {
            options.seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--flight-budget" && need(2)) {
            options.budgetLow = std::atoi(argv[++i]);
            options.budgetHigh = std::atoi(argv[++i]);
        } else if (arg == "--rss-slack-mb" && need(1)) {
            options.rssSlackMb = std::atol(argv[++i]);
        } else if (arg == "--csv" && need(1)) {
            options.csv = argv[++i];
        } else if (arg == "--every" && need(1)) {
            options.every = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "bench_menu_soak: bad option %s\n", arg.c_str());
            return false;
        }
    }
    if (options.loops < 1 || options.budgetLow < 1 || options.budgetHigh < options.budgetLow) {
        std::fprintf(stderr,
                     "bench_menu_soak: --loops and --flight-budget take numbers above 0, LOW <= HIGH\n");
        return false;
    }
    return true;
}

struct Result {
    std::vector<Entry> entries;
    // The textures cached at the baseline entry, and those cached since that were not.
    std::vector<std::string> baseTextures, newTextures;
    int runs = 0, crashes = 0, popups = 0;
    long long frames = 0;
    bool stuck = false;
    std::string stuckAt;
};

Result soak(const Options& options, engine::ManualWallClock& clock, engine::RecordingAudioEngine& audio) {
    Result result;
    // Room for every entry from the start, so that the program's own record
    // does not grow the heap it measures.
    result.entries.reserve(std::size_t(options.loops) + 1);
    engine::Director* director = engine::Director::getInstance();
    engine::HeadlessApp app;
    GameApplication application;
    application.applicationDidFinishLaunching();

    Autopilot pilot(options.seed);
    pilot.setMenus(true);
    std::mt19937 budgets(options.seed);
    std::uniform_int_distribution<int> budget(options.budgetLow, options.budgetHigh);
    const GameLayer* currentRun = nullptr;  // compared only
    bool wasCrashed = false;
    int counted = 0, entered = 0;
    long long enteredAt = 0;
    constexpr long long SettleFrames = 100;
    long long lastEntryFrame = 0;
    // A loop that has not come back to the menu in ten minutes of game time is stuck.
    constexpr long long StuckFrames = 60LL * 60 * 10;
    const auto started = std::chrono::steady_clock::now();
    while (counted <= options.loops) {
        clock.advance(1.0 / 60);
        pilot.step();
        app.advanceFrames(1);
        ++result.frames;
        if (!JavaCPPWrapper::sharedUtil()->logoVideoDone) HostCallbacks::videoCompleted();
        if (FtmUtil::isCrashed && !wasCrashed) ++result.crashes;
        wasCrashed = FtmUtil::isCrashed;
        if (const GameLayer* run = Autopilot::findRun(); run != currentRun) {
            currentRun = run;
            if (run) {
                ++result.runs;
                pilot.setFlightBudget(budget(budgets));
            }
        }
        if (pilot.menuEntries() > entered) {
            entered = pilot.menuEntries();
            enteredAt = result.frames;
        }
        // Counted once the entry has settled (the badge row in, the interface
        // pictures loaded) and before its timed popups come.
        if (entered > counted && result.frames - enteredAt >= SettleFrames &&
            GameApplication::isHomeReady(director->getRunningScene())) {
            counted = entered;
            lastEntryFrame = result.frames;
            Entry e;
            e.number = counted;
            e.objects = engine::Ref::liveObjectCount();
            e.nodes = engine::Node::liveNodeCount();
            e.textures = engine::TextureCache::getInstance().textureCount();
            e.textureBytes = engine::TextureCache::getInstance().textureBytes();
            e.rssKb = residentKb();
            e.heapKb = heapKb();
            e.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            result.entries.push_back(e);
            const std::vector<std::string> names = engine::TextureCache::getInstance().textureNames();
            if (counted == 2) result.baseTextures = names;
            if (counted > 2)
                for (const std::string& name : names)
                    if (!std::binary_search(result.baseTextures.begin(), result.baseTextures.end(), name) &&
                        std::find(result.newTextures.begin(), result.newTextures.end(), name) ==
                            result.newTextures.end()) {
                        std::printf("menu entry %4d: texture \"%s\" is cached, not at the baseline\n",
                                    counted, name.c_str());
                        result.newTextures.push_back(name);
                    }
            if (counted == 1 || counted % options.every == 0)
                std::printf("menu entry %4d: %s\n", counted, describe(e).c_str());
            // Some loops respawn: the host grants relics as after a watched video.
            if (counted % 3 == 0) HostCallbacks::videoCompletedCppCallback(2);
            // A day passes before every tenth loop.
            if (counted % 10 == 0) clock.advance(86400);
            // What the game played is not kept: the record would grow with every loop.
            audio.clear();
            continue;
        }
        if (result.frames - lastEntryFrame > StuckFrames) {
            result.stuck = true;
            break;
        }
    }
    pilot.letGo();
    result.popups = pilot.popupsOpened();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Options options;
    if (!parse(argc, argv, options)) return 2;
    if (!std::filesystem::exists(options.resources + "/UI")) {
        std::fprintf(stderr, "bench_menu_soak: no generated assets in %s\n", options.resources.c_str());
        return 1;
    }
    std::string dir = "/tmp/vantorel-menu-soak-XXXXXX";
    if (!mkdtemp(dir.data())) return 1;
    engine::Platform::setWritablePath(dir);
    engine::UserPreferences preferences(dir + "/UserDefault.xml");
    engine::Platform::setPreferences(&preferences);
    engine::ManualWallClock clock(1767225600);  // 2026-01-01 00:00 UTC
    engine::Platform::setWallClock(&clock);
    engine::RecordingAudioEngine audio;
    engine::Platform::setAudio(&audio);
    SilentHost host;
    engine::Platform::setHostCalls(&host);
    int errors = 0;
    engine::setLogSink([&errors](engine::LogLevel level, const std::string& line) {
        if (level != engine::LogLevel::Error) return;
        if (++errors <= 20) std::fprintf(stderr, "game error: %s\n", line.c_str());
    });
    engine::FileUtils::getInstance().setResourceRoot(options.resources + "/");
    engine::RandomSource::shared().seed(options.seed);

    std::printf("menu soak: %d loops, seed %u, flights steered %d..%d frames\n", options.loops, options.seed,
                options.budgetLow, options.budgetHigh);
    const auto started = std::chrono::steady_clock::now();
    Result r = soak(options, clock, audio);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    engine::Director::getInstance()->end();
    engine::AutoreleasePool::current().drain();
    DatabaseManager::getInstance()->close();

    const int loopsDone = int(r.entries.size()) - 1;
    if (!options.csv.empty()) {
        std::ofstream csv(options.csv);
        csv << "entry,seconds,objects,nodes,textures,texture_bytes,heap_kb,resident_kb\n";
        for (const Entry& e : r.entries)
            csv << e.number << ',' << e.seconds << ',' << e.objects << ',' << e.nodes << ',' << e.textures
                << ',' << e.textureBytes << ',' << e.heapKb << ',' << e.rssKb << '\n';
        if (!csv) std::fprintf(stderr, "bench_menu_soak: could not write %s\n", options.csv.c_str());
    }
    std::printf(
        "loops: %d of %d back at the main menu; %d runs, %d crashes (%d respawns), %d menu popups opened and "
        "closed, %lld frames, %d game errors logged\n",
        std::max(0, loopsDone), options.loops, r.runs, r.crashes, r.crashes - r.runs, r.popups, r.frames,
        errors);
    bool steady = true;
    if (r.entries.size() >= 2) {
        const Entry& base = r.entries[1];
        Entry most = base;
        std::vector<const Entry*> over;
        for (const Entry& e : r.entries) {
            most.objects = std::max(most.objects, e.objects);
            most.nodes = std::max(most.nodes, e.nodes);
            most.textures = std::max(most.textures, e.textures);
            most.textureBytes = std::max(most.textureBytes, e.textureBytes);
            most.rssKb = std::max(most.rssKb, e.rssKb);
            most.heapKb = std::max(most.heapKb, e.heapKb);
            if (e.number < 2) continue;
            if (e.objects > base.objects || e.nodes > base.nodes || e.textures > base.textures ||
                e.textureBytes > base.textureBytes || e.rssKb > base.rssKb + options.rssSlackMb * 1024)
                over.push_back(&e);
        }
        std::printf("first entry:    %s\n", describe(r.entries.front()).c_str());
        std::printf("baseline (2nd): %s\n", describe(base).c_str());
        std::printf("last entry %d: %s\n", r.entries.back().number, describe(r.entries.back()).c_str());
        std::printf(
            "largest:        objects %zu, nodes %zu, textures %zu (%.1f MB), heap in use %.1f MB, resident "
            "%.1f MB\n",
            most.objects, most.nodes, most.textures, double(most.textureBytes) / (1 << 20),
            double(most.heapKb) / 1024, double(most.rssKb) / 1024);
        std::printf("entries over the baseline: %zu\n", over.size());
        for (std::size_t i = 0; i < over.size() && i < 20; ++i)
            std::printf("  entry %d: %s\n", over[i]->number, describe(*over[i]).c_str());
        steady = over.empty();
        // The course of the memory: the second tenth of the entries against the last.
        const std::size_t tenth = r.entries.size() / 10;
        if (tenth >= 1) {
            auto average = [&](long Entry::*kb, std::size_t from) {
                double sum = 0;
                for (std::size_t i = from; i < from + tenth; ++i) sum += double(r.entries[i].*kb);
                return sum / double(tenth) / 1024;
            };
            const std::size_t last = r.entries.size() - tenth;
            const double heapEarly = average(&Entry::heapKb, tenth), heapLate = average(&Entry::heapKb, last);
            const bool heapGrew = heapLate > heapEarly + HeapGrowthMb;
            std::printf("heap in use: %.2f MB on average over entries %zu-%zu, %.2f MB over the last %zu%s\n",
                        heapEarly, tenth + 1, 2 * tenth, heapLate, tenth, heapGrew ? ": it GREW" : "");
            if (heapGrew) steady = false;
            const double early = average(&Entry::rssKb, tenth), late = average(&Entry::rssKb, last);
            const bool grew = CheckResidentCourse && late > early + ResidentGrowthMb;
            std::printf(
                "resident memory: %.1f MB on average over entries %zu-%zu, %.1f MB over the last %zu%s\n",
                early, tenth + 1, 2 * tenth, late, tenth,
                grew                  ? ": it GREW"
                : CheckResidentCourse ? ""
                                      : " (moved by the quarantine; not checked)");
            if (grew) steady = false;
        }
    }
    std::printf("time: %.1f s (%.1f ms a loop)\n", seconds, loopsDone > 0 ? seconds * 1000 / loopsDone : 0.0);
    if (r.stuck)
        std::printf("soak FAILED: no main menu for ten minutes of game time after entry %zu\n",
                    r.entries.size());
    std::printf("soak %s\n", !r.stuck && steady && loopsDone == options.loops ? "steady" : "FAILED");
    engine::Platform::setAudio(nullptr);
    engine::Platform::setHostCalls(nullptr);
    engine::Platform::setWallClock(nullptr);
    engine::Platform::setPreferences(nullptr);
    engine::setLogSink(nullptr);
    std::filesystem::remove_all(dir);
    return !r.stuck && steady && loopsDone == options.loops ? 0 : 1;
}
