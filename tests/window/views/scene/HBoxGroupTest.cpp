/*
 * Checks how row, column and plain groups place, move and hit-test their children, with no window
 * involved. Each layout test fills a box with items of known size, calls layout() with a context
 * whose area gives the origin and the available size, and compares the resulting bounds. Hit tests
 * read those same bounds, so they need a layout first or bounds set by hand. Other tests follow
 * what a group hands down to its children: the standard cell, arranging, colours and area.
 */
#include "window/views/scene/HBoxGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/geometry/HBox.h"
#include "foundation/geometry/HPoint.h"
#include "tests/window/views/scene/sceneTestItems.h"
#include "window/views/scene/HColumnBox.h"
#include "window/views/scene/HPaintContext.h"
#include "window/views/scene/HRowBox.h"

namespace {
// The height is unbounded unless given, so a test limits only the width.
HPaintContext contextAt(int x, int y, int width, int height = HPaintContext::kUnbounded) {
  HPaintContext context;
  context.area = HRect(x, y, width, height);
  return context;
}

// Gives "x,y WxH", so one comparison covers all four numbers and a failure prints them together.
std::string where(const HLayoutItem* item) {
  return std::to_string(item->bounds.x) + "," + std::to_string(item->bounds.y) + " " + std::to_string(item->bounds.cx) +
         "x" + std::to_string(item->bounds.cy);
}
}  // namespace

