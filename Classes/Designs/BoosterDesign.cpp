/*
 * Lays five random coin patterns end to end as records, then turns those records into live coins
 * bit by bit. init does the laying, makes the first 90 live and starts the timer; each update then
 * adds up to five more until the records run out. `patternIndex` places each pattern while laying,
 * and `addedCount` marks how far the records have been used. A head start lays the same records
 * but leaves them unused.
 */
#include "Designs/BoosterDesign.h"

#include <algorithm>
#include <span>

#include "Common/FtmUtil.h"
#include "Designs/ObjectInfo.h"
#include "engine/array.h"
#include "engine/log.h"

namespace {

// `count` coins from (x, y), each (dx, dy) after the one before.
struct CoinRun {
    // The first run of Pattern1 puts 24 coins at x 156 to 1812 (156 + 23 x 72), all at y 110; the
    // second climbs from there in four coins, at y 110, 179, 248 and 317.
    int count;
    float x, y, dx, dy;
};

// The runs of each pattern in laying order; x is the offset inside the pattern.
constexpr CoinRun Pattern1[] = {
    {24, 156, 110, 72, 0},   {4, 1886, 110, 60, 69}, {11, 2141, 321, 72, 0},  {3, 2921, 391, 60, 70},
    {3, 3101, 464, 60, -70}, {4, 3293, 321, 72, 0},  {3, 3569, 251, 60, -70}, {3, 3749, 180, 60, 70},
    {4, 3941, 321, 72, 0},   {3, 4217, 391, 60, 70}, {3, 4397, 464, 60, -70}, {7, 4600, 321, 72, 0},
    {4, 5110, 321, 60, -70}, {3, 5360, 180, 60, 70}, {10, 5560, 321, 72, 0},
};
constexpr CoinRun Pattern2[] = {
    {11, 297, 321, 72, 0},   {2, 1077, 251, 60, -70}, {4, 1197, 110, 60, 70},  {3, 1461, 321, 72, 0},
    {3, 1687, 321, 60, -70}, {4, 1857, 110, 60, 70},  {3, 2130, 321, 72, 0},   {4, 2529, 321, 72, 0},
    {2, 2805, 391, 60, 70},  {3, 2925, 534, 60, -70}, {5, 3105, 321, 72, 0},   {3, 3453, 391, 60, 70},
    {4, 3573, 534, 60, -70}, {11, 3832, 321, 72, 0},  {3, 4612, 251, 60, -70}, {24, 4732, 110, 72, 0},
    {2, 2385, 321, 72, 0},
};
constexpr CoinRun Pattern3[] = {
    {11, 297, 321, 72, 0},   {2, 1077, 251, 60, -70}, {4, 1197, 110, 60, 70}, {3, 1461, 321, 72, 0},
    {3, 1687, 321, 60, 70},  {4, 1857, 534, 60, -70}, {3, 2130, 321, 72, 0},  {4, 2349, 321, 72, 0},
    {2, 2625, 391, 60, 70},  {3, 2745, 534, 60, -70}, {5, 2925, 321, 72, 0},  {3, 3273, 251, 60, -70},
    {4, 3393, 110, 60, 70},  {11, 3652, 321, 72, 0},  {3, 4432, 391, 60, 70}, {4, 4623, 534, 72, 0},
    {4, 4914, 534, 50, -70}, {3, 5115, 391, 50, 70},  {5, 5300, 534, 72, 0},  {4, 5670, 534, 50, -70},
    {3, 5869, 391, 50, 70},  {5, 6054, 534, 72, 0},
};
constexpr CoinRun Pattern4[] = {
    {10, 297, 110, 72, 0},   {4, 1027, 110, 50, 70}, {3, 1240, 251, 50, -70}, {5, 1420, 110, 72, 0},
    {4, 1800, 110, 50, 70},  {7, 2040, 321, 72, 0},  {4, 2576, 321, 50, 70},  {3, 2789, 464, 50, -70},
    {3, 2969, 321, 72, 0},   {4, 3184, 321, 50, 70}, {3, 3397, 464, 50, -70}, {17, 3577, 321, 72, 0},
    {4, 4839, 321, 50, -70}, {3, 5052, 180, 50, 70}, {5, 5232, 321, 72, 0},   {4, 5599, 321, 50, -70},
    {3, 5812, 180, 50, 70},  {5, 5994, 321, 72, 0},
};
constexpr CoinRun Pattern5[] = {
    {10, 297, 321, 72, 0},  {4, 1027, 321, 50, -70}, {5, 1257, 110, 72, 0},  {4, 1608, 110, 50, 70},
    {7, 1838, 321, 72, 0},  {4, 2370, 321, 50, 70},  {7, 2600, 534, 72, 0},  {4, 3122, 534, 50, -70},
    {10, 3352, 321, 72, 0}, {4, 4085, 321, 50, -70}, {5, 4315, 110, 72, 0},  {4, 4689, 110, 50, 70},
    {7, 4919, 321, 72, 0},  {3, 5401, 251, 50, -70}, {3, 5562, 180, 50, 70}, {5, 5742, 321, 72, 0},
};

// In the order of the pattern numbers, since addPattern looks up `pattern - 1`. The farthest coin
// of any pattern is at x 6388 (Pattern2), so each ends short of the 7000 spacing; a longer one
// would run into the next.
constexpr std::span<const CoinRun> Patterns[] = {Pattern1, Pattern2, Pattern3, Pattern4, Pattern5};

// A sky stretch entered this fast was started by a head start.
constexpr float HeadStartTransitionBelow = 0.3f;

}  // namespace

