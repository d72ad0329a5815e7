// The catalogue of designs: what each design lays (record, coin and pick-up
// spot counts, its kinds, its length and start, the telling rows), its
// variant for the 2048 x 1536 screen, and the factory by id.
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "DesignFixture.h"
#include "Designs/DesignCatalogue.h"
#include "Designs/DesignLayouts.h"
#include "Designs/ObjectKinds.h"

namespace {

using engine::RefPtr;

// A value copy of the record fields a layout decides. The defaulted comparison checks each field,
// floats exactly and without tolerance, so an expected row must give the very x and y the layout
// computes.
struct Row {
    int kind;
    std::string sprite;
    float x, y;
    bool flipX, flipY, auxFlag;
    bool operator==(const Row&) const = default;
};

// Copies the records in the order they were laid. Since nothing in the result points back into the
// design, callers may pass make(type).get(): that temporary design is released at the end of the
// expression and the rows stay valid.
std::vector<Row> rowsOf(CommonDesign* design) {
    std::vector<Row> rows;
    for (engine::Ref* ref : *design->getObjectInfos()) {
        auto* info = static_cast<ObjectInfo*>(ref);
        rows.push_back(
            {info->kind, info->spriteName, info->x, info->y, info->flipX, info->flipY, info->auxFlag});
    }
    return rows;
}

struct Entry {
    int type;
    const char* name;
    int length;
    float startX, startedStartX;  // in screen widths: fresh, and after a sky stretch
    // records leaves out the pick-ups and the end coins, and coins leaves out the end coins.
    // SimpleDesign2 with 93 records and 2 spots therefore yields 93 + 2 + 8 = 103 rows, of which
    // 57 + 8 = 65 are coins.
    int records, coins, spots;
    // The x of the first end coin; the other seven are placed relative to it. It may exceed
    // length, as in MediumDesign3 with 18700 against 18300.
    float endCoinsX;
    // A selection, not a full census: kinds left out here are not counted one by one.
    std::vector<std::pair<int, int>> kinds;  // (kind, records) that set the design apart
};

const std::vector<Entry>& catalogue() {
    static const std::vector<Entry> entries = {
        {1,
         "SimpleDesign1",
         10600,
         3.0f,
         2.0f,
         56,
         29,
         0,
         7555,
         {{1, 19}, {12, 1}, {13, 1}, {5, 3}, {14, 1}, {6, 1}, {2, 1}}},
        {2,
         "SimpleDesign2",
         12000,
         2.2f,
         2.2f,
         93,
         57,
         2,
         9885,
         {{7, 1}, {9, 1}, {10, 1}, {11, 1}, {14, 1}, {5, 9}}},
        {3, "SimpleDesign3", 12000, 2.2f, 2.2f, 88, 53, 5, 10200, {{6, 6}, {12, 1}, {13, 1}, {18, 2}}},
        {4,
         "SimpleDesign4",
         12000,
         2.2f,
         2.2f,
         93,
         53,
         5,
         10000,
         {{5, 12}, {7, 1}, {9, 1}, {10, 1}, {11, 1}, {17, 2}, {19, 2}}},
        {5, "MediumDesign1", 17000, 1.8f, 1.8f, 148, 90, 4, 17000, {{23, 8}, {25, 3}, {26, 4}}},
        {6,
         "MediumDesign2",
         18700,
         1.0f,
         1.5f,
         173,
         105,
         4,
         18700,
         {{23, 8}, {24, 2}, {7, 1}, {9, 1}, {10, 1}, {11, 1}, {36, 1}}},
        {7,
         "MediumDesign3",
         18300,
         1.5f,
         1.5f,
         161,
         99,
         5,
         18700,
         {{23, 8}, {7, 1}, {9, 1}, {10, 1}, {11, 1}, {35, 1}, {36, 1}}},
        {8, "MediumDesign4", 18300, 1.5f, 1.5f, 179, 119, 5, 18600, {{23, 8}, {28, 2}, {29, 1}}},
        {9, "HardDesign1", 18500, 1.0f, 1.5f, 181, 122, 4, 18800, {{23, 20}, {27, 3}, {37, 6}}},
        {10,
         "HardDesign2",
         18500,
         1.0f,
         1.5f,
         175,
         115,
         4,
         18800,
         {{23, 14}, {27, 5}, {17, 3}, {18, 2}, {19, 3}, {37, 4}}},
        {11,
         "HardDesign3",
         18500,
         1.0f,
         1.5f,
         172,
         115,
         6,
         18800,
         {{6, 9}, {25, 3}, {34, 3}, {27, 9}, {17, 3}, {18, 3}, {19, 3}, {37, 4}}},
        {12,
         "HardDesign4",
         18500,
         1.0f,
         1.5f,
         193,
         118,
         6,
         18800,
         {{6, 6}, {25, 3}, {34, 3}, {27, 15}, {28, 4}, {29, 2}, {38, 4}, {37, 4}}},
    };
    return entries;
}

class DesignCatalogueTest : public DesignFixture {
protected:
    // A design as it is laid (nothing has been made live yet).
    RefPtr<CommonDesign> make(int type) { return RefPtr<CommonDesign>(createDesignById(type)); }
};

TEST_F(DesignCatalogueTest, EachDesignLaysItsCounts) {
    for (const Entry& entry : catalogue()) {
        SCOPED_TRACE(entry.name);
        RefPtr<CommonDesign> design = make(entry.type);
        ASSERT_NE(design.get(), nullptr);
        EXPECT_EQ(design->getDesignType(), entry.type);
        EXPECT_EQ(design->getMaxMoveCount(), entry.length);
        // The product is cut to a whole number: 960 * 3.0 gives 2880 for the first design, which
        // after a sky stretch starts at 960 * 2.0 = 1920 instead.
        EXPECT_EQ(design->getStartX(), int(960 * entry.startX));
        const std::vector<Row> rows = rowsOf(design.get());
        // The laid records, the pick-ups drawn at the spots, and the eight end coins.
        ASSERT_EQ(int(rows.size()), entry.records + entry.spots + 8);
        std::map<int, int> kinds;
        for (const Row& row : rows) ++kinds[row.kind];
        EXPECT_EQ(kinds[4], entry.coins + 8);
        int pickUps = 0;
        // Which pick-up lands on a spot is drawn at random, so only the number of pick-ups is
        // fixed, not their kinds.
        for (const Row& row : rows) pickUps += isPickUpKind(row.kind);
        EXPECT_EQ(pickUps, entry.spots);
        // Indexing the map adds an absent kind with a count of zero, so a missing kind shows up as
        // a failed comparison. The range check that follows walks those added keys too.
        for (auto [kind, count] : entry.kinds) EXPECT_EQ(kinds[kind], count) << "kind " << kind;
        for (auto [kind, count] : kinds) EXPECT_TRUE(kind >= 1 && kind <= 40 && kind != 21) << kind;

        // The eight end coins close the records: three at the top, two in the middle, three low.
        const float ys[] = {534, 534, 534, 321, 321, 110, 110, 110};
        // How far each coin is pulled back from a plain run of 72 points a coin, which makes three
        // rows out of one index. Relative to endCoinsX the top row stands at 0, 72, 144, the
        // middle at 216 - 200 = 16 and 88, and the low one at 360 - 400 = -40, 32, 104.
        const float back[] = {0, 0, 0, 200, 200, 400, 400, 400};
        for (std::size_t k = 0; k < 8; ++k) {
            // The subtraction is unsigned and would wrap with fewer than eight rows; the ASSERT on
            // the row count above rules that out.
            const Row& coin = rows[rows.size() - 8 + k];
            EXPECT_EQ(coin, (Row{4, "ca_0.png", entry.endCoinsX + 72.0f * float(k) - back[k], ys[k], false,
                                 false, false}));
        }
        // Coins run along the lanes and the ramps between them.
        for (const Row& row : rows) {
            if (row.kind != 4) continue;
            bool onAHeight = false;
            // A coin may be up to 4 points off a listed height: 184 passes as 180, while 215 lies
            // 35 from both 180 and 250 and fails.
            for (float height : {110, 180, 250, 321, 391, 461, 534})
                onAHeight |= std::abs(row.y - height) <= 4;
            EXPECT_TRUE(onAHeight) << row.x << " " << row.y;
        }
        // Every object lies within the design's length; coins show at nine tenths of their x.
        for (const Row& row : rows) {
            // The factor matters for end coins laid past the length: in MediumDesign3 the farthest
            // is at 18700 + 144 = 18844, which counts as about 16960 and stays below 18300.
            EXPECT_LT(row.kind == 4 ? row.x * 0.9f : row.x, float(entry.length)) << row.kind << " " << row.x;
        }
    }
}

// After a sky stretch a design starts nearer and makes all its objects at once.
TEST_F(DesignCatalogueTest, AfterTheSkyEverythingIsLiveAtOnce) {
    for (const Entry& entry : catalogue()) {
        SCOPED_TRACE(entry.name);
        // Must be set before the design is made, and again for each entry, because making a design
        // clears it.
        FtmUtil::isDesignStarted = true;
        RefPtr<CommonDesign> design = make(entry.type);
        EXPECT_FALSE(FtmUtil::isDesignStarted);
        EXPECT_EQ(design->getStartX(), int(960 * entry.startedStartX));
        EXPECT_TRUE(design->isAllObjectsAdded());
        EXPECT_EQ(design->getLiveObjects()->count(), std::size_t(entry.records + entry.spots + 8));
    }
}

// Coins lead the way: none sits inside an obstacle that stands still, so
// following the coins never flies the plane into one.
TEST_F(DesignCatalogueTest, NoCoinLiesInsideAnObstacle) {
    for (const Entry& entry : catalogue()) {
        SCOPED_TRACE(entry.name);
        // Makes every object live at creation, so positions and hit boxes can be read without
        // running a frame, before anything scrolls or moves.
        FtmUtil::isDesignStarted = true;
        RefPtr<CommonDesign> design = make(entry.type);
        // The info pointers are borrowed, so the design has to be held for as long as this list is
        // used.
        std::vector<std::pair<const ObjectInfo*, std::vector<engine::Rect>>> obstacles;
        std::vector<engine::Rect> coins;
        for (engine::Ref* ref : *design->getLiveObjects()) {
            auto* object = static_cast<MovingObject*>(ref);
            const ObjectInfo* info = object->getObjectInfo();
            const int kind = info->kind;
            std::vector<engine::Rect> boxes =
                CommonDesign::hitBoxes(*info, object->getPosition(), object->getContentSize());
            if (kind == Kind::Coin) {
                coins.push_back(boxes.front());
            } else if (isKindOf(kind, KindCategory::Obstacle) && !isFlyerKind(kind)) {
                obstacles.emplace_back(info, std::move(boxes));
            }
        }
        ASSERT_EQ(int(coins.size()), entry.coins + 8);
        // Without an obstacle the loops below would pass having compared nothing.
        ASSERT_FALSE(obstacles.empty());
        for (const engine::Rect& coin : coins) {
            for (const auto& [info, boxes] : obstacles) {
                for (const engine::Rect& box : boxes) {
                    EXPECT_FALSE(coin.intersectsRect(box))
                        << "coin at " << coin.getMidX() << ", " << coin.getMidY() << " in kind " << info->kind
                        << " at " << info->x << ", " << info->y;
                }
            }
        }
    }
}

TEST_F(DesignCatalogueTest, LaidTwiceOnlyThePickUpsMayDiffer) {
    for (const Entry& entry : catalogue()) {
        SCOPED_TRACE(entry.name);
        std::vector<Row> first = rowsOf(make(entry.type).get());
        // Reseeding here gives the second laying its own random sequence. Rows are then compared
        // index by index, so the order of the records has to be repeatable as well.
        engine::RandomSource::shared().seed(99);
        std::vector<Row> second = rowsOf(make(entry.type).get());
        ASSERT_EQ(first.size(), second.size());
        for (std::size_t i = 0; i < first.size(); ++i) {
            if (isPickUpKind(first[i].kind)) {
                EXPECT_TRUE(isPickUpKind(second[i].kind));
                EXPECT_EQ(first[i].x, second[i].x);
                EXPECT_EQ(first[i].y, second[i].y);
            } else {
                EXPECT_EQ(first[i], second[i]) << i;
            }
        }
    }
}

// On the 2048 x 1536 screen a few heights are 30 points lower; nothing else moves.
TEST_F(DesignCatalogueTest, TheTallScreenLowersSomeHeights) {
    for (const Entry& entry : catalogue()) {
        SCOPED_TRACE(entry.name);
        engine::RandomSource::shared().seed(7);
        const std::vector<Row> standard = rowsOf(make(entry.type).get());
        FtmUtil::isNexus_9 = true;
        // The same seed for both layings draws the same pick-ups, which leaves the screen as the
        // only cause of a difference.
        engine::RandomSource::shared().seed(7);
        const std::vector<Row> tall = rowsOf(make(entry.type).get());
        // Cleared ahead of the ASSERT, which returns from the test on failure and would otherwise
        // leave the flag set.
        FtmUtil::isNexus_9 = false;
        ASSERT_EQ(standard.size(), tall.size());
        int changed = 0;
        for (std::size_t i = 0; i < standard.size(); ++i) {
            // The standard row is adjusted and then compared whole, so a changed height must be
            // exactly 30 lower and the other fields equal. A y of 110 may become 80; 90 would be
            // compared with 80 and fail.
            Row moved = standard[i];
            if (tall[i].y != moved.y) {
                ++changed;
                moved.y -= 30;
            }
            EXPECT_EQ(tall[i], moved) << i;
        }
        // HardDesign4 has far more lowered heights than the others, hence its own range of 15 to
        // 25 against 1 to 9.
        if (entry.type == 12) {
            EXPECT_GE(changed, 15);
            EXPECT_LE(changed, 25);
        } else {
            EXPECT_GE(changed, 1);
            EXPECT_LT(changed, 10);
        }
    }
}

TEST_F(DesignCatalogueTest, HardDesignOneSendsItsPlanesInPairs) {
    RefPtr<CommonDesign> design = make(9);
    const std::vector<Row> rows = rowsOf(design.get());
    auto count = [&](const Row& wanted) { return std::count(rows.begin(), rows.end(), wanted); };
    const Row plane{23, "ePlane_0.png", 0, 0, false, false, false};
    auto planeAt = [&](float x, float y) {
        Row row = plane;
        row.x = x;
        row.y = y;
        return row;
    };
    // These four x values account for eight planes and the next two for four more; the remaining
    // eight of the twenty are covered only by the pair check below.
    for (float x : {3690.0f, 3933.0f, 4225.5f, 4468.5f}) {
        EXPECT_EQ(count(planeAt(x, 110)), 1) << x;
        EXPECT_EQ(count(planeAt(x, 534)), 1) << x;
    }
    for (float x : {5253.3f, 5496.3f}) {
        EXPECT_EQ(count(planeAt(x, 110)), 1) << x;
        EXPECT_EQ(count(planeAt(x, 321)), 1) << x;
    }
    // Every plane flies beside another at the same x.
    std::map<float, int> pairs;
    // The x is the map key, so partners must share it exactly: a slight offset would split a pair
    // into two entries of one. Ten entries of two match the catalogue's twenty planes.
    for (const Row& row : rows) {
        if (row.kind == 23) ++pairs[row.x];
    }
    EXPECT_EQ(pairs.size(), 10u);
    for (auto [x, n] : pairs) EXPECT_EQ(n, 2) << x;
    // Its three barrels hang on ropes.
    for (auto [x, y] : {std::pair{1584.0f, 321.0f}, {8685.9f, 110.0f}, {14580.9f, 260.0f}}) {
        // The final true is auxFlag, the rope. The catalogue counts three records of kind 27 in
        // this design, so these are all of them.
        EXPECT_EQ(count(Row{27, "barrel.png", x, y, false, false, true}), 1) << x;
    }
}

TEST_F(DesignCatalogueTest, HardDesignsOpenAndCloseWithCeilingEdges) {
    for (int type = 9; type <= 12; ++type) {
        const std::vector<Row> rows = rowsOf(make(type).get());
        // Two x values with a low and a flipped upper edge each make four records. That is every
        // record of kind 37 in designs 10 to 12; design 9 has six, so two more stand elsewhere.
        for (float x : {655.0f, 16231.5f}) {
            EXPECT_EQ(
                std::count(rows.begin(), rows.end(), Row{37, "platform-2.png", x, 25, false, false, false}),
                1)
                << type << " " << x;
            EXPECT_EQ(
                std::count(rows.begin(), rows.end(),
                           Row{37, "platform-2.png", x, FtmUtil::screenHeight - 35, false, true, false}),
                1)
                << type << " " << x;
        }
    }
}

TEST_F(DesignCatalogueTest, TheBrokenBridgesAreMirrored) {
    for (int type : {8, 12}) {
        int plain = 0, mirrored = 0;
        for (const Row& row : rowsOf(make(type).get())) {
            // The conditional picks which counter to raise. Design 8 with two records of kind 28
            // must come to 1 and 1, design 12 with four to 2 and 2.
            if (row.kind == 28) (row.flipX ? mirrored : plain) += 1;
        }
        // Keeps the equality below from passing at zero against zero.
        EXPECT_GE(plain, 1) << type;
        EXPECT_EQ(mirrored, plain) << type;
    }
}

TEST_F(DesignCatalogueTest, TheFactoryKnowsThirteenIds) {
    for (int type = 1; type <= 13; ++type) {
        RefPtr<CommonDesign> design = make(type);
        ASSERT_NE(design.get(), nullptr) << type;
        EXPECT_EQ(design->getDesignType(), type);
        // Id 13 is taken down explicitly before its reference goes; the others are simply
        // released.
        if (type == 13) design->removeCurrentDesign(false);
    }
    FtmUtil::skyTransitionTime = 0.65f;
    // The neighbours of the valid range on both sides and a negative id: each yields null and logs
    // one line carrying that id.
    for (int type : {0, 14, -1}) {
        EXPECT_EQ(createDesignById(type), nullptr);
        EXPECT_EQ(countLines("DESIGN: no design has the id " + std::to_string(type)), 1) << type;
    }
    // The factory builds id 13 although it has no layout, and the catalogue above likewise stops
    // at 12.
    EXPECT_EQ(DesignLayouts::layoutFor(13), nullptr);
    EXPECT_NE(DesignLayouts::layoutFor(12), nullptr);
}

}  // namespace
