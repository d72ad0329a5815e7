/*
 * Shows a long list in a scroll view while keeping cells in the container just for the stretch in
 * view. relayout() turns the sizes given by the data source into running totals in cellStarts_.
 * didScroll() searches those totals for the visible range, moves cells outside it to a reuse queue
 * and asks the data source for the missing ones, so the totals must be current before it runs.
 * cellsUsed_ stays sorted by index, and both lists own one reference to each cell in them. Touches
 * go back through the same totals to find a cell.
 */
#include "engine/table_view.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"

namespace engine {

namespace {
bool beforeIndex(const TableViewCell* cell, int idx) { return cell->getIdx() < idx; }
}  // namespace

// --- TableViewCell

TableViewCell* TableViewCell::create() {
    auto* cell = new TableViewCell();
    if (!cell->init()) {
        // A cell that failed to initialise is not in the autorelease pool yet, so it is deleted
        // directly.
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

// --- TableView

TableView* TableView::create(TableViewDataSource* dataSource, Size viewSize) {
    auto* table = new TableView();
    if (!table->initWithViewSize(viewSize, nullptr)) {
        delete table;
        return nullptr;
    }
    table->dataSource_ = dataSource;
    table->autorelease();
    return table;
}

TableView::~TableView() {
    for (TableViewCell* cell : cellsUsed_) cell->release();
    for (TableViewCell* cell : cellsFreed_) cell->release();
}

bool TableView::initWithViewSize(Size viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    setDirection(ScrollViewDirection::Vertical);
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    // Makes the next updateContentSize() place the view at the first cell again, since that cell
    // is now at the other end.
    offsetPlaced_ = false;
    if (!cellsUsed_.empty()) reloadData();
}

// --- Cells

void TableView::reloadData() {
    RefPtr<TableView> self(this);  // the data source may drop the table while asked
    // Iterates over a copy, because moveCellOutOfSight() erases from cellsUsed_.
    const std::vector<TableViewCell*> shown = cellsUsed_;
    for (TableViewCell* cell : shown) moveCellOutOfSight(cell);
    touchedCell_ = nullptr;
    relayout();
    didScroll();
}

// Hands out the cell that has waited longest, or null when none waits, in which case the data
// source has to make one. The caller must show or retain the cell before the pool lets go of it.
TableViewCell* TableView::dequeueCell() {
    if (cellsFreed_.empty()) return nullptr;
    TableViewCell* cell = cellsFreed_.front();
    cellsFreed_.erase(cellsFreed_.begin());
    // The queue's reference goes to the pool; the table retains the cell again when it shows it.
    cell->autorelease();
    return cell;
}

// The binary search works only while cellsUsed_ is sorted by index. An index without a shown cell,
// such as the -1 from indexFromOffset(), gives null.
TableViewCell* TableView::cellAtIndex(int idx) const {
    auto it = std::lower_bound(cellsUsed_.begin(), cellsUsed_.end(), idx, beforeIndex);
    return it != cellsUsed_.end() && (*it)->getIdx() == idx ? *it : nullptr;
}

void TableView::updateCellAtIndex(int idx) {
    if (!dataSource_ || idx < 0 || idx >= numberOfCells()) return;
    // The old cell is queued before the data source is asked, so dequeueCell() can already offer
    // it for the same index.
    if (TableViewCell* old = cellAtIndex(idx)) moveCellOutOfSight(old);
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    // Without a cell the index stays a gap, and the next didScroll() that has it in range asks
    // again.
    if (!cell) {
        logLevel(LogLevel::Error, "TABLEVIEW: the data source gave no cell for index %d", idx);
        return;
    }
    // A cell holds a single index, so listing it twice would break the sorted order and the
    // reference count.
    if (std::find(cellsUsed_.begin(), cellsUsed_.end(), cell) != cellsUsed_.end()) {
        log("TABLEVIEW: the data source gave a cell that is already shown, for index %d", idx);
        return;
    }
    insertUsedCell(cell, idx);
}

void TableView::insertUsedCell(TableViewCell* cell, int idx) {
    if (cell->getParent() && cell->getParent() != container_) {
        log("TABLEVIEW: a cell for index %d already has a parent", idx);
        return;
    }
    // Retained before the queue's reference is dropped below, so the count cannot reach zero in
    // between.
    cell->retain();
    // A cell handed back without dequeueCell() leaves the reuse queue too.
    if (auto it = std::find(cellsFreed_.begin(), cellsFreed_.end(), cell); it != cellsFreed_.end()) {
        cellsFreed_.erase(it);
        cell->release();
    }
    cell->setIdx(idx);
    cell->setAnchorPoint({0, 0});
    cell->setPosition(offsetFromIndex(idx));
    if (!cell->getParent()) container_->addChild(cell);
    cellsUsed_.insert(std::lower_bound(cellsUsed_.begin(), cellsUsed_.end(), idx, beforeIndex), cell);
}

void TableView::moveCellOutOfSight(TableViewCell* cell) {
    auto it = std::find(cellsUsed_.begin(), cellsUsed_.end(), cell);
    if (it == cellsUsed_.end()) return;
    // The delegate is told while the cell is still listed and has not been reset.
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    if (cell == touchedCell_) touchedCell_ = nullptr;
    it = std::find(cellsUsed_.begin(), cellsUsed_.end(), cell);  // the delegate may have changed the list
    if (it == cellsUsed_.end()) return;
    cellsUsed_.erase(it);
    cellsFreed_.push_back(cell);  // takes over the reference of the used list
    cell->reset();
    // Comes after the queue has taken its reference, which keeps the cell alive when the container
    // lets go.
    if (cell->getParent() == container_) container_->removeChild(cell, true);
}

// The data source must already count the new row: to append to three rows it has to report 4, with
// idx 3.
void TableView::insertCellAtIndex(int idx) {
    if (!dataSource_) return;
    const int count = dataSource_->numberOfCellsInTableView(this);
    if (idx < 0 || idx >= count) {
        logLevel(LogLevel::Error, "TABLEVIEW: cannot insert a cell at index %d of %d", idx, count);
        return;
    }
    RefPtr<TableView> self(this);
    // Inserting at 2 turns shown cells 2 and 3 into 3 and 4. Order is kept, and didScroll() fills
    // the gap at 2.
    for (TableViewCell* cell : cellsUsed_) {
        if (cell->getIdx() >= idx) cell->setIdx(cell->getIdx() + 1);
    }
    relayout();
    didScroll();
}

void TableView::removeCellAtIndex(int idx) {
    if (!dataSource_) return;
    if (idx < 0 || idx >= numberOfCells()) {
        logLevel(LogLevel::Error, "TABLEVIEW: cannot remove a cell at index %d of %d", idx, numberOfCells());
        return;
    }
    RefPtr<TableView> self(this);
    if (TableViewCell* cell = cellAtIndex(idx)) moveCellOutOfSight(cell);
    // The removed cell has left the list, so closing the gap creates no duplicate: after removing
    // 2, cell 3 becomes 2. relayout() then asks the data source for its count, which must no
    // longer include the row.
    for (TableViewCell* cell : cellsUsed_) {
        if (cell->getIdx() > idx) cell->setIdx(cell->getIdx() - 1);
    }
    relayout();
    didScroll();
}

// --- Layout

void TableView::updateContentSize() {
    const int count = dataSource_ ? std::max(0, dataSource_->numberOfCellsInTableView(this)) : 0;
    const bool horizontal = getDirection() == ScrollViewDirection::Horizontal;
    // One entry more than there are cells: cell i spans entries i to i + 1, and the last entry is
    // the total. Sizes 40, 60 and 50 give 0, 40, 100, 150. Negative sizes count as 0, so the
    // entries never decrease, as the binary searches require.
    cellStarts_.assign(std::size_t(count) + 1, 0);
    for (int i = 0; i < count; ++i) {
        const Size size = dataSource_->tableCellSizeForIndex(this, i);
        cellStarts_[std::size_t(i) + 1] =
            cellStarts_[std::size_t(i)] + std::max(0.0f, horizontal ? size.width : size.height);
    }
    const float total = cellStarts_.back();
    setContentSize(horizontal ? Size(total, viewSize_.height) : Size(viewSize_.width, total));
    // Later layouts in the same direction leave the offset alone, so a reload does not jump back
    // to the start.
    if (!offsetPlaced_ || placedDirection_ != getDirection()) {
        // The first cell shows first: at the left, or at the top when filling top-down.
        Vec2 start;
        if (!horizontal && fillOrder_ == VerticalFillOrder::TopDown) start.y = minContainerOffset().y;
        container_->setPosition(start);
        offsetPlaced_ = true;
        placedDirection_ = getDirection();
    }
}

void TableView::relayout() {
    // Worked out before updateContentSize(), which overwrites offsetPlaced_ and placedDirection_.
    const bool keepFromTop = offsetPlaced_ && placedDirection_ == getDirection() &&
                             getDirection() != ScrollViewDirection::Horizontal &&
                             fillOrder_ == VerticalFillOrder::TopDown;
    const float oldLow = minContainerOffset().y;
    updateContentSize();
    Vec2 offset = getContentOffset();
    // Top-down cells are placed from the total, so a change in content height moves them all.
    // Shifting the offset along with its lower limit keeps the same rows in view: if the limit
    // goes from -50 to -110, an offset of -20 becomes -80.
    if (keepFromTop) offset.y += minContainerOffset().y - oldLow;
    container_->setPosition(clampedOffset(offset));
    for (TableViewCell* cell : cellsUsed_) cell->setPosition(offsetFromIndex(cell->getIdx()));
}

// Gives the lower left corner of a cell, with y pointing up. For sizes 40, 60 and 50, cell 1 lies
// at 150 - 100 = 50 when filling top-down and at 40 otherwise. An index out of range is clamped to
// the nearest cell.
Vec2 TableView::offsetFromIndex(int idx) const {
    const int count = numberOfCells();
    if (count == 0) return {};
    idx = std::clamp(idx, 0, count - 1);
    const float start = cellStarts_[std::size_t(idx)];
    if (getDirection() == ScrollViewDirection::Horizontal) return {start, 0};
    if (fillOrder_ == VerticalFillOrder::TopDown)
        return {0, cellStarts_.back() - cellStarts_[std::size_t(idx) + 1]};
    return {0, start};
}

int TableView::indexFromOffset(Vec2 offset) const {
    const int count = numberOfCells();
    if (count == 0) return -1;
    const float total = cellStarts_.back();
    float along = offset.y;
    if (getDirection() == ScrollViewDirection::Horizontal)
        along = offset.x;
    else if (fillOrder_ == VerticalFillOrder::TopDown)
        along = total - offset.y;
    if (along < 0 || along >= total) return -1;
    // Finds the first start beyond the point and steps back one, so a shared edge belongs to the
    // later cell: with starts 0, 40, 100, the point 40 gives index 1.
    const auto it = std::upper_bound(cellStarts_.begin(), cellStarts_.end(), along);
    return std::clamp(int(it - cellStarts_.begin()) - 1, 0, count - 1);
}

void TableView::didScroll() {
    ScrollView::didScroll();
    if (!dataSource_ || !container_) return;
    const int count = numberOfCells();
    // The stretch of the cells' axis that the view shows.
    const Vec2 offset = getContentOffset();
    float from = 0, to = 0;
    if (getDirection() == ScrollViewDirection::Horizontal) {
        const float scale = container_->getScaleX() != 0 ? container_->getScaleX() : 1;
        from = -offset.x / scale;
        to = from + viewSize_.width / scale;
    } else {
        const float scale = container_->getScaleY() != 0 ? container_->getScaleY() : 1;
        // Undoes the container's offset and scale. With an offset of -50, scale 1, a view 100 high
        // and a total of 150, bottom is 50 and top is 150, which top-down becomes the stretch 0 to
        // 100.
        const float bottom = -offset.y / scale, top = bottom + viewSize_.height / scale;
        const float total = count > 0 ? cellStarts_.back() : 0;
        from = fillOrder_ == VerticalFillOrder::TopDown ? total - top : bottom;
        to = fillOrder_ == VerticalFillOrder::TopDown ? total - bottom : top;
    }
    int first = 0, last = -1;
    if (count > 0) {
        // The first cell that ends after from; one ending exactly there is not visible.
        first = int(std::upper_bound(cellStarts_.begin() + 1, cellStarts_.end(), from) -
                    (cellStarts_.begin() + 1));
        // The last cell that starts before to. For the stretch 0 to 100 over sizes 40, 60 and 50
        // the range is 0 to 1, as cell 2 starts right at 100.
        last =
            int(std::lower_bound(cellStarts_.begin(), cellStarts_.end() - 1, to) - cellStarts_.begin()) - 1;
    }

    const std::vector<TableViewCell*> shown = cellsUsed_;
    // Cells out of range are recycled first, so the loop below can reuse them in the same pass.
    for (TableViewCell* cell : shown) {
        if (cell->getIdx() < first || cell->getIdx() > last) moveCellOutOfSight(cell);
    }
    for (int idx = first; idx <= last; ++idx) {
        if (!cellAtIndex(idx)) updateCellAtIndex(idx);
    }
}

// --- Touches

bool TableView::onTouchBegan(Touch* touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    touchedCell_ = nullptr;
    const int idx = indexFromOffset(container_->convertToNodeSpace(touch->getLocation()));
    if (TableViewCell* cell = cellAtIndex(idx)) {
        touchedCell_ = cell;
        if (tableDelegate_) tableDelegate_->tableCellHighlight(this, cell);
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    ScrollView::onTouchMoved(touch);
    // A drag is not a tap.
    if (touchedCell_ && isTouchMoved()) {
        // Cleared before the delegate is called, so the end of this touch no longer counts as a
        // tap.
        TableViewCell* cell = std::exchange(touchedCell_, nullptr);
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
    }
}

void TableView::onTouchEnded(Touch* touch) {
    RefPtr<TableView> self(this);
    // Takes the cell out of touchedCell_ and holds it, so it outlives anything the handlers below
    // do to the lists.
    RefPtr<TableViewCell> cell(std::exchange(touchedCell_, nullptr));
    ScrollView::onTouchEnded(touch);
    // Last: the delegate may close the screen that holds the table.
    if (cell && tableDelegate_) {
        tableDelegate_->tableCellUnhighlight(this, cell.get());
        // Checked again, because the unhighlight call may have removed the delegate.
        if (tableDelegate_) tableDelegate_->tableCellTouched(this, cell.get());
    }
}

void TableView::onTouchCancelled(Touch* touch) {
    if (TableViewCell* cell = std::exchange(touchedCell_, nullptr)) {
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
    }
    ScrollView::onTouchCancelled(touch);
}

}  // namespace engine
