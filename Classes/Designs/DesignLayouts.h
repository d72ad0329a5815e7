// The layouts of the twelve designs as tables of runs: each run lays `count`
// records of one kind from (x, y) in steps of (dx, dy), marks a pick-up spot,
// or lays one of the pieces the designs are built from (a stretch of ground
// with its end caps, a top platform, a bridge, a pair of ceiling edges). The
// populate step of every design walks its table in order (the order decides
// which objects become live first) and closes with the eight end coins.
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
// The run's y is measured down from the top of the screen.
constexpr std::uint8_t FromTop = 8;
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
};

struct LayoutRun {
    int kind;
    const char* sprite;
    float x, y;
    int count = 1;
    // Records are laid `dx` (as a float) apart; the ground's end cap sits on the last body, computed exactly.
    double dx = 0;
    float dy = 0;
    std::uint8_t flags = 0;
    float scaleX = 1;
    // The height of the first record on the 2048 x 1536 screen.
    float nexusY = Same;
    // The x of the first record on the tablet and short phone screens.
    float tabletX = Same;
    Piece piece = Piece::Records;
};

struct DesignLayout {
    int designType;
    std::span<const LayoutRun> runs;
    // Where the eight closing coins start.
    float endCoinsX;
};

// The layout of design 1 to 12; null for any other type.
const DesignLayout* layoutFor(int designType);

// Appends the records of `designType`'s layout to `design`, with the device
// variants of the screen flags, the pick-ups at the spots and the end coins.
// An unknown type lays nothing and logs one line.
void layDesign(CommonDesign& design, int designType);

}  // namespace DesignLayouts
