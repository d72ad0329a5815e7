// Scroll and table views: only visible cells exist and scrolling reuses
// them, dragging with and without bounce, animated offsets, taps on cells,
// reloading, fill orders, and clipping of what the view draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "engine/table_view.h"
#include "node_test_support.h"

namespace engine {
namespace {

using test::expectNear;

// Acts as both data source and delegate, so one object feeds the table and records what it reports
// back. Tests change count, cellSize and picture directly; the table picks them up when it next
// asks, usually through reloadData().
class Cells : public TableViewDataSource, public TableViewDelegate {
public:
    int count = 10;
    Size cellSize{100, 40};
    // Grows only when dequeueCell() has nothing to hand out, so it measures how well cells are
    // reused.
    int created = 0;
    std::vector<std::string> events;
    Texture2D* picture = nullptr;  // when set, each cell holds a sprite of it

    Size cellSizeForTable(TableView*) override { return cellSize; }
    int numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* table, int idx) override {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++created;
        }
        // A dequeued cell may still hold the sprite from its earlier use. Without the child check
        // it would gain another on each reuse, and the clipping test would count too many draws.
        if (picture && cell->getChildrenCount() == 0) cell->addChild(Sprite::createWithTexture(picture));
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { add("touched", cell); }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { add("highlight", cell); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { add("unhighlight", cell); }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    int scrolls = 0;

private:
    void add(const char* what, TableViewCell* cell) {
        // Kind and row are joined into one string, as in "highlight1", so a test compares order
        // and target in one vector.
        events.push_back(what + std::to_string(cell->getIdx()));
    }
};

// A 100 x 100 view at (50, 50) over ten 40-point rows filled from the top:
// content 400 high, offsets from -300 (top rows shown) to 0 (bottom rows).
class TableViewTest : public ::testing::Test, public test::SceneFixture {
protected:
    Cells cells;
    TableView* table = nullptr;
    // The delegate and fill order are set before reloadData(), so the first layout already runs
    // top-down. The scene exists by now because the SceneFixture constructor makes it.
    void SetUp() override {
        table = TableView::create(&cells, {100, 100});
        table->setDelegate(&cells);
        table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
        table->setPosition({50, 50});
        scene->addChild(table);
        table->reloadData();
    }
    // Indices of the live cells, checked to sit where their index says.
    std::vector<int> liveCells() {
        std::vector<int> out;
        for (Node* child : table->getContainer()->getChildren()) {
            auto* cell = static_cast<TableViewCell*>(child);
            out.push_back(cell->getIdx());
            EXPECT_EQ(cell->getPosition(), table->offsetFromIndex(cell->getIdx()));
            EXPECT_EQ(table->cellAtIndex(cell->getIdx()), cell);
        }
        // Reuse leaves the container's children in no useful order, so the indices are sorted
        // before being compared with an ascending list.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The rows a view at `offsetY` overlaps.
    static std::vector<int> rowsSeenAt(float offsetY) {
        std::vector<int> out;
        // Distance from the top of the 400-high content to the top edge of the view. At offset
        // -200 the view's top edge is at content height 300, so fromTop is 100 and the view covers
        // 100..200 from the top: rows 2, 3 and 4.
        const float fromTop = 400 - (-offsetY + 100);
        for (int i = 0; i < 10; ++i) {
            // Both comparisons are strict, so a row that merely touches an edge does not count. At
            // offset -260 fromTop is 40: row 0 ends exactly there and is left out, giving rows 1
            // to 3.
            if (i * 40 + 40 > fromTop && i * 40 < fromTop + 100) out.push_back(i);
        }
        return out;
    }
};

TEST_F(TableViewTest, OnlyVisibleCellsExistAndScrollingReusesThem) {
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -300));
    EXPECT_EQ(table->minContainerOffset(), Vec2(0, -300));
    EXPECT_EQ(liveCells(), (std::vector<int>{0, 1, 2}));
    // The first row is at the top of the view.
    expectNear(table->cellAtIndex(0)->convertToWorldSpace({0, 40}), {50, 150}, "top of row 0");

