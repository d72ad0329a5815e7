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
    return {
        .kind = Kind::Ground, .x = x, .y = GroundY, .count = count, .dx = GroundStep, .piece = Piece::Ground};
}
constexpr LayoutRun wideGround(float x, int count) {
    return {.kind = Kind::Ground,
            .x = x,
            .y = GroundY,
            .count = count,
            .dx = WideGroundStep,
            .scaleX = 1.06f,
            .piece = Piece::Ground};
}
// One ground body, or with its picture a cap, of the tutorial design, which
// sits elsewhere on the tablet.
constexpr LayoutRun groundPart(float x, float tabletX, const char* sprite = nullptr) {
    return {.kind = Kind::Ground, .x = x, .y = GroundY, .tabletX = tabletX, .sprite = sprite};
}
constexpr LayoutRun topPlatform(float x, float y) {
    return {.kind = Kind::Ceiling, .x = x, .y = y, .piece = Piece::TopPlatform};
}
constexpr LayoutRun bridge(float x) {
    return {.kind = Kind::Bridge1, .x = x, .y = 150, .piece = Piece::Bridge};
}
constexpr LayoutRun ceilingEdges(float x) {
    return {.kind = Kind::CeilingEdge, .x = x, .y = 25, .piece = Piece::CeilingEdges};
}

// Coins: one, a row along a lane (72 points apart), a climb or a dive of one
// height (70 points) a coin, 60 points apart, and any other run.
constexpr LayoutRun coinRun(float x, float y, int count, double dx, float dy) {
    return {Kind::Coin, x, y, count, dx, dy};
}
constexpr LayoutRun coin(float x, float y) { return coinRun(x, y, 1, 0, 0); }
constexpr LayoutRun coins(float x, float y, int count) { return coinRun(x, y, count, 72, 0); }
constexpr LayoutRun climb(float x, float y, int count) { return coinRun(x, y, count, 60, 70); }
constexpr LayoutRun dive(float x, float y, int count) { return coinRun(x, y, count, 60, -70); }
// A change of lanes: two coins of a climb or a dive into `lane` from the one
// next to it (or across the middle lane from the top or the low one), then a
// row of `count` coins along it.
constexpr LayoutRun laneChange(Piece piece, float lane, float x, int count, float dy) {
    return {.kind = Kind::Coin, .x = x, .y = lane, .count = count, .dy = dy, .piece = piece};
}
constexpr LayoutRun climbTo(float lane, float x, int count) {
    return laneChange(Piece::LaneChange, lane, x, count, 70);
}
constexpr LayoutRun diveTo(float lane, float x, int count) {
    return laneChange(Piece::LaneChange, lane, x, count, -70);
}
constexpr LayoutRun climbTwoLanes(float x, int count) {
    return laneChange(Piece::TwoLaneChange, Top, x, count, 70);
}
constexpr LayoutRun diveTwoLanes(float x, int count) {
    return laneChange(Piece::TwoLaneChange, Low, x, count, -70);
}

// Where a pick-up is drawn at run time.
constexpr LayoutRun pickUpSpot(float x, float y) { return {PickUpSpot, x, y}; }
constexpr LayoutRun enemyPlane(float x, float y) { return {Kind::EnemyPlane, x, y}; }
constexpr LayoutRun barrel(float x, float y) { return {Kind::Barrel, x, y}; }
constexpr LayoutRun barrelOnRope(float x, float y) {
    return {.kind = Kind::Barrel, .x = x, .y = y, .flags = OnRope};
}
// A record that sits lower on the 2048 x 1536 screen.
constexpr LayoutRun lowered(LayoutRun run) {
    run.flags = static_cast<std::uint8_t>(run.flags | LowerOnTallScreen);
    return run;
}

