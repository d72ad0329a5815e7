// The radial progress timer and the particle emitter drawn offscreen through
// the GL renderer: the sweep shows only its share of the picture, and
// additive particles add their light to what is below.
#include <gtest/gtest.h>

#include "engine/layer_color.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "scene_fixture.h"

using namespace engine;
using rendertest::colorNear;
using rendertest::pixelAt;
using rendertest::SceneRenderTest;

namespace {

constexpr Color4B Black{0, 0, 0, 255};

TEST_F(SceneRenderTest, RadialProgressTimerShowsOnlyTheSweptShare) {
    struct Case {
        float percent;
        bool reverse;
        bool topRight, bottomRight, bottomLeft, topLeft;  // which quarters show
    };
    const Case cases[] = {
        {25, false, true, false, false, false},  // a quarter clockwise from 12 o'clock
        {50, false, true, true, false, false},   // the right half
        {75, false, true, true, true, false},    // all but the top left
        {25, true, false, false, false, true},   // counter-clockwise: the top left first
        {0, false, false, false, false, false},  // nothing
        {100, false, true, true, true, true},    // the whole picture
    };
    // Quarters of the 64 x 64 output: the picture's red, green / blue, yellow at scale 2.
    const struct {
        int x, y;
        Color4B colour;
    } probes[] = {
        {48, 12, {40, 200, 60, 255}},   // top right: green
        {48, 52, {120, 110, 20, 255}},  // bottom right: yellow at alpha 128 over black
        {12, 52, {40, 60, 220, 255}},   // bottom left: blue
        {12, 12, {220, 40, 40, 255}},   // top left: red
    };
    // Six timers in a 3 x 2 grid of 64 x 64 cells, drawn in one frame.
    for (int i = 0; i < 6; ++i) {
        ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(picture.get()));
        ASSERT_NE(timer, nullptr);
        timer->setType(ProgressTimer::Type::Radial);
        timer->setReverseDirection(cases[i].reverse);
        timer->setPercentage(cases[i].percent);
        timer->setPosition(32 + 64 * (i % 3), 128 - 32 - 64 * (i / 3));
        timer->setScale(2);
        scene->addChild(timer);
    }
    Image image = drawScene(192, 128);
    ASSERT_FALSE(image.empty());
    for (int i = 0; i < 6; ++i) {
        const Case& c = cases[i];
        const int left = 64 * (i % 3), top = 64 * (i / 3);
        const bool shown[] = {c.topRight, c.bottomRight, c.bottomLeft, c.topLeft};
        for (int q = 0; q < 4; ++q) {
            const Color4B expected = shown[q] ? probes[q].colour : Black;
            EXPECT_TRUE(colorNear(pixelAt(image, left + probes[q].x, top + probes[q].y), expected))
                << c.percent << "% " << (c.reverse ? "reversed" : "") << ", quarter " << q;
        }
    }
}

TEST_F(SceneRenderTest, AdditiveParticlesAddTheirLightAndPlainOnesCoverWhatIsBelow) {
    Image white{4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)};
    RefPtr<Texture2D> dot = Texture2D::createWithImage(std::move(white), "dot");
    scene->addChild(LayerColor::create({0, 0, 160, 255}, 64, 32));
    // One still particle each, 12 points wide, living far longer than the frame.
    auto emitter = [&](Vec2 at, bool additive) {
        ParticleSystem* particles = ParticleSystem::createWithTotalParticles(1);
        particles->setTexture(dot.get());
        particles->setEmissionRate(600);
        particles->setLife(10);
        particles->setStartSize(12);
        particles->setEndSize(12);
        particles->setStartColor({1, 0, 0, 1});
        particles->setEndColor({1, 0, 0, 1});
        particles->setBlendAdditive(additive);
        particles->setPosition(at);
        scene->addChild(particles, 1);
    };
    emitter({16, 16}, true);
    emitter({48, 16}, false);

    Image image = drawScene(64, 32);
    ASSERT_FALSE(image.empty());
    EXPECT_TRUE(colorNear(pixelAt(image, 16, 16), {255, 0, 160, 255}));  // red + blue
    EXPECT_TRUE(colorNear(pixelAt(image, 48, 16), {255, 0, 0, 255}));    // red over blue
    EXPECT_TRUE(colorNear(pixelAt(image, 2, 2), {0, 0, 160, 255}));      // the layer alone
    EXPECT_TRUE(colorNear(pixelAt(image, 32, 16), {0, 0, 160, 255}));
}

}  // namespace
