/*
 * Holds a grid's cells row by row, beside one list of column widths and one of row heights. These
 * stay in step: every row has a place for each column, and heights_ has one entry for each row.
 * Putting a cell beyond the edge grows the table, and resizing a column wraps its cells again and
 * refits the heights of their rows. Changes in the number of rows or columns are broadcast to
 * listeners.
 */
#include "window/views/grid/HCellTable.h"

#include "foundation/notify/HMessage.h"
#include "window/core/HTextMeasurer.h"
#include "window/views/grid/HGridCell.h"

namespace {
// Both the line height and the width of a new column come from this text.
constexpr const char* kLineSample = "0000000";
constexpr int kRowCapacity = 10;
constexpr int kRowGrowBy = 10;
// How far from a column's right edge a press still takes the border.
constexpr int kBorderSlack = 2;
}  // namespace

HCellTable::HCellTable() : widths_(20, 20), heights_(20, 20), rows_(HPtrArrayBase::kOwning) {}

HCellTable::~HCellTable() = default;

HSize HCellTable::lineCell(HTextMeasurer& measurer, HFont* font) {
  measurer.selectFont(font);
  const HSize extent = measurer.textExtent(kLineSample);
  // The extra pixel is the one paintSize takes off for a cell without a border: an extent of 49 x
  // 16 gives a line of 50 x 17, painted as 49 x 16. The font stays selected in the measurer.
  return HSize(extent.cx + 1, extent.cy + 1);
}

void HCellTable::changed() {
  // The message lives on the stack, so a listener must not keep the pointer. A column resize does
  // not send it.
  HCellTableChanged message(this, kTableShapeChanged, 0);
  broadcast(&message);
}

// Takes the cell over in every case. Returns 1 when it was stored and 0 when it was null or its
// place was negative.
int HCellTable::putCell(int column, int row, HGridCell* cell, HTextMeasurer& measurer) {
  if (!cell) return 0;
  if (column < 0 || row < 0) {
    // The caller has handed the cell over; keeping it nowhere would leak it.
    delete cell;
    return 0;
  }
  // Only a cell without a font gets the table's; the line size then comes from the cell's own
  // font.
  if (!cell->font()) cell->setFont(font_);
  const HSize line = lineCell(measurer, cell->font());
  bool grew = false;
  if (column >= widths_.count()) {
    while (widths_.count() <= column) widths_.addValue(line.cx);
    // Existing rows must widen too, or they would lack places for the new columns. A cell put at
    // column 3 of a one-column table adds columns 1 to 3, all of the same width.
    for (int r = 0; r < rows_.count(); ++r) rowAt(r)->setSize(column + 1);
    grew = true;
  }
  if (row >= heights_.count()) {
    while (heights_.count() <= row) {
      heights_.addValue(line.cy);
      auto* places = new HPtrArray<HGridCell>(HPtrArrayBase::kOwning, kRowCapacity, kRowGrowBy);
      // Comes after the columns have grown, so new rows start with the full number of places.
      places->setSize(widths_.count());
      rows_.add(places);
    }
    grew = true;
  }
  // setAt leaves a cell that is put again at its own place alone and
  // deletes the one it replaces.
  rowAt(row)->setAt(column, cell);
  // Has to run before the height is fitted, because the measured height depends on the width the
  // cell wraps to.
  if (cell->flags() & kCellFitsWidth) cell->fitWidth(measurer, HSize(*widths_.at(column), *heights_.at(row)));
  *heights_.at(row) = line.cy;
  // The height was just reset to one line and this only raises it, so a row can shrink when a tall
  // cell is replaced.
  fitRowHeight(row, measurer);
  // Sent once, after the cell is in place, however many rows and columns were added.
  if (grew) changed();
  return 1;
}

void HCellTable::fitRowHeight(int row, HTextMeasurer& measurer) {
  HPtrArray<HGridCell>* places = rowAt(row);
  if (!places) return;
  // Every cell of the row that follows its height counts, not only the one
  // just put or resized: a plain cell put beside a wrapped text, or a
  // neighbouring column resized, must not cut the text to one line.
  std::int32_t& height = *heights_.at(row);
  for (int c = 0; c < places->count(); ++c) {
    HGridCell* cell = places->at(c);
    if (!cell || !(cell->flags() & kCellHeightFollows)) continue;
    HSize size(0, 0);
    cell->measure(measurer, size);
    // The tallest cell wins: with a line of 17 and texts of 34 and 51 the row becomes 51.
    if (size.cy > height) height = size.cy;
  }
}

HGridCell* HCellTable::cellAt(int column, int row) const {
  if (column < 0 || row < 0) return nullptr;
  HPtrArray<HGridCell>* places = rowAt(row);
  return places ? places->at(column) : nullptr;
}

