/*
 * Covers a texture on its own, without the texture cache: what it keeps of its picture, when it is
 * freed, and which inputs are refused. Factories return autoreleased objects, so draining the pool
 * ends a texture's life and triggers the notice to the renderer.
 */
#include "engine/texture.h"

#include "asset_test_support.h"
#include "engine/renderer.h"

namespace engine {
namespace {

using testing::LogCapture;

// Collects the pointers of released textures. They may be compared but not dereferenced, since the
// objects are going away.
class ReleaseRecorder : public Renderer {
public:
    void beginFrame(Size) override {}
    void submit(DrawCommand&&) override {}
    void endFrame() override {}
    void textureReleased(Texture2D* texture) override { released.push_back(texture); }
    std::vector<Texture2D*> released;
};

Image solid(int w, int h) {
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.assign(std::size_t(w) * h * 4, 200);
    return image;
}

TEST(Texture2D, KeepsThePixelsAndTellsTheRendererWhenItGoes) {
    ReleaseRecorder renderer;
    Texture2D::setRenderer(&renderer);
    // A baseline, as other counted objects may already be alive.
    const std::size_t live = Ref::liveObjectCount();
    Texture2D* texture = Texture2D::createWithImage(solid(3, 2), "t.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_EQ(texture->getContentSize(), Size(3, 2));
    EXPECT_EQ(texture->getName(), "t.png");
    EXPECT_FALSE(texture->isRenderTarget());
    EXPECT_EQ(texture->getImage().pixels, solid(3, 2).pixels);

    // Autoreleased: the drain frees it and the renderer hears of it once.
    EXPECT_EQ(texture->getReferenceCount(), 1u);
    AutoreleasePool::current().drain();
    EXPECT_EQ(Ref::liveObjectCount(), live);
    EXPECT_EQ(renderer.released, std::vector<Texture2D*>{texture});
    // Clears the static pointer before the local renderer is destroyed.
    Texture2D::setRenderer(nullptr);
}

TEST(Texture2D, RenderTargetHasASizeAndNoPixels) {
    Texture2D* target = Texture2D::createRenderTarget(64, 32, "mask");
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->isRenderTarget());
    EXPECT_EQ(target->getPixelsWide(), 64);
    EXPECT_EQ(target->getPixelsHigh(), 32);
    EXPECT_TRUE(target->getImage().empty());
    AutoreleasePool::current().drain();
}

TEST(Texture2D, RefusesEmptyOrInconsistentPicturesAndBadTargetSizes) {
    Image shortPixels = solid(4, 4);
    // A 4 x 4 picture needs 64 bytes, so 10 contradict its stated size.
    shortPixels.pixels.resize(10);
    LogCapture log;
    EXPECT_EQ(Texture2D::createWithImage(Image{}, "empty.png"), nullptr);
    EXPECT_EQ(Texture2D::createWithImage(shortPixels, "short.png"), nullptr);
    EXPECT_EQ(Texture2D::createRenderTarget(0, 10, "zero"), nullptr);
    EXPECT_EQ(Texture2D::createRenderTarget(100000, 10, "huge"), nullptr);
    EXPECT_EQ(log.lines.size(), 4u);
    // A refused request must not leave a half-made object waiting in the autorelease pool.
    EXPECT_EQ(AutoreleasePool::current().size(), 0u);
}

}  // namespace
}  // namespace engine
