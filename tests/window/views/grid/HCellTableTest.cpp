/*
 * Puts, replaces, moves and removes cells in a table and compares the sizes, places and change
 * messages that result. Text is measured at a fixed width per character, so expected pixels can be
 * worked out by hand. The table owns the cells it is given, so the tests hand over new cells and
 * look at them afterwards only through the table or a pointer they kept. Tests that watch messages
 * link a listener and unlink it before it goes out of scope.
 */
#include "window/views/grid/HCellTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/notify/HListener.h"
#include "foundation/notify/HMessage.h"
#include "tests/window/views/grid/gridTestKit.h"

namespace {
// "0000000" is 42 by 13, so the line cell is 43 by 14.
constexpr int kLineWidth = 7 * GridMeasurer::kCharWidth + 1;
constexpr int kLineHeight = GridMeasurer::kCharHeight + 1;

// Keeps the codes of table changes in order of arrival, so a test can check both how many messages
// were sent and which ones.
class ChangeLog : public HListener {
 public:
  int handleMessage(HMessage* message) override {
    // The type has to be compared first, because static_cast does not check what the message
    // really is.
    if (message->type == kCellTableChangedType) codes.push_back(static_cast<HCellTableChanged*>(message)->code);
    return 1;
  }
  std::vector<int> codes;
};
}  // namespace

TEST(HCellTable, PuttingPastTheEndGrowsColumnsAndRowsOnce) {
  HCellTable table;
  ChangeLog log;
  table.link(&log);
  GridMeasurer measurer;
  // Column 3 and row 5 count from zero, so this one put makes a table of 4 columns by 6 rows.
  ASSERT_EQ(table.putCell(3, 5, new HTextGridCell("x", 0), measurer), 1);
  EXPECT_EQ(table.columnCount(), 4);
  EXPECT_EQ(table.rowCount(), 6);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(table.columnWidth(c), kLineWidth) << c;
  for (int r = 0; r < 6; ++r) EXPECT_EQ(table.rowHeight(r), kLineHeight) << r;
  // Places that only came into being through growth hold no cell and answer null.
  EXPECT_EQ(table.cellAt(0, 0), nullptr);
  EXPECT_EQ(table.cellAt(2, 5), nullptr);
  ASSERT_NE(table.cellAt(3, 5), nullptr);
  // Growing in both directions at once is told as one shape change, not one for each column or
  // row.
  EXPECT_EQ(log.codes, std::vector<int>{kTableShapeChanged});
  // A place inside the table does not change its shape.
  table.putCell(1, 1, new HTextGridCell("y", 0), measurer);
  EXPECT_EQ(log.codes.size(), 1u);
  // Rows grown before a later column still have a place for it.
  table.putCell(6, 0, new HTextGridCell("z", 0), measurer);
  EXPECT_NE(table.cellAt(6, 0), nullptr);
  // Row 5 was made when there were 4 columns. After column 6 is added, its place there must read
  // as empty rather than lie past the end of the row.
  EXPECT_EQ(table.cellAt(6, 5), nullptr);
  EXPECT_EQ(log.codes.size(), 2u);
  table.unlink(&log);
}

TEST(HCellTable, OutOfRangeIsIgnored) {
  HCellTable table;
  GridMeasurer measurer;
  table.putCell(0, 0, new HTextGridCell("a", 0), measurer);
  // The table is 1 by 1, so (1, 0) and (0, 1) are the first places past its end in each direction.
  const int places[][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {1000, 1000}};
  for (const auto& p : places) EXPECT_EQ(table.cellAt(p[0], p[1]), nullptr) << p[0] << "," << p[1];
  // Sizes outside the table answer -1, which no real column or row can have.
  EXPECT_EQ(table.columnWidth(-1), -1);
  EXPECT_EQ(table.columnWidth(1), -1);
  EXPECT_EQ(table.rowHeight(1), -1);
  // Unlike putCell, setting a width does not grow the table: column 5 stays absent and the count
  // below remains 1.
  table.setColumnWidth(5, 100, measurer);
  table.removeRow(3);
  table.removeRow(-1);
  EXPECT_EQ(table.columnCount(), 1);
  EXPECT_EQ(table.rowCount(), 1);
}

