// The GL renderer on raw draw commands, offscreen: batching into draw calls,
// premultiplied blending, render targets and the masked-sprite shader.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "engine/ref.h"
#include "engine/texture.h"
#include "render_support.h"

using namespace engine;
using rendertest::colorNear;
using rendertest::pixelAt;
using rendertest::quad;

namespace {

class GLRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(rendertest::context(), nullptr) << "no offscreen OpenGL ES 2 context";
        picture = rendertest::fixtureTexture("picture.png");
        mask = rendertest::fixtureTexture("mask.png");
        ASSERT_TRUE(picture && mask);
    }
    void TearDown() override {
        picture.reset();
        mask.reset();
        renderer.reset();
        AutoreleasePool::current().drain();
    }
    Image draw(int width, int height, std::vector<DrawCommand> commands) {
        renderer.reset();  // one renderer at a time: it is the one told about dying textures
        renderer = rendertest::makeRenderer(width, height);
        if (!renderer) return {};
        renderer->beginFrame({float(width), float(height)});
        for (DrawCommand& command : commands) renderer->submit(std::move(command));
        renderer->endFrame();
        return renderer->readOutput();
    }

    RefPtr<Texture2D> picture;  // quadrants: red, green / blue, yellow at alpha 128
    RefPtr<Texture2D> mask;     // opaque disc of radius 10, alpha 128 ring to 14, clear outside
    std::unique_ptr<GLRenderer> renderer;
};

constexpr Color4B White{255, 255, 255, 255};
constexpr Color4B Black{0, 0, 0, 255};

TEST_F(GLRendererTest, SpritesOfOneTextureAreOneDrawCallWithFlipsTintsAndOpacity) {
    std::vector<DrawCommand> commands;
    commands.push_back(quad(picture.get(), {4, 28, 32, 32}, White));
    // Flipped horizontally: the columns of the texture run backwards.
    commands.push_back(quad(picture.get(), {40, 28, 32, 32}, White, {1, 0, -1, 1}));
    // Opacity 128, premultiplied into the vertex colour.
    commands.push_back(quad(picture.get(), {76, 28, 32, 32}, {128, 128, 128, 128}));
    commands.push_back(rendertest::rotatedQuad(picture.get(), {118, 20, 32, 32}, 30, White));
    Image image = draw(160, 64, std::move(commands));
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(renderer->getLastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer->getLastFrameStats().commands, 4);

    // Rows count from the top: the sprites span rows 4..35.
    EXPECT_TRUE(colorNear(pixelAt(image, 12, 12), {220, 40, 40, 255}));   // top-left red
    EXPECT_TRUE(colorNear(pixelAt(image, 28, 12), {40, 200, 60, 255}));   // top-right green
    EXPECT_TRUE(colorNear(pixelAt(image, 12, 28), {40, 60, 220, 255}));   // bottom-left blue
    EXPECT_TRUE(colorNear(pixelAt(image, 28, 28), {120, 110, 20, 255}));  // half-clear yellow over black
    EXPECT_TRUE(colorNear(pixelAt(image, 48, 12), {40, 200, 60, 255}));   // flipped: green on the left
    EXPECT_TRUE(colorNear(pixelAt(image, 84, 12), {110, 20, 20, 255}));   // red at half opacity
    EXPECT_TRUE(colorNear(pixelAt(image, 2, 2), Black));
    EXPECT_TRUE(rendertest::matchesGolden(image, "sprites.png"));
}

TEST_F(GLRendererTest, ColourLayerAtOpacity128OverAPicture) {
    std::vector<DrawCommand> commands;
    commands.push_back(quad(picture.get(), {0, 0, 64, 64}, White));
    // A red colour layer at opacity 128: premultiplied (128, 0, 0, 128).
    commands.push_back(quad(nullptr, {0, 0, 64, 64}, {128, 0, 0, 128}));
    Image image = draw(64, 64, std::move(commands));
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(renderer->getLastFrameStats().drawCalls, 2);
    // result = layer + picture x (1 - 128/255)
    EXPECT_TRUE(colorNear(pixelAt(image, 16, 16), {238, 20, 20, 255}));
    EXPECT_TRUE(colorNear(pixelAt(image, 48, 16), {148, 100, 30, 255}));
    EXPECT_TRUE(colorNear(pixelAt(image, 16, 48), {148, 30, 110, 255}));
    EXPECT_TRUE(colorNear(pixelAt(image, 48, 48), {188, 55, 10, 255}));
    EXPECT_TRUE(rendertest::matchesGolden(image, "layer.png"));
}

