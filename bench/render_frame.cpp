// The renderer on a scene like a run: two scrolling backgrounds, four sprite
// batches of 100 sprites, 20 labels and a particle trail.
//
//   BM_BuildFrame        a whole tick (updates, draw commands, merging into
//                        draw calls) with no GL: the CPU cost of a frame's vertex data
//   BM_DrawCommandsOnly  the scene walk and merging alone, no updates
//   BM_SoftwareRasterizer the same frame drawn by Mesa's software rasterizer
//                        offscreen at 960 x 640, glFinish included (for information)
//
// Counters: draw_calls and vertices per frame.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "draw_batcher.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_batch.h"
#include "engine/texture.h"
#include "gl_renderer.h"
#include "offscreen_context.h"

using namespace engine;

namespace {

// The offscreen context is created at this size too, and the background sprites are 960 wide, so
// one of them spans the full width.
constexpr Size Design{960, 640};

// Merges commands into draw calls exactly as the GL renderer does, without GL.
class BatchingRenderer final : public Renderer {
public:
    void beginFrame(Size) override { batcher_.clear(); }
    void submit(DrawCommand&& command) override { batcher_.add(std::move(command)); }
    // Copies the totals out of the batcher, which keeps its data until the next beginFrame()
    // clears it. After a benchmark loop the two fields therefore hold the figures of the last
    // frame, not a sum or an average.
    void endFrame() override {
        drawCalls = batcher_.drawCallCount();
        vertices = int(batcher_.vertices().size());
    }
    void textureReleased(Texture2D* texture) override { batcher_.forgetTexture(texture); }
    int drawCalls = 0;
    int vertices = 0;

private:
    DrawBatcher batcher_;
};

// Builds an RGBA image of one colour with premultiplied alpha: each colour channel is scaled by a
// / 255 before it is stored. With r = 240 and a = 200 the stored red is 240 * 200 / 255 = 188. The
// product is computed as int, so it can't overflow a byte before the division.
Texture2D* solidTexture(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a, const char* name) {
    Image image{w, h, std::vector<uint8_t>(std::size_t(w) * std::size_t(h) * 4)};
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = uint8_t(r * a / 255);
        image.pixels[i + 1] = uint8_t(g * a / 255);
        image.pixels[i + 2] = uint8_t(b * a / 255);
        image.pixels[i + 3] = a;
    }
    return Texture2D::createWithImage(std::move(image), name);
}

// A small bitmap font of block glyphs for the digits and "m", written to a temporary folder.
std::string writeFont() {
    // The process id keeps benchmark processes running at the same time out of each other's
    // folder. Later calls in one process reuse the folder and overwrite its files.
    const auto dir =
        std::filesystem::temp_directory_path() / ("vantorel-bench-font-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string chars = "0123456789m";
    Image page{128, 16, std::vector<uint8_t>(128 * 16 * 4, 0)};
    std::ofstream fnt(dir / "bench.fnt");
    fnt << "info face=\"Bench\" size=14\ncommon lineHeight=16 base=14 scaleW=128 scaleH=16 pages=1\n"
        << "page id=0 file=\"bench_0.png\"\nchars count=" << chars.size() << "\n";
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // Cells are 11 pixels apart and glyphs 9 wide, so the eleventh glyph covers x = 110 to 118
        // and still fits the 128-pixel page. More characters would need a wider page.
        const int x0 = int(i) * 11;
        for (int y = 1; y < 15; ++y)
            for (int x = x0; x < x0 + 9; ++x) {
                // Leaves a hollow box with a border two pixels thick: rows 1, 2, 13 and 14, and
                // the first and last two columns of the glyph.
                const bool edge = y < 3 || y > 12 || x < x0 + 2 || x > x0 + 6;
                if (edge) std::fill_n(page.pixels.begin() + (y * 128 + x) * 4, 4, uint8_t(255));
            }
        // The rectangle must match the pixels drawn above: y from 1 to 14 gives y=1 height=14. The
        // cast to int writes the character code, such as 48 for "0", instead of the character
        // itself.
        fnt << "char id=" << int(chars[i]) << " x=" << x0 << " y=1 width=9 height=14 xoffset=0 yoffset=1 "
            << "xadvance=10 page=0 chnl=15\n";
    }
    writePng((dir / "bench_0.png").string(), page);
    return dir.string() + "/";
}