TEST(HRowBox, ChildrenLeftToRightTopAligned) {
  HRowBox row;
  row.add(new FixedItem(10, 5));
  row.add(new FixedItem(20, 15));
  row.add(new FixedItem(0, 3));
  row.add(new FixedItem(7, 9));
  HPaintContext context = contextAt(5, 7, 300);
  row.layout(context);
  // The widths add up, 10 + 20 + 0 + 7 = 37, and the tallest child gives the height of 15.
  EXPECT_EQ(where(&row), "5,7 37x15");
  // The item of width 0 takes no room, so the one after it starts at the same x, 35.
  const char* expected[] = {"5,7 10x5", "15,7 20x15", "35,7 0x3", "35,7 7x9"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(where(row.children().at(i)), expected[i]) << i;
}

TEST(HColumnBox, AlignmentAndWidth) {
  struct Case {
    std::uint32_t childFlags;
    int available;
    int expectedWidth;
    int expectedNarrowX;  // x of the 11-wide child beside a 40-wide one
  };
  const Case cases[] = {
      {0, 300, 40, 0},                                                // default alignment, left
      {HLayoutItem::kAlignLeft, 300, 40, 0},                          // left never widens
      {HLayoutItem::kAlignCentre, 300, 300, 144},                     // (300 - 11) / 2, truncated
      {HLayoutItem::kAlignRight, 300, 300, 289},                      // widened to the context
      {HLayoutItem::kAlignRight, HPaintContext::kUnbounded, 40, 29},  // unbounded: widest child
      {HLayoutItem::kAlignCentre, 20, 40, 14},                        // a context narrower than a child
  };
  // The column's default is left and the 40-wide child has no flags, so any widening comes from
  // the second child's alignment.
  for (const Case& c : cases) {
    HColumnBox column(HLayoutItem::kAlignLeft);
    column.add(new FixedItem(40, 10));
    column.add(new FixedItem(11, 6, c.childFlags));
    HPaintContext context = contextAt(0, 0, c.available);
    column.layout(context);
    // Centre and right widen the column to the available width, but never below the widest child.
    // With 20 available it stays 40 wide, and the narrow child sits at (40 - 11) / 2 = 14.
    EXPECT_EQ(column.bounds.cx, c.expectedWidth) << c.childFlags << " in " << c.available;
    EXPECT_EQ(column.bounds.cy, 16);
    EXPECT_EQ(column.children().at(1)->bounds.x, c.expectedNarrowX) << c.childFlags << " in " << c.available;
    EXPECT_EQ(column.children().at(1)->bounds.y, 10);
  }

  // The column's own default applies to children without bits.
  HColumnBox right(HLayoutItem::kAlignRight);
  right.add(new FixedItem(40, 10));
  right.add(new FixedItem(10, 10));
  HPaintContext context = contextAt(100, 50, HPaintContext::kUnbounded);
  right.layout(context);
  // The column starts at 100 and is 40 wide, so the right-aligned child is at 100 + 40 - 10 = 130.
  // Its y is 50 plus the first child's height of 10.
  EXPECT_EQ(where(right.children().at(1)), "130,60 10x10");
}

TEST(HBoxGroup, MovingMovesNestedChildren) {
  HColumnBox column(HLayoutItem::kAlignLeft);
  HRowBox* row = new HRowBox;
  row->add(new FixedItem(10, 10));
  row->add(new FixedItem(5, 5));
  column.add(new FixedItem(3, 4));
  column.add(row);
  HPaintContext context = contextAt(0, 0, 100);
  column.layout(context);
  // The whole tree has to shift by (20, 30). The second leaf of the row was at (10, 4) after the
  // layout and must end at (30, 34).
  column.moveTo(20, 30);
  EXPECT_EQ(where(&column), "20,30 15x14");
  EXPECT_EQ(where(row), "20,34 15x10");
  EXPECT_EQ(where(row->children().at(1)), "30,34 5x5");
}

// Sizes itself in standard cells of the context it is laid out in.
class CellSizedItem : public HLeafItem {
 public:
  // With a cell of 7 x 13 this gives 14 x 13.
  void measure(HPaintContext& context, HSize& size) override { size = HSize(2 * context.cell.cx, context.cell.cy); }
};

TEST(HBoxGroup, NestedChildrenSeeTheStandardCellOfTheContext) {
  // A fresh context has an empty cell, so it must be set before the layout; otherwise the item
  // would measure 0 x 0.
  EXPECT_EQ(HPaintContext().cell.cx, 0);
  EXPECT_EQ(HPaintContext().cell.cy, 0);
  HColumnBox column(HLayoutItem::kAlignLeft);
  HRowBox* row = new HRowBox;
  row->add(new CellSizedItem);
  column.add(row);
  HPaintContext context = contextAt(0, 0, 100);
  context.cell = HSize(7, 13);
  column.layout(context);
  EXPECT_EQ(where(row->children().at(0)), "0,0 14x13");
  EXPECT_EQ(where(&column), "0,0 14x13");
}

TEST(HBoxGroup, PassesArrangeColourAndAreaToEveryChild) {
  std::vector<std::string> log;
  HRowBox row;
  row.add(new FixedItem(1, 1, 0, &log, "a"));
  row.add(new FixedItem(1, 1, 0, &log, "b"));
  HPaintContext context = contextAt(0, 0, 10);
  row.layout(context);
  // Null colours are enough here, as only the forwarding of the call is checked.
  row.setColor(nullptr, nullptr);
  row.setArea(HBox(0, 0, 1, 1));
  // Each call reaches all children in order before the next call starts.
  const std::vector<std::string> expected = {"a:arrange",  "b:arrange", "a:setColor",
                                             "b:setColor", "a:setArea", "b:setArea"};
  EXPECT_EQ(log, expected);
}

TEST(HBoxGroup, HitTests) {
  // A row of two leaves and a nested exact-miss group, at (10, 10).
  HRowBox row;
  HLayoutItem* first = new FixedItem(10, 10);
  HLayoutItem* second = new FixedItem(10, 20);
  HRowBox* nested = new HRowBox;
  nested->add(new FixedItem(5, 5));
  row.add(first);
  row.add(second);
  row.add(nested);
  HPaintContext context = contextAt(10, 10, 100);
  // The layout puts the first leaf at x 10 to 20, the second at 20 to 30 and the nested one at 30
  // to 35. The row is 20 high, so there is free space below the first and the nested leaf.
  row.layout(context);
  HColumnBox column(HLayoutItem::kAlignLeft);
  column.add(new FixedItem(10, 10));
  HPaintContext columnContext = contextAt(10, 10, 100);
  column.layout(columnContext);

  struct Case {
    HLayoutItem* box;
    HPoint point;
    // With 1 the point must lie on a leaf. With 0 a point beside or below the children still finds
    // one, but a point left of the row or above the column finds none.
    int exact;
    HLayoutItem* expected;
  };
  const Case cases[] = {
      {&row, HPoint(12, 12), 1, first},
      {&row, HPoint(25, 29), 0, second},
      {&row, HPoint(20, 10), 1, second},   // left and top edges belong to the child
      {&row, HPoint(15, 25), 1, nullptr},  // below the first child, exact
      {&row, HPoint(15, 25), 0, first},    // not exact: the first child answers
      {&row, HPoint(9, 12), 0, nullptr},   // left of the row
      {&row, HPoint(500, 500), 0, first},
      {&row, HPoint(30, 11), 1, nested->children().at(0)},
      {&column, HPoint(10, 9), 0, nullptr},  // above the column
      {&column, HPoint(10, 40), 0, column.children().at(0)},
      {&column, HPoint(10, 40), 1, nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.box->hitTest(c.point, c.exact), c.expected) << c.point.x << "," << c.point.y << " " << c.exact;

  // The plain group: the containing child decides, even with null.
  HBoxGroup group;
  HRowBox* inner = new HRowBox;
  // Set by hand, since no layout runs. The inner row contains the point (5, 5) but has no child
  // that could answer.
  inner->bounds = HRect(0, 0, 50, 50);
  group.add(inner);
  EXPECT_EQ(group.hitTest(HPoint(5, 5), 1), nullptr);
  // x = 60 is outside the 50-wide child, and unlike a row the plain group has no fallback when the
  // test is not exact.
  EXPECT_EQ(group.hitTest(HPoint(60, 5), 0), nullptr);
  FixedItem leaf(1, 1);
  // A leaf asked inexactly answers with itself for a point far outside it, so it is the group that
  // must reject points.
  EXPECT_EQ(leaf.hitTest(HPoint(-900, 900), 0), &leaf);
}

TEST(HBoxGroup, LargeGroupsGrowInLargeSteps) {
  HBoxGroup group;
  // add() returns the new number of children.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(group.add(new FixedItem(1, 1)), i + 1);
  // At 256 children the step is still the ordinary one; adding the 257th switches it to 16384.
  EXPECT_NE(group.children().growBy(), 16384);
  EXPECT_EQ(group.add(new FixedItem(1, 1)), 257);
  EXPECT_EQ(group.children().growBy(), 16384);
}