TEST_F(GLRendererTest, MaskedSpriteShowsThePictureThroughTheMaskAlpha) {
    RefPtr<Texture2D> target = Texture2D::createRenderTarget(32, 32, "masked");
    std::vector<DrawCommand> commands;
    DrawCommand begin;
    begin.kind = DrawCommand::Kind::BeginRenderTarget;
    begin.target = target.get();
    commands.push_back(std::move(begin));
    commands.push_back(quad(picture.get(), {0, 0, 32, 32}, White));
    DrawCommand end;
    end.kind = DrawCommand::Kind::EndRenderTarget;
    commands.push_back(std::move(end));
    DrawCommand masked = quad(target.get(), {16, 16, 32, 32}, White);
    masked.shader = ShaderKind::MaskedSprite;
    masked.mask = mask.get();
    commands.push_back(std::move(masked));
    // A plain quad of the captured texture next to it: the capture keeps its orientation.
    commands.push_back(quad(target.get(), {56, 16, 32, 32}, White));

    Image image = draw(96, 64, std::move(commands));
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(renderer->getLastFrameStats().targetPasses, 1);
    // The sprite occupies columns 16..47 and rows 16..47 (from the top).
    EXPECT_TRUE(colorNear(pixelAt(image, 16 + 13, 16 + 13), {220, 40, 40, 255}));   // inside the disc
    EXPECT_TRUE(colorNear(pixelAt(image, 16 + 19, 16 + 19), {120, 110, 20, 255}));  // half-clear yellow
    EXPECT_TRUE(colorNear(pixelAt(image, 16 + 5, 16 + 14), {110, 20, 20, 255}));    // the half ring: red / 2
    EXPECT_TRUE(colorNear(pixelAt(image, 16 + 1, 16 + 1), Black));                  // outside the mask
    EXPECT_TRUE(colorNear(pixelAt(image, 56 + 1, 16 + 1), {220, 40, 40, 255}));     // capture, top left
    EXPECT_TRUE(colorNear(pixelAt(image, 56 + 30, 16 + 30), {120, 110, 20, 255}));  // capture, bottom right

    Image captured = renderer->readRenderTarget(target.get());
    ASSERT_EQ(captured.width, 32);
    EXPECT_TRUE(colorNear(pixelAt(captured, 0, 0), {220, 40, 40, 255}));
    EXPECT_TRUE(colorNear(pixelAt(captured, 31, 31), {120, 110, 20, 128}));
    EXPECT_TRUE(rendertest::matchesGolden(image, "masked.png"));
}