// The tutorial design: ground platforms and slopes, one top platform, one
// rock and one tree on a floating platform.
constexpr LayoutRun SimpleDesign1Runs[] = {
    // The first ground stretch: eleven platforms, closed by a slope down.
    groundPart(405, 256),
    groundPart(715, 579),
    groundPart(1026, 902),
    groundPart(1336, 1225),
    groundPart(1647, 1548),
    groundPart(1957, 1871),
    groundPart(2268, 2194),
    groundPart(2578, 2517),
    groundPart(2889, 2840),
    groundPart(3191, 3163),
    groundPart(3501, 3486),
    {.kind = Kind::SlopeDown, .x = 3789, .y = 0, .flags = FlipX, .tabletX = 3774},
    // The top platform over the end of the stretch.
    topPlatform(3222.9f, 600),
    // The rock in the middle lane, passed over by the climb to the top lane.
    lowered({Kind::Rock1, 2041.2f, 302}),
    groundPart(405, 256, "platform-start.png"),
    groundPart(3501, 3486, "pEnd.png"),
    // The tree on its floating platform closes the middle lane.
    {Kind::FloatingPlatform, 4300, 200},
    {Kind::Tree, 4300, 360},
    // The second ground stretch, opened by a slope up. On the tablet and the
    // short phone screen the ground pieces are wider: both stretches are laid
    // at their wider step and start earlier, each slope 288 points from the
    // platform it meets.
    {.kind = Kind::SlopeUp, .x = 5100, .y = 0, .tabletX = 4951},
    groundPart(5388, 5239),
    groundPart(5698.3f, 5562),
    groundPart(6008.6f, 5885),
    groundPart(6318.9f, 6208),
    groundPart(5388, 5239, "platform-start.png"),
    groundPart(6319, 6208, "pEnd.png"),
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
    {Kind::Tree, 1100, 145},
    topPlatform(1700, 560),
    coins(1000, 321, 6),
    coins(1667, 321, 4),
    dive(2022, 251, 2),
    // A tall tree: over it in the top lane.
    {Kind::Tree3, 2350, 200},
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
    {Kind::Tree2, 4750, 180},
    lowered({Kind::Rock1, 5350, 302}),
    {Kind::Tree4, 5950, 200},
    climb(4944, 391, 2),
    coins(5111, 534, 6),
    coins(6167, 534, 4),
    // A low top platform over a low tree: the middle lane.
    topPlatform(6600, 560),
    {Kind::Tree, 6600, 145},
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
    {.kind = Kind::SlopeDown, .x = 2240, .y = 0, .flags = FlipX},
    {Kind::FloatingPlatform, 1300, 200},
    coins(778, 321, 6),
    coins(1389, 321, 4),
    pickUpSpot(1700, 321),
    // Two floating platforms in the middle lane: low, then high.
    {Kind::FloatingPlatform, 2900, 321},
    dive(2778, 251, 2),
    coins(2944, 110, 6),
    {Kind::FloatingPlatform, 3500, 321},
    climb(3500, 181, 2),
    coin(3633, 321),
    climbTo(Top, 3667, 5),
    pickUpSpot(3900, 534),
    // A storm cloud in the middle lane.
    lowered({Kind::Cloud2, 4100, 321}),
    coins(4444, 534, 4),
    // A tree on its floating platform.
    lowered({Kind::FloatingPlatform, 4700, 200}),
    lowered({Kind::Tree, 4700, 360}),
    coins(4944, 534, 5),
    pickUpSpot(5050, 534),
    // A slope up, the second ground stretch and two more platforms.
    {Kind::SlopeUp, 5300, 0},
    {Kind::FloatingPlatform, 5900, 321},
    lowered({Kind::FloatingPlatform, 6300, 321}),
    dive(6111, 461, 2),
    coin(6278, 321),
    dive(6333, 251, 2),
    coins(6478, 110, 2),
    pickUpSpot(6700, 110),
    // The second cloud, in the top lane.
    {Kind::Cloud2, 6900, 534},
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
    {Kind::Cloud1, 1900, 321},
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
    {Kind::Cloud3, 4500, 534},
    coins(4778, 321, 4),
    topPlatform(5200, 560),
    {Kind::Tree, 5200, 145},
    coins(5500, 321, 5),
    pickUpSpot(5450, 321),
    // Clouds low and in the middle.
    {Kind::Cloud1, 5900, 110},
    coins(6444, 321, 3),
    lowered({Kind::Cloud3, 6600, 321}),
    climbTo(Top, 6944, 4),
    pickUpSpot(6900, 534),
    {Kind::Rock2, 7100, 110},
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
    {Kind::Ceiling2, 1800, 580},
    climbTo(Middle, 1667, 3),
    lowered({Kind::FloatingPlatform1, 2400, 321}),
    climb(2389, 461, 2),
    coins(2522, 534, 3),
    enemyPlane(3000, 110),
    coins(3111, 534, 3),
    pickUpSpot(3100, 534),
    {Kind::Ceiling2, 3600, 580},
    diveTo(Middle, 3722, 3),
    enemyPlane(4200, 534),
    coins(4444, 321, 3),
    lowered({Kind::FloatingPlatform1, 4800, 321}),
    diveTo(Low, 5056, 3),
    {Kind::Tree, 5400, 145},
    climbTo(Middle, 5667, 3),
    pickUpSpot(5600, 321),
    enemyPlane(6000, 321),
    climbTo(Top, 6444, 3),
    {Kind::Ceiling2, 6600, 580},
    diveTo(Middle, 7056, 4),
    {Kind::Rock2, 7200, 110},
    coins(7833, 321, 3),
    enemyPlane(7800, 110),
    coins(8333, 321, 4),
    pickUpSpot(8100, 321),
    lowered({Kind::FloatingPlatform1, 8400, 321}),
    climbTo(Top, 9056, 4),
    enemyPlane(9000, 534),
    diveTo(Middle, 9778, 3),
    {Kind::Ceiling2, 9600, 580},
    coins(10333, 321, 4),
    enemyPlane(10200, 321),
    diveTo(Low, 11111, 4),
    {Kind::Rock3, 10800, 140},
    climbTo(Middle, 11778, 3),
    enemyPlane(11400, 110),
    coins(12444, 321, 3),
    pickUpSpot(11700, 321),
    {Kind::Rock5, 12000, 150},
    coins(13222, 321, 3),
    {Kind::Tree3, 12600, 200},
    climbTo(Top, 13556, 4),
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
    {Kind::Tree, 1900, 145},
    climbTo(Middle, 1833, 3),
    {Kind::Tower, 2500, 120},
    coins(2556, 321, 3),
    pickUpSpot(2800, 321),
    enemyPlane(3100, 534),
    coins(3278, 321, 3),
    {Kind::Tree2, 3700, 180},
    climbTo(Top, 3722, 4),
    enemyPlane(4300, 110),
    coins(4500, 534, 4),
    topPlatform(4900, 560),
    {Kind::Rock1, 4900, 110},
    diveTo(Middle, 5056, 4),
    enemyPlane(5500, 321),
    climbTo(Top, 5889, 4),
    pickUpSpot(5800, 534),
    // The bridge over the low lane, then the hanging tree.
    bridge(6200),
    dive(6778, 461, 2),
    coins(6922, 321, 4),
    {Kind::HangingTree2, 7300, 520},
    coins(8000, 321, 4),
    enemyPlane(7900, 110),
    coins(8556, 321, 4),
    {Kind::Tower, 8500, 120},
    climbTo(Top, 9167, 4),
    pickUpSpot(8800, 534),
    enemyPlane(9100, 534),
    diveTo(Middle, 9944, 3),
    {Kind::Rock2, 9700, 110},
    coins(10556, 321, 4),
    enemyPlane(10300, 321),
    diveTo(Low, 11222, 4),
    lowered({Kind::Rock1, 10900, 302}),
    coins(11833, 110, 4),
    enemyPlane(11500, 110),
    climbTo(Middle, 12500, 4),
    pickUpSpot(11800, 321),
    {Kind::Tree4, 12100, 200},
    climbTo(Top, 13278, 4),
    {Kind::FloatingPlatform, 12700, 321},
    coins(13944, 534, 4),
    {Kind::Tree3, 13300, 200},
    coins(14556, 534, 4),
    topPlatform(13900, 560),
    diveTo(Middle, 15222, 4),
    {Kind::Tree, 14500, 145},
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
    {Kind::HangingTree1, 1800, 520},
    coins(1833, 321, 4),
    {Kind::Tree3, 2400, 200},
    climbTo(Top, 2278, 5),
    pickUpSpot(2700, 534),
    enemyPlane(3000, 534),
    diveTo(Middle, 3167, 3),
    {Kind::Rock2, 3600, 110},
    coins(3778, 321, 4),
    enemyPlane(4200, 321),
    diveTo(Low, 4389, 4),
    pickUpSpot(4500, 110),
    bridge(5000),
    climbTo(Middle, 5222, 10),
    topPlatform(5500, 560),
    enemyPlane(6300, 110),
    coins(6778, 321, 4),
    {Kind::HangingTree2, 6900, 520},
    coins(7444, 321, 4),
    pickUpSpot(7100, 321),
    enemyPlane(7500, 534),
    coins(8167, 321, 4),
    lowered({Kind::Rock1, 8100, 302}),
    diveTo(Low, 8722, 5),
    enemyPlane(8700, 110),
    climbTo(Middle, 9444, 4),
    {Kind::Tree2, 9300, 180},
    climbTo(Top, 10000, 5),
    pickUpSpot(9500, 534),
    enemyPlane(9900, 534),
    diveTo(Middle, 10833, 3),
    {Kind::Rock5, 10500, 150},
    coins(11444, 321, 4),
    enemyPlane(11100, 321),
    climbTo(Top, 12056, 4),
    {Kind::Tree, 11700, 145},
    coins(12778, 534, 4),
    pickUpSpot(12000, 534),
    {Kind::Rock2, 12300, 110},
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
    {Kind::Tree, 1800, 145},
    climbTo(Middle, 1722, 5),
    enemyPlane(2400, 534),
    coins(2444, 321, 4),
    pickUpSpot(2650, 321),
    {Kind::Tree2, 3000, 180},
    climbTo(Top, 3000, 5),
    enemyPlane(3600, 110),
    coins(3778, 534, 4),
    topPlatform(4200, 560),
    {Kind::Rock2, 4200, 110},
    diveTo(Middle, 4278, 6),
    pickUpSpot(4500, 321),
    // The broken bridge over the low lane.
    {Kind::BrokenBridge1, 5000, 150},
    {Kind::BrokenBridge2, 5200, 150},
    {.kind = Kind::BrokenBridge1, .x = 5400, .y = 150, .flags = FlipX},
    coins(5278, 321, 12),
    enemyPlane(6000, 321),
    climbTo(Top, 6444, 4),
    lowered({Kind::FloatingPlatform1, 6600, 321}),
    coins(7167, 534, 4),
    pickUpSpot(6900, 534),
    enemyPlane(7200, 534),
    diveTo(Middle, 7833, 3),
    {Kind::Rock3, 7800, 140},
    coins(8444, 321, 4),
    enemyPlane(8400, 110),
    coins(9111, 321, 5),
    lowered({Kind::Rock1, 9000, 302}),
    climbTo(Top, 9722, 5),
    pickUpSpot(9300, 534),
    enemyPlane(9600, 321),
    coins(10500, 534, 4),
    enemyPlane(10800, 534),
    diveTo(Middle, 11222, 6),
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
    {Kind::Tree3, 2300, 130},
    climbTo(Middle, 2111, 6),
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
    climbTo(Top, 5333, 8),
    pickUpSpot(5900, 534),
    // Pairs middle and top: the low lane.
    enemyPlane(7000, 321),
    enemyPlane(7000, 534),
    enemyPlane(7243, 321),
    enemyPlane(7243, 534),
    diveTwoLanes(7000, 9),
    // A barrel on its rope over the low lane: up to the top.
    barrelOnRope(8685.9f, 110),
    climbTwoLanes(8778, 8),
    pickUpSpot(9000, 534),
    ceilingEdges(9500),
    // Pairs low and top again.
    enemyPlane(10400, 110),
    enemyPlane(10400, 534),
    enemyPlane(10643, 110),
    enemyPlane(10643, 534),
    diveTo(Middle, 10667, 12),
    // A low rock, a tall tree, a ceiling piece and the last barrel.
    {Kind::Rock2, 11600, 110},
    coins(12556, 321, 4),
    {Kind::Rock5, 12200, 150},
    coins(13333, 321, 4),
    pickUpSpot(12500, 321),
    lowered({Kind::Tree3, 12800, 200}),
    climbTo(Top, 13889, 5),
    lowered({Kind::Ceiling2, 13500, 580}),
    diveTwoLanes(14667, 5),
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
    {Kind::Cloud1, 2000, 321},
    coins(1889, 110, 4),
    enemyPlane(2600, 110),
    climbTo(Middle, 2500, 4),
    {Kind::Cloud3, 3200, 534},
    coins(3222, 321, 4),
    pickUpSpot(3350, 321),
    enemyPlane(3800, 110),
    enemyPlane(3800, 534),
    coins(3889, 321, 4),
    barrelOnRope(4400, 110),
    climbTo(Top, 4444, 5),
    lowered({Kind::Cloud2, 5000, 321}),
    coins(5333, 534, 4),
    enemyPlane(5600, 321),
    enemyPlane(5600, 534),
    diveTwoLanes(5778, 4),
    {Kind::Cloud1, 6200, 110},
    climbTwoLanes(6667, 3),
    barrelOnRope(6800, 260),
    coins(7333, 534, 4),
    pickUpSpot(7000, 534),
    enemyPlane(7400, 110),
    enemyPlane(7400, 321),
    coins(8056, 534, 4),
    {Kind::Cloud3, 8000, 534},
    diveTo(Middle, 8611, 4),
    enemyPlane(8600, 321),
    diveTo(Low, 9278, 4),
    barrelOnRope(9200, 321),
    coins(10000, 110, 4),
    pickUpSpot(9400, 110),
    lowered({Kind::Cloud2, 9800, 321}),
    coins(10667, 110, 4),
    enemyPlane(10400, 110),
    enemyPlane(10400, 534),
    climbTo(Middle, 11167, 5),
    {Kind::Cloud1, 11000, 534},
    coins(12056, 321, 4),
    enemyPlane(11600, 110),
    coins(12667, 321, 4),
    barrelOnRope(12200, 110),
    climbTo(Top, 13167, 5),
    pickUpSpot(12500, 534),
    {Kind::Cloud3, 12800, 321},
    coins(14111, 534, 4),
    enemyPlane(13400, 321),
    enemyPlane(13400, 110),
    coins(14667, 534, 4),
    enemyPlane(14000, 534),
    diveTo(Middle, 15222, 5),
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
    {Kind::FloatingPlatform, 1000, 321},
    coins(778, 110, 2),
    barrel(1500, 110),
    climbTo(Middle, 1278, 2),
    {Kind::Cloud2, 2000, 321},
    climbTo(Top, 1944, 2),
    pickUpSpot(2200, 534),
    {Kind::FloatingPlatform, 2250, 200},
    lowered({Kind::FloatingPlatform1, 2500, 321}),
    coins(2667, 534, 2),
    {Kind::Cloud3, 3000, 534},
    diveTwoLanes(3056, 2),
    {Kind::FloatingPlatform, 3500, 250},
    barrel(3500, 340),
    coins(3778, 110, 2),
    {Kind::Cloud1, 4000, 110},
    climbTo(Middle, 4278, 2),
    {Kind::FloatingPlatform2, 4500, 321},
    climbTo(Top, 4667, 2),
    pickUpSpot(4700, 534),
    barrelOnRope(5000, 321),
    diveTwoLanes(5278, 2),
    {Kind::FloatingPlatform, 5500, 321},
    coins(6000, 110, 2),
    {Kind::Cloud2, 6000, 110},
    climbTwoLanes(6500, 2),
    lowered({Kind::FloatingPlatform1, 6500, 321}),
    coins(7167, 534, 2),
    {Kind::FloatingPlatform, 6750, 200},
    barrel(7000, 534),
    diveTo(Middle, 7556, 2),
    pickUpSpot(7250, 321),
    {Kind::FloatingPlatform, 7500, 250},
    barrel(7500, 340),
    climbTo(Top, 8167, 2),
    {Kind::Cloud3, 8000, 534},
    diveTo(Middle, 8667, 2),
    {Kind::FloatingPlatform2, 8500, 321},
    diveTo(Low, 9222, 2),
    barrelOnRope(9000, 110),
    climbTwoLanes(9667, 2),
    pickUpSpot(9300, 534),
    {Kind::Cloud1, 9500, 321},
    coins(10389, 534, 2),
    {Kind::FloatingPlatform, 10000, 321},
    coins(10944, 534, 2),
    {Kind::Cloud2, 10500, 534},
    diveTwoLanes(11278, 2),
    lowered({Kind::FloatingPlatform1, 11000, 321}),
    coins(12111, 110, 3),
    barrel(11500, 110),
    climbTwoLanes(12500, 3),
    pickUpSpot(11800, 534),
    {Kind::FloatingPlatform, 12000, 250},
    barrel(12000, 340),
    coins(13222, 534, 3),
    {Kind::Cloud3, 12500, 110},
    coins(13667, 534, 3),
    {Kind::FloatingPlatform2, 13000, 321},
    coins(14111, 534, 3),
    barrelOnRope(13500, 260),
    coins(14722, 534, 3),
    {Kind::Cloud1, 14000, 534},
    diveTwoLanes(15278, 3),
    pickUpSpot(14300, 110),
    {Kind::FloatingPlatform, 14400, 321},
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
    lowered(barrel(900, 110)),
    coins(722, 321, 2),
    lowered({Kind::FloatingPlatform, 1400, 321}),
    climbTo(Top, 1167, 2),
    barrelOnRope(1900, 321),
    diveTwoLanes(1778, 2),
    {Kind::BrokenBridge1, 2400, 150},
    {Kind::BrokenBridge2, 2600, 150},
    {.kind = Kind::BrokenBridge1, .x = 2800, .y = 150, .flags = FlipX},
    {Kind::Rope, 2500, 220},
    {Kind::Rope, 2720, 220},
    climbTo(Middle, 2389, 2),
    pickUpSpot(2900, 321),
    lowered({Kind::FloatingPlatform1, 3300, 321}),
    climbTo(Top, 3333, 2),
    lowered(barrel(3800, 534)),
    diveTo(Middle, 3944, 3),
    lowered({Kind::FloatingPlatform, 4300, 250}),
    lowered(barrel(4300, 340)),
    climbTo(Top, 4500, 3),
    barrelOnRope(4800, 110),
    coins(5111, 534, 3),
    pickUpSpot(5000, 534),
    lowered({Kind::FloatingPlatform2, 5300, 321}),
    coins(5722, 534, 3),
    lowered(barrel(5800, 534)),
    diveTwoLanes(6056, 3),
    lowered({Kind::FloatingPlatform, 6300, 321}),
    coins(6833, 110, 3),
    barrelOnRope(6800, 321),
    coins(7222, 110, 3),
    // The second broken bridge.
    {Kind::BrokenBridge1, 7300, 150},
    {Kind::BrokenBridge2, 7500, 150},
    {.kind = Kind::BrokenBridge1, .x = 7700, .y = 150, .flags = FlipX},
    {Kind::Rope, 7400, 220},
    {Kind::Rope, 7620, 220},
    climbTwoLanes(7778, 3),
    pickUpSpot(7700, 534),
    lowered({Kind::FloatingPlatform, 8200, 250}),
    lowered(barrel(8200, 340)),
    coins(8833, 534, 3),
    barrelOnRope(8700, 110),
    coins(9444, 534, 3),
    lowered({Kind::FloatingPlatform1, 9200, 321}),
    coins(10000, 534, 3),
    lowered(barrel(9700, 534)),
    diveTwoLanes(10500, 3),
    pickUpSpot(9900, 110),
    lowered({Kind::FloatingPlatform2, 10200, 321}),
    coins(11111, 110, 3),
    barrel(10700, 110),
    climbTwoLanes(11556, 3),
    lowered({Kind::FloatingPlatform, 11200, 250}),
    lowered(barrel(11200, 340)),
    coins(12278, 534, 3),
    barrelOnRope(11700, 260),
    coins(12778, 534, 3),
    pickUpSpot(11900, 534),
    lowered({Kind::FloatingPlatform, 12200, 321}),
    coins(13333, 534, 3),
    lowered(barrel(12700, 534)),
    diveTwoLanes(13833, 3),
    lowered({Kind::FloatingPlatform1, 13200, 321}),
    coins(14556, 110, 3),
    barrel(13700, 110),
    climbTwoLanes(14889, 3),
    pickUpSpot(14000, 534),
    lowered({Kind::FloatingPlatform2, 14200, 321}),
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

// The picture a design lays `kind` with; null for a number that is no kind.
const char* kindSprite(int kind) {
    const ObjectKind* found = findObjectKind(kind);
    return found ? found->sprite : nullptr;
}

// How much lower a lowered record sits on the 2048 x 1536 screen.
constexpr float TallScreenDrop = 30;

void lay(CommonDesign& design, const LayoutRun& run, int kind, const char* sprite, float x, float y,
         std::uint8_t flags) {
    design.addObjectInfo(ObjectInfo::create(kind, sprite, x, y, run.scaleX, 1.0f, (flags & FlipX) != 0,
                                            (flags & FlipY) != 0, (flags & OnRope) != 0));
}

// The run's `count` records from (x, y) in steps of (dx, dy).
void layRecords(CommonDesign& design, const LayoutRun& run, float x, float y) {
    const char* sprite = spriteOf(run);
    if (!sprite) {
        engine::logLevel(engine::LogLevel::Error, "DESIGN: no picture for the records of kind %d", run.kind);
        return;
    }
    for (int i = 0; i < run.count; ++i) {
        lay(design, run, run.kind, sprite, x, y, run.flags);
        x += static_cast<float>(run.dx);
        y += run.dy;
    }
}
void layRecords(CommonDesign& design, const LayoutRun& run) { layRecords(design, run, run.x, run.y); }

// A coin's record for where it shows.
float coinRecordX(double shownX) { return static_cast<float>(std::round(shownX / 0.9)); }

// The coins of a lane change are spaced where they show, from the first
// one's place: the row starts 120 points on from the climb or the dive; across
// two lanes a coin in the middle lane and two more come between.
void layLaneChange(CommonDesign& design, const LayoutRun& run) {
    const float dy = run.dy;
    const double shown = std::round(run.x * 0.9);
    if (run.piece == Piece::TwoLaneChange) {
        layRecords(design, coinRun(run.x, Middle - 2 * dy, 2, 60, dy));
        layRecords(design, coin(coinRecordX(shown + 120), Middle));
        layRecords(design, coinRun(coinRecordX(shown + 170), Middle + dy, 2, 60, dy));
        layRecords(design, coins(coinRecordX(shown + 290), run.y, run.count));
        return;
    }
    // Into the middle lane the climb or dive starts two steps away from it; out of it, one step.
    const float first = run.y == Middle ? Middle - 2 * dy : Middle + dy;
    layRecords(design, coinRun(run.x, first, 2, 60, dy));
    layRecords(design, coins(coinRecordX(shown + 120), run.y, run.count));
}

}  // namespace

