/*
 * Keeps cells in owned rows and turns their measured sizes into column widths and row heights.
 * Cells are added first; measure then sizes them, computes the grid's own size and places them.
 * Later moveTo and resize calls only shift the placed cells by an offset, without measuring again.
 * Rows may differ in length, and the first one decides how many columns there are.
 */
#include "window/forms/HGridLayout.h"

#include <algorithm>
#include <vector>

namespace {
HPtrArray<HLayoutCell>* newRow(int length) {
  auto* row = new HPtrArray<HLayoutCell>(HPtrArrayBase::kOwning, 10, 10);
  row->setSize(length);
  return row;
}

void moveBy(HLayoutCell* cell, int dx, int dy) {
  if (cell) cell->moveTo(cell->bounds.x + dx, cell->bounds.y + dy);
}
}  // namespace

HLayoutCell* HGridLayout::cellAt(int column, int row) const {
  const HPtrArray<HLayoutCell>* cells = rows_.at(row);
  return cells ? cells->at(column) : nullptr;
}

int HGridLayout::rowLength(int row) const {
  const HPtrArray<HLayoutCell>* cells = rows_.at(row);
  return cells ? cells->count() : 0;
}

bool HGridLayout::setCell(int column, int row, HLayoutCell* cell) {
  if (column < 0 || row < 0) return false;
  while (rows_.count() <= row) rows_.add(newRow(rowLength(0)));
  // A column beyond the first row widens every shorter row, so row 0 keeps counting all columns
  // set through here.
  if (column >= rowLength(0)) {
    for (int r = 0; r < rows_.count(); ++r) {
      HPtrArray<HLayoutCell>* cells = rows_.at(r);
      if (cells->count() < column + 1) cells->setSize(column + 1);
    }
  }
  // setAt lengthens a row longer than the first, and keeps a cell that is
  // put where it already is.
  rows_.at(row)->setAt(column, cell);
  return true;
}

void HGridLayout::addToFirstRow(HLayoutCell* cell) {
  if (rows_.count() == 0) rows_.add(newRow(0));
  rows_.at(0)->add(cell);
}

// The row starts with one cell; as the first row it gives the grid a single column until row 0
// grows.
void HGridLayout::addRow(HLayoutCell* cell) {
  HPtrArray<HLayoutCell>* row = newRow(0);
  row->add(cell);
  rows_.add(row);
}

// Works in two passes, because no cell can be placed before the widest and highest are known.
// Cells 30 and 20 wide in column 0 make it 30, so column 1 starts at bounds.x + 30 and both cells
// are resized to 30.
void HGridLayout::measure() {
  if (rows_.count() == 0) return;
  std::vector<int> widths(static_cast<std::size_t>(rowLength(0)), 0);
  std::vector<int> heights(static_cast<std::size_t>(rows_.count()), 0);
  for (int r = 0; r < rows_.count(); ++r) {
    const HPtrArray<HLayoutCell>* cells = rows_.at(r);
    for (int c = 0; c < cells->count(); ++c) {
      HLayoutCell* cell = cells->at(c);
      if (!cell) continue;
      cell->measure();
      // A row longer than the first adds its extra cells to no column.
      if (c < static_cast<int>(widths.size())) widths[c] = std::max(widths[c], cell->bounds.cx);
      heights[r] = std::max(heights[r], cell->bounds.cy);
    }
  }
  std::vector<int> lefts(widths.size());
  std::vector<int> tops(heights.size());
  int height = 0;
  for (std::size_t r = 0; r < heights.size(); ++r) {
    tops[r] = bounds.y + height;
    height += heights[r];
  }
  int width = 0;
  for (std::size_t c = 0; c < widths.size(); ++c) {
    lefts[c] = bounds.x + width;
    width += widths[c];
  }
  bounds.cx = width;
  bounds.cy = height;
  for (int r = 0; r < rows_.count(); ++r) {
    const HPtrArray<HLayoutCell>* cells = rows_.at(r);
    // Columns past the first row's length have no left edge or width to place a cell by.
    const int placed = std::min(cells->count(), static_cast<int>(widths.size()));
    for (int c = 0; c < placed; ++c) {
      HLayoutCell* cell = cells->at(c);
      if (!cell) continue;
      cell->moveTo(lefts[c], tops[r]);
      cell->resize(widths[c], heights[r]);
    }
  }
}

void HGridLayout::moveTo(int x, int y) {
  // The offsets need the old position, so they are taken before the base class overwrites it.
  const int dx = x - bounds.x;
  const int dy = y - bounds.y;
  HLayoutElement::moveTo(x, y);
  if (dx == 0 && dy == 0) return;
  for (int r = 0; r < rows_.count(); ++r) {
    const HPtrArray<HLayoutCell>* cells = rows_.at(r);
    for (int c = 0; c < cells->count(); ++c) moveBy(cells->at(c), dx, dy);
  }
}

void HGridLayout::resize(int width, int height) {
  int dx = 0;
  int dy = 0;
  const std::uint32_t horizontal = alignment & kHorizontalMask;
  const std::uint32_t vertical = alignment & kVerticalMask;
  // Content 100 wide in a box of 140 moves right by 20 when centred and by 40 when pushed right; a
  // smaller box gives a negative shift. The shift is relative to the current size, so repeating
  // the same resize moves nothing.
  if (horizontal) dx = horizontal == kRight ? width - bounds.cx : (width - bounds.cx) / 2;
  if (vertical) dy = vertical == kBottom ? height - bounds.cy : (height - bounds.cy) / 2;
  HLayoutElement::resize(width, height);
  if (dx == 0 && dy == 0) return;
  // The cells keep their sizes; just their positions change.
  for (int r = 0; r < rows_.count(); ++r) {
    const HPtrArray<HLayoutCell>* cells = rows_.at(r);
    for (int c = 0; c < cells->count(); ++c) moveBy(cells->at(c), dx, dy);
  }
}
