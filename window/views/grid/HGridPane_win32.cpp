/*
 * Shows a cell table in a child window whose scroll positions are column and row indexes, not
 * pixels. The pane listens to the table and both bars: a table change recomputes the scroll
 * ranges, a bar change repaints. Mouse handling depends on resizingColumn_, which is -1 unless a
 * column border is being dragged. A pane x becomes a table x by adding the left edge of the first
 * visible column.
 */
#include "window/views/grid/HGridPane.h"

#include "foundation/notify/HMessage.h"
#include "window/core/HScrollBar.h"
#include "window/core/HWindowCanvas.h"
#include "window/core/screenMetrics.h"
#include "window/views/grid/HGridCell.h"

namespace {
// These are shared system cursors, so they are not destroyed after use.
void showCursor(bool resize) { SetCursor(LoadCursor(nullptr, resize ? IDC_SIZEWE : IDC_ARROW)); }
}  // namespace

HGridPane::HGridPane(HWindow* parent, int x, int y, int width, int height, int border)
    : HChildWindow(parent, x, y, width, height, border) {
  table_.link(this);
  useScrollBars(nullptr, nullptr);
}

HGridPane::~HGridPane() {
  table_.unlink(this);
  // A borrowed bar outlives or dies with its own window; either way this
  // pane stops hearing it.
  if (horizontal_) horizontal_->unlink(this);
  if (vertical_) vertical_->unlink(this);
}

// The old bar is unlinked before the slot changes, so a replaced bar no longer causes repaints
// here. Either bar may be null.
void HGridPane::setBar(HScrollBar*& slot, HScrollBar* bar) {
  if (slot) slot->unlink(this);
  slot = bar;
  if (slot) slot->link(this);
}

void HGridPane::useScrollBars(HScrollBar* horizontal, HScrollBar* vertical) {
  setBar(horizontal_, horizontal ? horizontal : static_cast<HScrollBar*>(horizontalBar()));
  setBar(vertical_, vertical ? vertical : static_cast<HScrollBar*>(verticalBar()));
}

int HGridPane::firstColumn() const { return horizontal_ ? horizontal_->position() : 0; }

int HGridPane::firstRow() const { return vertical_ ? vertical_->position() : 0; }

void HGridPane::notifySized() {
  HChildWindow::notifySized();
  updateScrollBars();
  refresh();
}

void HGridPane::refresh() { invalidate(); }

// The ranges depend on both the client size and the table, so this has to run after a resize as
// well as after a table change.
void HGridPane::updateScrollBars() {
  HGridScrollRange horizontal;
  HGridScrollRange vertical;
  gridScrollRanges(table_, HSize(client().cx, client().cy), standardCellSize().cx, horizontal, vertical);
  if (horizontal_) horizontal_->setRange(0, horizontal.max, horizontal.page);
  if (vertical_) vertical_->setRange(0, vertical.max, vertical.page);
}

void HGridPane::scrollIntoView(int column, int row) {
  const HGridPlace first =
      gridScrollIntoView(table_, HSize(client().cx, client().cy), firstColumn(), firstRow(), column, row);
  // There is no refresh here: a bar's change message makes handleMessage repaint. Positions that
  // already fit are left alone.
  if (horizontal_ && first.column != firstColumn()) horizontal_->setPosition(first.column);
  if (vertical_ && first.row != firstRow()) vertical_->setPosition(first.row);
}

// Reports the size of the whole table, including what is scrolled out of view, not the size of the
// window.
void HGridPane::getSize(HSize& size) const { size = HSize(table_.totalWidth(), table_.totalHeight()); }

void HGridPane::paint(HCanvas& canvas) {
  canvas.fillRect(0, 0, client().cx, client().cy, &background());
  table_.paintAll(canvas, firstColumn(), firstRow());
}

void HGridPane::paintRange(int firstColumnToPaint, int firstRowToPaint, int lastColumn, int lastRow) {
  if (!hwnd()) return;
  HWindowCanvas canvas(this);
  table_.paintRange(canvas, firstColumn(), firstRow(), firstColumnToPaint, firstRowToPaint, lastColumn, lastRow);
  if (table_.columnCount() == 0 || table_.rowCount() == 0) return;
  const int right = table_.totalWidth() - table_.columnLeft(firstColumn());
  // The table leaves the clip at the last cell it painted; unless it is lifted, the area to the
  // right of the table could not be filled.
  canvas.setClip(static_cast<const HBox*>(nullptr));
  canvas.fillRect(right + 1, 0, client().cx, client().cy, &background());
}

HBox HGridPane::cellBox(int column, int row) const {
  if (column < 0 || row < 0 || column >= table_.columnCount() || row >= table_.rowCount()) return HBox(0, 0, 0, 0);
  const int left = table_.columnLeft(column);
  const int top = table_.rowTop(row);
  return HBox(left, top, left + table_.columnWidth(column), top + table_.rowHeight(row));
}