const char* spriteOf(const LayoutRun& run) { return run.sprite ? run.sprite : kindSprite(run.kind); }

const DesignLayout* layoutFor(int designType) {
    for (const DesignLayout& layout : Layouts) {
        if (layout.designType == designType) return &layout;
    }
    return nullptr;
}

void layDesign(CommonDesign& design, int designType) {
    const DesignLayout* layout = layoutFor(designType);
    if (!layout) {
        engine::logLevel(engine::LogLevel::Error, "DESIGN: no layout for design type %d", designType);
        return;
    }
    const bool shortScreen = FtmUtil::isDeviceIpad || FtmUtil::isIphone_4;
    for (const LayoutRun& run : layout->runs) {
        const float x = shortScreen && !std::isnan(run.tabletX) ? run.tabletX : run.x;
        const float y =
            FtmUtil::isNexus_9 && (run.flags & LowerOnTallScreen) ? run.y - TallScreenDrop : run.y;
        switch (run.piece) {
            case Piece::Records:
                if (run.kind == PickUpSpot) {
                    design.addPowerUpWithPos({run.x, run.y});
                } else {
                    layRecords(design, run, x, y);
                }
                break;
            case Piece::Ground:
                layRecords(design, run, x, y);
                lay(design, run, Kind::Ground, "platform-start.png", x, y, 0);
                lay(design, run, Kind::Ground, "pEnd.png", static_cast<float>(x + (run.count - 1) * run.dx),
                    y, 0);
                break;
            case Piece::TopPlatform:
                layRecords(design, run, x, y);
                lay(design, run, Kind::Ceiling, "tpEnd.png", x, y, 0);
                lay(design, run, Kind::Ceiling, "tpStart.png", x, y, 0);
                break;
            case Piece::Bridge:
                layRecords(design, run, x, y);
                lay(design, run, Kind::Bridge2, kindSprite(Kind::Bridge2), x + 250, y, 0);
                lay(design, run, Kind::Bridge3, kindSprite(Kind::Bridge3), x + 590, y, 0);
                lay(design, run, Kind::Bridge4, kindSprite(Kind::Bridge4), x + 850, y, 0);
                break;
            case Piece::CeilingEdges:
                layRecords(design, run, x, y);
                lay(design, run, Kind::CeilingEdge, kindSprite(Kind::CeilingEdge), x,
                    FtmUtil::screenHeight - 35, FlipY);
                break;
            case Piece::LaneChange:
            case Piece::TwoLaneChange:
                layLaneChange(design, run);
                break;
        }
    }
    design.addSomeRandomCoinsAtEnd(layout->endCoinsX);
}

}  // namespace DesignLayouts
