/*
 * Checks the arithmetic of grid layouts with no window created: column widths, row heights,
 * alignment shifts, margins and nested grids. Cells of known size go into a grid, the grid is
 * measured, and the bounds each cell ends up with are compared. Measuring has to come before
 * bounds are read or a resize is tried, because it both sizes the columns and rows and places the
 * cells in them.
 */
#include "window/forms/HGridLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/forms/HFieldCell.h"
#include "window/forms/HMarginCell.h"

namespace {
// A cell of a fixed size that counts its measures and its deletion.
class FixedCell : public HLayoutCell {
 public:
  FixedCell(int width, int height, int* deleted = nullptr) : width_(width), height_(height), deleted_(deleted) {}
  ~FixedCell() override {
    if (deleted_) ++*deleted_;
  }
  // The count lets a test tell one measuring pass from a repeated one. The natural size is set
  // again on each pass, so a cell stretched by an earlier layout does not report its stretched
  // size.
  void measure() override {
    ++measures;
    HLayoutElement::resize(width_, height_);
  }
  // Joins the rectangle into one text such as "60,20 100x14", so that a failed comparison shows
  // position and size together.
  std::string place() const {
    return std::to_string(bounds.x) + "," + std::to_string(bounds.y) + " " + std::to_string(bounds.cx) + "x" +
           std::to_string(bounds.cy);
  }
  int measures = 0;

 private:
  int width_;
  int height_;
  int* deleted_;
};
}  // namespace

TEST(HGridLayout, CellsAreMeasuredOnceThenPlacedInTheirColumnsAndRows) {
  struct Size {
    int width, height;
  };
  struct Case {
    const char* what;
    std::vector<std::vector<Size>> rows;  // width 0: an empty place
    int x, y;                             // where the grid stands
    std::vector<std::string> places;      // row by row, empty places left out
    int width, height;
  };
  // In the first case the columns are max(40, 60) = 60 and max(100, 80) = 100 wide, 160 together,
  // and the rows max(10, 20) = 20 and max(12, 14) = 14 high, 34 together. Cells are stretched to
  // their place, so the 40x10 one ends as 60x20.
  const Case cases[] = {
      {"labels and fields",
       {{{40, 10}, {100, 20}}, {{60, 12}, {80, 14}}},
       0,
       0,
       {"0,0 60x20", "60,0 100x20", "0,20 60x14", "60,20 100x14"},
       160,
       34},
      {"fields first, moved grid",
       {{{100, 20}, {40, 10}}, {{80, 24}, {60, 12}}},
       10,
       5,
       {"10,5 100x20", "110,5 60x20", "10,25 100x24", "110,25 60x24"},
       160,
       44},
      {"an empty place", {{{30, 10}, {0, 0}}, {{0, 0}, {50, 8}}}, 0, 0, {"0,0 30x10", "30,10 50x8"}, 80, 18},
  };
  for (const Case& c : cases) {
    HGridLayout grid;
    grid.moveTo(c.x, c.y);
    std::vector<FixedCell*> cells;
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
      for (std::size_t k = 0; k < c.rows[r].size(); ++k) {
        const Size& size = c.rows[r][k];
        if (size.width == 0) continue;
        cells.push_back(new FixedCell(size.width, size.height));
        // The column comes first, then the row.
        grid.setCell(static_cast<int>(k), static_cast<int>(r), cells.back());
      }
    }
    grid.measure();
    std::vector<std::string> places;
    for (FixedCell* cell : cells) {
      places.push_back(cell->place());
      // Read before the second measure below, so the count covers the first pass alone.
      EXPECT_EQ(cell->measures, 1) << c.what;
    }
    EXPECT_EQ(places, c.places) << c.what;
    EXPECT_EQ(grid.bounds.cx, c.width) << c.what;
    EXPECT_EQ(grid.bounds.cy, c.height) << c.what;
    // Measured again, the grid keeps its size and places.
    grid.measure();
    EXPECT_EQ(grid.bounds.cx, c.width) << c.what;
    EXPECT_EQ(cells.front()->place(), c.places.front()) << c.what;
  }
}

TEST(HGridLayout, SetCellGrowsEveryRowAndReplacesOnce) {
  HGridLayout grid;
  int deleted = 0;
  FixedCell* first = new FixedCell(1, 1, &deleted);
  // Column 2 and row 3 in an empty grid make rows 0 to 3 with columns 0 to 2; the places nobody
  // filled hold null.
  ASSERT_TRUE(grid.setCell(2, 3, first));
  EXPECT_EQ(grid.rowCount(), 4);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(grid.rowLength(r), 3) << r;
  EXPECT_EQ(grid.cellAt(2, 3), first);
  EXPECT_EQ(grid.cellAt(0, 0), nullptr);
  EXPECT_EQ(grid.cellAt(1, 3), nullptr);
  // The same cell put again stays; another one replaces it, deleting it once.
  grid.setCell(2, 3, first);
  EXPECT_EQ(deleted, 0);
  FixedCell* second = new FixedCell(1, 1, &deleted);
  grid.setCell(2, 3, second);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(grid.cellAt(2, 3), second);
  // A wider column widens every row; a negative place takes nothing.
  grid.setCell(4, 0, new FixedCell(1, 1, &deleted));
  for (int r = 0; r < 4; ++r) EXPECT_EQ(grid.rowLength(r), 5) << r;
  // On the stack, because a refused cell stays with the caller. A grid that kept it would later
  // delete memory that never came from new.
  FixedCell refused(1, 1);
  EXPECT_FALSE(grid.setCell(-1, 0, &refused));
  EXPECT_FALSE(grid.setCell(0, -1, &refused));
  EXPECT_EQ(grid.rowCount(), 4);
  // Rows made by addToFirstRow and addRow: a shorter row leaves the
  // second column to the first row.
  HGridLayout rows;
  rows.addToFirstRow(new FixedCell(10, 5));
  rows.addToFirstRow(new FixedCell(4, 4));
  auto* below = new FixedCell(20, 6);
  rows.addRow(below);
  EXPECT_EQ(rows.rowLength(0), 2);
  EXPECT_EQ(rows.rowLength(1), 1);
  // Column 0 is 20 wide from the lower cell and column 1 is 4, so the width is 24; the rows are 5
  // and 6 high, so the height is 11.
  rows.measure();
  EXPECT_EQ(below->place(), "0,5 20x6");
  EXPECT_EQ(rows.cellAt(1, 0)->bounds.x, 20);
  EXPECT_EQ(rows.bounds.cx, 24);
  EXPECT_EQ(rows.bounds.cy, 11);
}