TEST_F(GLRendererTest, NestedRenderTargetsReturnToTheEnclosingTarget) {
    RefPtr<Texture2D> outer = Texture2D::createRenderTarget(16, 16, "outer");
    RefPtr<Texture2D> inner = Texture2D::createRenderTarget(8, 8, "inner");
    auto marker = [](DrawCommand::Kind kind, Texture2D* target, Color4B clear = {0, 0, 0, 0}) {
        DrawCommand c;
        c.kind = kind;
        c.target = target;
        c.clearColor = clear;
        return c;
    };
    std::vector<DrawCommand> commands;
    commands.push_back(marker(DrawCommand::Kind::BeginRenderTarget, outer.get(), {0, 0, 255, 255}));
    commands.push_back(marker(DrawCommand::Kind::BeginRenderTarget, inner.get(), {0, 255, 0, 255}));
    commands.push_back(marker(DrawCommand::Kind::EndRenderTarget, nullptr));
    // Back in the outer target: this red square lands there, not on the screen.
    commands.push_back(quad(nullptr, {0, 0, 4, 4}, {255, 0, 0, 255}));
    commands.push_back(marker(DrawCommand::Kind::EndRenderTarget, nullptr));
    commands.push_back(quad(nullptr, {0, 0, 2, 2}, White));
    Image image = draw(32, 32, std::move(commands));
    ASSERT_FALSE(image.empty());
    Image outerPixels = renderer->readRenderTarget(outer.get());
    Image innerPixels = renderer->readRenderTarget(inner.get());
    ASSERT_FALSE(outerPixels.empty());
    ASSERT_FALSE(innerPixels.empty());
    EXPECT_TRUE(colorNear(pixelAt(innerPixels, 4, 4), {0, 255, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(outerPixels, 1, 15), {255, 0, 0, 255}));  // bottom-left corner
    EXPECT_TRUE(colorNear(pixelAt(outerPixels, 10, 4), {0, 0, 255, 255}));
    EXPECT_TRUE(colorNear(pixelAt(image, 0, 31), White));
    EXPECT_TRUE(colorNear(pixelAt(image, 3, 29), Black));  // the red square did not reach the screen
}

TEST_F(GLRendererTest, ClippedCommandsDrawOnlyInsideTheirRectangle) {
    RefPtr<Texture2D> target = Texture2D::createRenderTarget(16, 16, "clipped");
    std::vector<DrawCommand> commands;
    DrawCommand screen = quad(nullptr, {0, 0, 64, 64}, White);
    screen.clip = true;
    screen.clipRect = {8, 16, 16, 16};  // design points: pixels (4, 8)-(12, 16) of the 32 x 32 output
    commands.push_back(std::move(screen));
    DrawCommand begin;
    begin.kind = DrawCommand::Kind::BeginRenderTarget;
    begin.target = target.get();
    commands.push_back(std::move(begin));
    DrawCommand inside = quad(nullptr, {0, 0, 16, 16}, {255, 0, 0, 255});
    inside.clip = true;
    inside.clipRect = {0, 0, 8, 8};  // the target's bottom-left quarter
    commands.push_back(std::move(inside));
    DrawCommand end;
    end.kind = DrawCommand::Kind::EndRenderTarget;
    commands.push_back(std::move(end));
    // Unclipped again after the clipped ones.
    commands.push_back(quad(nullptr, {60, 60, 4, 4}, White));

    renderer = rendertest::makeRenderer(32, 32);
    ASSERT_TRUE(renderer);
    renderer->beginFrame({64, 64});
    for (DrawCommand& c : commands) renderer->submit(std::move(c));
    renderer->endFrame();
    Image image = renderer->readOutput();
    EXPECT_TRUE(colorNear(pixelAt(image, 5, 31 - 9), White));
    EXPECT_TRUE(colorNear(pixelAt(image, 11, 31 - 15), White));
    EXPECT_TRUE(colorNear(pixelAt(image, 3, 31 - 9), Black));
    EXPECT_TRUE(colorNear(pixelAt(image, 5, 31 - 17), Black));
    EXPECT_TRUE(colorNear(pixelAt(image, 31, 0), White));
    Image captured = renderer->readRenderTarget(target.get());
    ASSERT_FALSE(captured.empty());
    EXPECT_TRUE(colorNear(pixelAt(captured, 2, 14), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(captured, 2, 4), {0, 0, 0, 0}));
    EXPECT_TRUE(colorNear(pixelAt(captured, 12, 14), {0, 0, 0, 0}));
}

TEST_F(GLRendererTest, DesignAreaIsStretchedOverTheWholeOutput) {
    std::vector<DrawCommand> commands;
    // The right half of a 960 x 640 design, drawn into 96 x 64 pixels.
    commands.push_back(quad(nullptr, {480, 0, 480, 640}, White));
    renderer = rendertest::makeRenderer(96, 64);
    ASSERT_TRUE(renderer);
    renderer->beginFrame({960, 640});
    for (DrawCommand& c : commands) renderer->submit(std::move(c));
    renderer->endFrame();
    Image image = renderer->readOutput();
    EXPECT_TRUE(colorNear(pixelAt(image, 47, 32), Black));
    EXPECT_TRUE(colorNear(pixelAt(image, 48, 32), White));
    EXPECT_TRUE(colorNear(pixelAt(image, 95, 0), White));
}

TEST_F(GLRendererTest, TextureDyingMidFrameIsSkippedAndItsGLCopyFreed) {
    renderer = rendertest::makeRenderer(32, 32);
    ASSERT_TRUE(renderer);
    // First frame uploads the picture.
    renderer->beginFrame({32, 32});
    renderer->submit(quad(picture.get(), {0, 0, 32, 32}, White));
    renderer->endFrame();
    const GLuint handle = picture->rendererHandle;
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(glIsTexture(handle), GL_TRUE);

    renderer->beginFrame({32, 32});
    renderer->submit(quad(picture.get(), {0, 0, 32, 32}, White));
    picture.reset();
    AutoreleasePool::current().drain();  // the last reference goes
    renderer->endFrame();
    EXPECT_EQ(glIsTexture(handle), GL_FALSE);
    EXPECT_EQ(renderer->getLastFrameStats().drawCalls, 0);
    EXPECT_TRUE(colorNear(pixelAt(renderer->readOutput(), 16, 16), Black));
}

TEST_F(GLRendererTest, TextureGoneWithoutWordIsNotMistakenForANewOne) {
    renderer = rendertest::makeRenderer(8, 8);
    ASSERT_TRUE(renderer);
    auto solid = [](uint8_t r, uint8_t g, uint8_t b) {
        Image image{2, 2, {}};
        for (int i = 0; i < 4; ++i) image.pixels.insert(image.pixels.end(), {r, g, b, 255});
        return Texture2D::createWithImage(std::move(image), "solid");
    };
    auto drawOnce = [&](Texture2D* texture) {
        renderer->beginFrame({8, 8});
        renderer->submit(quad(texture, {0, 0, 8, 8}, White));
        renderer->endFrame();
        return pixelAt(renderer->readOutput(), 4, 4);
    };
    Texture2D* red = solid(255, 0, 0);
    red->retain();
    AutoreleasePool::current().drain();
    EXPECT_TRUE(colorNear(drawOnce(red), {255, 0, 0, 255}));
    // No renderer is told when it goes (as when the director has let go of its renderer).
    Texture2D::setRenderer(nullptr);
    const void* gone = red;
    red->release();
    // A memory checker holds freed memory back for a while: push it through.
    for (int i = 0; i < 300; ++i) delete[] new char[1 << 20];
    // New textures until one takes the address the red one had.
    std::vector<RefPtr<Texture2D>> blues;
    for (int i = 0; i < 256 && (blues.empty() || blues.back().get() != gone); ++i)
        blues.push_back(solid(0, 0, 255));
    if (blues.back().get() != gone) GTEST_SKIP() << "the allocator did not hand the address out again";
    EXPECT_TRUE(colorNear(drawOnce(blues.back().get()), {0, 0, 255, 255}));
}

// Two bands of rows at least: red above, blue below.
Texture2D* tallTwoColourTexture() {
    const int width = 64, height = 4096;
    Image image{width, height, {}};
    image.pixels.reserve(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.insert(image.pixels.end(), {uint8_t(y < height / 2 ? 255 : 0), 0,
                                                     uint8_t(y < height / 2 ? 0 : 255), 255});
    return Texture2D::createWithImage(std::move(image), "tall");
}

TEST_F(GLRendererTest, APreparedTextureIsCopiedBandByBandAndADrawCompletesIt) {
    renderer = rendertest::makeRenderer(8, 8);
    ASSERT_TRUE(renderer);
    const int warmUps = renderer->warmUpsLeft();
    // One step of each kind a frame.
    renderer->setPrepareSeconds(0);
    RefPtr<Texture2D> tall(tallTwoColourTexture());
    renderer->prepareTexture(tall.get());
    renderer->prepareTexture(tall.get());
    ASSERT_EQ(renderer->preparedTexturesWaiting(), 1u) << "asked twice, queued once";
    // Its storage, then its first band.
    for (int frame = 0; frame < 2; ++frame) {
        renderer->beginFrame({8, 8});
        renderer->endFrame();
    }
    ASSERT_NE(tall->rendererHandle, 0u);
    ASSERT_EQ(renderer->preparedTexturesWaiting(), 1u) << "the bottom band is still to come";

    // Drawn before the rest has come: the draw copies it and shows all of it.
    renderer->beginFrame({8, 8});
    renderer->submit(quad(tall.get(), {0, 0, 8, 8}, White));
    renderer->endFrame();
    const Image image = renderer->readOutput();
    EXPECT_TRUE(colorNear(pixelAt(image, 4, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(image, 4, 7), {0, 0, 255, 255}));
    EXPECT_EQ(renderer->preparedTexturesWaiting(), 0u);
    EXPECT_EQ(renderer->warmUpsLeft(), warmUps - 3) << "one shader and blend pair a frame";
}

TEST_F(GLRendererTest, APreparedTextureThatDiesHalfCopiedLeavesTheQueueAndFreesItsCopy) {
    renderer = rendertest::makeRenderer(8, 8);
    ASSERT_TRUE(renderer);
    renderer->setPrepareSeconds(0);
    RefPtr<Texture2D> tall(tallTwoColourTexture());
    renderer->prepareTexture(tall.get());
    renderer->beginFrame({8, 8});
    renderer->endFrame();
    const GLuint handle = tall->rendererHandle;
    ASSERT_EQ(glIsTexture(handle), GL_TRUE);
    tall.reset();
    AutoreleasePool::current().drain();
    EXPECT_EQ(renderer->preparedTexturesWaiting(), 0u);
    EXPECT_EQ(glIsTexture(handle), GL_FALSE);
    renderer->beginFrame({8, 8});
    renderer->endFrame();
    // A render target has nothing to copy.
    RefPtr<Texture2D> target(Texture2D::createRenderTarget(4, 4, "target"));
    renderer->prepareTexture(target.get());
    EXPECT_EQ(renderer->preparedTexturesWaiting(), 0u);
}

TEST_F(GLRendererTest, ATextureWaitingForItsPixelsGetsItsStorageWithoutBeingDecoded) {
    const std::string path = std::string(VANTOREL_FIXTURES) + "/render/picture.png";
    int width = 0, height = 0;
    ASSERT_TRUE(readImageFileSize(path, width, height));
    RefPtr<Texture2D> pending(Texture2D::createDeferred(width, height, "picture.png", path));
    renderer = rendertest::makeRenderer(64, 64);
    ASSERT_TRUE(renderer);
    renderer->prepareTexture(pending.get());
    renderer->prepareAll();
    EXPECT_NE(pending->rendererHandle, 0u);
    EXPECT_TRUE(pending->isPending()) << "preparing decodes nothing on the frame thread";
    EXPECT_EQ(renderer->preparedTexturesWaiting(), 0u) << "it waits for its pixels out of the queue";

    // Drawn before its pixels came: decoded then, as any pending texture is, and copied whole.
    renderer->beginFrame({64, 64});
    renderer->submit(quad(pending.get(), {0, 0, 64, 64}, White));
    renderer->endFrame();
    const Image image = renderer->readOutput();
    EXPECT_TRUE(colorNear(pixelAt(image, 16, 16), {220, 40, 40, 255}));
    EXPECT_TRUE(colorNear(pixelAt(image, 16, 48), {40, 60, 220, 255}));
}

TEST_F(GLRendererTest, ShaderWarmUpsLeaveNothingOnTheFramesThatDrawThem) {
    renderer = rendertest::makeRenderer(8, 8);
    ASSERT_TRUE(renderer);
    renderer->setPrepareSeconds(0);
    const int warmUps = renderer->warmUpsLeft();
    ASSERT_GT(warmUps, 1);
    renderer->setClearColor({0, 1, 0, 1});
    renderer->beginFrame({8, 8});
    renderer->endFrame();
    EXPECT_EQ(renderer->warmUpsLeft(), warmUps - 1);
    const Image image = renderer->readOutput();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_TRUE(colorNear(pixelAt(image, x, y), {0, 255, 0, 255})) << x << "," << y;
    renderer->warmUp();
    EXPECT_EQ(renderer->warmUpsLeft(), 0);
}

}  // namespace
