// The forty kinds of design object and what each one is: whether it is a
// coin, a pick-up, an obstacle or scenery, the batch that draws it, its hit
// boxes, the mission tasks its crash and its passing report, its animation
// and what touching or taking it starts. Designs, the hit test, the live
// objects and the autopilot all read this one table.
#pragma once

#include <span>

#include "Missions/MissionTable.h"

// The object kinds by name. A kind is also the live object's tag.
namespace Kind {
inline constexpr int Ground = 1;  // ground platform segment and its end caps
inline constexpr int Tree = 2;
inline constexpr int Tree2 = 3;
inline constexpr int Coin = 4;
inline constexpr int Ceiling = 5;  // ceiling platform and its end caps
inline constexpr int FloatingPlatform = 6;
inline constexpr int Bridge1 = 7;
inline constexpr int Rock2 = 8;
inline constexpr int Bridge2 = 9;
inline constexpr int Bridge3 = 10;
inline constexpr int Bridge4 = 11;
inline constexpr int SlopeDown = 12;  // always mirrored
inline constexpr int SlopeUp = 13;
inline constexpr int Rock1 = 14;
inline constexpr int Tree3 = 15;
inline constexpr int Tree4 = 16;
inline constexpr int Cloud1 = 17;
inline constexpr int Cloud2 = 18;
inline constexpr int Cloud3 = 19;
inline constexpr int Rock3 = 20;
inline constexpr int Post = 21;  // a hit box only; no design lays it
inline constexpr int Rock5 = 22;
inline constexpr int EnemyPlane = 23;
inline constexpr int Tower = 24;  // wooden tower top
inline constexpr int FloatingPlatform1 = 25;
inline constexpr int Ceiling2 = 26;
inline constexpr int Barrel = 27;  // optionally on a rope
inline constexpr int BrokenBridge1 = 28;
inline constexpr int BrokenBridge2 = 29;
inline constexpr int Multiplier = 30;
inline constexpr int RedCoins = 31;
inline constexpr int Booster = 32;
inline constexpr int Magnet = 33;
inline constexpr int FloatingPlatform2 = 34;
inline constexpr int HangingTree1 = 35;
inline constexpr int HangingTree2 = 36;
inline constexpr int CeilingEdge = 37;
inline constexpr int Rope = 38;  // loose rope: decoration only
inline constexpr int Relic = 39;
inline constexpr int HeadStart = 40;

inline constexpr int First = Ground;
inline constexpr int Last = HeadStart;
}  // namespace Kind

enum class KindCategory {
    Coin,      // counted when touched or drawn in by the magnet
    PickUp,    // a power-up, relic or head start: taken when touched, gone unused while a power-up runs
    Obstacle,  // crashes the plane
    Scenery,   // never collides
};

// The sprite batch of a design that draws a kind (each batch holds one atlas).
enum class KindBatch {
    Obstacles = 0,  // "InGameObjects_2.png"
    PickUps,        // "InGameObjects_1.png"
    Clouds,         // "cloud13.png"
    Clouds2,        // "cloud2.png"
};

// One hit box around an object's centre (X, Y) with its unscaled picture W x H:
// left = X + ax W + cx, bottom = Y + ay H + cy, width = aw W + cw, height = ah H + ch.
struct BoxShape {
    double ax, cx, ay, cy, aw, cw, ah, ch;
};

// Which flag of the record picks a kind's second set of boxes.
enum class BoxVariant { None = 0, FlipX, FlipY, AuxFlag };

// A looping frame animation "frames" % 0 .. "frames" % last, `delay` seconds a
// frame, with a rest of `rest` seconds after each round (none when 0).
struct KindAnimation {
    const char* frames = nullptr;
    int last = 0;
    float delay = 0;
    float rest = 0;
};

struct ObjectKind {
    int kind = 0;
    // The picture a design lays it with (the platforms also have end caps).
    const char* sprite = "";
    KindCategory category = KindCategory::Obstacle;
    KindBatch batch = KindBatch::Obstacles;
    // Order among its batch's pictures (enemy planes draw above the others).
    int zOrder = 0;
    // In testing order; `variantBoxes` replace them when the record's `variant` flag is set.
    std::span<const BoxShape> boxes = {};
    BoxVariant variant = BoxVariant::None;
    std::span<const BoxShape> variantBoxes = {};
    // Mission tasks reported when the plane crashes into it and when it leaves the screen behind the plane.
    TaskType crashTask = TASK_UNCOUNTED;
    TaskType passTask = TASK_UNCOUNTED;
    // Clouds and enemy planes: starts 0.3 screen widths further on and flies towards the plane as it comes
    // near.
    bool flies = false;
    // Always drawn mirrored horizontally.
    bool mirrored = false;
    // On the tablet and short phone screens: moved up by this many points, and set up no further.
    float shortScreenRise = 0;
    KindAnimation animation = {};
    // On a touch, in the hit test itself: a sound and the notification that starts the power-up.
    const char* touchSound = nullptr;
    const char* touchPost = nullptr;
    // When taken: a power-up counts for the missions manager's `powerUpTaken`; a sound;
    // a stored count that grows by one; the tasks reported, in order.
    bool powerUp = false;
    const char* takeSound = nullptr;
    const char* takeCount = nullptr;
    TaskType takeTasks[2] = {TASK_UNCOUNTED, TASK_UNCOUNTED};
};

// The properties of `kind`; null for a number that is no kind.
const ObjectKind* findObjectKind(int kind);
// Every kind, 1 to 40 in order.
std::span<const ObjectKind> allObjectKinds();

// The kind's boxes for a record with these flags, in testing order.
std::span<const BoxShape> boxShapesOf(const ObjectKind& kind, bool flipX, bool flipY, bool auxFlag);

inline bool isKindOf(int kind, KindCategory category) {
    const ObjectKind* k = findObjectKind(kind);
    return k && k->category == category;
}
// Power-ups, relics and head starts (coins are counted apart).
inline bool isPickUpKind(int kind) { return isKindOf(kind, KindCategory::PickUp); }
// Clouds and enemy planes, which fly towards the plane on their own.
inline bool isFlyerKind(int kind) {
    const ObjectKind* k = findObjectKind(kind);
    return k && k->flies;
}