    // Gives 31 offsets. Steps of 10 are exact in a float, so the loop does reach 0.
    for (float y = -300; y <= 0; y += 10) {
        SCOPED_TRACE(y);
        table->setContentOffset({0, y});
        EXPECT_EQ(liveCells(), rowsSeenAt(y));
    }
    // A 100-point window meets at most four 40-point rows: at offset -270 it covers 30..130 from
    // the top, which cuts rows 0 to 3. A fifth creation would mean that a cell leaving the view
    // was not reused.
    EXPECT_EQ(cells.created, 4) << "never more cells than the view shows at once";
    EXPECT_GE(cells.scrolls, 31);
}

TEST_F(TableViewTest, DraggingScrollsAlongItsDirectionAndSettlesInsideTheLimits) {
    struct Case {
        const char* name;
        bool bounceable;
        Vec2 drag;              // finger movement from (100, 100)
        // While dragging, the offset is -300 plus the vertical drag, so -80 gives -380 and 340
        // gives 40. Without bounce it is held at the limit, and a 6-point movement does not scroll
        // at all.
        float duringY, afterY;  // offset while dragging and once settled
    } cases[] = {
        {"up", true, {30, 60}, -240, -240},
        {"below a wobble", true, {0, 6}, -300, -300},
        {"past the top, bouncing back", true, {0, -80}, -380, -300},
        {"past the top, held", false, {0, -80}, -300, -300},
        {"past the bottom, bouncing back", true, {0, 340}, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table->setBounceable(c.bounceable);
        // Each case has to start from the top again, since the one before may have settled
        // elsewhere; the first ends at -240.
        table->setContentOffset({0, -300});
        app.touchDown({100, 100});
        app.touchMove(Vec2(100, 100) + c.drag);
        EXPECT_EQ(table->getContentOffset(), Vec2(0, c.duringY)) << "vertical only";
        app.touchUp(Vec2(100, 100) + c.drag);
        // Ten frames are enough for a bounce to finish. They also show that a release inside the
        // limits adds no coasting: the first case must still be at -240.
        app.advanceFrames(10);
        EXPECT_EQ(table->getContentOffset(), Vec2(0, c.afterY));
        EXPECT_EQ(liveCells(), rowsSeenAt(c.afterY));
    }
}

TEST_F(TableViewTest, AnimatedOffsetsSlideThereAndTellTheDelegateEachFrame) {
    table->setContentOffset({0, -100}, true);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -300)) << "nothing moves before the next frame";
    // Taken after the call that starts the slide, so the difference counts only what the following
    // frames report.
    const int before = cells.scrolls;
    app.advanceFrames(4);
    const float midway = table->getContentOffset().y;
    EXPECT_GT(midway, -300);
    EXPECT_LT(midway, -100);
    app.advanceFrames(5);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -100)) << "0.15 s is nine frames";
    EXPECT_EQ(cells.scrolls - before, 9);
    EXPECT_EQ(liveCells(), rowsSeenAt(-100));

    table->setContentOffsetInDuration({0, -250}, 0.1f);
    app.advanceFrames(6);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -250));
    // The second slide took 0.1 s, six frames, which brings the count from 9 to 15. These three
    // extra frames must add nothing.
    app.advanceFrames(3);
    EXPECT_EQ(cells.scrolls - before, 15) << "the slide has ended";
}

TEST_F(TableViewTest, ATapTouchesTheCellUnderItAndADragTouchesNone) {
    // Row 1 covers world y 70..110.
    app.tap({100, 90});
    EXPECT_EQ(cells.events, (std::vector<std::string>{"highlight1", "unhighlight1", "touched1"}));

    cells.events.clear();
    app.touchDown({100, 90});
    // Thirty points are enough to turn the touch into a scroll: the highlight is taken back at
    // once and no "touched" follows, even though the finger went down on a row.
    app.touchMove({100, 120});
    app.touchUp({100, 120});
    EXPECT_EQ(cells.events, (std::vector<std::string>{"highlight1", "unhighlight1"}));

    cells.events.clear();
    app.tap({20, 90});    // left of the view
    app.tap({100, 200});  // above it
    EXPECT_TRUE(cells.events.empty());
}

