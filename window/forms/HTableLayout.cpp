/*
 * Lays out a grid whose rows may differ in length. layout() measures the cells, gives spare width
 * to the stretch column, sizes each cell to its column and row, and places the cells last, since
 * positions are running sums of the final extents. moveTo() only shifts the finished arrangement.
 */
#include "window/forms/HTableLayout.h"

#include <algorithm>
#include <vector>

void HTableLayout::setCell(int row, int column, HFormLayoutItem* item) {
  if (row < 0 || column < 0) {
    // The item was handed over, so it is deleted even when there is no place for it.
    delete item;
    return;
  }
  while (rows_.count() <= row) rows_.add(new HTableRow);
  rows_.at(row)->setAt(column, item);
}

HFormLayoutItem* HTableLayout::cellAt(int row, int column) const {
  HTableRow* cells = rows_.at(row);
  return cells ? cells->at(column) : nullptr;
}

void HTableLayout::moveTo(int x, int y) {
  int dx = x - bounds.x;
  int dy = y - bounds.y;
  for (int r = 0; r < rows_.count(); ++r) {
    HTableRow* cells = rows_.at(r);
    for (int c = 0; c < cells->count(); ++c) {
      if (HFormLayoutItem* cell = cells->at(c)) cell->moveTo(cell->bounds.x + dx, cell->bounds.y + dy);
    }
  }
  HFormLayoutItem::moveTo(x, y);
}

namespace {
// Entry k becomes the start of row or column k; one entry more, the total.
std::vector<int> offsetsOf(const std::vector<int>& extents) {
  std::vector<int> offsets(extents.size() + 1, 0);
  for (std::size_t k = 0; k < extents.size(); ++k) offsets[k + 1] = offsets[k] + extents[k];
  return offsets;
}
}  // namespace

void HTableLayout::layout() {
  const int hs = spacing_.cx;
  const int vs = spacing_.cy;
  std::size_t columns = 0;
  for (int r = 0; r < rows_.count(); ++r) columns = std::max(columns, static_cast<std::size_t>(rows_.at(r)->count()));
  std::vector<int> heights(static_cast<std::size_t>(rows_.count()), 0);
  std::vector<int> widths(columns, 0);
  for (int r = 0; r < rows_.count(); ++r) {
    HTableRow* cells = rows_.at(r);
    for (int c = 0; c < cells->count(); ++c) {
      HFormLayoutItem* cell = cells->at(c);
      if (!cell) continue;
      cell->layout();
      // Extents include the spacing: cells 10 and 20 wide with hs 4 give widths 14 and 24, while a
      // row or column without cells stays 0.
      heights[r] = std::max(heights[r], cell->bounds.cy + vs);
      widths[c] = std::max(widths[c], cell->bounds.cx + hs);
    }
  }
  if (stretchColumn_ >= 0 && static_cast<std::size_t>(stretchColumn_) < columns) {
    int total = 0;
    for (int w : widths) total += w;
    // If columns of 14 and 24 have bounds 50 wide, a stretching column 1 grows to 36; bounds that
    // are too narrow shrink nothing.
    if (total < bounds.cx) widths[stretchColumn_] += bounds.cx - total;
  }
  for (int r = 0; r < rows_.count(); ++r) {
    HTableRow* cells = rows_.at(r);
    for (int c = 0; c < cells->count(); ++c) {
      if (HFormLayoutItem* cell = cells->at(c)) cell->resize(widths[c] - hs, heights[r] - vs);
    }
  }
  std::vector<int> columnAt = offsetsOf(widths);
  std::vector<int> rowAt = offsetsOf(heights);
  resize(columnAt.back(), rowAt.back());
  for (int r = 0; r < rows_.count(); ++r) {
    HTableRow* cells = rows_.at(r);
    for (int c = 0; c < cells->count(); ++c) {
      HFormLayoutItem* cell = cells->at(c);
      if (!cell) continue;
      // Unstretched, those columns have offsets 0, 14 and 38, so their cells start 2 and 16 from
      // the left edge.
      cell->moveTo(bounds.x + columnAt[c] + hs / 2, (rowAt[r] + rowAt[r + 1] - cell->bounds.cy) / 2 + bounds.y);
    }
  }
}
