// Scenes drawn through the director into the GL renderer, offscreen: a sprite
// batch, a colour layer over a picture, the render-to-texture node and the
// masked sprite.
#include <gtest/gtest.h>

#include "Common/MaskedSprite.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/layer_color.h"
#include "engine/render_texture.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_batch.h"
#include "engine/texture.h"
#include "render_support.h"
#include "scene_fixture.h"

using namespace engine;
using rendertest::colorNear;
using rendertest::pixelAt;
using rendertest::SceneRenderTest;

namespace {

constexpr Color4B Black{0, 0, 0, 255};

TEST_F(SceneRenderTest, SpriteBatchIsOneDrawCallInZOrderWithFlipsTintOpacityAndVisibility) {
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(picture.get());
    scene->addChild(batch);
    batch->addChild(spriteOf(picture.get(), {20, 32}));
    Sprite* flipped = spriteOf(picture.get(), {56, 32});
    flipped->setFlipX(true);
    batch->addChild(flipped);
    Sprite* faded = spriteOf(picture.get(), {92, 32});
    faded->setOpacity(128);
    batch->addChild(faded);
    Sprite* turned = spriteOf(picture.get(), {132, 32});
    turned->setRotation(30);
    turned->setScale(0.75f);
    batch->addChild(turned, -1);
    // Added before the turned sprite's z but drawn after it: z wins over insertion.
    Sprite* tinted = spriteOf(picture.get(), {132, 32});
    tinted->setScale(0.25f);
    tinted->setColor({0, 255, 0});
    batch->addChild(tinted, 2);
    Sprite* hidden = spriteOf(picture.get(), {20, 32});
    hidden->setColor({0, 0, 0});
    hidden->setVisible(false);
    batch->addChild(hidden, 5);

    Image image = drawScene(160, 64);
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(renderer->getLastFrameStats().drawCalls, 1);
    EXPECT_TRUE(colorNear(pixelAt(image, 12, 24), {220, 40, 40, 255}));   // plain: red top left
    EXPECT_TRUE(colorNear(pixelAt(image, 48, 24), {40, 200, 60, 255}));   // flipped: green top left
    EXPECT_TRUE(colorNear(pixelAt(image, 84, 24), {110, 20, 20, 255}));   // opacity 128
    EXPECT_TRUE(colorNear(pixelAt(image, 129, 29), {0, 40, 0, 255}, 3));  // green tint over the turned one
    EXPECT_TRUE(colorNear(pixelAt(image, 2, 2), Black));
    EXPECT_TRUE(rendertest::matchesGolden(image, "scene-batch.png"));
}

TEST_F(SceneRenderTest, LooseSpritesShareADrawCallWhileTextureAndBlendStayTheSame) {
    // Drawn in z order: picture, picture, mask, picture, picture (additive), picture.
    const struct {
        Texture2D* texture;
        bool additive;
    } sprites[] = {{picture.get(), false}, {picture.get(), false}, {mask.get(), false},
                   {picture.get(), false}, {picture.get(), true},  {picture.get(), false}};
    int z = 0;
    for (const auto& s : sprites) {
        Sprite* sprite = spriteOf(s.texture, {float(16 + 8 * z), 16});
        if (s.additive) sprite->setBlendMode(BlendMode::Additive);
        scene->addChild(sprite, z++);
    }
    Image image = drawScene(96, 32);
    ASSERT_FALSE(image.empty());
    // The first two merge; the mask, the additive sprite and the last picture
    // after it each start a new call.
    EXPECT_EQ(renderer->getLastFrameStats().drawCalls, 5);
    EXPECT_EQ(renderer->getLastFrameStats().commands, 6);
}

TEST_F(SceneRenderTest, ColourLayerAtOpacity128OverAPicture) {
    Sprite* backdrop = spriteOf(picture.get(), {32, 32});
    backdrop->setScale(2);
    scene->addChild(backdrop);
    scene->addChild(LayerColor::create({255, 0, 0, 128}, 64, 64), 1);

    Image image = drawScene(64, 64);
    ASSERT_FALSE(image.empty());
    // result = layer (premultiplied 128, 0, 0) + picture x (1 - 128/255)
    EXPECT_TRUE(colorNear(pixelAt(image, 16, 16), {238, 20, 20, 255}));
    EXPECT_TRUE(colorNear(pixelAt(image, 48, 16), {148, 100, 30, 255}));
    EXPECT_TRUE(colorNear(pixelAt(image, 16, 48), {148, 30, 110, 255}));
    EXPECT_TRUE(colorNear(pixelAt(image, 48, 48), {188, 55, 10, 255}));
    EXPECT_TRUE(rendertest::matchesGolden(image, "layer.png"));
}

TEST_F(SceneRenderTest, RenderTextureDrawsChildrenInItsOwnSpaceAndShowsTheResult) {
    RenderTexture* capture = RenderTexture::create(32, 32);
    ASSERT_NE(capture, nullptr);
    capture->setClearColor({0, 255, 0, 255});
    // In the texture's space the picture is centred on the top-right corner:
    // only its bottom-left (blue) quarter falls inside, in the top-right quarter.
    capture->addChild(spriteOf(picture.get(), {32, 32}));
    // The node itself is elsewhere and twice the size: that does not move what is inside.
    capture->setPosition(48, 32);
    capture->setScale(2);
    scene->addChild(capture);

    Image image = drawScene(96, 64);
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(renderer->getLastFrameStats().targetPasses, 1);
    Image inside = renderer->readRenderTarget(capture->getTexture());
    ASSERT_EQ(inside.width, 32);
    EXPECT_TRUE(colorNear(pixelAt(inside, 4, 28), {0, 255, 0, 255}));  // the clear colour
    EXPECT_TRUE(colorNear(pixelAt(inside, 20, 20), {0, 255, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(inside, 20, 4), {40, 60, 220, 255}));  // the picture's blue quarter
    // On screen the 32 x 32 texture covers 64 x 64 around (48, 32).
    EXPECT_TRUE(colorNear(pixelAt(image, 20, 60), {0, 255, 0, 255}));
    EXPECT_TRUE(colorNear(pixelAt(image, 56, 8), {40, 60, 220, 255}));
    EXPECT_TRUE(colorNear(pixelAt(image, 4, 32), Black));
}

TEST_F(SceneRenderTest, MaskedSpriteCutsThePictureToTheMask) {
    MaskedSprite* masked =
        MaskedSprite::create(Sprite::createWithTexture(mask.get()), spriteOf(picture.get(), {16, 16}));
    ASSERT_NE(masked, nullptr);
    masked->setPosition(32, 32);
    scene->addChild(masked);
    // A plain copy of the picture beside it, for comparison.
    scene->addChild(spriteOf(picture.get(), {72, 32}));

    Image image = drawScene(96, 64);
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(renderer->getLastFrameStats().targetPasses, 1);
    EXPECT_TRUE(colorNear(pixelAt(image, 16 + 13, 16 + 13), {220, 40, 40, 255}));   // inside the disc
    EXPECT_TRUE(colorNear(pixelAt(image, 16 + 19, 16 + 19), {120, 110, 20, 255}));  // half-clear yellow
    EXPECT_TRUE(colorNear(pixelAt(image, 16 + 5, 16 + 14), {110, 20, 20, 255}));    // the half ring: red / 2
    EXPECT_TRUE(colorNear(pixelAt(image, 16 + 1, 16 + 1), Black));                  // outside the mask
    EXPECT_TRUE(rendertest::matchesGolden(image, "masked.png"));
}

TEST_F(SceneRenderTest, MaskCutFromALargerTextureIsSampledAtItsOwnPlace) {
    // The mask sits in the right half of a 64 x 32 sheet whose left half is opaque.
    Image sheet{64, 32, std::vector<uint8_t>(64 * 32 * 4, 255)};
    const Image& disc = mask->getImage();
    for (int y = 0; y < 32; ++y)
        std::copy_n(disc.pixels.begin() + y * 32 * 4, 32 * 4, sheet.pixels.begin() + (y * 64 + 32) * 4);
    RefPtr<Texture2D> sheetTexture = Texture2D::createWithImage(std::move(sheet), "sheet");
    Sprite* maskFrame = Sprite::createWithTexture(sheetTexture.get(), Rect(32, 0, 32, 32));
    MaskedSprite* masked = MaskedSprite::create(maskFrame, spriteOf(picture.get(), {16, 16}));
    ASSERT_NE(masked, nullptr);
    masked->setPosition(32, 32);
    masked->setOpacity(128);
    scene->addChild(masked);

    Image image = drawScene(64, 64);
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(renderer->getLastFrameStats().targetPasses, 2);
    EXPECT_TRUE(colorNear(pixelAt(image, 16 + 1, 16 + 1), Black));                 // the corner is still cut
    EXPECT_TRUE(colorNear(pixelAt(image, 16 + 13, 16 + 13), {110, 20, 20, 255}));  // red at opacity 128
}

}  // namespace
