// One headless frame of the engine: the scheduler, the actions and the
// transforms of a scene of 2,000 sprites (in batches of 29, as the game keeps
// its objects), each spinning through a repeat-forever frame animation and
// moving. "Update" draws nothing; "UpdateAndRecord" also records the draw
// commands into the null renderer, for comparison.
//
//   bench_engine_tick [--benchmark_filter=...]
//   bench_engine_tick --ticks N     runs N frames of "Update" and exits, for
//                                   valgrind --tool=callgrind (run two counts and
//                                   divide the difference of instructions)

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/headless_app.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_batch.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"

namespace {

using namespace engine;

constexpr int SpriteCount = 2000;
constexpr int FramesPerSpin = 9;

// Builds the scene into the running director.
void buildScene() {
    Image image{64 * FramesPerSpin, 64, std::vector<uint8_t>(std::size_t(64 * FramesPerSpin * 64 * 4), 200)};
    Texture2D* texture = Texture2D::createWithImage(std::move(image), "coins.png");
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < FramesPerSpin; ++i) {
        frames.push_back(SpriteFrame::create(texture, Rect(float(i * 64), 0, 64, 64), false, {}, {64, 64}));
    }
    Scene* scene = Scene::create();
    SpriteBatchNode* batch = nullptr;
    for (int i = 0; i < SpriteCount; ++i) {
        if (i % SpriteBatchNode::DefaultCapacity == 0) {
            batch = SpriteBatchNode::createWithTexture(texture);
            scene->addChild(batch);
        }
        Sprite* coin = Sprite::createWithSpriteFrame(frames[0]);
        coin->setPosition({float(i % 40) * 24, float(i / 40) * 12});
        batch->addChild(coin);
        // Start the spins at different phases, as coins added over time would be.
        Action* spin =
            RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(frames, 0.07f)));
        spin->setTag(101);
        coin->runAction(spin);
        coin->runAction(RepeatForever::create(
            Sequence::create({MoveBy::create(1.0f, {-30, 0}), MoveBy::create(1.0f, {30, 0})})));
        for (int skip = 0; skip < i % 7; ++skip) spin->step(0.01f);
    }
    Director::getInstance()->runWithScene(scene);
}

void tickScene(benchmark::State& state, bool drawing) {
    HeadlessApp app;
    app.setDrawingEnabled(drawing);
    buildScene();
    app.advanceFrames(2);
    for (auto _ : state) app.advanceFrames(1);
    state.counters["sprites"] = SpriteCount;
}

void Update(benchmark::State& state) { tickScene(state, false); }
void UpdateAndRecord(benchmark::State& state) { tickScene(state, true); }

BENCHMARK(Update)->Unit(benchmark::kMicrosecond);
BENCHMARK(UpdateAndRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--ticks") == 0) {
        const int ticks = std::atoi(argv[2]);
        HeadlessApp app;
        app.setDrawingEnabled(false);
        buildScene();
        app.advanceFrames(ticks);
        std::printf("%d ticks of %d sprites\n", ticks, SpriteCount);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
