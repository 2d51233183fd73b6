/*
 * Checks how a table shares its width over the columns, limits spans and lengths, places its cells
 * and picks the ones to draw. Most tests fill a table with blocks of known minimal width, natural
 * width and height, lay it out in a given width and compare the columns with numbers worked out by
 * hand. Specs, spacing and spans are set before the layout, because widths and positions are fixed
 * there. A last test counts the layouts of nested tables to keep their cost from growing with the
 * power of the depth.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/geometry/HPoint.h"
#include "tests/web/layout/layoutTestItems.h"
#include "web/html/layout/HHtmlCellBox.h"
#include "web/html/layout/HHtmlTableLayout.h"
#include "window/views/scene/HBoxGroup.h"

namespace {
constexpr int kUnbounded = HPaintContext::kUnbounded;

std::string widths(const HHtmlTableLayout& table) {
  std::string out;
  for (int c = 0; c < table.columnCount(); ++c) out += (c ? " " : "") + std::to_string(table.columnWidth(c));
  return out;
}

std::string boxText(const HRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.cx) + "x" + std::to_string(r.cy);
}

void layOut(HHtmlTableLayout& table, int width, int x = 0, int y = 0) {
  HPaintContext context = contextAt(x, y, width);
  table.layout(context);
}

// A chain of tables, each holding one block and the next table in its one
// cell; the blocks count their layouts.
HHtmlTableLayout* nestedTables(int depth, int* layouts) {
  // Each outer table owns the next through its cell, so deleting the returned one frees the whole
  // chain. There are depth + 1 blocks, the last alone in the innermost table, and all of them add
  // to the same counter.
  HHtmlTableLayout* outer = new HHtmlTableLayout;
  HHtmlTableLayout* current = outer;
  for (int level = 0; level < depth; ++level) {
    HHtmlCellBox* cell = new HHtmlCellBox;
    cell->column()->add(new TestBlock(10, 40, 10, layouts));
    HHtmlTableLayout* inner = new HHtmlTableLayout;
    cell->column()->add(inner);
    current->setCell(0, 0, cell);
    current = inner;
  }
  current->setCell(0, 0, new TestBlock(10, 40, 10, layouts));
  return outer;
}
}  // namespace

TEST(HHtmlTableLayout, SharesTheAvailableWidthOverColumns) {
  struct Case {
    const char* name;
    int naturalA, naturalB;
    const char* tableWidth;
    const char* specA;
    int spacing;
    int available;
    const char* expected;
    int tableExtent;
  };
  // Each block has a minimal width of 20 besides its natural one. A table width of 800 gives 300 x
  // 800 / 400 = 600 to the second column and the rest to the first; 50% of 1000 is 500, shared as
  // 125 and 375. With spacing 4, 200 - 4 = 196 is shared, and the extent of 204 adds the inner gap
  // and two half gaps. The percent column gets 400 - 20 = 380, so its 30% is not taken literally.
  const Case cases[] = {
      // Natural widths 100 and 300 in 200: 300 x 200 / 400 and the rest.
      {"shrunk in proportion", 100, 300, "", "", 0, 200, "50 150", 200},
      // The gap between the columns comes off first; the half gaps at the
      // edges lie outside the rest.
      {"gaps come off", 100, 300, "", "", 4, 200, "49 147", 204},
      {"natural widths fit", 100, 300, "", "", 0, 1000, "100 300", 400},
      // A table width that differs from the natural one is always met.
      {"wider table", 100, 300, "800", "", 0, 1000, "200 600", 800},
      {"table percent", 100, 300, "50%", "", 0, 1000, "125 375", 500},
      // A fixed column keeps its minimal width, which its own width raises,
      // and the automatic ones share the rest.
      {"fixed and automatic", 100, 300, "", "120", 0, 200, "120 80", 200},
      // A percent column takes what the automatic ones leave at their
      // minimal widths.
      {"percent column", 100, 300, "", "30%", 0, 400, "380 20", 400},
  };
  for (const Case& c : cases) {
    HHtmlTableLayout table;
    table.setCell(0, 0, new TestBlock(20, c.naturalA, 10));
    table.setCell(0, 1, new TestBlock(20, c.naturalB, 10));
    table.width.parse(c.tableWidth);
    table.setColumnWidth(0, c.specA);
    table.hSpacing = c.spacing;
    layOut(table, c.available);
    EXPECT_EQ(widths(table), c.expected) << c.name;
    EXPECT_EQ(table.bounds.cx, c.tableExtent) << c.name;
  }
}

TEST(HHtmlTableLayout, PercentColumnMakesTheTableFullWidthForGood) {
  HHtmlTableLayout table;
  table.setCell(0, 0, new TestBlock(10, 50, 10));
  table.setCell(0, 1, new TestBlock(10, 50, 10));
  table.setColumnWidth(0, "30%");
  layOut(table, 400);
  // The layout changes the table's own width setting, and this stays in force for later layouts.
  EXPECT_EQ(table.width.kind, HLength::kPercent);
  EXPECT_EQ(table.width.value, 100);
  // The other column is held at its minimal 10, which leaves 390 of 400 for the percent column.
  EXPECT_EQ(widths(table), "390 10");
  layOut(table, 300);
  EXPECT_EQ(widths(table), "290 10");

  // One column of 100 percent spans the whole width.
  HHtmlTableLayout whole;
  whole.setCell(0, 0, new TestBlock(20, 80, 10));
  whole.width.parse("100%");
  layOut(whole, 500, 7, 9);
  EXPECT_EQ(widths(whole), "500");
  EXPECT_EQ(boxText(whole.bounds), "7,9 500x10");
}

TEST(HHtmlTableLayout, ColumnsOfZeroPercentShareTheWidthEqually) {
  HHtmlTableLayout table;
  for (int c = 0; c < 3; ++c) {
    table.setCell(0, c, new TestBlock(10, 50, 10));
    table.setColumnWidth(c, "0%");
  }
  layOut(table, 300);
  // The natural widths of 50 play no part: 300 is split evenly in three.
  EXPECT_EQ(widths(table), "100 100 100");
}

TEST(HHtmlTableLayout, FinalPassWidensAColumnForContentThatCannotShrink) {
  // At width 0 the cell claims 50, but at any real width it needs 150.
  class Stubborn : public TestBlock {
   public:
    Stubborn() : TestBlock(50, 150, 10) {}
    void layout(HPaintContext& context) override {
      TestBlock::layout(context);
      // The test for a real width keeps the first claim at 50, so the table plans with a number
      // that later proves too small.
      if (context.area.cx > 0) resize(150, 10);
    }
  };
  HHtmlTableLayout table;
  table.setCell(0, 0, new Stubborn);
  table.setCell(0, 1, new TestBlock(10, 400, 10));
  layOut(table, 200);
  // By natural widths the second column gets 400 x 200 / 550 = 145 and the first 55. The first
  // then grows to the 150 its content takes, while the second is not cut back, so the table ends
  // up wider than the 200 it was given.
  EXPECT_EQ(widths(table), "150 145");
}

TEST(HHtmlTableLayout, UnboundedOrZeroWidthSizesByTheCellsAlone) {
  for (int available : {0, kUnbounded}) {
    HHtmlTableLayout table;
    table.setCell(0, 0, new TestBlock(20, 100, 10));
    table.setCell(0, 1, new TestBlock(30, 300, 10));
    table.width.parse("50%");
    layOut(table, available);
    // At zero the columns take their minimal widths and in an unbounded area their natural ones;
    // the 50% has no effect in either case.
    EXPECT_EQ(widths(table), available == 0 ? "20 30" : "100 300") << available;
  }
}

TEST(HHtmlTableLayout, SpansAreClampedAndWideSpanningCellsWidenTheirColumns) {
  HHtmlTableLayout table;
  table.setCell(0, 0, new TestBlock(301, 301, 10));
  // Set while the table has a single cell. The spans are cut to the real rows and columns only
  // during layout, when all cells are in place.
  table.setSpans(0, 0, 9, 5);
  table.setCell(1, 1, new TestBlock(100, 100, 10));
  table.setCell(1, 2, new TestBlock(100, 100, 10));
  layOut(table, kUnbounded);
  // Three columns and two rows: the spans shrink to what exists.
  EXPECT_EQ(table.cell(0, 0)->colspan, 3);
  EXPECT_EQ(table.cell(0, 0)->rowspan, 2);
  EXPECT_EQ(table.cell(1, 0)->covered, 1);
  // The spanning cell needs 301 where the columns give 200: each of its
  // three columns grows by ceil(101 / 3).
  EXPECT_EQ(widths(table), "34 134 134");

  // A page's spans are limited before they size anything.
  HHtmlTableLayout huge;
  huge.setCell(0, 0, new TestBlock(1, 1, 1));
  huge.setSpans(0, 0, 70000, 5000);
  EXPECT_EQ(huge.cell(0, 0)->rowspan, HHtmlTableLayout::kMaxRowSpan);
  EXPECT_EQ(huge.cell(0, 0)->colspan, HHtmlTableLayout::kMaxColSpan);
  huge.setSpans(0, 0, 0, -3);
  // A span covers at least its own cell, so zero and negative numbers become 1.
  EXPECT_EQ(huge.cell(0, 0)->rowspan, 1);
  EXPECT_EQ(huge.cell(0, 0)->colspan, 1);
  huge.setSpans(5, 5, 2, 2);  // no cell there: ignored
  EXPECT_EQ(huge.rowCount(), 1);
  // May live on the stack because a refused cell is not taken over; if the table accepted it, it
  // would later delete an object it must not.
  TestBlock refused(1, 1, 1);
  EXPECT_EQ(huge.setCell(0, HHtmlTableLayout::kMaxColumns, &refused), 0);
  EXPECT_EQ(huge.setCell(-1, 0, &refused), 0);
  // Refused calls must not leave rows behind either.
  EXPECT_EQ(huge.rowCount(), 1);
}

TEST(HHtmlTableLayout, LengthsMergeAndAreClamped) {
  struct Case {
    const char* first;
    const char* second;
    int kind;
    int value;
  };
  // Of two lengths of the same kind the larger stays, whichever came first. A percentage replaces
  // an absolute length, and an empty string changes nothing. Negative lengths become 0 and huge
  // ones stop at the limit for their kind.
  const Case cases[] = {
      {"40", "60", HLength::kAbsolute, 60},
      {"60", "40", HLength::kAbsolute, 60},
      {"40", "30%", HLength::kPercent, 30},
      {"30%", "", HLength::kPercent, 30},
      {"99999999", "", HLength::kAbsolute, HHtmlTableLayout::kMaxLength},
      {"-40", "", HLength::kAbsolute, 0},
      {"5000%", "", HLength::kPercent, HHtmlTableLayout::kMaxPercent},
  };
  for (const Case& c : cases) {
    HHtmlTableLayout table;
    table.setCell(0, 0, new TestBlock(1, 1, 1));
    table.setColumnWidth(0, c.first);
    table.setColumnWidth(0, c.second);
    table.setRowHeight(0, c.first);
    table.setRowHeight(0, c.second);
    EXPECT_EQ(table.columnSpec(0).kind, c.kind) << c.first << " " << c.second;
    EXPECT_EQ(table.columnSpec(0).value, c.value) << c.first << " " << c.second;
    EXPECT_EQ(table.rowSpec(0).kind, c.kind) << c.first << " " << c.second;
    EXPECT_EQ(table.rowSpec(0).value, c.value) << c.first << " " << c.second;
  }
  HHtmlTableLayout table;
  // Widths for columns past the limit and heights for rows that do not exist are dropped, and
  // reading such a place gives an unset length.
  table.setColumnWidth(HHtmlTableLayout::kMaxColumns, "10");
  table.setRowHeight(3, "10");
  EXPECT_EQ(table.columnSpec(HHtmlTableLayout::kMaxColumns).kind, HLength::kUnset);
  EXPECT_EQ(table.rowSpec(3).kind, HLength::kUnset);
}

TEST(HHtmlTableLayout, PlacesCellsInTheirSpannedBoxesByAlignment) {
  HHtmlTableLayout table;
  TestBlock* tall = new TestBlock(50, 50, 40);
  TestBlock* small = new TestBlock(20, 20, 10);
  small->flags = HLayoutItem::kAlignCentre | HLayoutItem::kAlignBottom;
  TestBlock* middle = new TestBlock(10, 10, 10);
  middle->flags = HLayoutItem::kAlignRight | HLayoutItem::kAlignMiddle;
  table.setCell(0, 0, tall);
  table.setCell(0, 1, small);
  table.setCell(0, 2, middle);
  table.setColumnWidth(1, "60");
  table.setColumnWidth(2, "30");
  // Only a lower bound: the block 40 high makes the row 40 in spite of this.
  table.setRowHeight(0, "20");
  layOut(table, kUnbounded, 100, 200);
  EXPECT_EQ(boxText(tall->bounds), "100,200 50x40");
  // Column 1 starts at 100 + 50 = 150 and is 60 wide, so centring gives 150 + (60 - 20) / 2 = 170,
  // and the bottom alignment gives 240 - 10 = 230.
  EXPECT_EQ(boxText(small->bounds), "170,230 20x10");
  // The last column ends at 240, so the right edge gives 230, and the middle of the row gives 200
  // + (40 - 10) / 2 = 215.
  EXPECT_EQ(boxText(middle->bounds), "230,215 10x10");
  // The item is told the full box of its cell, not just the part its bounds fill.
  EXPECT_EQ(small->area.left, 150);
  EXPECT_EQ(small->area.top, 200);
  EXPECT_EQ(small->area.right, 210);
  EXPECT_EQ(small->area.bottom, 240);
  EXPECT_EQ(boxText(table.bounds), "100,200 140x40");

  // Moving the table moves its cells with it.
  table.moveTo(110, 190);
  EXPECT_EQ(boxText(small->bounds), "180,220 20x10");

  // The point lies above the block, which starts at y 220, but inside its cell: hits go by the
  // cell's box and not by the item's bounds.
  EXPECT_EQ(table.hitTest(HPoint(185, 195), 0), small);
  EXPECT_EQ(table.hitTest(HPoint(0, 195), 0), tall);  // left of the first column
  // The table now ends at 110 + 140 = 250, so 300 is to its right. Unlike a point left of the
  // first column, this one hits nothing.
  EXPECT_EQ(table.hitTest(HPoint(300, 195), 0), nullptr);
  EXPECT_EQ(table.hitTest(HPoint(185, 500), 0), nullptr);
}

TEST(HHtmlTableLayout, BorderAndFramesWidenTheGapsAndTheDrawnCells) {
  HHtmlTableLayout table;
  TestBlock* block = new TestBlock(40, 40, 20);
  table.setCell(0, 0, block);
  table.borderWidth = 1;
  table.cellFrames = 1;
  table.hSpacing = table.vSpacing = 2;
  layOut(table, kUnbounded);
  EXPECT_EQ(table.hGap(), 5);
  EXPECT_EQ(table.vGap(), 5);
  // The edge takes 3 pixels on each side, so the block starts at 3,3 and the table measures 40 + 6
  // by 20 + 6.
  EXPECT_EQ(boxText(block->bounds), "3,3 40x20");
  EXPECT_EQ(boxText(table.bounds), "0,0 46x26");
  const std::vector<HHtmlTableLayout::CellPaint> cells = table.visibleCells(table.bounds);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0].item, block);
  // The area drawn for the cell takes in the gap around it: it starts 2 before the block and ends
  // 5 past it, at 43 + 5 = 48 and 23 + 5 = 28.
  EXPECT_EQ(cells[0].clip.left, 1);
  EXPECT_EQ(cells[0].clip.top, 1);
  EXPECT_EQ(cells[0].clip.right, 48);
  EXPECT_EQ(cells[0].clip.bottom, 28);
}

TEST(HHtmlTableLayout, DrawsOnlyRowsThatMeetTheVisibleRectangle) {
  HHtmlTableLayout table;
  for (int r = 0; r < 3; ++r) table.setCell(r, 0, new TestBlock(10, 10, 10));
  layOut(table, kUnbounded);
  struct Case {
    int top, height;
    size_t expected;
  };
  // The rows lie at 0 to 10, 10 to 20 and 20 to 30. A rectangle from 12 to 17 meets only the
  // second. One that starts at 20 also counts the row ending there, so it gets two; starting at 31
  // it gets none.
  const Case cases[] = {{12, 5, 1}, {20, 5, 2}, {-50, 10, 0}, {0, 30, 3}, {31, 5, 0}};
  for (const Case& c : cases) EXPECT_EQ(table.visibleCells(HRect(0, c.top, 100, c.height)).size(), c.expected) << c.top;
}

TEST(HHtmlTableLayout, NestedTablesTakeTimeLinearInTheirDepth) {
  std::vector<int> counts;
  for (int depth : {5, 10, 20}) {
    int layouts = 0;
    HHtmlTableLayout* table = nestedTables(depth, &layouts);
    layOut(*table, 600);
    counts.push_back(layouts);
    // Every level still gets its final width.
    EXPECT_GT(table->bounds.cx, 0) << depth;
    delete table;
  }
  // Twice the depth costs about twice the layouts (3^depth before).
  EXPECT_LE(counts[1], 2 * counts[0] + 10);
  EXPECT_LE(counts[2], 2 * counts[1] + 10);
  EXPECT_LT(counts[2], 20 * 20);
}