TEST(HCellTable, CellPutTwiceOrAtNegativePlaceNeitherLeaksNorIsFreed) {
  // Declared before the table so that it outlives the cells, which count their deletion in it.
  int deleted = 0;
  HCellTable table;
  GridMeasurer measurer;
  auto* cell = new SizedCell(10, 10, 0, &deleted);
  table.putCell(1, 1, cell, measurer);
  // The old and the new cell are the same object here. Deleting the old one as in an ordinary
  // replacement would leave the table holding a dangling pointer.
  table.putCell(1, 1, cell, measurer);
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(table.cellAt(1, 1), cell);
  // Replacing deletes the old cell only.
  table.putCell(1, 1, new SizedCell(10, 10, 0, &deleted), measurer);
  EXPECT_EQ(deleted, 1);
  // A cell the table cannot place is not kept nowhere.
  EXPECT_EQ(table.putCell(-1, 0, new SizedCell(1, 1, 0, &deleted), measurer), 0);
  // putCell takes ownership even when it answers 0, so the caller must not use or delete a refused
  // cell. The two refused cells raise the count from 1 to 3.
  EXPECT_EQ(table.putCell(0, -3, new SizedCell(1, 1, 0, &deleted), measurer), 0);
  EXPECT_EQ(deleted, 3);
  // Clearing deletes the one cell still held and drops the columns and rows as well.
  table.clear();
  EXPECT_EQ(deleted, 4);
  EXPECT_EQ(table.columnCount(), 0);
  EXPECT_EQ(table.rowCount(), 0);
}

TEST(HCellTable, RowHeightFollowsTallestContentCell) {
  HCellTable table;
  GridMeasurer measurer;
  // 30 is above the 14 pixels of a text line, so the content decides the height.
  table.putCell(0, 0, new SizedCell(10, 30, kCellHeightFollows), measurer);
  EXPECT_EQ(table.rowHeight(0), 30);
  table.putCell(1, 0, new SizedCell(10, 50, kCellHeightFollows), measurer);
  EXPECT_EQ(table.rowHeight(0), 50);
  // A lower content cell keeps the row at its tallest one.
  table.putCell(2, 0, new SizedCell(10, 20, kCellHeightFollows), measurer);
  EXPECT_EQ(table.rowHeight(0), 50);
  // Content lower than a text line never makes the row lower than one.
  table.putCell(0, 1, new SizedCell(10, 5, kCellHeightFollows), measurer);
  EXPECT_EQ(table.rowHeight(1), kLineHeight);
  // A plain text cell beside them, or a neighbouring column resized, keeps
  // the row as high as its tallest content cell.
  table.putCell(3, 0, new HTextGridCell("t", 0), measurer);
  EXPECT_EQ(table.rowHeight(0), 50);
  table.setColumnWidth(3, 40, measurer);
  EXPECT_EQ(table.rowHeight(0), 50);
  // Without such cells the row is one line high again.
  table.putCell(1, 0, new HTextGridCell("u", 0), measurer);
  // Taking away the cell of 50 leaves those of 30 and 20. The height must be worked out again from
  // the whole row, since a height that only grows would stay at 50.
  EXPECT_EQ(table.rowHeight(0), 30);
  table.putCell(0, 0, new HTextGridCell("v", 0), measurer);
  table.putCell(2, 0, new HTextGridCell("w", 0), measurer);
  EXPECT_EQ(table.rowHeight(0), kLineHeight);
}