TEST(HGridLayout, ResizingShiftsTheCellsByTheAlignment) {
  struct Case {
    std::uint32_t alignment;
    int dx, dy;
  };
  // The grid measures 100x50 and is resized to 140x70, leaving 40 and 20 pixels spare. The upper
  // four bits shift sideways and the lower four downwards: 0 not at all, 1 by half the spare room,
  // 2 by all of it. So 0x12 gives 20 and 20, and a 3 acts like a 1.
  const Case cases[] = {{0x22, 40, 20}, {0x11, 20, 10}, {0x00, 0, 0}, {0x12, 20, 20}, {0x21, 40, 10}, {0x13, 20, 10}};
  for (const Case& c : cases) {
    HGridLayout grid;
    grid.alignment = c.alignment;
    auto* cell = new FixedCell(100, 50);
    grid.setCell(0, 0, cell);
    grid.measure();
    grid.resize(140, 70);
    EXPECT_EQ(cell->bounds.x, c.dx) << std::hex << c.alignment;
    EXPECT_EQ(cell->bounds.y, c.dy) << std::hex << c.alignment;
    EXPECT_EQ(grid.bounds.cx, 140);
    EXPECT_EQ(grid.bounds.cy, 70);
    // Moving the grid moves the cells with it.
    grid.moveTo(5, 6);
    EXPECT_EQ(cell->bounds.x, c.dx + 5) << std::hex << c.alignment;
    EXPECT_EQ(cell->bounds.y, c.dy + 6) << std::hex << c.alignment;
  }
}

TEST(HGridLayout, MarginCellsAndNestedGridsPlaceWhatTheyHold) {
  const HSize cell(8, 16);
  // Margins of 2 and 1 halves of an 8 by 16 cell: 8 pixels on every side.
  auto* ok = new FixedCell(50, 20);
  auto* okMargin = new HMarginCell(ok, 2, 1, cell);
  EXPECT_EQ(okMargin->margins().left, 8);
  EXPECT_EQ(okMargin->margins().top, 8);
  EXPECT_EQ(okMargin->margins().right, 8);
  EXPECT_EQ(okMargin->margins().bottom, 8);
  auto* cancel = new FixedCell(70, 20);
  auto* buttons = new HGridLayout;
  buttons->addToFirstRow(okMargin);
  buttons->addToFirstRow(new HMarginCell(cancel, 2, 1, cell));
  auto* fields = new HGridLayout;
  auto* label = new FixedCell(40, 10);
  auto* editor = new FixedCell(150, 24);
  fields->setCell(0, 0, label);
  fields->setCell(1, 0, editor);
  HGridLayout dialog;
  dialog.addRow(fields);
  dialog.addRow(buttons);
  // With margins ok takes 66x36 and cancel 86x36, 152 pixels in a row. The fields need 40 + 150 =
  // 190, which sets the dialog's width, and the buttons stay at the left. Cancel starts at 66 + 8
  // = 74 across and 24 + 8 = 32 down.
  dialog.measure();
  EXPECT_EQ(label->place(), "0,0 40x24");
  EXPECT_EQ(editor->place(), "40,0 150x24");
  // The buttons' grid sits below the fields, each button inside its margins.
  EXPECT_EQ(ok->place(), "8,32 50x20");
  EXPECT_EQ(cancel->place(), "74,32 70x20");
  EXPECT_EQ(dialog.bounds.cx, 190);
  EXPECT_EQ(dialog.bounds.cy, 24 + 36);
  EXPECT_EQ(ok->measures, 1);
}

TEST(HFieldCell, RoomIsTwelveTenthsOfTheCharactersPlusOne) {
  const HSize unit(7, 15);
  struct Case {
    int columns, rows, width, height;
  };
  // The extra fifth applies to the columns only: 10 gives 12 + 1 = 13 and 25 gives 30 + 1 = 31.
  // Rows just get one more, so 3 gives 4, and 0 by 0 still leaves one unit each way.
  const Case cases[] = {{10, 1, 13 * 7, 2 * 15}, {0, 0, 7, 15}, {25, 3, 31 * 7, 4 * 15}};
  for (const Case& c : cases) {
    const HSize room = HFieldCell::roomFor(c.columns, c.rows, unit);
    EXPECT_EQ(room.cx, c.width) << c.columns << "x" << c.rows;
    EXPECT_EQ(room.cy, c.height) << c.columns << "x" << c.rows;
  }
}
