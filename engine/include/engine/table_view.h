// A scroll view of cells in one row or column, asked of a data source.
//
// Only cells that are visible exist; a cell that scrolls out of view is
// taken off the view and kept for reuse (dequeueCell() hands it back, its
// children left for the data source to empty or update). Cells are laid out
// from the left (horizontal) or, vertically, from the top (TopDown) or the
// bottom (BottomUp). A tap on a cell (a touch that ends without dragging)
// tells the delegate.
#pragma once

#include <vector>

#include "engine/scroll_view.h"

namespace engine {

class TableView;

class TableViewCell : public Node {
public:
    static TableViewCell* create();
    // Index in the table; -1 when the cell is not in use.
    int getIdx() const { return idx_; }
    void setIdx(int idx) { idx_ = idx; }
    void reset() { idx_ = -1; }

protected:
    TableViewCell() = default;
    int idx_ = -1;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // Size of the cell at `idx`; by default every cell is cellSizeForTable().
    virtual Size tableCellSizeForIndex(TableView* table, int idx) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView* table) { return {}; }
    // An autoreleased (or dequeued) cell for `idx`.
    virtual TableViewCell* tableCellAtIndex(TableView* table, int idx) = 0;
    virtual int numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) {}
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {}
    // The cell goes to the reuse queue.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {}
};

class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    // Not retained: the data source (often the layer that owns the table) outlives it.
    static TableView* create(TableViewDataSource* dataSource, Size viewSize);
    ~TableView() override;
    bool initWithViewSize(Size viewSize, Node* container) override;

    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDelegate* getTableDelegate() const { return tableDelegate_; }
    // Also the scroll delegate. Not retained.
    void setDelegate(TableViewDelegate* delegate);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }
    void setVerticalFillOrder(VerticalFillOrder order);

    // Asks the data source again for the count and every visible cell; keeps the offset when it still fits.
    void reloadData();
    // A cell waiting for reuse, or null.
    TableViewCell* dequeueCell();
    // The live cell at `idx`, or null when it is not visible.
    TableViewCell* cellAtIndex(int idx) const;
    // Asks the data source again for the cell at `idx` (when visible).
    void updateCellAtIndex(int idx);
    void insertCellAtIndex(int idx);
    void removeCellAtIndex(int idx);
    // Where cell `idx` starts inside the container.
    Vec2 offsetFromIndex(int idx) const;
    // The cell under a point of the container's space; -1 when none.
    int indexFromOffset(Vec2 offset) const;

    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;

protected:
    TableView() = default;
    void didScroll() override;
    void updateContentSize();
    void moveCellOutOfSight(TableViewCell* cell);
    // After a change of the cells: new content size, the offset kept (from the
    // top when filling top-down) and clamped, the shown cells moved to their places.
    void relayout();
    void insertUsedCell(TableViewCell* cell, int idx);
    int numberOfCells() const { return cellStarts_.empty() ? 0 : int(cellStarts_.size()) - 1; }

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BottomUp;
    std::vector<float> cellStarts_;           // position of each cell along the axis, plus the end
    std::vector<TableViewCell*> cellsUsed_;   // retained; sorted by index
    std::vector<TableViewCell*> cellsFreed_;  // retained; the reuse queue
    TableViewCell* touchedCell_ = nullptr;    // in cellsUsed_
    bool offsetPlaced_ = false;               // the offset has been set to the start of the cells
    ScrollViewDirection placedDirection_ = ScrollViewDirection::Vertical;
};

}  // namespace engine