TEST(HCellTable, ColumnWidthsFitCellsAndNeverReachZero) {
  HCellTable table;
  GridMeasurer measurer;
  auto* fitting = new SizedCell(10, 10, kCellFitsWidth);
  table.putCell(0, 0, fitting, measurer);
  // A fitting cell is told its size as soon as it is put, here the default width of 43, and again
  // whenever its column is resized.
  EXPECT_EQ(fitting->fittedTo.cx, kLineWidth);
  table.setColumnWidth(0, 80, measurer);
  EXPECT_EQ(table.columnWidth(0), 80);
  EXPECT_EQ(fitting->fittedTo.cx, 80);
  EXPECT_EQ(fitting->fittedTo.cy, kLineHeight);
  // Zero and negative widths are raised to the minimum, so a column can still be found and dragged
  // wider.
  const int widths[] = {0, -5, -1000};
  for (int w : widths) {
    table.setColumnWidth(0, w, measurer);
    EXPECT_EQ(table.columnWidth(0), HCellTable::kMinColumnWidth) << w;
  }

  table.putCell(0, 1, new HTextGridCell("abcdefghij", 0), measurer);    // 60 wide
  table.putCell(0, 2, new HTextGridCell("ab", kCellRaised), measurer);  // 12 + 4
  struct Case {
    bool bounded;
    HSize bounds;
    int expected;
  };
  // The bounds hold the least width in cx and the greatest in cy. The widest cell needs 60, so
  // 70..100 raises it to 70, 10..40 cuts it to 40 and 10..200 leaves it alone.
  const Case cases[] = {{false, {}, 60}, {true, {70, 100}, 70}, {true, {10, 40}, 40}, {true, {10, 200}, 60}};
  for (const Case& c : cases) {
    table.fitColumnWidth(0, measurer, c.bounded ? &c.bounds : nullptr);
    EXPECT_EQ(table.columnWidth(0), c.expected) << c.bounds.cx << ".." << c.bounds.cy;
  }
}

TEST(HCellTable, InsertAndRemoveRowsShiftCells) {
  HCellTable table;
  GridMeasurer measurer;
  ChangeLog log;
  table.putCell(0, 0, new HTextGridCell("a", 0), measurer);
  table.putCell(0, 1, new HTextGridCell("b", 0), measurer);
  table.link(&log);
  table.insertRow(1, measurer);
  EXPECT_EQ(table.rowCount(), 3);
  EXPECT_EQ(table.cellAt(0, 1), nullptr);
  // text() hands over a new array, which the caller has to free with delete[].
  std::unique_ptr<char[]> moved(table.cellAt(0, 2)->text());
  EXPECT_STREQ(moved.get(), "b");
  table.putCell(0, 1, new HTextGridCell("c", 0), measurer);
  table.removeRow(0);
  std::unique_ptr<char[]> first(table.cellAt(0, 0)->text());
  EXPECT_STREQ(first.get(), "c");
  EXPECT_EQ(table.rowCount(), 2);
  // One code is for the insertion and one for the removal. Putting "c" fills an existing place and
  // adds none, and the first two puts came before the log was linked.
  EXPECT_EQ(log.codes, (std::vector<int>{kTableShapeChanged, kTableShapeChanged}));
  table.unlink(&log);
}

TEST(HCellTable, BordersAndPaintSizes) {
  HCellTable table;
  GridMeasurer measurer;
  table.putCell(0, 0, new HTextGridCell("a", 0), measurer);
  table.putCell(1, 0, new HTextGridCell("b", kCellSunken), measurer);
  table.setColumnWidth(0, 50, measurer);
  table.setColumnWidth(1, 30, measurer);
  struct Case {
    int x;
    int column;
  };
  // Borders lie at 50 and at 50 + 30 = 80, and each is taken from 2 pixels before it to 2 after,
  // so 48..52 and 78..82. The left edge at 0 belongs to no column.
  const Case cases[] = {{47, -1}, {48, 0}, {50, 0}, {52, 0}, {53, -1}, {78, 1}, {82, 1}, {83, -1}, {0, -1}};
  for (const Case& c : cases) EXPECT_EQ(table.columnBorderAt(c.x), c.column) << c.x;
  // A cell without a border leaves the grid lines their pixel.
  EXPECT_EQ(table.paintSize(0, 0).cx, 49);
  EXPECT_EQ(table.paintSize(0, 0).cy, kLineHeight - 1);
  // The sunken cell draws its own border and gets the full 30 pixels, while the plain one beside
  // it gets 50 - 1 = 49.
  EXPECT_EQ(table.paintSize(1, 0).cx, 30);
  EXPECT_EQ(table.paintSize(1, 0).cy, kLineHeight);
  EXPECT_EQ(table.totalWidth(), 80);
  EXPECT_EQ(table.columnLeft(1), 50);
}
