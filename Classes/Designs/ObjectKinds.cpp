/*
 * Keeps one constant row per object kind and answers which row belongs to a kind number and which
 * boxes cover an object in its present state. A box's corner and size each combine a share of the
 * picture's size with a fixed number of points, measured from the picture's centre with y upwards.
 * The box lists stand before the rows because the rows refer to them. Checks at compile time hold
 * the rows in kind order, so a lookup is a range test and an index.
 */
#include "Designs/ObjectKinds.h"

#include <iterator>

#include "Common/Notify.h"
#include "Common/StoredKeys.h"

namespace {

using C = KindCategory;
using B = KindBatch;

// A box in fractions of the picture only.
constexpr BoxShape frac(double ax, double ay, double aw, double ah) { return {ax, 0, ay, 0, aw, 0, ah, 0}; }
// A box of fixed size with its corner at (X + ax W, Y + ay H).
constexpr BoxShape fixed(double ax, double ay, double w, double h) { return {ax, 0, ay, 0, 0, w, 0, h}; }
// One step of a slope: a box of 0.174 W x 0.389 H, its corner moved by (cx, cy) points.
constexpr BoxShape slopeStep(double ax, double cx, double cy) {
    // On a 400 x 300 picture, slopeStep(-0.5, 40, -37) has its corner at X - 160, Y - 3.7 and
    // measures 69.6 x 116.7. The size and the 0.111 are shared, so a change here reshapes both
    // slopes.
    return {ax, cx, 0.111, cy, 0.174, 0, 0.389, 0};
}
// One step of the rock's face: a box of 0.124 W x 0.3 H at (X + ax W + a, Y + 0.2 H - b).
constexpr BoxShape rockStep(double ax, double a, double b) { return {ax, a, 0.2, -b, 0.124, 0, 0.3, 0}; }

// The corner is the lower left one, so this box runs from -0.35 to 0.35 of the width and from
// -0.45 to 0.45 of the height, leaving the picture's rim out.
constexpr BoxShape GroundBoxes[] = {frac(-0.35, -0.45, 0.7, 0.9)};
// The second box mixes both units: it starts 81 points above the picture's bottom edge. On a
// picture 600 high that is Y - 219, and its height of 0.105 H takes it up to Y - 156.
constexpr BoxShape TreeBoxes[] = {frac(-0.425, -0.122, 0.85, 0.244),
                                  {-0.372, 0, -0.5, 81, 0.744, 0, 0.105, 0},
                                  frac(-0.42, 0.10833, 0.12, 0.13),
                                  frac(0, 0.1, 0.4, 0.2),
                                  frac(0.264, 0.234, 0.12, 0.26)};
// The boxes need not touch: the top one spans 0.353 to 0.423 of the height, while the one below it
// ends at 0.335.
constexpr BoxShape Tree2Boxes[] = {frac(-0.2788, 0.353, 0.697, 0.07), frac(-0.1, 0.225, 0.2, 0.11),
                                   frac(0.25462, 0.43077, 0.13, 0.09), frac(-0.22, -0.42857, 0.2, 0.6)};
// Shared by coins and by every row made with pickUp, so resizing it changes how all of them are
// touched.
constexpr BoxShape PickUpBoxes[] = {frac(-0.4, -0.4, 0.8, 0.8)};
// Off centre on purpose of the numbers: it reaches 0.325 W to the left but only 0.225 W to the
// right.
constexpr BoxShape CeilingBoxes[] = {frac(-0.325, -0.3, 0.55, 0.6)};
constexpr BoxShape FloatingBoxes[] = {frac(-0.35, -0.35, 0.6, 0.7)};
// The boxes keep their 29 x 54 points whatever the picture's size; only their corners scale. The
// first four step down to the right, and the last three step up to the left, slightly above the
// others where they share an x.
constexpr BoxShape Bridge1Boxes[] = {fixed(-0.25, 0.138, 29, 54), fixed(-0.15, 0.077, 29, 54),
                                     fixed(-0.05, 0.011, 29, 54), fixed(0.05, -0.055, 29, 54),
                                     fixed(-0.15, 0.121, 29, 54), fixed(-0.25, 0.187, 29, 54),
                                     fixed(-0.35, 0.253, 29, 54)};
// The last box is the wide foot, from -0.27 to -0.12 of the height; the four before it cover the
// narrower part above, up to 0.36667.
constexpr BoxShape Rock2Boxes[] = {frac(-0.175, 0.16667, 0.28, 0.2), frac(-0.22, 0, 0.2, 0.2),
                                   frac(0, 0.06, 0.2, 0.2), frac(0.056, -0.1, 0.2, 0.2),
                                   frac(-0.288, -0.27, 0.6, 0.15)};
// The bridge's middle pieces sag: the second falls to the right, the third rises again.
constexpr BoxShape Bridge2Boxes[] = {fixed(-0.45, -0.31, 40, 60), fixed(-0.3, -0.355, 40, 60),
                                     fixed(-0.15, -0.39, 40, 60), fixed(0, -0.43, 40, 60),
                                     fixed(0.15, -0.47, 40, 60),  fixed(0.3, -0.49, 40, 60),
                                     fixed(0.38, -0.49, 40, 60)};
// These are the second piece's heights in reverse order at the same x values, so both pieces lie
// at -0.49 where they meet. A change to one list needs the reversed change in the other.
constexpr BoxShape Bridge3Boxes[] = {fixed(-0.45, -0.49, 40, 60), fixed(-0.3, -0.49, 40, 60),
                                     fixed(-0.15, -0.47, 40, 60), fixed(0, -0.43, 40, 60),
                                     fixed(0.15, -0.39, 40, 60),  fixed(0.3, -0.355, 40, 60),
                                     fixed(0.38, -0.31, 40, 60)};
// Boxes here are 70 points tall, against 60 in the middle pieces, and climb from -0.28 to 0.138 of
// the height.
constexpr BoxShape Bridge4Boxes[] = {fixed(-0.45, -0.28, 40, 70),  fixed(-0.35, -0.245, 40, 70),
                                     fixed(-0.25, -0.191, 40, 70), fixed(-0.15, -0.13, 40, 70),
                                     fixed(-0.03, -0.05, 40, 70),  fixed(0.1, 0.047, 40, 70),
                                     fixed(0.2, 0.138, 40, 70)};
constexpr BoxShape SlopeDownBoxes[] = {slopeStep(-0.5, 40, -37), slopeStep(-0.5, 70, -80),
                                       slopeStep(-0.5, 100, -127), slopeStep(-0.5, 160, -217)};
// The mirror image of the falling slope: 0.326 is 0.5 - 0.174, so the first box's right edge lies
// 40 points inside the picture's right edge, just as the other slope's left edge lies 40 points
// inside the left. Both rows use the same picture, and neither selects boxes by flipX, so the
// lists themselves carry the direction.
constexpr BoxShape SlopeUpBoxes[] = {slopeStep(0.326, -40, -37), slopeStep(0.326, -70, -80),
                                     slopeStep(0.326, -100, -127), slopeStep(0.326, -160, -217)};
// A larger last argument lowers a step: on a picture 300 high, 10 puts the corner at Y + 50 and
// 120 puts it at Y - 60. The closing box is the base; on a picture 400 wide it runs from X - 160
// to X + 114.
constexpr BoxShape Rock1Boxes[] = {rockStep(-0.5, 75, 10),   rockStep(-0.5, 50, 55),
                                   rockStep(-0.5, 60, 25),   rockStep(-0.5, 90, 25),
                                   rockStep(-0.5, 115, 55),  rockStep(-0.5, 130, 75),
                                   rockStep(-0.5, 180, 120), {-0.5, 40, -0.37, 0, 0.685, 0, 0.26, 0}};
// Used when the record's flipX is set. The first three steps are measured from the centre instead
// of the left edge: on a picture 400 wide, rockStep(0, 75, 10) starts at X + 75, where the
// unmirrored rock's starts at X - 125.
constexpr BoxShape Rock1MirroredBoxes[] = {rockStep(0, 75, 10),      rockStep(0, 50, 55),
                                           rockStep(0, 60, 25),      rockStep(-0.5, 180, 25),
                                           rockStep(-0.5, 155, 55),  rockStep(-0.5, 130, 75),
                                           rockStep(-0.5, 180, 120), {-0.5, 40, -0.37, 0, 0.685, 0, 0.26, 0}};
// Shared by two tree kinds. The tall box lies wholly right of the centre, from 0 to 0.174 of the
// width, and the flat one starts 50 points in from the left edge.
constexpr BoxShape TallTreeBoxes[] = {frac(0, -0.445, 0.174, 0.9),
                                      {-0.5, 50, 0.034615, 0, 0.414, 0, 0.09, 0}};
constexpr BoxShape Cloud1Boxes[] = {frac(-0.3536, -0.12, 0.68, 0.24), frac(-0.175, -0.319, 0.35, 0.58)};
// A wide bar with two columns across it; the left column ends at 0.0231 of the width, just past
// the start of the right one, so no gap opens between them.
constexpr BoxShape Cloud2Boxes[] = {frac(-0.3744, -0.12, 0.72, 0.24), frac(-0.1869, -0.27, 0.21, 0.54),
                                    frac(0, -0.252, 0.18, 0.45)};
constexpr BoxShape Cloud3Boxes[] = {frac(-0.3276, -0.12, 0.63, 0.24), frac(-0.175, -0.319, 0.35, 0.58)};
constexpr BoxShape Rock3Boxes[] = {frac(0.062, 0.167, 0.124, 0.3), frac(-0.098, -0.13, 0.28, 0.35),
                                   frac(-0.27, -0.445, 0.5, 0.35)};
// Shared by the Post and FloatingPlatform2 rows, so both change together.
constexpr BoxShape NarrowBoxes[] = {frac(-0.188, -0.425, 0.4, 0.85)};
constexpr BoxShape Rock5Boxes[] = {frac(-0.188, -0.45, 0.4, 0.9)};
// The box sits above the middle, from -0.078 to 0.182 of the height, and leaves most of the
// picture's lower half uncovered.
constexpr BoxShape EnemyPlaneBoxes[] = {frac(-0.3744, -0.078, 0.72, 0.26)};
// The narrow upper box starts at 0.16 of the height, below the wide box's top at 0.245, so the two
// overlap rather than leave a gap.
constexpr BoxShape TowerBoxes[] = {frac(-0.375, -0.455, 0.75, 0.7), frac(-0.15, 0.16, 0.3, 0.32)};
constexpr BoxShape Floating1Boxes[] = {frac(-0.077, -0.3612, 0.11, 0.84), frac(-0.162, -0.2322, 0.27, 0.54),
                                       frac(-0.2538, -0.054, 0.47, 0.27), frac(-0.335, 0.078, 0.67, 0.12)};
constexpr BoxShape Ceiling2Boxes[] = {frac(-0.4611, -0.46, 0.87, 1)};
// The barrel, then the rope it hangs on, one and a half barrels tall.
constexpr BoxShape BarrelOnRopeBoxes[] = {frac(-0.477, -0.45, 0.9, 0.9), frac(-0.06, 0.45, 0.1, 1.5)};
// A view of the first box above, so the barrel is the same with and without its rope. The barrel
// must stay first in that array, or a barrel without a rope would be given the rope's box.
constexpr std::span<const BoxShape> BarrelBoxes = std::span<const BoxShape>(BarrelOnRopeBoxes).first(1);
constexpr BoxShape Broken1Boxes[] = {frac(-0.332, -0.2, 0.4, 0.4), frac(-0.03, -0.33, 0.3, 0.3)};
// Set by hand rather than computed: the first box, -0.332 to 0.068 unmirrored, becomes -0.052 to
// 0.348 here.
constexpr BoxShape Broken1MirroredBoxes[] = {frac(-0.052, -0.2, 0.4, 0.4), frac(-0.24, -0.33, 0.3, 0.3)};
constexpr BoxShape Broken2Boxes[] = {frac(-0.2, -0.275, 0.5, 0.55)};
constexpr BoxShape Hanging1Boxes[] = {frac(-0.13, -0.33, 0.2, 0.55), frac(-0.30285, -0.175, 0.45, 0.35)};
constexpr BoxShape Hanging2Boxes[] = {frac(-0.13, -0.24, 0.2, 0.6), frac(-0.405, -0.14, 0.81, 0.35)};
// The ceiling edge lies along the bottom unmirrored and hangs from the top mirrored.
constexpr BoxShape EdgeBottomBoxes[] = {frac(-0.12, -0.189, 0.4, 0.45), frac(-0.44, 0.272, 0.2, 0.17),
                                        frac(0.308, 0.231, 0.11, 0.11)};
// The x values and sizes match the bottom list, since flipping vertically moves only the heights:
// the second box goes from 0.272 up to -0.408.
constexpr BoxShape EdgeTopBoxes[] = {frac(-0.12, -0.279, 0.4, 0.45), frac(-0.44, -0.408, 0.2, 0.17),
                                     frac(0.308, -0.319, 0.11, 0.11)};

constexpr KindAnimation CoinSpin{"ca_%d.png", 8, 0.07f};
constexpr KindAnimation RedCoinsSpin{"x2_%d.png", 8, 0.06f};
constexpr KindAnimation EnemyPlaneLoop{"ePlane_%d.png", 13, 0.06f};
// Storm clouds fly at the plane, looping their frames with a rest after each round.
constexpr ObjectKind stormCloud(int kind, const char* sprite, KindBatch batch,
                                std::span<const BoxShape> boxes, const char* frames) {
    // Seventeen frames of 0.06 s and the 0.06 s rest make a round of 1.08 s. Only the kind,
    // pictures, batch and boxes differ between clouds; the tasks and timing are common.
    return {.kind = kind,
            .sprite = sprite,
            .batch = batch,
            .boxes = boxes,
            .crashTask = TASK_CRASH_CLOUDS,
            .passTask = TASK_DODGE_CLOUDS,
            .flies = true,
            .animation = {frames, 16, 0.06f, 0.06f}};
}

// Power-ups, relics and head starts: taken when touched, drawn with the coins.
constexpr ObjectKind pickUp(ObjectKind kind) {
    // These three assignments replace whatever the row gave, so a pick-up row cannot choose its
    // own category, batch or boxes here.
    kind.category = KindCategory::PickUp;
    kind.batch = KindBatch::PickUps;
    kind.boxes = PickUpBoxes;
    return kind;
}

// Rows in kind order: findObjectKind indexes them by kind.
constexpr ObjectKind Kinds[] = {
    {.kind = Kind::Ground, .sprite = "platform1.png", .boxes = GroundBoxes, .shortScreenRise = 30},
    {.kind = Kind::Tree, .sprite = "tree-1.png", .batch = B::PickUps, .boxes = TreeBoxes},
    {.kind = Kind::Tree2, .sprite = "tree-2.png", .batch = B::PickUps, .boxes = Tree2Boxes},
    {.kind = Kind::Coin,
     .sprite = "ca_0.png",
     .category = C::Coin,
     .batch = B::PickUps,
     .boxes = PickUpBoxes,
     .animation = CoinSpin},
    {.kind = Kind::Ceiling, .sprite = "top-platform.png", .boxes = CeilingBoxes, .shortScreenRise = -30},
    {.kind = Kind::FloatingPlatform, .sprite = "floating-platform.png", .boxes = FloatingBoxes},
    {.kind = Kind::Bridge1, .sprite = "bridge-1.png", .boxes = Bridge1Boxes, .crashTask = TASK_CRASH_BRIDGES},
    {.kind = Kind::Rock2, .sprite = "rock-2.png", .batch = B::PickUps, .boxes = Rock2Boxes},
    {.kind = Kind::Bridge2, .sprite = "bridge-2.png", .boxes = Bridge2Boxes, .crashTask = TASK_CRASH_BRIDGES},
    {.kind = Kind::Bridge3,
     .sprite = "bridge-3.png",
     .boxes = Bridge3Boxes,
     .crashTask = TASK_CRASH_BRIDGES,
     .passTask = TASK_FLY_OVER_BRIDGES},
    {.kind = Kind::Bridge4, .sprite = "bridge-4.png", .boxes = Bridge4Boxes, .crashTask = TASK_CRASH_BRIDGES},
    {.kind = Kind::SlopeDown, .sprite = "platform-left.png", .boxes = SlopeDownBoxes, .mirrored = true},
    {.kind = Kind::SlopeUp, .sprite = "platform-left.png", .boxes = SlopeUpBoxes},
    {.kind = Kind::Rock1,
     .sprite = "rock1.png",
     .batch = B::PickUps,
     .boxes = Rock1Boxes,
     .variant = BoxVariant::FlipX,
     .variantBoxes = Rock1MirroredBoxes},
    {.kind = Kind::Tree3, .sprite = "tree-3.png", .batch = B::PickUps, .boxes = TallTreeBoxes},
    {.kind = Kind::Tree4, .sprite = "tree-4.png", .batch = B::PickUps, .boxes = TallTreeBoxes},
    stormCloud(Kind::Cloud1, "cloud1_0.png", B::Clouds, Cloud1Boxes, "cloud1_%d.png"),
    stormCloud(Kind::Cloud2, "cloud2_0.png", B::Clouds2, Cloud2Boxes, "cloud2_%d.png"),
    stormCloud(Kind::Cloud3, "cloud3_0.png", B::Clouds, Cloud3Boxes, "cloud3_%d.png"),
    {.kind = Kind::Rock3, .sprite = "rock-3.png", .batch = B::PickUps, .boxes = Rock3Boxes},
    {.kind = Kind::Post, .sprite = "", .batch = B::PickUps, .boxes = NarrowBoxes},
    {.kind = Kind::Rock5, .sprite = "rock-5.png", .batch = B::PickUps, .boxes = Rock5Boxes},
    {.kind = Kind::EnemyPlane,
     .sprite = "ePlane_0.png",
     .batch = B::PickUps,
     .zOrder = 1,
     .boxes = EnemyPlaneBoxes,
     .crashTask = TASK_CRASH_PLANES,
     .passTask = TASK_DODGE_PLANES,
     .flies = true,
     .animation = EnemyPlaneLoop},
    {.kind = Kind::Tower,
     .sprite = "tower-top.png",
     .boxes = TowerBoxes,
     .crashTask = TASK_CRASH_TOWERS,
     .passTask = TASK_FLY_OVER_TOWERS},
    {.kind = Kind::FloatingPlatform1, .sprite = "floating-platform-1.png", .boxes = Floating1Boxes},
    {.kind = Kind::Ceiling2, .sprite = "top-platform.png", .boxes = Ceiling2Boxes},
    {.kind = Kind::Barrel,
     .sprite = "barrel.png",
     .boxes = BarrelBoxes,
     .variant = BoxVariant::AuxFlag,
     .variantBoxes = BarrelOnRopeBoxes,
     .crashTask = TASK_CRASH_BARRELS,
     .passTask = TASK_DODGE_BARRELS},
    {.kind = Kind::BrokenBridge1,
     .sprite = "brokenPart_1.png",
     .boxes = Broken1Boxes,
     .variant = BoxVariant::FlipX,
     .variantBoxes = Broken1MirroredBoxes,
     .crashTask = TASK_CRASH_BRIDGES},
    {.kind = Kind::BrokenBridge2,
     .sprite = "BrokenPart_2.png",
     .boxes = Broken2Boxes,
     .crashTask = TASK_CRASH_BRIDGES},
    pickUp({.kind = Kind::Multiplier,
            .sprite = "flag-multiplier.png",
            .touchSound = "distan.mp3",
            .touchPost = Notify::MultiplierPicked,
            .powerUp = true,
            .takeTasks = {TASK_PICK_POWER_UPS, TASK_PICK_MULTIPLIERS}}),
    pickUp({.kind = Kind::RedCoins,
            .sprite = "x2_0.png",
            .animation = RedCoinsSpin,
            .touchSound = "multi.mp3",
            .touchPost = Notify::RedCoinsPicked,
            .powerUp = true,
            .takeTasks = {TASK_PICK_POWER_UPS, TASK_RED_COINS}}),
    // Touching a booster starts the climb into the sky (CommonDesign::isCrashed).
    pickUp({.kind = Kind::Booster,
            .sprite = "booster.png",
            .powerUp = true,
            .takeTasks = {TASK_PICK_BOOSTERS, TASK_PICK_POWER_UPS}}),
    pickUp({.kind = Kind::Magnet,
            .sprite = "magnet.png",
            .touchSound = "magnet.mp3",
            .touchPost = Notify::MagnetPicked,
            .powerUp = true,
            .takeTasks = {TASK_PICK_MAGNETS, TASK_PICK_POWER_UPS}}),
    {.kind = Kind::FloatingPlatform2, .sprite = "floating-platform-2.png", .boxes = NarrowBoxes},
    {.kind = Kind::HangingTree1, .sprite = "hanging-tree-1.png", .boxes = Hanging1Boxes},
    {.kind = Kind::HangingTree2, .sprite = "hanging-tree-2.png", .boxes = Hanging2Boxes},
    {.kind = Kind::CeilingEdge,
     .sprite = "platform-2.png",
     .boxes = EdgeBottomBoxes,
     .variant = BoxVariant::FlipY,
     .variantBoxes = EdgeTopBoxes},
    {.kind = Kind::Rope, .sprite = "bridge-rope.png", .category = C::Scenery},
    // A relic also bobs and glows (MovingObject) and plays its collect effect (CommonDesign).
    pickUp({.kind = Kind::Relic,
            .sprite = "spa.png",
            .passTask = TASK_MISS_RELICS,
            .touchSound = "r_collect.mp3",
            .takeCount = Key::Relics,
            .takeTasks = {TASK_FIND_RELICS}}),
    pickUp({.kind = Kind::HeadStart,
            .sprite = "head_start.png",
            .takeSound = "r_collect.mp3",
            .takeCount = Key::HeadStarts}),
};

// A kind added without its row, or a row without its kind, stops the build.
static_assert(std::size(Kinds) == Kind::Last, "one row per kind");

// The size check alone would miss two swapped rows, which would give each kind the other's picture
// and boxes. Row 0 must hold kind 1, row 1 kind 2, and so on.
constexpr bool rowsInKindOrder() {
    for (int i = 0; i < Kind::Last; ++i) {
        if (Kinds[i].kind != i + 1) return false;
    }
    return true;
}
static_assert(rowsInKindOrder(), "the rows are indexed by kind");

}  // namespace

// The range test comes before the index, so an unknown number, including 0 for a pick-up spot,
// gives null and callers must check for it. A coin is kind 4 and so sits in row 3. The pointer
// leads into the constant table and is never to be freed.
const ObjectKind* findObjectKind(int kind) {
    if (kind < Kind::First || kind > Kind::Last) return nullptr;
    return &Kinds[kind - Kind::First];
}

// A view of the constant table in kind order, valid for the whole run.
std::span<const ObjectKind> allObjectKinds() { return Kinds; }

// Only the flag named by the row's variant counts. A barrel with auxFlag set gets two boxes, its
// own and the rope's; a cloud that sets the same flag for its flight keeps its ordinary ones,
// because its row names no variant.
std::span<const BoxShape> boxShapesOf(const ObjectKind& kind, bool flipX, bool flipY, bool auxFlag) {
    // By BoxVariant: none, flipX, flipY, auxFlag.
    const bool variantFlags[] = {false, flipX, flipY, auxFlag};
    // The enum's value is the index, so the array above must follow the order of BoxVariant; entry
    // 0 is false, which sends a kind without a variant to its ordinary boxes.
    return variantFlags[static_cast<int>(kind.variant)] ? kind.variantBoxes : kind.boxes;
}