TEST_F(TableViewTest, ReloadingAsksAgainAndKeepsTheOffsetFromTheTop) {
    table->setContentOffset({0, -200});  // rows 2..4 shown
    cells.count = 20;
    // The distance from the top is what reloading keeps. At -200 the view started 100 below the
    // top of 400; with 800 of content the same distance gives 100 + 100 - 800 = -600.
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -600)) << "the same rows, now 800 high";
    EXPECT_EQ(liveCells(), (std::vector<int>{2, 3, 4}));

    cells.count = 2;  // 80 high, less than the view: it stands at the top
    table->reloadData();
    EXPECT_EQ(liveCells(), (std::vector<int>{0, 1}));
    expectNear(table->cellAtIndex(0)->convertToWorldSpace({0, 40}), {50, 150}, "top of row 0");
    // Still the three cells made in SetUp: scrolling to rows 2..4 and both reloads were served
    // from reused ones.
    EXPECT_EQ(cells.created, 3);

    cells.count = 0;
    table->reloadData();
    EXPECT_TRUE(liveCells().empty());
    EXPECT_NE(table->dequeueCell(), nullptr) << "the cells wait for reuse";
}

TEST_F(TableViewTest, CellsCanBeInsertedAndRemovedInPlace) {
    // The count changes before each call, so the data source already agrees with the edit when the
    // table asks. Eleven rows are 440 high, which puts the top offset at 100 - 440 = -340;
    // removing one brings it back to -300.
    cells.count = 11;
    table->insertCellAtIndex(0);
    EXPECT_EQ(liveCells(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -340));
    cells.count = 10;
    table->removeCellAtIndex(1);
    EXPECT_EQ(liveCells(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -300));
}

TEST_F(TableViewTest, HorizontalAndBottomUpLayouts) {
    struct Case {
        const char* name;
        ScrollViewDirection direction;
        TableView::VerticalFillOrder order;
        Vec2 startOffset, cell3, pointInCell3;
    } cases[] = {
        {"horizontal",
         ScrollViewDirection::Horizontal,
         TableView::VerticalFillOrder::TopDown,
         {0, 0},
         {120, 0},
         {130, 10}},
        {"bottom up",
         ScrollViewDirection::Vertical,
         TableView::VerticalFillOrder::BottomUp,
         {0, 0},
         {0, 120},
         {10, 130}},
    };
    // With 40-point cells in a 100-point view, cells 0 to 2 cover 0..120 and cell 3 starts at 120,
    // outside the view. That is why cell 2 is live below and cell 3 is null, while index and
    // offset lookups still work for cell 3.
    cells.cellSize = {40, 40};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableView* other = TableView::create(&cells, {100, 100});
        other->setDirection(c.direction);
        other->setVerticalFillOrder(c.order);
        scene->addChild(other);
        other->reloadData();
        EXPECT_EQ(other->getContentOffset(), c.startOffset);
        EXPECT_EQ(other->offsetFromIndex(3), c.cell3);
        EXPECT_EQ(other->indexFromOffset(c.pointInCell3), 3);
        // A point before the first cell belongs to none and gives -1 rather than being clamped to
        // 0.
        EXPECT_EQ(other->indexFromOffset({-1, -1}), -1);
        EXPECT_NE(other->cellAtIndex(2), nullptr);
        EXPECT_EQ(other->cellAtIndex(3), nullptr);
        other->removeFromParent();
    }
}

TEST_F(TableViewTest, WhatTheViewDrawsIsClippedToItsWindow) {
    // Cells keeps only a raw pointer to the picture, so this reference holds the texture for the
    // whole test.
    RefPtr<Texture2D> texture{test::makeTexture(10, 10, "row.png")};
    cells.picture = texture.get();
    // Three rows are 120 high, so each overlaps the 100-point window and must be drawn.
    cells.count = 3;
    table->reloadData();
    app.advanceFrames(1);
    int drawn = 0;
    for (const DrawCommand& c : app.renderer().lastFrame()) {
        if (c.texture != texture.get()) continue;
        ++drawn;
        EXPECT_TRUE(c.clip);
        EXPECT_EQ(c.clipRect, Rect(50, 50, 100, 100));
    }
    // Guards the loop above, which would pass without checking a thing if no command used the
    // texture.
    EXPECT_EQ(drawn, 3);

    table->setClippingToBounds(false);
    app.advanceFrames(1);
    for (const DrawCommand& c : app.renderer().lastFrame()) EXPECT_FALSE(c.clip);
}

}  // namespace
}  // namespace engine
