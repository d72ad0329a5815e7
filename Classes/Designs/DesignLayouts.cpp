#include "Designs/DesignLayouts.h"

#include <cmath>

#include "Common/FtmUtil.h"
#include "Designs/CommonDesign.h"
#include "Designs/ObjectInfo.h"
#include "Designs/ObjectKinds.h"
#include "engine/log.h"

namespace DesignLayouts {

namespace {

// Coins are laid at ten ninths of where they show: a live coin sits at nine
// tenths of its record's x, so that coin rows are drawn in towards the
// design's origin. The other objects show where they are laid (clouds and
// enemy planes start 0.3 screen widths further on and fly towards the plane).

// Heights of the coin rows of the three lanes, and of the ground platforms.
constexpr float Low = 110, Middle = 321, Top = 534;
constexpr float GroundY = 28.5f;
// The ground bodies' step: phone-sized pieces in the simple designs, wider
// ones (stretched by 1.06) in the medium and hard designs.
constexpr double GroundStep = 310.3, WideGroundStep = 328.9;

// A stretch of `count` ground bodies with its two end caps.
constexpr LayoutRun ground(float x, int count) {
    return {.kind = Kind::Ground,
            .sprite = "platform1.png",
            .x = x,
            .y = GroundY,
            .count = count,
            .dx = GroundStep,
            .piece = Piece::Ground};
}
constexpr LayoutRun wideGround(float x, int count) {
    return {.kind = Kind::Ground,
            .sprite = "platform1.png",
            .x = x,
            .y = GroundY,
            .count = count,
            .dx = WideGroundStep,
            .scaleX = 1.06f,
            .piece = Piece::Ground};
}
// One ground body or cap of the tutorial design, which sits elsewhere on the tablet.
constexpr LayoutRun groundPart(const char* sprite, float x, float tabletX) {
    return {.kind = Kind::Ground, .sprite = sprite, .x = x, .y = GroundY, .tabletX = tabletX};
}
constexpr LayoutRun topPlatform(float x, float y) {
    return {.kind = Kind::Ceiling, .sprite = "top-platform.png", .x = x, .y = y, .piece = Piece::TopPlatform};
}
constexpr LayoutRun bridge(float x) {
    return {.kind = Kind::Bridge1, .sprite = "bridge-1.png", .x = x, .y = 150, .piece = Piece::Bridge};
}
constexpr LayoutRun ceilingEdges(float x) {
    return {
        .kind = Kind::CeilingEdge, .sprite = "platform-2.png", .x = x, .y = 25, .piece = Piece::CeilingEdges};
}

// Coins: one, a row along a lane (72 points apart), a climb or a dive of one
// height (70 points) a coin, 60 points apart, and any other run.
constexpr LayoutRun coinRun(float x, float y, int count, double dx, float dy) {
    return {Kind::Coin, "ca_0.png", x, y, count, dx, dy};
}
constexpr LayoutRun coin(float x, float y) { return coinRun(x, y, 1, 0, 0); }
constexpr LayoutRun coins(float x, float y, int count) { return coinRun(x, y, count, 72, 0); }
constexpr LayoutRun climb(float x, float y, int count) { return coinRun(x, y, count, 60, 70); }
constexpr LayoutRun dive(float x, float y, int count) { return coinRun(x, y, count, 60, -70); }

// Where a pick-up is drawn at run time.
constexpr LayoutRun pickUpSpot(float x, float y) { return {PickUpSpot, nullptr, x, y}; }
constexpr LayoutRun enemyPlane(float x, float y) { return {Kind::EnemyPlane, "ePlane_0.png", x, y}; }
constexpr LayoutRun barrel(float x, float y, float nexusY = Same) {
    return {.kind = Kind::Barrel, .sprite = "barrel.png", .x = x, .y = y, .nexusY = nexusY};
}
constexpr LayoutRun barrelOnRope(float x, float y, float nexusY = Same) {
    return {.kind = Kind::Barrel, .sprite = "barrel.png", .x = x, .y = y, .flags = OnRope, .nexusY = nexusY};
}

// The tutorial design: ground platforms and slopes, one top platform, one
// rock and one tree on a floating platform.
constexpr LayoutRun SimpleDesign1Runs[] = {
    // The first ground stretch: eleven platforms, closed by a slope down.
    groundPart("platform1.png", 405, 256),
    groundPart("platform1.png", 715, 579),
    groundPart("platform1.png", 1026, 902),
    groundPart("platform1.png", 1336, 1225),
    groundPart("platform1.png", 1647, 1548),
    groundPart("platform1.png", 1957, 1871),
    groundPart("platform1.png", 2268, 2194),
    groundPart("platform1.png", 2578, 2517),
    groundPart("platform1.png", 2889, 2840),
    groundPart("platform1.png", 3191, 3163),
    groundPart("platform1.png", 3501, 3486),
    {.kind = Kind::SlopeDown,
     .sprite = "platform-left.png",
     .x = 3789,
     .y = 0,
     .flags = FlipX,
     .tabletX = 3774},
    // The top platform over the end of the stretch.
    topPlatform(3222.9f, 600),
    // The rock in the middle lane, passed over by the climb to the top lane.
    {.kind = Kind::Rock1, .sprite = "rock1.png", .x = 2041.2f, .y = 302, .nexusY = 272},
    groundPart("platform-start.png", 405, 256),
    groundPart("pEnd.png", 3501, 3486),
    // The tree on its floating platform closes the middle lane.
    {Kind::FloatingPlatform, "floating-platform.png", 4300, 200},
    {Kind::Tree, "tree-1.png", 4300, 360},
    // The second ground stretch, opened by a slope up. On the tablet and the
    // short phone screen the ground pieces are wider: both stretches are laid
    // at their wider step and start earlier, each slope 288 points from the
    // platform it meets.
    {.kind = Kind::SlopeUp, .sprite = "platform-left.png", .x = 5100, .y = 0, .tabletX = 4951},
    groundPart("platform1.png", 5388, 5239),
    groundPart("platform1.png", 5698.3f, 5562),
    groundPart("platform1.png", 6008.6f, 5885),
    groundPart("platform1.png", 6318.9f, 6208),
    groundPart("platform-start.png", 5388, 5239),
    groundPart("pEnd.png", 6319, 6208),
    // Coins: along the middle lane, down to the low lane and back up, the
    // climb over the rock, the top lane, down to the middle again, and the
    // top lane over the tree.
    coins(1004, Middle, 4),
    dive(1292, 251, 2),
    coins(1412, Low, 4),
    climb(1748, 181, 2),
    coinRun(1868, Middle, 4, 72, 70),
    coins(2156, 531, 2),
    coinRun(2372, 461, 3, 72, -70),
    coins(2588, Middle, 4),
    coins(4667, Top, 4),
};

// SimpleDesign2: 93 records, 57 coins, 2 pick-up spots.
constexpr LayoutRun SimpleDesign2Runs[] = {
    // Ground under the first half.
    ground(400, 8),
    // A low tree, then a low top platform: the middle lane.
    {Kind::Tree, "tree-1.png", 1100, 145},
    topPlatform(1700, 560),
    coins(1000, 321, 6),
    coins(1667, 321, 4),
    dive(2022, 251, 2),
    // A tall tree: over it in the top lane.
    {Kind::Tree3, "tree-3.png", 2350, 200},
    climb(2389, 391, 2),
    coins(2544, 534, 4),
    // Another low top platform: down to the middle.
    topPlatform(2950, 560),
    dive(3000, 461, 2),
    coins(3144, 321, 5),
    pickUpSpot(3150, 321),
    // The bridge closes the low lane.
    bridge(3400),
    coins(3833, 321, 13),
    // A tall tree, the rock in the middle lane and another tall tree.
    {Kind::Tree2, "tree-2.png", 4750, 180},
    {.kind = Kind::Rock1, .sprite = "rock1.png", .x = 5350, .y = 302, .nexusY = 272},
    {Kind::Tree4, "tree-4.png", 5950, 200},
    climb(4944, 391, 2),
    coins(5111, 534, 6),
    coins(6167, 534, 4),
    // A low top platform over a low tree: the middle lane.
    topPlatform(6600, 560),
    {Kind::Tree, "tree-1.png", 6600, 145},
    dive(6944, 461, 2),
    coins(7111, 321, 5),
    pickUpSpot(7000, 321),
    // Ground under the second half.
    ground(4800, 5),
};

// SimpleDesign3: 88 records, 53 coins, 5 pick-up spots.
constexpr LayoutRun SimpleDesign3Runs[] = {
    // Ground, closed by a slope down.
    ground(400, 6),
    {.kind = Kind::SlopeDown, .sprite = "platform-left.png", .x = 2240, .y = 0, .flags = FlipX},
    {Kind::FloatingPlatform, "floating-platform.png", 1300, 200},
    coins(778, 321, 6),
    coins(1389, 321, 4),
    pickUpSpot(1700, 321),
    // Two floating platforms in the middle lane: low, then high.
    {Kind::FloatingPlatform, "floating-platform.png", 2900, 321},
    dive(2778, 251, 2),
    coins(2944, 110, 6),
    {Kind::FloatingPlatform, "floating-platform.png", 3500, 321},
    climb(3500, 181, 2),
    coin(3633, 321),
    climb(3667, 391, 2),
    coins(3800, 534, 5),
    pickUpSpot(3900, 534),
    // A storm cloud in the middle lane.
    {.kind = Kind::Cloud2, .sprite = "cloud2_0.png", .x = 4100, .y = 321, .nexusY = 291},
    coins(4444, 534, 4),
    // A tree on its floating platform.
    {.kind = Kind::FloatingPlatform, .sprite = "floating-platform.png", .x = 4700, .y = 200, .nexusY = 170},
    {.kind = Kind::Tree, .sprite = "tree-1.png", .x = 4700, .y = 360, .nexusY = 330},
    coins(4944, 534, 5),
    pickUpSpot(5050, 534),
    // A slope up, the second ground stretch and two more platforms.
    {Kind::SlopeUp, "platform-left.png", 5300, 0},
    {Kind::FloatingPlatform, "floating-platform.png", 5900, 321},
    {.kind = Kind::FloatingPlatform, .sprite = "floating-platform.png", .x = 6300, .y = 321, .nexusY = 291},
    dive(6111, 461, 2),
    coin(6278, 321),
    dive(6333, 251, 2),
    coins(6478, 110, 2),
    pickUpSpot(6700, 110),
    // The second cloud, in the top lane.
    {Kind::Cloud2, "cloud2_0.png", 6900, 534},
    climb(7500, 181, 2),
    coins(7667, 321, 6),
    pickUpSpot(7400, 321),
    ground(5588, 14),
    coin(8333, 321),
};

// SimpleDesign4: 93 records, 53 coins, 5 pick-up spots.
constexpr LayoutRun SimpleDesign4Runs[] = {
    // Ground under the first stretch.
    ground(400, 8),
    // A low top platform, a storm cloud, another top platform.
    topPlatform(1200, 560),
    coins(1000, 321, 7),
    pickUpSpot(1600, 321),
    {Kind::Cloud1, "cloud1_0.png", 1900, 321},
    climb(1833, 391, 2),
    coins(1978, 534, 4),
    topPlatform(2500, 560),
    dive(2444, 461, 2),
    coins(2589, 321, 4),
    // The bridge over the low lane, under a low top platform.
    bridge(3000),
    topPlatform(3450, 560),
    coins(3389, 321, 10),
    pickUpSpot(3700, 321),
    // A cloud of the third shape in the top lane, then a top platform over a low tree.
    {Kind::Cloud3, "cloud3_0.png", 4500, 534},
    coins(4778, 321, 4),
    topPlatform(5200, 560),
    {Kind::Tree, "tree-1.png", 5200, 145},
    coins(5500, 321, 5),
    pickUpSpot(5450, 321),
    // Clouds low and in the middle.
    {Kind::Cloud1, "cloud1_0.png", 5900, 110},
    coins(6444, 321, 3),
    {.kind = Kind::Cloud3, .sprite = "cloud3_0.png", .x = 6600, .y = 321, .nexusY = 291},
    climb(6944, 391, 2),
    coins(7078, 534, 4),
    pickUpSpot(6900, 534),
    {Kind::Rock2, "rock-2.png", 7100, 110},
    pickUpSpot(7300, 534),
    ground(4600, 6),
    coins(8222, 461, 6),
};

// MediumDesign1: 148 records, 90 coins, 4 pick-up spots.
constexpr LayoutRun MediumDesign1Runs[] = {
    // Ground.
    wideGround(400, 10),
    wideGround(4500, 10),
    // Enemy planes, floating platforms and ceiling pieces in turn.
    enemyPlane(1200, 321),
    coins(1000, 110, 3),
    {Kind::Ceiling2, "top-platform.png", 1800, 580},
    climb(1667, 181, 2),
    coins(1800, 321, 3),
    {.kind = Kind::FloatingPlatform1,
     .sprite = "floating-platform-1.png",
     .x = 2400,
     .y = 321,
     .nexusY = 291},
    climb(2389, 461, 2),
    coins(2522, 534, 3),
    enemyPlane(3000, 110),
    coins(3111, 534, 3),
    pickUpSpot(3100, 534),
    {Kind::Ceiling2, "top-platform.png", 3600, 580},
    dive(3722, 461, 2),
    coins(3856, 321, 3),
    enemyPlane(4200, 534),
    coins(4444, 321, 3),
    {.kind = Kind::FloatingPlatform1,
     .sprite = "floating-platform-1.png",
     .x = 4800,
     .y = 321,
     .nexusY = 291},
    dive(5056, 251, 2),
    coins(5189, 110, 3),
    {Kind::Tree, "tree-1.png", 5400, 145},
    climb(5667, 181, 2),
    coins(5800, 321, 3),
    pickUpSpot(5600, 321),
    enemyPlane(6000, 321),
    climb(6444, 391, 2),
    coins(6578, 534, 3),
    {Kind::Ceiling2, "top-platform.png", 6600, 580},
    dive(7056, 461, 2),
    coins(7189, 321, 4),
    {Kind::Rock2, "rock-2.png", 7200, 110},
    coins(7833, 321, 3),
    enemyPlane(7800, 110),
    coins(8333, 321, 4),
    pickUpSpot(8100, 321),
    {.kind = Kind::FloatingPlatform1,
     .sprite = "floating-platform-1.png",
     .x = 8400,
     .y = 321,
     .nexusY = 291},
    climb(9056, 391, 2),
    coins(9189, 534, 4),
    enemyPlane(9000, 534),
    dive(9778, 461, 2),
    coins(9911, 321, 3),
    {Kind::Ceiling2, "top-platform.png", 9600, 580},
    coins(10333, 321, 4),
    enemyPlane(10200, 321),
    dive(11111, 251, 2),
    coins(11244, 110, 4),
    {Kind::Rock3, "rock-3.png", 10800, 140},
    climb(11778, 181, 2),
    coins(11911, 321, 3),
    enemyPlane(11400, 110),
    coins(12444, 321, 3),
    pickUpSpot(11700, 321),
    {Kind::Rock5, "rock-5.png", 12000, 150},
    coins(13222, 321, 3),
    {Kind::Tree3, "tree-3.png", 12600, 200},
    climb(13556, 391, 2),
    coins(13689, 534, 4),
    wideGround(9000, 12),
};

// MediumDesign2: 173 records, 105 coins, 4 pick-up spots.
constexpr LayoutRun MediumDesign2Runs[] = {
    // Ground.
    wideGround(400, 12),
    wideGround(5200, 12),
    // Enemy planes between trees, rocks and two wooden towers.
    enemyPlane(1300, 321),
    coins(1111, 110, 3),
    {Kind::Tree, "tree-1.png", 1900, 145},
    climb(1833, 181, 2),
    coins(1967, 321, 3),
    {Kind::Tower, "tower-top.png", 2500, 120},
    coins(2556, 321, 3),
    pickUpSpot(2800, 321),
    enemyPlane(3100, 534),
    coins(3278, 321, 3),
    {Kind::Tree2, "tree-2.png", 3700, 180},
    climb(3722, 391, 2),
    coins(3856, 534, 4),
    enemyPlane(4300, 110),
    coins(4500, 534, 4),
    topPlatform(4900, 560),
    {Kind::Rock1, "rock1.png", 4900, 110},
    dive(5056, 461, 2),
    coins(5189, 321, 4),
    enemyPlane(5500, 321),
    climb(5889, 391, 2),
    coins(6022, 534, 4),
    pickUpSpot(5800, 534),
    // The bridge over the low lane, then the hanging tree.
    bridge(6200),
    dive(6778, 461, 2),
    coins(6922, 321, 4),
    {Kind::HangingTree2, "hanging-tree-2.png", 7300, 520},
    coins(8000, 321, 4),
    enemyPlane(7900, 110),
    coins(8556, 321, 4),
    {Kind::Tower, "tower-top.png", 8500, 120},
    climb(9167, 391, 2),
    coins(9300, 534, 4),
    pickUpSpot(8800, 534),
    enemyPlane(9100, 534),
    dive(9944, 461, 2),
    coins(10078, 321, 3),
    {Kind::Rock2, "rock-2.png", 9700, 110},
    coins(10556, 321, 4),
    enemyPlane(10300, 321),
    dive(11222, 251, 2),
    coins(11356, 110, 4),
    {.kind = Kind::Rock1, .sprite = "rock1.png", .x = 10900, .y = 302, .nexusY = 272},
    coins(11833, 110, 4),
    enemyPlane(11500, 110),
    climb(12500, 181, 2),
    coins(12633, 321, 4),
    pickUpSpot(11800, 321),
    {Kind::Tree4, "tree-4.png", 12100, 200},
    climb(13278, 391, 2),
    coins(13411, 534, 4),
    {Kind::FloatingPlatform, "floating-platform.png", 12700, 321},
    coins(13944, 534, 4),
    {Kind::Tree3, "tree-3.png", 13300, 200},
    coins(14556, 534, 4),
    topPlatform(13900, 560),
    dive(15222, 461, 2),
    coins(15356, 321, 4),
    {Kind::Tree, "tree-1.png", 14500, 145},
    coins(15889, 321, 4),
    wideGround(10200, 8),
};

// MediumDesign3: 161 records, 99 coins, 5 pick-up spots.
constexpr LayoutRun MediumDesign3Runs[] = {
    // Ground.
    wideGround(400, 12),
    wideGround(5000, 12),
    // Enemy planes, a hanging tree, the bridge and the second hanging tree.
    enemyPlane(1200, 110),
    coins(1000, 321, 6),
    {Kind::HangingTree1, "hanging-tree-1.png", 1800, 520},
    coins(1833, 321, 4),
    {Kind::Tree3, "tree-3.png", 2400, 200},
    climb(2278, 391, 2),
    coins(2411, 534, 5),
    pickUpSpot(2700, 534),
    enemyPlane(3000, 534),
    dive(3167, 461, 2),
    coins(3300, 321, 3),
    {Kind::Rock2, "rock-2.png", 3600, 110},
    coins(3778, 321, 4),
    enemyPlane(4200, 321),
    dive(4389, 251, 2),
    coins(4522, 110, 4),
    pickUpSpot(4500, 110),
    bridge(5000),
    climb(5222, 181, 2),
    coins(5356, 321, 10),
    topPlatform(5500, 560),
    enemyPlane(6300, 110),
    coins(6778, 321, 4),
    {Kind::HangingTree2, "hanging-tree-2.png", 6900, 520},
    coins(7444, 321, 4),
    pickUpSpot(7100, 321),
    enemyPlane(7500, 534),
    coins(8167, 321, 4),
    {.kind = Kind::Rock1, .sprite = "rock1.png", .x = 8100, .y = 302, .nexusY = 272},
    dive(8722, 251, 2),
    coins(8856, 110, 5),
    enemyPlane(8700, 110),
    climb(9444, 181, 2),
    coins(9578, 321, 4),
    {Kind::Tree2, "tree-2.png", 9300, 180},
    climb(10000, 391, 2),
    coins(10133, 534, 5),
    pickUpSpot(9500, 534),
    enemyPlane(9900, 534),
    dive(10833, 461, 2),
    coins(10967, 321, 3),
    {Kind::Rock5, "rock-5.png", 10500, 150},
    coins(11444, 321, 4),
    enemyPlane(11100, 321),
    climb(12056, 391, 2),
    coins(12189, 534, 4),
    {Kind::Tree, "tree-1.png", 11700, 145},
    coins(12778, 534, 4),
    pickUpSpot(12000, 534),
    {Kind::Rock2, "rock-2.png", 12300, 110},
    coins(13500, 534, 4),
    wideGround(9600, 8),
};

// MediumDesign4: 179 records, 119 coins, 5 pick-up spots.
constexpr LayoutRun MediumDesign4Runs[] = {
    // Ground.
    wideGround(400, 12),
    wideGround(5000, 12),
    // Enemy planes between trees and rocks.
    enemyPlane(1200, 321),
    coins(1000, 110, 6),
    {Kind::Tree, "tree-1.png", 1800, 145},
    climb(1722, 181, 2),
    coins(1856, 321, 5),
    enemyPlane(2400, 534),
    coins(2444, 321, 4),
    pickUpSpot(2650, 321),
    {Kind::Tree2, "tree-2.png", 3000, 180},
    climb(3000, 391, 2),
    coins(3133, 534, 5),
    enemyPlane(3600, 110),
    coins(3778, 534, 4),
    topPlatform(4200, 560),
    {Kind::Rock2, "rock-2.png", 4200, 110},
    dive(4278, 461, 2),
    coins(4411, 321, 6),
    pickUpSpot(4500, 321),
    // The broken bridge over the low lane.
    {Kind::BrokenBridge1, "brokenPart_1.png", 5000, 150},
    {Kind::BrokenBridge2, "BrokenPart_2.png", 5200, 150},
    {.kind = Kind::BrokenBridge1, .sprite = "brokenPart_1.png", .x = 5400, .y = 150, .flags = FlipX},
    coins(5278, 321, 12),
    enemyPlane(6000, 321),
    climb(6444, 391, 2),
    coins(6578, 534, 4),
    {.kind = Kind::FloatingPlatform1,
     .sprite = "floating-platform-1.png",
     .x = 6600,
     .y = 321,
     .nexusY = 291},
    coins(7167, 534, 4),
    pickUpSpot(6900, 534),
    enemyPlane(7200, 534),
    dive(7833, 461, 2),
    coins(7967, 321, 3),
    {Kind::Rock3, "rock-3.png", 7800, 140},
    coins(8444, 321, 4),
    enemyPlane(8400, 110),
    coins(9111, 321, 5),
    {.kind = Kind::Rock1, .sprite = "rock1.png", .x = 9000, .y = 302, .nexusY = 272},
    climb(9722, 391, 2),
    coins(9856, 534, 5),
    pickUpSpot(9300, 534),
    enemyPlane(9600, 321),
    coins(10500, 534, 4),
    enemyPlane(10800, 534),
    dive(11222, 461, 2),
    coins(11356, 321, 6),
    wideGround(9600, 10),
    coins(12444, 321, 28),
    pickUpSpot(11400, 321),
};

// HardDesign1: 181 records, 122 coins, 4 pick-up spots.
constexpr LayoutRun HardDesign1Runs[] = {
    // The ceiling edges that open the design.
    ceilingEdges(655),
    // Ground.
    wideGround(400, 12),
    // A barrel on its rope closes the top and middle lanes.
    barrelOnRope(1584, 321),
    coins(1222, 110, 8),
    {Kind::Tree3, "tree-3.png", 2300, 130},
    climb(2111, 181, 2),
    coins(2244, 321, 6),
    pickUpSpot(2700, 321),
    // Enemy planes in pairs, low and top: the middle lane.
    enemyPlane(3690, 110),
    enemyPlane(3690, 534),
    enemyPlane(3933, 110),
    enemyPlane(3933, 534),
    enemyPlane(4225.5f, 110),
    enemyPlane(4225.5f, 534),
    enemyPlane(4468.5f, 110),
    enemyPlane(4468.5f, 534),
    coins(3667, 321, 14),
    // Pairs low and middle: the top lane.
    enemyPlane(5253.3f, 110),
    enemyPlane(5253.3f, 321),
    enemyPlane(5496.3f, 110),
    enemyPlane(5496.3f, 321),
    climb(5333, 391, 2),
    coins(5467, 534, 8),
    pickUpSpot(5900, 534),
    // Pairs middle and top: the low lane.
    enemyPlane(7000, 321),
    enemyPlane(7000, 534),
    enemyPlane(7243, 321),
    enemyPlane(7243, 534),
    dive(7000, 461, 2),
    coin(7133, 321),
    dive(7189, 251, 2),
    coins(7322, 110, 9),
    // A barrel on its rope over the low lane: up to the top.
    barrelOnRope(8685.9f, 110),
    climb(8778, 181, 2),
    coin(8911, 321),
    climb(8967, 391, 2),
    coins(9100, 534, 8),
    pickUpSpot(9000, 534),
    ceilingEdges(9500),
    // Pairs low and top again.
    enemyPlane(10400, 110),
    enemyPlane(10400, 534),
    enemyPlane(10643, 110),
    enemyPlane(10643, 534),
    dive(10667, 461, 2),
    coins(10800, 321, 12),
    // A low rock, a tall tree, a ceiling piece and the last barrel.
    {Kind::Rock2, "rock-2.png", 11600, 110},
    coins(12556, 321, 4),
    {Kind::Rock5, "rock-5.png", 12200, 150},
    coins(13333, 321, 4),
    pickUpSpot(12500, 321),
    {.kind = Kind::Tree3, .sprite = "tree-3.png", .x = 12800, .y = 200, .nexusY = 170},
    climb(13889, 391, 2),
    coins(14022, 534, 5),
    {.kind = Kind::Ceiling2, .sprite = "top-platform.png", .x = 13500, .y = 580, .nexusY = 550},
    dive(14667, 461, 2),
    coin(14800, 321),
    dive(14856, 251, 2),
    coins(14989, 110, 5),
    barrelOnRope(14580.9f, 260),
    coins(15778, 110, 6),
    // The ceiling edges that close it.
    ceilingEdges(16231.5f),
    // Ground under the second half.
    wideGround(9600, 9),
    coins(16667, 321, 10),
};

// HardDesign2: 175 records, 115 coins, 4 pick-up spots.
constexpr LayoutRun HardDesign2Runs[] = {
    // The ceiling edges that open the design.
    ceilingEdges(655),
    // Ground.
    wideGround(400, 12),
    // Barrels on ropes, storm clouds and enemy planes in turn.
    barrelOnRope(1400, 321),
    coins(1111, 110, 4),
    {Kind::Cloud1, "cloud1_0.png", 2000, 321},
    coins(1889, 110, 4),
    enemyPlane(2600, 110),
    climb(2500, 181, 2),
    coins(2633, 321, 4),
    {Kind::Cloud3, "cloud3_0.png", 3200, 534},
    coins(3222, 321, 4),
    pickUpSpot(3350, 321),
    enemyPlane(3800, 110),
    enemyPlane(3800, 534),
    coins(3889, 321, 4),
    barrelOnRope(4400, 110),
    climb(4444, 391, 2),
    coins(4578, 534, 5),
    {.kind = Kind::Cloud2, .sprite = "cloud2_0.png", .x = 5000, .y = 321, .nexusY = 291},
    coins(5333, 534, 4),
    enemyPlane(5600, 321),
    enemyPlane(5600, 534),
    dive(5778, 461, 2),
    coin(5911, 321),
    dive(5967, 251, 2),
    coins(6100, 110, 4),
    {Kind::Cloud1, "cloud1_0.png", 6200, 110},
    climb(6667, 181, 2),
    coin(6800, 321),
    climb(6856, 391, 2),
    coins(6989, 534, 3),
    barrelOnRope(6800, 260),
    coins(7333, 534, 4),
    pickUpSpot(7000, 534),
    enemyPlane(7400, 110),
    enemyPlane(7400, 321),
    coins(8056, 534, 4),
    {Kind::Cloud3, "cloud3_0.png", 8000, 534},
    dive(8611, 461, 2),
    coins(8744, 321, 4),
    enemyPlane(8600, 321),
    dive(9278, 251, 2),
    coins(9411, 110, 4),
    barrelOnRope(9200, 321),
    coins(10000, 110, 4),
    pickUpSpot(9400, 110),
    {.kind = Kind::Cloud2, .sprite = "cloud2_0.png", .x = 9800, .y = 321, .nexusY = 291},
    coins(10667, 110, 4),
    enemyPlane(10400, 110),
    enemyPlane(10400, 534),
    climb(11167, 181, 2),
    coins(11300, 321, 5),
    {Kind::Cloud1, "cloud1_0.png", 11000, 534},
    coins(12056, 321, 4),
    enemyPlane(11600, 110),
    coins(12667, 321, 4),
    barrelOnRope(12200, 110),
    climb(13167, 391, 2),
    coins(13300, 534, 5),
    pickUpSpot(12500, 534),
    {Kind::Cloud3, "cloud3_0.png", 12800, 321},
    coins(14111, 534, 4),
    enemyPlane(13400, 321),
    enemyPlane(13400, 110),
    coins(14667, 534, 4),
    enemyPlane(14000, 534),
    dive(15222, 461, 2),
    coins(15356, 321, 5),
    // The ceiling edges that close it.
    ceilingEdges(16231.5f),
    // Ground under the second half.
    wideGround(9600, 13),
};

// HardDesign3: 172 records, 115 coins, 6 pick-up spots.
constexpr LayoutRun HardDesign3Runs[] = {
    // The ceiling edges that open the design.
    ceilingEdges(655),
    // Ground.
    wideGround(400, 9),
    // Floating platforms, barrels and storm clouds in turn.
    {Kind::FloatingPlatform, "floating-platform.png", 1000, 321},
    coins(778, 110, 2),
    barrel(1500, 110),
    climb(1278, 181, 2),
    coins(1411, 321, 2),
    {Kind::Cloud2, "cloud2_0.png", 2000, 321},
    climb(1944, 391, 2),
    coins(2078, 534, 2),
    pickUpSpot(2200, 534),
    {Kind::FloatingPlatform, "floating-platform.png", 2250, 200},
    {.kind = Kind::FloatingPlatform1,
     .sprite = "floating-platform-1.png",
     .x = 2500,
     .y = 321,
     .nexusY = 291},
    coins(2667, 534, 2),
    {Kind::Cloud3, "cloud3_0.png", 3000, 534},
    dive(3056, 461, 2),
    coin(3189, 321),
    dive(3244, 251, 2),
    coins(3378, 110, 2),
    {Kind::FloatingPlatform, "floating-platform.png", 3500, 250},
    barrel(3500, 340),
    coins(3778, 110, 2),
    {Kind::Cloud1, "cloud1_0.png", 4000, 110},
    climb(4278, 181, 2),
    coins(4411, 321, 2),
    {Kind::FloatingPlatform2, "floating-platform-2.png", 4500, 321},
    climb(4667, 391, 2),
    coins(4800, 534, 2),
    pickUpSpot(4700, 534),
    barrelOnRope(5000, 321),
    dive(5278, 461, 2),
    coin(5411, 321),
    dive(5467, 251, 2),
    coins(5600, 110, 2),
    {Kind::FloatingPlatform, "floating-platform.png", 5500, 321},
    coins(6000, 110, 2),
    {Kind::Cloud2, "cloud2_0.png", 6000, 110},
    climb(6500, 181, 2),
    coin(6633, 321),
    climb(6689, 391, 2),
    coins(6822, 534, 2),
    {.kind = Kind::FloatingPlatform1,
     .sprite = "floating-platform-1.png",
     .x = 6500,
     .y = 321,
     .nexusY = 291},
    coins(7167, 534, 2),
    {Kind::FloatingPlatform, "floating-platform.png", 6750, 200},
    barrel(7000, 534),
    dive(7556, 461, 2),
    coins(7689, 321, 2),
    pickUpSpot(7250, 321),
    {Kind::FloatingPlatform, "floating-platform.png", 7500, 250},
    barrel(7500, 340),
    climb(8167, 391, 2),
    coins(8300, 534, 2),
    {Kind::Cloud3, "cloud3_0.png", 8000, 534},
    dive(8667, 461, 2),
    coins(8800, 321, 2),
    {Kind::FloatingPlatform2, "floating-platform-2.png", 8500, 321},
    dive(9222, 251, 2),
    coins(9356, 110, 2),
    barrelOnRope(9000, 110),
    climb(9667, 181, 2),
    coin(9800, 321),
    climb(9856, 391, 2),
    coins(9989, 534, 2),
    pickUpSpot(9300, 534),
    {Kind::Cloud1, "cloud1_0.png", 9500, 321},
    coins(10389, 534, 2),
    {Kind::FloatingPlatform, "floating-platform.png", 10000, 321},
    coins(10944, 534, 2),
    {Kind::Cloud2, "cloud2_0.png", 10500, 534},
    dive(11278, 461, 2),
    coin(11411, 321),
    dive(11467, 251, 2),
    coins(11600, 110, 2),
    {.kind = Kind::FloatingPlatform1,
     .sprite = "floating-platform-1.png",
     .x = 11000,
     .y = 321,
     .nexusY = 291},
    coins(12111, 110, 3),
    barrel(11500, 110),
    climb(12500, 181, 2),
    coin(12633, 321),
    climb(12689, 391, 2),
    coins(12822, 534, 3),
    pickUpSpot(11800, 534),
    {Kind::FloatingPlatform, "floating-platform.png", 12000, 250},
    barrel(12000, 340),
    coins(13222, 534, 3),
    {Kind::Cloud3, "cloud3_0.png", 12500, 110},
    coins(13667, 534, 3),
    {Kind::FloatingPlatform2, "floating-platform-2.png", 13000, 321},
    coins(14111, 534, 3),
    barrelOnRope(13500, 260),
    coins(14722, 534, 3),
    {Kind::Cloud1, "cloud1_0.png", 14000, 534},
    dive(15278, 461, 2),
    coin(15411, 321),
    dive(15467, 251, 2),
    coins(15600, 110, 3),
    pickUpSpot(14300, 110),
    {Kind::FloatingPlatform, "floating-platform.png", 14400, 321},
    coins(15889, 110, 3),
    // The ceiling edges that close it.
    ceilingEdges(16231.5f),
    // Ground under the second half.
    wideGround(9000, 7),
};

// HardDesign4: 193 records, 118 coins, 6 pick-up spots.
constexpr LayoutRun HardDesign4Runs[] = {
    // The ceiling edges that open the design.
    ceilingEdges(655),
    // Ground.
    wideGround(400, 10),
    wideGround(5000, 10),
    // Barrels, floating platforms and the first broken bridge.
    barrel(900, 110, 80),
    coins(722, 321, 2),
    {.kind = Kind::FloatingPlatform, .sprite = "floating-platform.png", .x = 1400, .y = 321, .nexusY = 291},
    climb(1167, 391, 2),
    coins(1300, 534, 2),
    barrelOnRope(1900, 321),
    dive(1778, 461, 2),
    coin(1911, 321),
    dive(1967, 251, 2),
    coins(2100, 110, 2),
    {Kind::BrokenBridge1, "brokenPart_1.png", 2400, 150},
    {Kind::BrokenBridge2, "BrokenPart_2.png", 2600, 150},
    {.kind = Kind::BrokenBridge1, .sprite = "brokenPart_1.png", .x = 2800, .y = 150, .flags = FlipX},
    {Kind::Rope, "bridge-rope.png", 2500, 220},
    {Kind::Rope, "bridge-rope.png", 2720, 220},
    climb(2389, 181, 2),
    coins(2522, 321, 2),
    pickUpSpot(2900, 321),
    {.kind = Kind::FloatingPlatform1,
     .sprite = "floating-platform-1.png",
     .x = 3300,
     .y = 321,
     .nexusY = 291},
    climb(3333, 391, 2),
    coins(3467, 534, 2),
    barrel(3800, 534, 504),
    dive(3944, 461, 2),
    coins(4078, 321, 3),
    {.kind = Kind::FloatingPlatform, .sprite = "floating-platform.png", .x = 4300, .y = 250, .nexusY = 220},
    barrel(4300, 340, 310),
    climb(4500, 391, 2),
    coins(4633, 534, 3),
    barrelOnRope(4800, 110),
    coins(5111, 534, 3),
    pickUpSpot(5000, 534),
    {.kind = Kind::FloatingPlatform2,
     .sprite = "floating-platform-2.png",
     .x = 5300,
     .y = 321,
     .nexusY = 291},
    coins(5722, 534, 3),
    barrel(5800, 534, 504),
    dive(6056, 461, 2),
    coin(6189, 321),
    dive(6244, 251, 2),
    coins(6378, 110, 3),
    {.kind = Kind::FloatingPlatform, .sprite = "floating-platform.png", .x = 6300, .y = 321, .nexusY = 291},
    coins(6833, 110, 3),
    barrelOnRope(6800, 321),
    coins(7222, 110, 3),
    // The second broken bridge.
    {Kind::BrokenBridge1, "brokenPart_1.png", 7300, 150},
    {Kind::BrokenBridge2, "BrokenPart_2.png", 7500, 150},
    {.kind = Kind::BrokenBridge1, .sprite = "brokenPart_1.png", .x = 7700, .y = 150, .flags = FlipX},
    {Kind::Rope, "bridge-rope.png", 7400, 220},
    {Kind::Rope, "bridge-rope.png", 7620, 220},
    climb(7778, 181, 2),
    coin(7911, 321),
    climb(7967, 391, 2),
    coins(8100, 534, 3),
    pickUpSpot(7700, 534),
    {.kind = Kind::FloatingPlatform, .sprite = "floating-platform.png", .x = 8200, .y = 250, .nexusY = 220},
    barrel(8200, 340, 310),
    coins(8833, 534, 3),
    barrelOnRope(8700, 110),
    coins(9444, 534, 3),
    {.kind = Kind::FloatingPlatform1,
     .sprite = "floating-platform-1.png",
     .x = 9200,
     .y = 321,
     .nexusY = 291},
    coins(10000, 534, 3),
    barrel(9700, 534, 504),
    dive(10500, 461, 2),
    coin(10633, 321),
    dive(10689, 251, 2),
    coins(10822, 110, 3),
    pickUpSpot(9900, 110),
    {.kind = Kind::FloatingPlatform2,
     .sprite = "floating-platform-2.png",
     .x = 10200,
     .y = 321,
     .nexusY = 291},
    coins(11111, 110, 3),
    barrel(10700, 110),
    climb(11556, 181, 2),
    coin(11689, 321),
    climb(11744, 391, 2),
    coins(11878, 534, 3),
    {.kind = Kind::FloatingPlatform, .sprite = "floating-platform.png", .x = 11200, .y = 250, .nexusY = 220},
    barrel(11200, 340, 310),
    coins(12278, 534, 3),
    barrelOnRope(11700, 260),
    coins(12778, 534, 3),
    pickUpSpot(11900, 534),
    {.kind = Kind::FloatingPlatform, .sprite = "floating-platform.png", .x = 12200, .y = 321, .nexusY = 291},
    coins(13333, 534, 3),
    barrel(12700, 534, 504),
    dive(13833, 461, 2),
    coin(13967, 321),
    dive(14022, 251, 2),
    coins(14156, 110, 3),
    {.kind = Kind::FloatingPlatform1,
     .sprite = "floating-platform-1.png",
     .x = 13200,
     .y = 321,
     .nexusY = 291},
    coins(14556, 110, 3),
    barrel(13700, 110),
    climb(14889, 181, 2),
    coin(15022, 321),
    climb(15078, 391, 2),
    coins(15211, 534, 3),
    pickUpSpot(14000, 534),
    {.kind = Kind::FloatingPlatform2,
     .sprite = "floating-platform-2.png",
     .x = 14200,
     .y = 321,
     .nexusY = 291},
    coins(15611, 534, 3),
    // The ceiling edges that close it.
    ceilingEdges(16231.5f),
    // Ground under the last stretch.
    wideGround(11000, 8),
};

constexpr DesignLayout Layouts[] = {
    {1, SimpleDesign1Runs, 7555},  {2, SimpleDesign2Runs, 9885},  {3, SimpleDesign3Runs, 10200},
    {4, SimpleDesign4Runs, 10000}, {5, MediumDesign1Runs, 17000}, {6, MediumDesign2Runs, 18700},
    {7, MediumDesign3Runs, 18700}, {8, MediumDesign4Runs, 18600}, {9, HardDesign1Runs, 18800},
    {10, HardDesign2Runs, 18800},  {11, HardDesign3Runs, 18800},  {12, HardDesign4Runs, 18800},
};

}  // namespace

const DesignLayout* layoutFor(int designType) {
    for (const DesignLayout& layout : Layouts) {
        if (layout.designType == designType) return &layout;
    }
    return nullptr;
}

void layDesign(CommonDesign& design, int designType) {
    const DesignLayout* layout = layoutFor(designType);
    if (!layout) {
        engine::log("DESIGN: no layout for design type %d", designType);
        return;
    }
    const bool shortScreen = FtmUtil::isDeviceIpad || FtmUtil::isIphone_4;
    for (const LayoutRun& run : layout->runs) {
        if (run.kind == PickUpSpot) {
            design.addPowerUpWithPos({run.x, run.y});
            continue;
        }
        const float firstX = shortScreen && !std::isnan(run.tabletX) ? run.tabletX : run.x;
        float y = FtmUtil::isNexus_9 && !std::isnan(run.nexusY) ? run.nexusY : run.y;
        if (run.flags & FromTop) y = FtmUtil::screenHeight - y;
        auto lay = [&](int kind, const char* sprite, float x, float atY, std::uint8_t flags) {
            design.addObjectInfo(ObjectInfo::create(kind, sprite, x, atY, run.scaleX, 1.0f,
                                                    (flags & FlipX) != 0, (flags & FlipY) != 0,
                                                    (flags & OnRope) != 0));
        };
        float x = firstX;
        for (int i = 0; i < run.count; ++i) {
            lay(run.kind, run.sprite, x, y, run.flags);
            x += static_cast<float>(run.dx);
            y += run.dy;
        }
        switch (run.piece) {
            case Piece::Records:
                break;
            case Piece::Ground:
                lay(Kind::Ground, "platform-start.png", firstX, run.y, 0);
                lay(Kind::Ground, "pEnd.png", static_cast<float>(firstX + (run.count - 1) * run.dx), run.y,
                    0);
                break;
            case Piece::TopPlatform:
                lay(Kind::Ceiling, "tpEnd.png", firstX, run.y, 0);
                lay(Kind::Ceiling, "tpStart.png", firstX, run.y, 0);
                break;
            case Piece::Bridge:
                lay(Kind::Bridge2, "bridge-2.png", firstX + 250, run.y, 0);
                lay(Kind::Bridge3, "bridge-3.png", firstX + 590, run.y, 0);
                lay(Kind::Bridge4, "bridge-4.png", firstX + 850, run.y, 0);
                break;
            case Piece::CeilingEdges:
                lay(Kind::CeilingEdge, "platform-2.png", firstX, FtmUtil::screenHeight - 35, FlipY);
                break;
        }
    }
    design.addSomeRandomCoinsAtEnd(layout->endCoinsX);
}

}  // namespace DesignLayouts
