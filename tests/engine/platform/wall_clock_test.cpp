// The wall clock the game reads its calendar from: the real one by default,
// another when a test or the player installs one.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/platform.h"
#include "engine/wall_clock.h"

TEST(WallClock, IsTheSystemClockUntilAnotherIsInstalledAndAgainAfter) {
    const double before = double(std::time(nullptr));
    EXPECT_GE(engine::Platform::wallClock().now(), before);
    EXPECT_LE(engine::Platform::wallClock().now(), before + 5);

    engine::ManualWallClock clock(1700000000);
    engine::Platform::setWallClock(&clock);
    EXPECT_EQ(engine::Platform::wallClock().now(), 1700000000);
    clock.advance(1.0 / 60);
    EXPECT_DOUBLE_EQ(engine::Platform::wallClock().now(), 1700000000 + 1.0 / 60);

    engine::Platform::setWallClock(nullptr);
    EXPECT_GE(engine::Platform::wallClock().now(), before);
}