void HCellTable::clear() {
  widths_.clear();
  heights_.clear();
  rows_.clear();
  changed();
}

void HCellTable::setColumnWidth(int column, int width, HTextMeasurer& measurer) {
  if (column < 0 || column >= widths_.count()) return;
  if (width < kMinColumnWidth) width = kMinColumnWidth;
  // An unchanged width skips measuring every row again.
  if (*widths_.at(column) == width) return;
  *widths_.at(column) = width;
  const HSize line = lineCell(measurer, font_);
  for (int r = 0; r < rows_.count(); ++r) {
    HGridCell* cell = cellAt(column, r);
    // A row with no cell in this column keeps its height.
    if (!cell) continue;
    if (cell->flags() & kCellFitsWidth) cell->fitWidth(measurer, HSize(width, *heights_.at(r)));
    *heights_.at(r) = line.cy;
    fitRowHeight(r, measurer);
  }
}

void HCellTable::fitColumnWidth(int column, HTextMeasurer& measurer, const HSize* bounds) {
  if (column < 0 || column >= widths_.count()) return;
  // An empty column stays at 0 here and gets the minimum width from setColumnWidth.
  int widest = 0;
  for (int r = 0; r < rows_.count(); ++r) {
    HGridCell* cell = cellAt(column, r);
    if (!cell) continue;
    HSize size(0, 0);
    cell->measure(measurer, size);
    if (size.cx > widest) widest = size.cx;
  }
  // This size is a range, not an extent: cx is the least width and cy the greatest. With (30, 80)
  // a widest cell of 10 gives 30 and one of 100 gives 80. The maximum is applied last, so it wins
  // if the two cross.
  if (bounds) {
    if (widest < bounds->cx) widest = bounds->cx;
    if (widest > bounds->cy) widest = bounds->cy;
  }
  setColumnWidth(column, widest, measurer);
}

void HCellTable::insertRow(int row, HTextMeasurer& measurer) {
  if (row < 0) return;
  // A row past the end is appended, so no gap of missing rows can arise.
  if (row > rows_.count()) row = rows_.count();
  const HSize line = lineCell(measurer, font_);
  heights_.insertAt(row, &line.cy);
  auto* places = new HPtrArray<HGridCell>(HPtrArrayBase::kOwning, kRowCapacity, kRowGrowBy);
  places->setSize(widths_.count());
  // Goes in at the same index as the height above, which keeps the two lists in step.
  rows_.insertAt(row, places);
  changed();
}

void HCellTable::removeRow(int row) {
  if (row < 0 || row >= rows_.count()) return;
  heights_.removeAt(row);
  // The row array and its cells are owned, so they are deleted here, while the height is a plain
  // value.
  rows_.deleteAt(row);
  changed();
}

int HCellTable::columnBorderAt(int x) const {
  int right = 0;
  for (int c = 0; c < widths_.count(); ++c) {
    right += *widths_.at(c);
    // With widths 50 and 30 the borders are at 50 and 80, and x from 48 to 52 answers column 0.
    // Where narrow columns make the ranges overlap, the left one wins.
    if (right - kBorderSlack <= x && x <= right + kBorderSlack) return c;
  }
  return -1;
}

HSize HCellTable::paintSize(int column, int row) const {
  const HSize place(columnWidth(column), rowHeight(row));
  const HGridCell* cell = cellAt(column, row);
  // A cell with its own border fills its place; others leave the last pixel column and row free.
  if (cell && cell->hasBorder()) return place;
  return HSize(place.cx - 1, place.cy - 1);
}

int HCellTable::columnWidth(int column) const {
  return column >= 0 && column < widths_.count() ? *widths_.at(column) : -1;
}

int HCellTable::rowHeight(int row) const { return row >= 0 && row < heights_.count() ? *heights_.at(row) : -1; }

// The left edge of the column just past the last one is the sum of all widths.
int HCellTable::totalWidth() const { return columnLeft(widths_.count()); }

int HCellTable::totalHeight() const { return rowTop(heights_.count()); }

int HCellTable::columnLeft(int column) const {
  int left = 0;
  // Stops at the last column, so an index past the end gives the total width and a negative one
  // gives 0.
  for (int c = 0; c < column && c < widths_.count(); ++c) left += *widths_.at(c);
  return left;
}

int HCellTable::rowTop(int row) const {
  int top = 0;
  for (int r = 0; r < row && r < heights_.count(); ++r) top += *heights_.at(r);
  return top;
}

void HCellTable::paintAll(HCanvas& canvas, int firstColumn, int firstRow) {
  // The last column and row go in as indexes, not counts, so an empty table passes -1 for both.
  paintRange(canvas, firstColumn, firstRow, 0, 0, columnCount() - 1, rowCount() - 1);
}
