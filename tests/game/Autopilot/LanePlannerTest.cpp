// The autopilot's look ahead on hand-made worlds: walls in lanes, coins,
// the path of a lane change through an obstacle, and no way out.
#include "Autopilot/LanePlanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Item = LanePlanner::Item;
using Type = LanePlanner::ItemType;

LanePlanner::Plane planeInLane(int lane) {
    LanePlanner::Plane plane;
    plane.lane = lane;
    plane.y = plane.previousY = plane.laneY[std::size_t(lane)];
    return plane;
}

// A box 60 wide around `y`, its left edge `x` points ahead, scrolling 9 a frame.
Item box(Type type, float x, float y, float height = 60, int id = 0) {
    Item item;
    item.type = type;
    item.box = engine::Rect(x, y - height / 2, 60, height);
    item.scroll = 9;
    item.objectId = id;
    return item;
}

std::vector<Item> wall(float x, std::initializer_list<int> lanes) {
    const LanePlanner::Plane plane;
    std::vector<Item> items;
    for (int lane : lanes) items.push_back(box(Type::Obstacle, x, plane.laneY[std::size_t(lane)], 90));
    return items;
}

struct Case {
    std::string name;
    int lane;
    std::vector<Item> items;
    int expectedSwipe;  // 0 hold, +1 up, -1 down; 2: either up or down
    bool expectedSafe;
};

TEST(LanePlanner, ChoosesTheSwipeThatClearsTheWayAndTakesCoins) {
    const LanePlanner::Plane lanes;
    std::vector<Item> coinsLow;
    for (int k = 0; k < 5; ++k) coinsLow.push_back(box(Type::Coin, 400 + 60 * k, lanes.laneY[3], 40, 10 + k));
    std::vector<Item> coinsTopBehindWall = wall(400, {1, 2});
    for (int k = 0; k < 5; ++k)
        coinsTopBehindWall.push_back(box(Type::Coin, 330 + 60 * k, lanes.laneY[1], 40, 10 + k));

    const std::vector<Case> cases = {
        {"nothing ahead: hold", 2, {}, 0, true},
        {"wall in another lane: hold", 2, wall(500, {1}), 0, true},
        {"wall in the middle lane: leave it, up before down", 2, wall(500, {2}), +1, true},
        {"wall in the middle lane far ahead: leave it now, not later", 2, wall(800, {2}), +1, true},
        {"walls in the middle and low lanes: go up", 3, wall(700, {2, 3}), +1, true},
        {"walls in the top and middle lanes: go down", 1, wall(700, {1, 2}), -1, true},
        {"coins in the low lane: take them", 2, coinsLow, -1, true},
        {"coins above a wall that closes the way up: stay", 3, coinsTopBehindWall, 0, true},
        {"every lane walled off close ahead", 2, wall(300, {1, 2, 3}), 2, false},
    };
    const LanePlanner planner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LanePlanner::Decision d = planner.plan(planeInLane(c.lane), c.items);
        EXPECT_EQ(d.safe, c.expectedSafe);
        if (c.expectedSwipe != 2) {
            EXPECT_EQ(d.swipe, c.expectedSwipe);
        } else if (c.expectedSafe) {
            EXPECT_NE(d.swipe, 0);
        } else {
            EXPECT_LT(d.survivalFrames, 72);
        }
    }
}

TEST(LanePlanner, APlanDependsOnlyOnTheWorldItIsGiven) {
    // The planner keeps its lists from one plan to the next: a busy world
    // planned in between leaves nothing behind.
    const LanePlanner::Plane lanes;
    std::vector<Item> busy = wall(420, {1, 3});
    for (int k = 0; k < 12; ++k) {
        const int lane = 1 + k % 3;
        busy.push_back(box(Type::Coin, 300 + 45 * k, lanes.laneY[std::size_t(lane)], 40, 20 + k));
        busy.push_back(
            box(Type::Obstacle, 700 + 40 * k, lanes.laneY[std::size_t(1 + (k + 1) % 3)], 50, 40 + k));
    }
    const std::vector<Item> quiet = wall(600, {2});
    const LanePlanner planner;
    const LanePlanner::Decision first = planner.plan(planeInLane(2), quiet);
    planner.plan(planeInLane(3), busy);
    const LanePlanner::Decision again = planner.plan(planeInLane(2), quiet);
    EXPECT_EQ(again.swipe, first.swipe);
    EXPECT_EQ(again.safe, first.safe);
    EXPECT_EQ(again.survivalFrames, first.survivalFrames);
    EXPECT_EQ(again.reward, first.reward);
    EXPECT_EQ(LanePlanner().plan(planeInLane(3), busy).reward, planner.plan(planeInLane(3), busy).reward);
}

TEST(LanePlanner, ALaneChangeThatWouldCrossAnObstacleWaitsUntilItHasPassed) {
    // Coins in the low lane far ahead; a low obstacle at the middle lane's
    // height right in front of the plane in the top lane: going down now
    // would fly into it, so the plan holds first.
    LanePlanner::Plane plane = planeInLane(1);
    std::vector<Item> items{box(Type::Obstacle, 260, plane.laneY[2], 60, 1)};
    items[0].box.size.width = 150;
    for (int k = 0; k < 6; ++k) items.push_back(box(Type::Coin, 700 + 60 * k, plane.laneY[3], 40, 10 + k));
    const LanePlanner planner;
    EXPECT_EQ(planner.plan(plane, items).swipe, 0);
    // Once it has gone by, the way down is open.
    items[0].box.origin.x = 30;
    EXPECT_EQ(planner.plan(plane, items).swipe, -1);
}

TEST(LanePlanner, AnObstacleThatFliesTowardsThePlaneArrivesSooner) {
    // An enemy plane in the middle lane far ahead: at the scroll alone it is
    // beyond the look ahead, flying on its own it is not.
    LanePlanner::Plane plane = planeInLane(2);
    Item enemy = box(Type::Obstacle, 1100, plane.laneY[2], 60, 1);
    const LanePlanner planner;
    EXPECT_EQ(planner.plan(plane, {enemy}).swipe, 0);
    enemy.ownSpeed = 4;
    EXPECT_NE(planner.plan(plane, {enemy}).swipe, 0);
}

TEST(LanePlanner, AMoveUnderWayGoesOnToItsLane) {
    LanePlanner::Plane plane = planeInLane(1);
    plane.y = plane.laneY[2];
    plane.velocity = (plane.laneY[1] - plane.laneY[2]) / plane.moveFrames;
    const std::vector<float> heights = LanePlanner::heightsWithoutSwipe(plane, 30);
    EXPECT_GT(heights[0], plane.laneY[2]);
    EXPECT_LT(heights[int(plane.moveFrames) - 3], plane.laneY[1]);
    EXPECT_FLOAT_EQ(heights.back(), plane.laneY[1]);
}

}  // namespace
