// A bitmap-font label drawn offscreen through the GL renderer.
#include <gtest/gtest.h>

#include "engine/label.h"
#include "scene_fixture.h"

using namespace engine;
using rendertest::colorNear;
using rendertest::pixelAt;
using rendertest::SceneRenderTest;

namespace {

TEST_F(SceneRenderTest, LabelDrawsItsGlyphsInItsColour) {
    Label* label = Label::createWithBMFont("pixel.fnt", "HELLO");
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 20);
    label->setScale(3);
    label->setColor({255, 220, 0});
    scene->addChild(label);

    Image image = drawScene(128, 64);
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(renderer->getLastFrameStats().drawCalls, 1);
    // HELLO has 73 lit glyph pixels; at scale 3 each covers 3 x 3 screen pixels
    // (give or take the corners the filtering rounds off or fills in).
    int lit = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) lit += pixelAt(image, x, y).r > 128;
    EXPECT_NEAR(lit, 73 * 9, 20);
    // The H's left stem, mid-height: glyph rows 1..7 of the 9-row line, from the bottom at y = 20.
    EXPECT_TRUE(colorNear(pixelAt(image, 11, 64 - 20 - 3 * 4), {255, 220, 0, 255}));
    EXPECT_TRUE(rendertest::matchesGolden(image, "scene-label.png"));
}

}  // namespace
