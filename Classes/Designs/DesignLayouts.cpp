#include "Designs/DesignLayouts.h"

#include <cmath>

#include "Designs/CommonDesign.h"
#include "Flight/ObjectInfo.h"
#include "Shell/FtmUtil.h"
#include "engine/log.h"

namespace DesignLayouts {

namespace {

// Heights of the coin rows of the three lanes, and of the ground platforms.
constexpr float Low = 110, Middle = 321, Top = 534;
constexpr float Ground = 28.5f;

// The tutorial design: ground platforms and slopes, one top platform, one
// rock and one tree on a floating platform.
constexpr LayoutRun SimpleDesign1Runs[] = {
    // The first ground stretch: eleven platforms, closed by a slope down.
    {1, "platform1.png", 405, Ground, 1, 0, 0, 0, 1, Same, 256},
    {1, "platform1.png", 715, Ground, 1, 0, 0, 0, 1, Same, 579},
    {1, "platform1.png", 1026, Ground, 1, 0, 0, 0, 1, Same, 902},
    {1, "platform1.png", 1336, Ground, 1, 0, 0, 0, 1, Same, 1225},
    {1, "platform1.png", 1647, Ground, 1, 0, 0, 0, 1, Same, 1548},
    {1, "platform1.png", 1957, Ground, 1, 0, 0, 0, 1, Same, 1871},
    {1, "platform1.png", 2268, Ground, 1, 0, 0, 0, 1, Same, 2194},
    {1, "platform1.png", 2578, Ground, 1, 0, 0, 0, 1, Same, 2517},
    {1, "platform1.png", 2889, Ground, 1, 0, 0, 0, 1, Same, 2840},
    {1, "platform1.png", 3191, Ground, 1, 0, 0, 0, 1, Same, 3163},
    {1, "platform1.png", 3501, Ground, 1, 0, 0, 0, 1, Same, 3486},
    {12, "platform-left.png", 3789, 0, 1, 0, 0, FlipX},
    // The top platform over the end of the stretch.
    {5, "top-platform.png", 3222.9f, 600},
    {5, "tpEnd.png", 3222.9f, 600},
    {5, "tpStart.png", 3222.9f, 600},
    // The rock in the middle lane, passed over by the climb to the top lane.
    {14, "rock1.png", 2041.2f, 302, 1, 0, 0, 0, 1, 272},
    {1, "platform-start.png", 405, Ground, 1, 0, 0, 0, 1, Same, 256},
    {1, "pEnd.png", 3501, Ground, 1, 0, 0, 0, 1, Same, 3486},
    // The tree on its floating platform closes the middle lane.
    {6, "floating-platform.png", 4300, 200},
    {2, "tree-1.png", 4300, 360},
    // The second ground stretch, opened by a slope up.
    {13, "platform-left.png", 5100, 0},
    {1, "platform1.png", 5388, Ground, 4, 310.3f, 0},
    {1, "platform-start.png", 5388, Ground},
    {1, "pEnd.png", 6319, Ground},
    // Coins: along the middle lane, down to the low lane and back up, the
    // climb over the rock, the top lane, down to the middle again, and the
    // top lane over the tree.
    {4, "ca_0.png", 1004, Middle, 4, 72, 0},
    {4, "ca_0.png", 1292, 251, 2, 60, -70},
    {4, "ca_0.png", 1412, Low, 4, 72, 0},
    {4, "ca_0.png", 1748, 181, 2, 60, 70},
    {4, "ca_0.png", 1868, Middle, 4, 72, 70},
    {4, "ca_0.png", 2156, 531, 2, 72, 0},
    {4, "ca_0.png", 2372, 461, 3, 72, -70},
    {4, "ca_0.png", 2588, Middle, 4, 72, 0},
    {4, "ca_0.png", 4667, Top, 4, 72, 0},
};

// SimpleDesign2: 93 records, 57 coins, 2 pick-up spots.
constexpr LayoutRun SimpleDesign2Runs[] = {
    // Ground under the first half.
    {1, "platform1.png", 400, 28.5f, 8, 310.3f},
    {1, "platform-start.png", 400, 28.5f},
    {1, "pEnd.png", 2572.1f, 28.5f},
    // A low tree, then a low top platform: the middle lane.
    {2, "tree-1.png", 1100, 145},
    {5, "top-platform.png", 1700, 560},
    {5, "tpEnd.png", 1700, 560},
    {5, "tpStart.png", 1700, 560},
    {4, "ca_0.png", 1000, 321, 6, 72},
    {4, "ca_0.png", 1667, 321, 4, 72},
    {4, "ca_0.png", 2022, 251, 2, 60, -70},
    // A tall tree: over it in the top lane.
    {15, "tree-3.png", 2350, 200},
    {4, "ca_0.png", 2389, 391, 2, 60, 70},
    {4, "ca_0.png", 2544, 534, 4, 72},
    // Another low top platform: down to the middle.
    {5, "top-platform.png", 2950, 560},
    {5, "tpEnd.png", 2950, 560},
    {5, "tpStart.png", 2950, 560},
    {4, "ca_0.png", 3000, 461, 2, 60, -70},
    {4, "ca_0.png", 3144, 321, 5, 72},
    {PickUpSpot, nullptr, 3150, 321},
    // The bridge closes the low lane.
    {7, "bridge-1.png", 3400, 150},
    {9, "bridge-2.png", 3650, 150},
    {10, "bridge-3.png", 3990, 150},
    {11, "bridge-4.png", 4250, 150},
    {4, "ca_0.png", 3833, 321, 13, 72},
    // A tall tree, the rock in the middle lane and another tall tree.
    {3, "tree-2.png", 4750, 180},
    {14, "rock1.png", 5350, 302, 1, 0, 0, 0, 1, 272},
    {16, "tree-4.png", 5950, 200},
    {4, "ca_0.png", 4944, 391, 2, 60, 70},
    {4, "ca_0.png", 5111, 534, 6, 72},
    {4, "ca_0.png", 6167, 534, 4, 72},
    // A low top platform over a low tree: the middle lane.
    {5, "top-platform.png", 6600, 560},
    {5, "tpEnd.png", 6600, 560},
    {5, "tpStart.png", 6600, 560},
    {2, "tree-1.png", 6600, 145},
    {4, "ca_0.png", 6944, 461, 2, 60, -70},
    {4, "ca_0.png", 7111, 321, 5, 72},
    {PickUpSpot, nullptr, 7000, 321},
    // Ground under the second half.
    {1, "platform1.png", 4800, 28.5f, 5, 310.3f},
    {1, "platform-start.png", 4800, 28.5f},
    {1, "pEnd.png", 6041.2f, 28.5f},
};

// SimpleDesign3: not laid yet.
constexpr LayoutRun SimpleDesign3Runs[] = {{PickUpSpot, nullptr, 0, 0}};

// SimpleDesign4: not laid yet.
constexpr LayoutRun SimpleDesign4Runs[] = {{PickUpSpot, nullptr, 0, 0}};

// MediumDesign1: not laid yet.
constexpr LayoutRun MediumDesign1Runs[] = {{PickUpSpot, nullptr, 0, 0}};

// MediumDesign2: not laid yet.
constexpr LayoutRun MediumDesign2Runs[] = {{PickUpSpot, nullptr, 0, 0}};

// MediumDesign3: not laid yet.
constexpr LayoutRun MediumDesign3Runs[] = {{PickUpSpot, nullptr, 0, 0}};

// MediumDesign4: not laid yet.
constexpr LayoutRun MediumDesign4Runs[] = {{PickUpSpot, nullptr, 0, 0}};

// HardDesign1: not laid yet.
constexpr LayoutRun HardDesign1Runs[] = {{PickUpSpot, nullptr, 0, 0}};

// HardDesign2: not laid yet.
constexpr LayoutRun HardDesign2Runs[] = {{PickUpSpot, nullptr, 0, 0}};

// HardDesign3: not laid yet.
constexpr LayoutRun HardDesign3Runs[] = {{PickUpSpot, nullptr, 0, 0}};

// HardDesign4: not laid yet.
constexpr LayoutRun HardDesign4Runs[] = {{PickUpSpot, nullptr, 0, 0}};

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
        float x = shortScreen && !std::isnan(run.tabletX) ? run.tabletX : run.x;
        float y = FtmUtil::isNexus_9 && !std::isnan(run.nexusY) ? run.nexusY : run.y;
        for (int i = 0; i < run.count; ++i) {
            design.addObjectInfo(ObjectInfo::create(run.kind, run.sprite, x, y, run.scaleX, 1.0f,
                                                    (run.flags & FlipX) != 0, (run.flags & FlipY) != 0,
                                                    (run.flags & OnRope) != 0));
            x += run.dx;
            y += run.dy;
        }
    }
    design.addSomeRandomCoinsAtEnd(layout->endCoinsX);
}

}  // namespace DesignLayouts
