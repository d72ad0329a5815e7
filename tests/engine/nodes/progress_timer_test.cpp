// Progress timers: the radial sweep from 12 o'clock and the bar, as
// triangles with the sprite's texture coordinates.
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "node_test_support.h"

namespace engine {
namespace {

using test::expectNear;

// A 40 x 40 sprite shown by a timer whose corner sits at (80, 80).
class ProgressTimerTest : public ::testing::Test, public test::SceneFixture {
protected:
    RefPtr<Texture2D> texture{test::makeTexture(40, 40, "timer.png")};
    ProgressTimer* timer = nullptr;
    // The timer is 40 wide and centred on (100, 100), so its lower left corner is at 100 - 20 = 80
    // on both axes. The tests add (80, 80) to local points for this reason.
    void SetUp() override {
        timer = ProgressTimer::create(Sprite::createWithTexture(texture.get()));
        timer->setPosition({100, 100});
        scene->addChild(timer);
    }
    // The timer's command of the next frame, or null when it draws nothing.
    const DrawCommand* drawn() {
        // A frame must run for earlier setter calls to reach a command. The returned pointer lasts
        // until the next call, so read it before changing the timer again.
        app.advanceFrames(1);
        auto commands = test::commandsOf(app.renderer(), timer);
        return commands.empty() ? nullptr : commands[0];
    }
    // Each vertex's texture coordinate matches where it lies on the sprite.
    static void expectTexCoordsFollowPositions(const DrawCommand& c) {
        for (const Vertex& v : c.vertices) {
            const Vec2 local = v.position - Vec2(80, 80);
            // Texture v runs downward while y runs upward. The local point (20, 40), at the middle
            // of the top edge, therefore has the coordinate (0.5, 0).
            expectNear(v.texCoord, {local.x / 40, 1 - local.y / 40}, "texCoord");
        }
    }
};

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOClock) {
    struct Case {
        float percent;
        bool reverse;
        // At 12.5% the sweep ends exactly on the corner (40, 40), which must appear once and not
        // as both corner and end. At 100% the fan closes by repeating the 12 o'clock point.
        std::vector<Vec2> fan;  // local points: centre, 12 o'clock, corners passed, end
    } cases[] = {
        {12.5f, false, {{20, 20}, {20, 40}, {40, 40}}},
        {25, false, {{20, 20}, {20, 40}, {40, 40}, {40, 20}}},
        {50, false, {{20, 20}, {20, 40}, {40, 40}, {40, 0}, {20, 0}}},
        {100, false, {{20, 20}, {20, 40}, {40, 40}, {40, 0}, {0, 0}, {0, 40}, {20, 40}}},
        {25, true, {{20, 20}, {20, 40}, {0, 40}, {0, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << (c.reverse ? "% counter-clockwise" : "%"));
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percent);
        const DrawCommand* command = drawn();
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->texture, texture.get());
        ASSERT_EQ(command->vertices.size(), c.fan.size());
        for (std::size_t i = 0; i < c.fan.size(); ++i) {
            expectNear(command->vertices[i].position, c.fan[i] + Vec2(80, 80), "fan point");
        }
        // A fan of n points has n - 2 triangles: the 7 points at 100% give 5 triangles and 15
        // indices.
        EXPECT_EQ(command->indices.size(), (c.fan.size() - 2) * 3);
        // The covered area must match the percentage, so 12.5% of 1600 is 200, the one triangle
        // with both legs 20 long.
        EXPECT_NEAR(test::triangleArea(*command), 1600 * c.percent / 100, 1e-2);
        expectTexCoordsFollowPositions(*command);
    }
}

// At zero the timer emits no command at all, rather than an empty one, so drawn() returns null.
TEST_F(ProgressTimerTest, NothingIsDrawnAtZeroAndPercentagesAreClamped) {
    timer->setPercentage(0);
    EXPECT_EQ(drawn(), nullptr);
    timer->setPercentage(-5);
    EXPECT_EQ(timer->getPercentage(), 0);
    timer->setPercentage(250);
    EXPECT_EQ(timer->getPercentage(), 100);
}

TEST_F(ProgressTimerTest, BarGrowsFromItsMidpointAlongTheAxesThatChange) {
    struct Case {
        // The midpoint is the fraction of the sprite from which the bar grows. A rate of 1 scales
        // that axis with the percentage and 0 keeps it at full length.
        Vec2 midpoint, rate;
        float percent;
        // For midpoint x 1 at 25%, the width is 10 and the left edge is 40 - 10 = 30. With both
        // axes changing, 50% gives 20 x 20, a quarter of the area.
        Rect shown;  // local
    } cases[] = {
        {{0, 0.5f}, {1, 0}, 25, {0, 0, 10, 40}},       // left to right
        {{1, 0.5f}, {1, 0}, 25, {30, 0, 10, 40}},      // right to left
        {{0.5f, 0}, {0, 1}, 75, {0, 0, 40, 30}},       // bottom up
        {{0.5f, 0.5f}, {1, 1}, 50, {10, 10, 20, 20}},  // from the centre out
    };
    // A new timer is radial, so the type has to be set before the rows; it then holds for each of
    // them.
    timer->setType(ProgressTimer::Type::Bar);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percent);
        const DrawCommand* command = drawn();
        ASSERT_NE(command, nullptr);
        ASSERT_EQ(command->quadCount(), 1);
        // Two opposite corners are enough to fix an upright rectangle.
        expectNear(command->vertices[0].position, c.shown.origin + Vec2(80, 80), "bottom-left");
        expectNear(command->vertices[3].position, Vec2(c.shown.getMaxX(), c.shown.getMaxY()) + Vec2(80, 80),
                   "top-right");
        expectTexCoordsFollowPositions(*command);
    }
}

TEST_F(ProgressTimerTest, ProgressToFillsItOverItsDuration) {
    // The action takes 3.5 seconds, or 210 frames, and starts from the new timer's zero. Half of
    // the frames therefore bring it to 50%.
    timer->runAction(ProgressTo::create(3.5f, 100));
    app.advanceFrames(105);
    EXPECT_NEAR(timer->getPercentage(), 50, 1e-3);
    app.advanceFrames(105);
    // Compared exactly, since the last step must land on the target without leftover rounding, and
    // the finished action must be gone.
    EXPECT_EQ(timer->getPercentage(), 100);
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);
}

TEST_F(ProgressTimerTest, ATimerNeedsASprite) {
    // The log must be captured before the call, because the refusal is expected to report one line
    // as well as return null.
    test::CapturedLog log;
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace engine