// The run-like scene, and one frame's worth of scrolling.
class RunScene {
public:
    RunScene() {
        // The font folder has to be set before the labels below load bench.fnt by its bare name.
        FileUtils::getInstance().setResourceRoot(writeFont());
        // A fixed seed makes the draws from the shared random source repeat from one scene to the
        // next.
        RandomSource::shared().seed(7);
        scene_ = Scene::create();
        Texture2D* sky = solidTexture(960, 640, 120, 180, 240, 255, "sky");
        Texture2D* hills = solidTexture(960, 220, 40, 110, 50, 255, "hills");
        for (int i = 0; i < 2; ++i) {
            Sprite* s = Sprite::createWithTexture(sky);
            s->setAnchorPoint({0, 0});
            s->setPosition(float(i) * 960, 0);
            scene_->addChild(s, -10);
            backgrounds_.push_back(s);
        }
        for (int i = 0; i < 2; ++i) {
            Sprite* s = Sprite::createWithTexture(hills);
            s->setAnchorPoint({0, 0});
            s->setPosition(float(i) * 960, 0);
            scene_->addChild(s, -9);
            backgrounds_.push_back(s);
        }
        const Color4B tones[4] = {
            {230, 200, 40, 255}, {200, 60, 40, 255}, {90, 90, 100, 255}, {240, 240, 240, 200}};
        // The batches take z-orders 0 to 3, between the backgrounds at -10 and -9 and the trail at
        // 10; the labels lie on top at 20.
        for (int b = 0; b < 4; ++b) {
            Texture2D* atlas =
                solidTexture(256, 256, tones[b].r, tones[b].g, tones[b].b, tones[b].a, "atlas");
            SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(atlas, 100);
            scene_->addChild(batch, b);
            for (int i = 0; i < 100; ++i) {
                // Cycles through a 4 x 4 grid of 64-pixel cells: i = 5 takes the rectangle at (64,
                // 64).
                Sprite* s =
                    Sprite::createWithTexture(atlas, Rect(float(i % 4) * 64, float(i / 4 % 4) * 64, 48, 48));
                // Spreads the sprites without random numbers: x stays within 0 to 1399 and y
                // within 80 to 559, and b * 97 shifts each batch against the others.
                s->setPosition(float(i * 37 % 1400), float(80 + (i * 53 + b * 97) % 480));
                s->setRotation(float(i % 8) * 10);
                batch->addChild(s);
                objects_.push_back(s);
            }
        }
        for (int i = 0; i < 20; ++i) {
            // The texts run from "1000m" to "1703m" and use only characters that writeFont()
            // draws.
            Label* label = Label::createWithBMFont("bench.fnt", std::to_string(1000 + i * 37) + "m");
            label->setPosition(60 + float(i % 5) * 200, 560 - float(i / 5) * 30);
            scene_->addChild(label, 20);
            labels_.push_back(label);
        }
        ParticleSystem* trail = ParticleSystem::createSun();
        trail->setTexture(solidTexture(32, 32, 255, 200, 120, 255, "smoke"));
        trail->setPosition(300, 320);
        scene_->addChild(trail, 10);
    }

    Scene* scene() const { return scene_; }

