// Fifty friends' pictures downloaded from a server on loopback and saved,
// while the friends screen stands and the frame thread ticks at 60 frames a
// second: the longest frame (the frame thread's own work, from the start of
// a tick to its end) while they come, and the time until all fifty are on disk.
//
//   bench_friend_pictures [--resources DIR] [--size PIXELS] [--count N]
//
// Each picture is a square PNG of noise, PIXELS on a side (200 by default),
// so that decoding it costs what a large profile picture costs; the report
// also gives the time one such decode takes when done on the spot.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Common/StoredKeys.h"
#include "HostBridge/HostCallbacks.h"
#include "Social/FriendsScreen.h"
#include "engine/director.h"
#include "engine/image.h"
#include "engine/scene.h"
#include "headless_game.h"
#include "loopback_http_server.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string noisePng(int size, unsigned seed, const std::string& scratch) {
    engine::Image image{size, size, std::vector<uint8_t>(std::size_t(size) * std::size_t(size) * 4, 255)};
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4)
        for (int c = 0; c < 3; ++c) image.pixels[i + std::size_t(c)] = uint8_t(random());
    engine::writePng(scratch, image);
    std::ifstream in(scratch, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources = HeadlessGame::defaultResources();
    int size = 200, count = 50;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--resources")
            resources = argv[i + 1];
        else if (arg == "--size")
            size = std::clamp(std::atoi(argv[i + 1]), 8, 2000);
        else if (arg == "--count")
            count = std::clamp(std::atoi(argv[i + 1]), 1, 1000);
    }
    if (!HeadlessGame::hasResources(resources, "bench_friend_pictures")) return 1;
    setenv("NO_PROXY", "127.0.0.1", 1);
    setenv("no_proxy", "127.0.0.1", 1);

    HeadlessGame game(resources, "pictures");
    const std::string dir = engine::Platform::writablePath();
    LoopbackHttpServer server;
    std::size_t bytes = 0;
    std::vector<std::string> ids;
    for (int n = 0; n < count; ++n) {
        const std::string id = std::to_string(100000 + n);
        const std::string png = noisePng(size, unsigned(n), dir + "scratch.png");
        bytes += png.size();
        server.reply("/" + id + "/picture?type=square", LoopbackHttpServer::ok(png));
        ids.push_back(id);
    }
    std::filesystem::remove(dir + "scratch.png");

    // One decode on the spot, for comparison.
    const std::string sample = noisePng(size, 999, dir + "scratch.png");
    std::filesystem::remove(dir + "scratch.png");
    const auto decodeStart = Clock::now();
    engine::Image decoded =
        engine::tryDecodeImage(reinterpret_cast<const uint8_t*>(sample.data()), sample.size());
    const double decodeMs = msSince(decodeStart);
    if (decoded.empty()) return 1;

    DatabaseManager::setDbValueWithkey(Key::LoggedIn, "1");
    for (const std::string& id : ids) HostCallbacks::setFbUserData(id, "Friend " + id);
    for (const std::string& id : ids) HostCallbacks::setParseUserData(id, 1000);
    FriendsScreen::setPictureBaseUrl(server.base());
    FtmUtil::isSplash = true;

    const auto start = Clock::now();
    engine::Scene* scene = engine::Scene::create();
    FriendsScreen* screen = FriendsScreen::create();
    scene->addChild(screen, 10000);
    engine::Director::getInstance()->runWithScene(scene);
    // The rows on screen asked for theirs; the rest are asked for as rows scrolled into view would.
    for (const std::string& id : ids)
        if (!screen->getRequestedPictures().count(id)) screen->downLoadImage(id);

    std::vector<double> frames;
    auto allOnDisk = [&] {
        return std::all_of(ids.begin(), ids.end(),
                           [&](const std::string& id) { return std::filesystem::exists(dir + id + ".png"); });
    };
    const auto frameLength = std::chrono::microseconds(16667);
    auto nextFrame = Clock::now();
    double doneMs = -1;
    while (msSince(start) < 30000) {
        const auto tick = Clock::now();
        game.app().advanceFrames(1);
        frames.push_back(msSince(tick));
        if (allOnDisk()) {
            doneMs = msSince(start);
            break;
        }
        nextFrame += frameLength;
        std::this_thread::sleep_until(nextFrame);
    }
    if (doneMs < 0) {
        std::fprintf(stderr, "bench_friend_pictures: the pictures were not all saved within 30 s\n");
        return 1;
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    std::printf("pictures: %d of %d x %d pixels, %.1f KB each on average\n", count, size, size,
                double(bytes) / count / 1024);
    std::printf("all on disk after %.1f ms (%zu frames)\n", doneMs, frames.size());
    std::printf("frame thread: longest frame %.3f ms, median %.3f ms\n", sorted.back(),
                sorted[sorted.size() / 2]);
    std::printf("one decode on the spot would take %.3f ms\n", decodeMs);
    return 0;
}
