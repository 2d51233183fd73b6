#pragma once

#include "foundation/geometry/HPoint.h"
#include "foundation/geometry/HSize.h"

class HCellTable;

// The arithmetic of a grid pane, apart from its window: which cell lies
// under a point, what the scroll bars count and where they must stand so
// that a cell shows. The pane's scroll bars count columns and rows, not
// pixels.

// A column or row index and a pair of them.
struct HGridPlace {
  int column = -1;
  int row = -1;
};

// The range and page of one scroll bar: 0..max, page items.
struct HGridScrollRange {
  int max = 0;
  int page = 0;
};

// The cell under a point in pane coordinates, the pane showing the table
// from (firstColumn, firstRow); -1 for either coordinate that misses.
HGridPlace gridHitTest(const HCellTable& table, int firstColumn, int firstRow, const HPoint& point);

// The horizontal and vertical ranges for a client area. Columns wider
// than the visible width are narrowed to it first when the visible width
// is more than twice the standard cell width (the table changes).
void gridScrollRanges(HCellTable& table, const HSize& client, int standardCellWidth, HGridScrollRange& horizontal,
                      HGridScrollRange& vertical);

// The first visible column and row after scrolling the cell into view:
// columns until their left edge is inside, rows until their bottom edge is.
HGridPlace gridScrollIntoView(const HCellTable& table, const HSize& client, int firstColumn, int firstRow, int column,
                              int row);

// The width a dragged column takes for a pointer at x (pane coordinates).
int draggedColumnWidth(const HCellTable& table, int firstColumn, int column, int x);
