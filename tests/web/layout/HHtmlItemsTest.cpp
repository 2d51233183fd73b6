/*
 * Checks the geometry of the small layout items, the backgrounds of cell and page boxes, and a
 * table built from an array of objects. Each test sets up a paint context with a position and a
 * width, lays an item out in it and compares the resulting bounds with numbers worked out by hand.
 * Moves and second layouts follow on the same objects, so the tests also cover derived positions
 * being brought up to date.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/datamodel/HTableMapping.h"
#include "foundation/datamodel/HTypeViews.h"
#include "foundation/geometry/HPoint.h"
#include "tests/web/layout/layoutTestItems.h"
#include "web/html/layout/HGridTableLayout.h"
#include "web/html/layout/HHtmlBackgroundItem.h"
#include "web/html/layout/HHtmlBulletItem.h"
#include "web/html/layout/HHtmlCellBox.h"
#include "web/html/layout/HHtmlColorItem.h"
#include "web/html/layout/HHtmlPageBox.h"
#include "web/html/layout/HHtmlRuleItem.h"
#include "window/views/scene/HBoxGroup.h"

namespace {
std::string boxText(const HBox& b) {
  return std::to_string(b.left) + "," + std::to_string(b.top) + "-" + std::to_string(b.right) + "," +
         std::to_string(b.bottom);
}

std::string rectText(const HRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.cx) + "x" + std::to_string(r.cy);
}
}  // namespace

TEST(HHtmlRuleItem, SpansTheWidthInsetByACellAndIsEmptyWhenUnbounded) {
  HHtmlRuleItem rule;
  HPaintContext context = contextAt(10, 20, 200);
  context.cell = HSize(8, 16);
  rule.layout(context);
  EXPECT_EQ(rectText(rule.bounds), "10,20 200x18");
  ASSERT_EQ(rule.points().count(), 2);
  // The line starts and ends 16 pixels inside the bounds: 10 + 16 = 26 and 210 - 16 = 194.
  EXPECT_EQ(rule.points().at(0)->x, 26);
  EXPECT_EQ(rule.points().at(1)->x, 194);
  EXPECT_EQ(rule.points().at(0)->y, 28);
  // Near the line is a hit, a few pixels off is not.
  EXPECT_EQ(rule.hitTest(HPoint(100, 29), 1), &rule);
  // The line lies at y 28, so 34 is 6 pixels away and beyond the tolerance of 1.
  EXPECT_EQ(rule.hitTest(HPoint(100, 34), 1), nullptr);
  rule.moveTo(0, 0);
  // Moving from x 10 to 0 must shift the end points along with the bounds: 26 - 10 = 16.
  EXPECT_EQ(rule.points().at(0)->x, 16);

  // An unbounded area has no width to span, so the rule must collapse instead of drawing a line of
  // enormous length.
  context.area.cx = HPaintContext::kUnbounded;
  rule.layout(context);
  EXPECT_EQ(rule.bounds.cx, 0);
  EXPECT_EQ(rule.points().at(0)->x, 0);
  EXPECT_EQ(rule.points().at(1)->x, 0);
}

TEST(HHtmlBulletItem, IsTenPointsByFiveAndMiddleAligned) {
  HHtmlBulletItem bullet(colorBlack);
  EXPECT_EQ(bullet.flags, HLayoutItem::kAlignMiddle);
  HPaintContext context = contextAt(3, 4, 100);
  // Points are turned into pixels with the fraction cut off: 10 x 96 / 72 = 13.3 gives 13, and 5 x
  // 96 / 72 = 6.7 gives 6.
  bullet.layout(context);
  // At 96 dots per inch.
  EXPECT_EQ(rectText(bullet.bounds), "3,4 13x6");
}

TEST(HHtmlCellBox, BackgroundsFollowTheCellAndThePageCoversEverything) {
  HHtmlCellBox cell;
  // The raw pointer is kept only to look at the item later; the cell takes the item over, so it
  // must not be used after another one replaces it.
  auto* color = new HHtmlColorItem(colorRed);
  cell.setColorItem(color);
  cell.column()->add(new TestBlock(30, 30, 10));
  HPaintContext context = contextAt(5, 6, 100);
  cell.layout(context);
  EXPECT_EQ(rectText(cell.bounds), "5,6 30x10");
  // The background fills the area the cell is given, which may be larger than the 30x10 of its
  // content.
  cell.setArea(HBox(0, 0, 50, 40));
  EXPECT_EQ(boxText(color->box()), "0,0-50,40");
  // Moving the cell moves the content and the background's box.
  cell.moveTo(15, 16);
  // The cell went from 5,6 to 15,16, so the box shifts by 10 both ways and keeps its size.
  EXPECT_EQ(boxText(color->box()), "10,10-60,50");
  EXPECT_EQ(rectText(cell.content()->bounds), "15,16 30x10");
  // A replaced background goes; the new one is the cell's.
  cell.setColorItem(new HHtmlColorItem(colorBlue));
  EXPECT_EQ(static_cast<HHtmlColorItem*>(cell.colorItem())->color().blue, 255);

  HHtmlPageBox page(nullptr);
  auto* pageColor = new HHtmlColorItem(colorWhite);
  page.setColorItem(pageColor);
  auto* tiles = new HHtmlBackgroundItem(nullptr, nullptr);
  page.setBackgroundItem(tiles);
  // The page's own area is small here, yet both backgrounds must reach far past it in every
  // direction.
  page.setArea(HBox(0, 0, 10, 10));
  EXPECT_EQ(boxText(pageColor->box()), "-1000000000,-1000000000-1000000000,1000000000");
  EXPECT_EQ(boxText(tiles->tileArea()), "-1000000000,-1000000000-1000000000,1000000000");
  // No picture yet: nothing to tile.
  EXPECT_TRUE(tiles->tilePositions(HRect(0, 0, 100, 100)).empty());
}

TEST(HGridTableLayout, MakesARowPerObjectAndSizesColumnsInCells) {
  struct Row {
    std::int32_t a;
    std::int32_t b;
  };
  // The rows array holds pointers into this vector, so it must not grow once they have been taken.
  std::vector<Row> objects{{1, 2}, {3, 4}, {5, 6}};
  HPtrArray<void> rows;
  for (Row& row : objects) rows.add(&row);
  HTableMapping mapping;
  // 0 and 4 are the byte offsets of a and b within Row.
  mapping.addColumn("a", 0, 1);
  mapping.addColumn("b", 4, 1);
  // Numbers show as blocks 10 pixels wide per unit.
  class NumberBlocks : public HTypeViews {
   public:
    HLayoutItem* numberItem(std::int32_t value, HFont*) override { return new TestBlock(10 * value, 10 * value, 5); }
  } views;
  // The table asks the installed views for its items while it is being constructed, so they must
  // be in place before. They are taken out again straight after, because views is a local object.
  installTypeViews(&views);
  HPaintContext context = contextAt(0, 0, HPaintContext::kUnbounded);
  context.cell = HSize(7, 14);
  HGridTableLayout table(rows, mapping, nullptr, context);
  installTypeViews(nullptr);
  EXPECT_EQ(table.rowCount(), 3);
  ASSERT_NE(table.cell(2, 1), nullptr);
  ASSERT_NE(table.cell(2, 1)->item, nullptr);
  // The constructor makes the items but does not lay them out, so they have no width yet.
  EXPECT_EQ(table.cell(2, 1)->item->bounds.cx, 0);
  EXPECT_EQ(table.columnSpec(0).kind, HLength::kAbsolute);
  // Before layout a column is 8 cells of 7 pixels wide, which is 56.
  EXPECT_EQ(table.columnSpec(1).value, 8 * 7);
  table.layout(context);
  // Each column is the wider of its type's cells and its widest item.
  EXPECT_EQ(table.columnWidth(0), 56);
  // The widest a is 5, a block of 50, which fits in 56; the widest b is 6, a block of 60, which
  // widens its column.
  EXPECT_EQ(table.columnWidth(1), 60);
  EXPECT_EQ(table.cell(2, 1)->item->bounds.cx, 60);
}
