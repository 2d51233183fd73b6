/*
 * Checks the arithmetic of rows, columns, tables, insets and window cells without creating a
 * window. Tests fill a container with SizedItem objects of known preferred size, set its origin,
 * call layout() and compare the bounds with worked tables. layout() measures and places the
 * children, and a later moveTo() on the container carries them along. Containers own what they are
 * given, which is checked by counting destructor calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "window/forms/HHorizontalLayout.h"
#include "window/forms/HInsetItem.h"
#include "window/forms/HTableLayout.h"
#include "window/forms/HVerticalLayout.h"
#include "window/forms/windowCellPlacement.h"

namespace {
// An item of a fixed preferred size. A rigid one keeps that size whatever it
// is resized to, as a window that does not stretch.
class SizedItem : public HFormLayoutItem {
 public:
  SizedItem(int width, int height, bool rigid = false, int* deaths = nullptr)
      : preferred_(width, height), rigid_(rigid), deaths_(deaths) {}
  ~SizedItem() override {
    // The counter belongs to the test and must outlive the item, so tests read it after the
    // container's scope has closed.
    if (deaths_) ++*deaths_;
  }
  void preferredSize(HSize& size) override { size = preferred_; }
  void resize(int width, int height) override {
    // The request is replaced before it reaches the base class, so the bounds show the size really
    // kept. Alignment only shows with such items, because a stretched child leaves no room to
    // shift in.
    if (rigid_) {
      width = preferred_.cx;
      height = preferred_.cy;
    }
    HFormLayoutItem::resize(width, height);
  }

 private:
  HSize preferred_;
  bool rigid_;
  int* deaths_;
};

struct Placed {
  int x, y, width, height;
};

void expectBounds(const HLayoutElement& item, const Placed& expected, const char* what) {
  EXPECT_EQ(item.bounds.x, expected.x) << what;
  EXPECT_EQ(item.bounds.y, expected.y) << what;
  EXPECT_EQ(item.bounds.cx, expected.width) << what;
  EXPECT_EQ(item.bounds.cy, expected.height) << what;
}

// The widths add up to 35 and the greatest height is 8; the expected rows and columns are built on
// these.
const HSize kThreeChildren[] = {{10, 5}, {20, 8}, {5, 3}};
}  // namespace

TEST(BoxLayout, HorizontalRowsAndTheirAlignment) {
  struct Case {
    const char* what;
    std::uint32_t alignment;
    int spacing;
    bool rigid;
    Placed children[3];
    Placed layout;
  };
  // With spacing 4 the first child starts at 100 + 2 and the next at 102 + 10 + 4 = 116. A full
  // gap also follows the last child, so the width is 2 + 35 + 3 * 4 = 49. In a row 8 high, the
  // child 5 high shifts by 3 / 2 = 1 for middle and by 3 for bottom.
  const Case cases[] = {
      // Children that take the row's height get no offset, whatever the alignment.
      {"stretching, middle",
       kAlignMiddle,
       4,
       false,
       {{102, 50, 10, 8}, {116, 50, 20, 8}, {140, 50, 5, 8}},
       {100, 50, 49, 8}},
      {"rigid, top", 0, 4, true, {{102, 50, 10, 5}, {116, 50, 20, 8}, {140, 50, 5, 3}}, {100, 50, 49, 8}},
      {"rigid, middle", kAlignMiddle, 4, true, {{102, 51, 10, 5}, {116, 50, 20, 8}, {140, 52, 5, 3}}, {100, 50, 49, 8}},
      {"rigid, bottom", kAlignBottom, 4, true, {{102, 53, 10, 5}, {116, 50, 20, 8}, {140, 55, 5, 3}}, {100, 50, 49, 8}},
      // An odd spacing: half of it (truncated) before the first child.
      {"no spacing", 0, 0, true, {{100, 50, 10, 5}, {110, 50, 20, 8}, {130, 50, 5, 3}}, {100, 50, 35, 8}},
      {"odd spacing", 0, 3, true, {{101, 50, 10, 5}, {114, 50, 20, 8}, {137, 50, 5, 3}}, {100, 50, 45, 8}},
  };
  for (const Case& c : cases) {
    HHorizontalLayout row(c.alignment, c.spacing);
    for (const HSize& size : kThreeChildren) row.addChild(new SizedItem(size.cx, size.cy, c.rigid), kAppendIndex);
    // The qualified call bypasses any override in the row, so only the origin is set here and
    // layout() places the children from it.
    row.HFormLayoutItem::moveTo(100, 50);
    row.layout();
    for (int i = 0; i < 3; ++i) expectBounds(*row.childAt(i), c.children[i], c.what);
    expectBounds(row, c.layout, c.what);
  }
}

TEST(BoxLayout, VerticalColumnsAndTheirAlignment) {
  struct Case {
    const char* what;
    std::uint32_t alignment;
    int spacing;
    Placed children[3];
    Placed layout;
  };
  // Centring in the width of 20 shifts the child 5 wide by 15 / 2 = 7, to 107. Downwards the rule
  // is that of a row: 50 + 2 = 52, then 52 + 5 + 4 = 61, and a height of 2 + 16 + 3 * 4 = 30.
  const Case cases[] = {
      {"left", 0, 4, {{100, 52, 10, 5}, {100, 61, 20, 8}, {100, 73, 5, 3}}, {100, 50, 20, 30}},
      {"centred", kAlignCentre, 4, {{105, 52, 10, 5}, {100, 61, 20, 8}, {107, 73, 5, 3}}, {100, 50, 20, 30}},
      {"right", kAlignRight, 4, {{110, 52, 10, 5}, {100, 61, 20, 8}, {115, 73, 5, 3}}, {100, 50, 20, 30}},
      // The vertical bits do not move anything in a column.
      {"bottom bits", kAlignBottom, 0, {{100, 50, 10, 5}, {100, 55, 20, 8}, {100, 63, 5, 3}}, {100, 50, 20, 16}},
  };
  for (const Case& c : cases) {
    HVerticalLayout column(c.alignment, c.spacing);
    // Children are not resized in a column, so stretching ones stay as they are.
    for (const HSize& size : kThreeChildren) column.addChild(new SizedItem(size.cx, size.cy), kAppendIndex);
    column.HFormLayoutItem::moveTo(100, 50);
    column.layout();
    for (int i = 0; i < 3; ++i) expectBounds(*column.childAt(i), c.children[i], c.what);
    expectBounds(column, c.layout, c.what);
  }
}

TEST(BoxLayout, InsertPositionsAreClampedAndMovingCarriesTheChildren) {
  HHorizontalLayout row(0, 0);
  SizedItem* a = new SizedItem(1, 1);
  SizedItem* b = new SizedItem(2, 2);
  SizedItem* c = new SizedItem(3, 3);
  row.addChild(a, kAppendIndex);
  row.addChild(b, -5);  // before a
  row.addChild(c, 1);   // between b and a
  // A null child is ignored, so the count stays at 3.
  row.addChild(nullptr, 0);
  ASSERT_EQ(row.count(), 3);
  EXPECT_EQ(row.childAt(0), b);
  EXPECT_EQ(row.childAt(1), c);
  EXPECT_EQ(row.childAt(2), a);

  row.layout();
  // Moved only after layout(), so this tests that the children follow: b, c and a are 2, 3 and 1
  // wide and start at 30, 32 and 35.
  row.moveTo(30, -7);
  expectBounds(row, {30, -7, 6, 3}, "row");
  expectBounds(*b, {30, -7, 2, 3}, "b");
  expectBounds(*c, {32, -7, 3, 3}, "c");
  expectBounds(*a, {35, -7, 1, 3}, "a");
}

namespace {
// r0: (30,10) (50,12); r1: (20,14) -; r2: - (60,8)
void fillTable(HTableLayout& table, bool rigid) {
  // Cells (1, 1) and (2, 0) stay empty. The columns become 30 and 60 wide, the rows 12, 14 and 8
  // high.
  table.setCell(0, 0, new SizedItem(30, 10, rigid));
  table.setCell(0, 1, new SizedItem(50, 12, rigid));
  table.setCell(1, 0, new SizedItem(20, 14, rigid));
  table.setCell(2, 1, new SizedItem(60, 8, rigid));
}
}  // namespace

TEST(TableLayout, ColumnsRowsSpacingAndStretch) {
  struct Case {
    const char* what;
    bool rigid;
    int stretchColumn;
    int widthBefore;
    Placed r0c0, r0c1, r1c0, r2c1, layout;
  };
  // Half a gap lies at each edge: x starts at 10 + 2 = 12, the second column at 12 + 30 + 4 = 46,
  // and the width is 30 + 60 + 2 * 4 = 98. Stretching to 150 leaves the second column 150 - 30 - 8
  // = 112.
  const Case cases[] = {
      {"cells take their place",
       false,
       -1,
       0,
       {12, 21, 30, 12},
       {46, 21, 60, 12},
       {12, 35, 30, 14},
       {46, 51, 60, 8},
       {10, 20, 98, 40}},
      // Rigid cells are centred in their row by their own height.
      {"rigid cells",
       true,
       -1,
       0,
       {12, 22, 30, 10},
       {46, 21, 50, 12},
       {12, 35, 20, 14},
       {46, 51, 60, 8},
       {10, 20, 98, 40}},
      {"second column takes the room left",
       false,
       1,
       150,
       {12, 21, 30, 12},
       {46, 21, 112, 12},
       {12, 35, 30, 14},
       {46, 51, 112, 8},
       {10, 20, 150, 40}},
      {"no room left: no stretch",
       false,
       1,
       50,
       {12, 21, 30, 12},
       {46, 21, 60, 12},
       {12, 35, 30, 14},
       {46, 51, 60, 8},
       {10, 20, 98, 40}},
      {"stretch column past the last",
       false,
       2,
       150,
       {12, 21, 30, 12},
       {46, 21, 60, 12},
       {12, 35, 30, 14},
       {46, 51, 60, 8},
       {10, 20, 98, 40}},
  };
  for (const Case& c : cases) {
    HTableLayout table;
    table.setSpacing(HSize(4, 2));
    table.setStretchColumn(c.stretchColumn);
    fillTable(table, c.rigid);
    table.HFormLayoutItem::moveTo(10, 20);
    // The width set before layout() is the room a stretch column may fill. When it is below the 98
    // needed, as with 50, the table grows to 98 instead.
    table.resize(c.widthBefore, 0);
    table.layout();
    expectBounds(*table.cellAt(0, 0), c.r0c0, c.what);
    expectBounds(*table.cellAt(0, 1), c.r0c1, c.what);
    expectBounds(*table.cellAt(1, 0), c.r1c0, c.what);
    expectBounds(*table.cellAt(2, 1), c.r2c1, c.what);
    expectBounds(table, c.layout, c.what);
    // A cell never set within the table's range reads as null.
    EXPECT_EQ(table.cellAt(1, 1), nullptr) << c.what;
  }
}

TEST(TableLayout, CellsAreReplacedOwnedAndMovedWithTheTable) {
  int deaths = 0;
  {
    HTableLayout table;
    // The table takes ownership even when it refuses the position: an item for a negative row or
    // column is destroyed at once and no row is added.
    table.setCell(-1, 0, new SizedItem(1, 1, false, &deaths));
    table.setCell(0, -1, new SizedItem(1, 1, false, &deaths));
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(table.rowCount(), 0);

    // Setting row 3 creates four rows, but the empty ones take no room, as the bounds of 7 x 7
    // below show.
    table.setCell(3, 2, new SizedItem(5, 5, false, &deaths));
    EXPECT_EQ(table.rowCount(), 4);
    table.setCell(3, 2, new SizedItem(7, 7, false, &deaths));
    EXPECT_EQ(deaths, 3);  // the one it replaced

    table.layout();
    expectBounds(table, {0, 0, 7, 7}, "one cell");
    table.moveTo(100, 200);
    expectBounds(*table.cellAt(3, 2), {100, 200, 7, 7}, "moved cell");
    table.clear();
    EXPECT_EQ(deaths, 4);
    EXPECT_EQ(table.rowCount(), 0);
    // Left in the table on purpose, so that the destructor accounts for the fifth death.
    table.setCell(0, 0, new SizedItem(1, 1, false, &deaths));
  }
  EXPECT_EQ(deaths, 5);
}

TEST(InsetItem, MarginAroundAndCentredInItsRoom) {
  int deaths = 0;
  {
    SizedItem* inner = new SizedItem(10, 5, true, &deaths);
    // The margins count on both sides: 10 + 2 * 12 = 34 wide and 5 + 2 * 3 = 11 high.
    HInsetItem inset(inner, 12, 3);
    HSize preferred;
    inset.preferredSize(preferred);
    EXPECT_EQ(preferred.cx, 34);
    EXPECT_EQ(preferred.cy, 11);
    inset.layout();
    expectBounds(inset, {0, 0, 34, 11}, "laid out");
    expectBounds(*inner, {12, 3, 10, 5}, "inner laid out");
    inset.moveTo(100, 200);
    expectBounds(*inner, {112, 203, 10, 5}, "inner moved");
    // Extra room is shared by truncated halves: (41 - 10) / 2 = 15 and (22 - 5) / 2 = 8, added to
    // the origin (100, 200).
    inset.resize(41, 22);
    expectBounds(*inner, {115, 208, 10, 5}, "inner centred in more room");
  }
  EXPECT_EQ(deaths, 1);
}

TEST(WindowCell, PlacementByAlignmentAndStretch) {
  struct Case {
    std::uint32_t alignment;
    int stretch;
    HSize window;
    Placed expected;
  };
  const HRect cell(10, 20, 100, 30);
  // For the 41 x 11 window the offsets are (100 - 41) / 2 = 29 and (30 - 11) / 2 = 9, giving (39,
  // 29). For the 105 x 35 window both are -5 / 2 = -2, giving (8, 18).
  const Case cases[] = {
      {0, 0, {40, 10}, {10, 20, 40, 10}},
      {kAlignMiddle, 0, {40, 10}, {10, 30, 40, 10}},
      {kAlignBottom, 0, {40, 10}, {10, 40, 40, 10}},
      {kAlignMiddle | kAlignCentre, 0, {41, 11}, {39, 29, 41, 11}},
      {kAlignRight, 0, {40, 10}, {70, 20, 40, 10}},
      // Both vertical bits set is no known alignment: top.
      {3, 0, {40, 10}, {10, 20, 40, 10}},
      // A window larger than its cell: negative offsets, truncated toward zero.
      {kAlignMiddle | kAlignCentre, 0, {105, 35}, {8, 18, 105, 35}},
      // Stretch widens to the cell and ignores the horizontal alignment...
      {kAlignRight | kAlignMiddle, 1, {40, 10}, {10, 30, 100, 10}},
      // ...but never narrows a window.
      {0, 1, {130, 10}, {10, 20, 130, 10}},
  };
  for (const Case& c : cases) {
    HRect placed = placeInCell(cell, c.window, c.alignment, c.stretch);
    // Wraps the rectangle in an element so that the shared comparison can be used.
    HLayoutElement element;
    element.bounds = placed;
    expectBounds(element, c.expected, "cell");
  }
}
