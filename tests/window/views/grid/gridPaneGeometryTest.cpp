#include "window/views/grid/gridPaneGeometry.h"

#include <gtest/gtest.h>

#include "tests/window/views/grid/gridTestKit.h"
#include "window/views/grid/HCellTable.h"

namespace {
// Columns of the given widths, rows of the given heights.
void shape(HCellTable& table, std::initializer_list<int> widths, std::initializer_list<int> heights) {
  GridMeasurer measurer;
  const int columns = static_cast<int>(widths.size());
  const int rows = static_cast<int>(heights.size());
  table.putCell(columns - 1, rows - 1, new HTextGridCell("", 0), measurer);
  int c = 0;
  for (int w : widths) table.setColumnWidth(c++, w, measurer);
  int r = 0;
  for (int h : heights) {
    // Rows take their height from a content cell.
    table.putCell(0, r++, new SizedCell(1, h, kCellHeightFollows), measurer);
  }
}
}  // namespace

TEST(gridPaneGeometry, HitTestFromTheFirstVisibleCell) {
  HCellTable table;
  shape(table, {50, 30, 20}, {20, 25, 30});
  struct Case {
    int firstColumn;
    int firstRow;
    int x;
    int y;
    int column;
    int row;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},      {0, 0, 50, 20, 0, 0},   {0, 0, 51, 21, 1, 1}, {0, 0, 100, 75, 2, 2},
      {0, 0, 101, 76, -1, -1}, {0, 0, -1, -1, -1, -1}, {1, 1, 10, 10, 1, 1}, {1, 1, 31, 26, 2, 2},
  };
  for (const Case& c : cases) {
    const HGridPlace place = gridHitTest(table, c.firstColumn, c.firstRow, HPoint(c.x, c.y));
    EXPECT_EQ(place.column, c.column) << c.x << " from " << c.firstColumn;
    EXPECT_EQ(place.row, c.row) << c.y << " from " << c.firstRow;
  }
}

TEST(gridPaneGeometry, ScrollRangesCountTrailingItemsThatFit) {
  HCellTable table;
  shape(table, {50, 30, 20, 40}, {20, 20, 20, 20, 20});
  HGridScrollRange horizontal;
  HGridScrollRange vertical;
  // Visible 98 by 58: the last three columns (90) fit, the fourth makes
  // 140; two trailing rows fit (40), a third makes 60.
  gridScrollRanges(table, HSize(100, 60), 8, horizontal, vertical);
  EXPECT_EQ(horizontal.max, 3);
  EXPECT_EQ(horizontal.page, 3);
  EXPECT_EQ(vertical.max, 4);
  EXPECT_EQ(vertical.page, 2);
  // Everything fits: no range.
  gridScrollRanges(table, HSize(200, 200), 8, horizontal, vertical);
  EXPECT_EQ(horizontal.max, 0);
  EXPECT_EQ(horizontal.page, 0);
  EXPECT_EQ(vertical.max, 0);
  EXPECT_EQ(vertical.page, 0);
  HCellTable empty;
  gridScrollRanges(empty, HSize(10, 10), 8, horizontal, vertical);
  EXPECT_EQ(horizontal.max, 0);
  EXPECT_EQ(vertical.page, 0);
}

TEST(gridPaneGeometry, ColumnsWiderThanAWidePaneAreNarrowed) {
  HCellTable table;
  shape(table, {300, 20}, {20});
  HGridScrollRange horizontal;
  HGridScrollRange vertical;
  // A pane no wider than two standard cells keeps the width.
  gridScrollRanges(table, HSize(42, 100), 20, horizontal, vertical);
  EXPECT_EQ(table.columnWidth(0), 300);
  gridScrollRanges(table, HSize(102, 100), 20, horizontal, vertical);
  EXPECT_EQ(table.columnWidth(0), 100);
  EXPECT_EQ(table.columnWidth(1), 20);
}

TEST(gridPaneGeometry, ScrollIntoView) {
  HCellTable table;
  shape(table, {40, 40, 40, 40, 40}, {20, 20, 20, 20, 60});
  const HSize client(92, 62);  // visible 90 by 60
  struct Case {
    int firstColumn;
    int firstRow;
    int column;
    int row;
    int newColumn;
    int newRow;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0}, {0, 0, 2, 0, 0, 0},  // left edge 80 is inside
      {0, 0, 3, 0, 1, 0},                      // left edge 120, then 80
      {0, 0, 4, 2, 2, 1},                      // left edge 160, 120, 80; bottom edge 60, then 40
      {3, 3, 1, 1, 1, 1},                      // before the first: becomes the first
      {0, 0, 0, 4, 0, 4},                      // a row taller than the pane ends first
  };
  for (const Case& c : cases) {
    const HGridPlace first = gridScrollIntoView(table, client, c.firstColumn, c.firstRow, c.column, c.row);
    EXPECT_EQ(first.column, c.newColumn) << c.column << "," << c.row;
    EXPECT_EQ(first.row, c.newRow) << c.column << "," << c.row;
  }
}

TEST(gridPaneGeometry, DraggedWidthNeverReachesZero) {
  HCellTable table;
  shape(table, {50, 30, 20}, {20});
  struct Case {
    int first;
    int column;
    int x;
    int width;
  };
  const Case cases[] = {{0, 1, 90, 40}, {1, 1, 25, 25}, {0, 1, 50, 1}, {0, 1, 10, 1}, {0, 0, -20, 1}};
  for (const Case& c : cases) EXPECT_EQ(draggedColumnWidth(table, c.first, c.column, c.x), c.width) << c.x;
}
