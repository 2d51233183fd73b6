/*
 * Turns pixel positions into column and row indexes by summing sizes from the first visible one,
 * and works out scroll ranges counted in items. The functions keep no state: the caller passes the
 * table and the first visible place each time. Only gridScrollRanges changes the table.
 */
#include "window/views/grid/gridPaneGeometry.h"

#include "window/core/HTextMeasurer.h"
#include "window/views/grid/HCellTable.h"

namespace {
// The pane's border takes a pixel on each side.
constexpr int kClientInset = 2;

// The first index from `first` whose far edge (running sum) reaches
// `offset`, or -1 past the last.
template <typename SizeOf>
int indexAt(int first, int count, int offset, SizeOf sizeOf) {
  if (offset < 0) return -1;
  int sum = 0;
  for (int i = first < 0 ? 0 : first; i < count; ++i) {
    sum += sizeOf(i);
    // A far edge belongs to its own item: with sizes 50 and 30, offset 50 gives the first, 51 the
    // second and 81 gives -1.
    if (sum >= offset) return i;
  }
  return -1;
}

template <typename SizeOf>
HGridScrollRange rangeFor(int count, int visible, SizeOf sizeOf) {
  HGridScrollRange range;
  int total = 0;
  for (int i = 0; i < count; ++i) total += sizeOf(i);
  // When everything fits, the range stays 0 with page 0.
  if (total <= visible) return range;
  int trailing = 0;
  int sum = 0;
  // Counts how many whole items fit at the end, which becomes the page. Four items of 40 in 100
  // pixels give max 3 and page 2; a last item larger than the view gives page 0.
  for (int i = count - 1; i >= 0 && sum + sizeOf(i) <= visible; --i) {
    sum += sizeOf(i);
    ++trailing;
  }
  range.max = count - 1;
  range.page = trailing;
  return range;
}

// Measures nothing: narrowing a column only sets its width.
class NoMeasurer : public HTextMeasurer {
 public:
  void selectFont(const HFont*) override {}
  HSize textExtent(const char*) const override { return HSize(0, 0); }
};
}  // namespace

HGridPlace gridHitTest(const HCellTable& table, int firstColumn, int firstRow, const HPoint& point) {
  HGridPlace place;
  place.column = indexAt(firstColumn, table.columnCount(), point.x, [&](int c) { return table.columnWidth(c); });
  place.row = indexAt(firstRow, table.rowCount(), point.y, [&](int r) { return table.rowHeight(r); });
  return place;
}

void gridScrollRanges(HCellTable& table, const HSize& client, int standardCellWidth, HGridScrollRange& horizontal,
                      HGridScrollRange& vertical) {
  horizontal = HGridScrollRange();
  vertical = HGridScrollRange();
  if (table.columnCount() == 0 || table.rowCount() == 0) return;
  const int visibleWidth = client.cx - kClientInset;
  const int visibleHeight = client.cy - kClientInset;
  // With a standard width of 60, a visible width of 120 leaves the columns alone and 121 narrows
  // the wide ones. This comes before the ranges are computed, so they count the new widths.
  if (visibleWidth > 2 * standardCellWidth) {
    NoMeasurer measurer;
    for (int c = 0; c < table.columnCount(); ++c) {
      if (table.columnWidth(c) > visibleWidth) table.setColumnWidth(c, visibleWidth, measurer);
    }
  }
  horizontal = rangeFor(table.columnCount(), visibleWidth, [&](int c) { return table.columnWidth(c); });
  vertical = rangeFor(table.rowCount(), visibleHeight, [&](int r) { return table.rowHeight(r); });
}

HGridPlace gridScrollIntoView(const HCellTable& table, const HSize& client, int firstColumn, int firstRow, int column,
                              int row) {
  HGridPlace first{firstColumn, firstRow};
  if (column < first.column) {
    first.column = column;
  } else if (column > first.column) {
    int edge = table.columnLeft(column) - table.columnLeft(first.column);
    // Drops columns from the left until the target's left edge is inside. With columns of 50 and a
    // client width of 102, going from column 0 to 2 starts at edge 100, drops one column and ends
    // at 50.
    while (edge >= client.cx - kClientInset && first.column < column) {
      edge -= table.columnWidth(first.column);
      ++first.column;
    }
  }
  if (row < first.row) {
    first.row = row;
  } else if (row > first.row) {
    int edge = table.rowTop(row) + table.rowHeight(row) - table.rowTop(first.row);
    // Stopping at the row itself means that a row taller than the pane ends up first.
    while (edge >= client.cy - kClientInset && first.row < row) {
      edge -= table.rowHeight(first.row);
      ++first.row;
    }
  }
  return first;
}

int draggedColumnWidth(const HCellTable& table, int firstColumn, int column, int x) {
  // Table positions become pane positions by subtracting the first visible column's left edge:
  // lefts of 150 and 50 give 100, so a pointer at 180 makes the width 80.
  const int left = table.columnLeft(column) - table.columnLeft(firstColumn);
  const int width = x - left;
  return width < HCellTable::kMinColumnWidth ? HCellTable::kMinColumnWidth : width;
}