HBox HGridPane::visibleCellBox(int column, int row) const {
  HBox box = cellBox(column, row);
  // An out-of-range cell keeps its all-zero box, which a shift would make look like a real place.
  // Otherwise, with columns of 50, 60 and 70 and column 1 first, column 2 moves from left 110 to
  // 60, and the hidden column 0 gets left -50.
  if (box.right == 0 && box.bottom == 0) return box;
  box.offset(-table_.columnLeft(firstColumn()), -table_.rowTop(firstRow()));
  return box;
}

HGridPlace HGridPane::hitTest(const HPoint& point) const {
  return gridHitTest(table_, firstColumn(), firstRow(), point);
}

void HGridPane::putCell(int column, int row, HGridCell* cell, bool repaint) {
  // Nothing is drawn on this canvas; it serves as the text measurer the table needs. The table
  // takes the cell even when it refuses the place, so the caller must not use or delete the cell
  // on the strength of a missing repaint.
  HWindowCanvas canvas(this);
  if (table_.putCell(column, row, cell, canvas) && repaint) refresh();
}

void HGridPane::setColumnWidth(int column, int width, bool repaint) {
  if (column < 0 || column >= table_.columnCount()) return;
  HWindowCanvas canvas(this);
  table_.setColumnWidth(column, width, canvas);
  if (repaint) refresh();
}

void HGridPane::fitColumnWidth(int column, const HSize* bounds) {
  HWindowCanvas canvas(this);
  table_.fitColumnWidth(column, canvas, bounds);
}

void HGridPane::setGridLines(int flag) {
  table_.setGridLines(flag);
  invalidate();
}

void HGridPane::removeRow(int row, bool repaint) {
  table_.removeRow(row);
  if (repaint) refresh();
}

void HGridPane::insertRow(int row, bool repaint) {
  HWindowCanvas canvas(this);
  table_.insertRow(row, canvas);
  if (repaint) refresh();
}

void HGridPane::onMouseMove(const HPoint& point) {
  if (resizingColumn_ >= 0) {
    HWindowCanvas canvas(this);
    // The width is applied before the broadcast, so a listener that asks for the column's width
    // gets the new one. While dragging, the move is not passed to the base class.
    table_.setColumnWidth(resizingColumn_, draggedColumnWidth(table_, firstColumn(), resizingColumn_, point.x), canvas);
    refresh();
    HCellTableChanged dragged(this, kTableColumnDragged, resizingColumn_);
    broadcast(&dragged);
    return;
  }
  const int tableX = point.x + table_.columnLeft(firstColumn());
  showCursor(table_.columnBorderAt(tableX) >= 0);
  HChildWindow::onMouseMove(point);
}

// A press on a border starts a drag and is kept from the base class. The capture keeps moves and
// the release coming when the pointer leaves the pane.
void HGridPane::leftDown(const HPoint& point) {
  const int border = table_.columnBorderAt(point.x + table_.columnLeft(firstColumn()));
  if (border < 0) {
    HChildWindow::leftDown(point);
    return;
  }
  resizingColumn_ = border;
  showCursor(true);
  setCapture(true);
}

void HGridPane::leftUp(const HPoint& point) {
  // Cleared before the capture is given up, so that captureLost, if that triggers it, returns
  // early and the release is announced once. The announcement is made for ordinary clicks too, not
  // just after a drag.
  resizingColumn_ = -1;
  showCursor(false);
  HChildWindow::leftUp(point);
  setCapture(false);
  tellButtonReleased();
}

void HGridPane::captureLost() {
  // Without the capture no release would come: the drag ends here, and the
  // widths reached are kept as a release would keep them.
  if (resizingColumn_ < 0) return;
  resizingColumn_ = -1;
  showCursor(false);
  tellButtonReleased();
}

void HGridPane::tellButtonReleased() {
  HCellTableChanged released(this, kTableButtonReleased, 0);
  broadcast(&released);
}

int HGridPane::handleMessage(HMessage* message) {
  // Messages the pane broadcasts itself carry the pane as source, so they do not match here. Only
  // the bars are updated; repainting is left to the methods that changed the table.
  if (message->type == kCellTableChangedType && static_cast<HCellTableChanged*>(message)->source == &table_) {
    updateScrollBars();
    return 1;
  }
  if (message->type == kChangeMessageType) {
    HNotifier* source = static_cast<HChangeMessage*>(message)->source;
    // The null check matters because a bar may be null as well, and a message without a source
    // would then match it.
    if (source && (source == static_cast<HNotifier*>(horizontal_) || source == static_cast<HNotifier*>(vertical_))) {
      refresh();
      return 1;
    }
  }
  return HChildWindow::handleMessage(message);
}
