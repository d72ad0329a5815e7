// The layouts of the twelve designs as tables of runs: each run lays `count`
// records of one kind from (x, y) in steps of (dx, dy), marks a pick-up spot,
// or lays one of the pieces the designs are built from (a stretch of ground
// with its end caps, a top platform, a bridge, a pair of ceiling edges, a
// change of lanes). The populate step of every design walks its table in order
// (the order decides which objects become live first) and closes with the
// eight end coins.
#pragma once

#include <cstdint>
#include <limits>
#include <span>

class CommonDesign;

namespace DesignLayouts {

// A run's kind that is no object: a pick-up drawn at run time (addPowerUpWithPos).
constexpr int PickUpSpot = 0;
// Run flags.
constexpr std::uint8_t FlipX = 1;
constexpr std::uint8_t FlipY = 2;
// Barrels: the barrel hangs on a rope.
constexpr std::uint8_t OnRope = 4;
// On the 2048 x 1536 screen the run sits 30 points lower.
constexpr std::uint8_t LowerOnTallScreen = 8;
// A device variant that keeps the standard value.
constexpr float Same = std::numeric_limits<float>::quiet_NaN();

// What a run lays beyond its own records.
enum class Piece : std::uint8_t {
    Records,  // `count` records of `kind` and `sprite`
    // `count` ground bodies `dx` apart, then the start cap at x and the end cap on the last body.
    Ground,
    TopPlatform,   // the ceiling platform and its two caps at (x, y)
    Bridge,        // the four bridge pieces from x over the low lane
    CeilingEdges,  // a ceiling edge on the ground at x and its mirrored twin hanging from the top
    // Coins climbing (dy > 0) or diving into the lane at y, then `count` coins along it.
    LaneChange,
    TwoLaneChange,  // the same from the top lane to the low one, or from the low to the top
};

struct LayoutRun {
    int kind;
    float x, y;
    int count = 1;
    // Records are laid `dx` (as a float) apart; the ground's end cap sits on the last body, computed exactly.
    double dx = 0;
    float dy = 0;
    std::uint8_t flags = 0;
    float scaleX = 1;
    // The x of the first record on the tablet and short phone screens.
    float tabletX = Same;
    Piece piece = Piece::Records;
    // The records' picture when it is not their kind's own (the ground's caps).
    const char* sprite = nullptr;
};

struct DesignLayout {
    int designType;
    std::span<const LayoutRun> runs;
    // Where the eight closing coins start.
    float endCoinsX;
};

// The picture `run`'s records are laid with: its own, or else its kind's; null
// for a pick-up spot.
const char* spriteOf(const LayoutRun& run);

// The layout of design 1 to 12; null for any other type.
const DesignLayout* layoutFor(int designType);

// Appends the records of `designType`'s layout to `design`, with the device
// variants of the screen flags, the pick-ups at the spots and the end coins.
// An unknown type lays nothing and logs one line.
void layDesign(CommonDesign& design, int designType);

}  // namespace DesignLayouts