BoosterDesign* BoosterDesign::create() { return createInitialised(new BoosterDesign()); }

bool BoosterDesign::init() {
    if (!CommonDesign::init()) return false;
    designType = BoosterDesignType;
    patternIndex = 0;
    emptyBooster = false;
    setMaxMoveCount();
    populateDesignObjects();
    FtmUtil::isBoosterPowerUp = true;
    recordTotal = static_cast<int>(objectInfos->count());

    // Decided after populateDesignObjects, which sets `maxMoveCount` itself and would overwrite
    // the shorter length of the empty stretch.
    const bool headStart = FtmUtil::skyTransitionTime < HeadStartTransitionBelow;
    if (headStart) {
        // The head start flies the sky without coins.
        emptyBooster = true;
        allObjectsAdded = true;
        addedCount = CoinsAtOnce;
        maxMoveCount = EmptyLength;
    } else {
        addCoinRecordsUpTo(CoinsAtOnce);
        // The stretch scrolls from now on; the rest of the coins follow a few per frame.
        allObjectsAdded = true;
    }
    const float duration = FtmUtil::getBoosterTime();
    scheduleUpdate();
    scheduleOnce([this](float) { boosterTimeOut(); }, duration, "boosterTimeOut");
    engine::log("CommonEngine for Design %d initialized...", designType);
    return true;
}

void BoosterDesign::update(float dt) {
    CommonDesign::update(dt);
    // Checked after the common update, so a removal made during it is seen before more coins are
    // added.
    if (isRemoved() || boosterTimedOut || emptyBooster) return;
    addCoinRecordsUpTo(addedCount + CoinsPerFrame);
}

void BoosterDesign::addCoinRecordsUpTo(int total) {
    // `total` is a target, not an amount to add, and is capped at the records there are. With 447
    // records the count goes 440, 445, 447, and later calls add nothing.
    const int count = std::min(total, recordTotal);
    while (addedCount < count) {
        addDesignOjectsToNode(
            static_cast<ObjectInfo*>(objectInfos->objectAtIndex(static_cast<std::size_t>(addedCount))));
        ++addedCount;
    }
}

// The length comes to 5 x 80010 = 400050 points, while the last coin lies no farther than 28000 +
// 6388 = 34388.
void BoosterDesign::populateDesignObjects() {
    // Long enough never to be reached: the timer ends the stretch.
    maxMoveCount = getDesignsCount() * 80010;
    for (int i = 0; i < getDesignsCount(); ++i) {
        switch (getRandomNumber(1, 5)) {
            case 1:
                addD_1_Objects();
                break;
            case 2:
                addD_2_Objects();
                break;
            case 3:
                addD_3_Objects();
                break;
            case 4:
                addD_4_Objects();
                break;
            default:
                addD_5_Objects();
                break;
        }
        // Moves the origin on only after a pattern is laid, so the five start at 0, 7000, 14000,
        // 21000 and 28000.
        ++patternIndex;
    }
}

void BoosterDesign::addD_1_Objects() { addPattern(1); }
void BoosterDesign::addD_2_Objects() { addPattern(2); }
void BoosterDesign::addD_3_Objects() { addPattern(3); }
void BoosterDesign::addD_4_Objects() { addPattern(4); }
void BoosterDesign::addD_5_Objects() { addPattern(5); }

// `pattern` must be 1 to 5. With patternIndex 2, the last coin of Pattern1's second run lands at x
// 14000 + 1886 + 3 x 60 = 16066, y 110 + 3 x 69 = 317.
void BoosterDesign::addPattern(int pattern) {
    const float origin = static_cast<float>(patternIndex * PatternSpacing);
    for (const CoinRun& run : Patterns[pattern - 1]) {
        for (int i = 0; i < run.count; ++i) {
            const float step = static_cast<float>(i);
            addObjectInfo(
                ObjectInfo::create(4, "rca_0.png", origin + run.x + run.dx * step, run.y + run.dy * step));
        }
    }
}

// Only sets the flag, which also stops update from adding coins.
void BoosterDesign::boosterTimeOut() { boosterTimedOut = true; }