    // Backgrounds and objects move left as in a run; a label counts up.
    void scroll() {
        ++frame_;
        for (Sprite* s : backgrounds_) {
            float x = s->getPositionX() - 3;
            // The two copies start at 0 and 960. After 320 frames the first reaches -960 and jumps
            // to 960 just as the second arrives at 0, so no gap opens.
            if (x <= -960) x += 1920;
            s->setPositionX(x);
        }
        for (Sprite* s : objects_) {
            float x = s->getPositionX() - 6;
            // A sprite starting at x = 0 reaches -66 after 11 frames and re-enters at 1394, beyond
            // the right edge of the 960-wide view.
            if (x < -60) x += 1460;
            s->setPositionX(x);
        }
        // The text changes every frame, so the label's update is part of the measured work. The
        // modulo limits it to five digits and the "m".
        labels_[0]->setString(std::to_string(frame_ % 100000) + "m");
    }

private:
    Scene* scene_ = nullptr;  // run by the director
    std::vector<Sprite*> backgrounds_, objects_;
    std::vector<Label*> labels_;
    long frame_ = 0;
};

// Starts the scene on the director with `renderer` and lets the trail fill up.
std::unique_ptr<RunScene> startScene(Renderer* renderer) {
    Director* director = Director::getInstance();
    // Ends whatever an earlier benchmark left on the director before the new renderer and scene
    // are put in place.
    director->end();
    director->setDesignResolutionSize(Design);
    director->setRenderer(renderer);
    auto run = std::make_unique<RunScene>();
    director->runWithScene(run->scene());
    // Two seconds of simulated time, flown before the caller starts timing.
    for (int i = 0; i < 120; ++i) {
        run->scroll();
        director->tick(1.0f / 60);
    }
    return run;
}

void BM_BuildFrame(benchmark::State& state) {
    BatchingRenderer renderer;
    auto run = startScene(&renderer);
    Director* director = Director::getInstance();
    for (auto _ : state) {
        run->scroll();
        director->tick(1.0f / 60);
    }
    state.counters["draw_calls"] = renderer.drawCalls;
    state.counters["vertices"] = renderer.vertices;
    director->end();
    // The renderer is a local variable, so the director must let go of it before this function
    // returns.
    director->setRenderer(nullptr);
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawCommandsOnly(benchmark::State& state) {
    BatchingRenderer renderer;
    auto run = startScene(&renderer);
    for (auto _ : state) {
        run->scroll();
        renderer.beginFrame(Design);
        // Walks the scene directly instead of through Director::tick(). The scroll() call above is
        // still inside the timed loop, so moving the sprites and changing the label count towards
        // the result.
        run->scene()->visit(&renderer, AffineTransform::identity(), false);
        renderer.endFrame();
    }
    state.counters["draw_calls"] = renderer.drawCalls;
    state.counters["vertices"] = renderer.vertices;
    Director::getInstance()->end();
    Director::getInstance()->setRenderer(nullptr);
}
BENCHMARK(BM_DrawCommandsOnly)->Unit(benchmark::kMicrosecond);

void BM_SoftwareRasterizer(benchmark::State& state) {
    // Declared before the renderer so that it is destroyed after it.
    auto context = OffscreenContext::create(int(Design.width), int(Design.height));
    if (!context) {
        state.SkipWithError("no offscreen OpenGL ES 2 context");
        return;
    }
    auto renderer = GLRenderer::create();
    renderer->setOutput(context->getFramebuffer(), context->getWidth(), context->getHeight());
    {
        auto run = startScene(renderer.get());
        Director* director = Director::getInstance();
        for (auto _ : state) {
            run->scroll();
            director->tick(1.0f / 60);
            // Waits until the frame is really drawn; otherwise an iteration could end with
            // rendering still pending.
            glFinish();
        }
        state.counters["draw_calls"] = renderer->getLastFrameStats().drawCalls;
        state.counters["vertices"] = renderer->getLastFrameStats().vertices;
        director->end();
        director->setRenderer(nullptr);
    }
    // Empties the autorelease pool while the renderer and the GL context still exist, so that
    // objects it frees can still release their GL resources. The renderer goes next, and the
    // context last, on return.
    AutoreleasePool::current().drain();
    renderer.reset();
}
BENCHMARK(BM_SoftwareRasterizer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
