/*
 * Compares two ways of describing a rectangle, origin with extent and four edges, and the
 * conversions between them. Both treat the right and bottom edges as outside when testing a point,
 * while the box's size counts both edges. Coordinates close to the int limits are included because
 * adding an origin and an extent there exceeds the range.
 */
#include "foundation/geometry/HRect.h"

#include <gtest/gtest.h>

#include <climits>

#include "foundation/geometry/HBox.h"
#include "foundation/geometry/HOffset.h"
#include "foundation/geometry/HPoint.h"

namespace {
void expectRect(const HRect& r, int x, int y, int cx, int cy) {
  EXPECT_EQ(r.x, x);
  EXPECT_EQ(r.y, y);
  EXPECT_EQ(r.cx, cx);
  EXPECT_EQ(r.cy, cy);
}

void expectBox(const HBox& b, int left, int top, int right, int bottom) {
  EXPECT_EQ(b.left, left);
  EXPECT_EQ(b.top, top);
  EXPECT_EQ(b.right, right);
  EXPECT_EQ(b.bottom, bottom);
}
}  // namespace

TEST(HRect, ContainsIsHalfOpen) {
  HRect rect(10, 10, 5, 5);
  struct Case {
    int x, y;
    bool inside;
  };
  const Case cases[] = {{10, 10, true}, {14, 14, true}, {15, 12, false}, {12, 15, false}, {9, 12, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(rect.contains(HPoint(c.x, c.y)), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(HBox(rect).contains(HPoint(c.x, c.y)), c.inside) << c.x << "," << c.y;
  }
  // The far edge lies beyond the coordinate range: nothing wraps round.
  HRect atTheEnd(INT_MAX - 5, 0, 10, 10);
  EXPECT_TRUE(atTheEnd.contains(HPoint(INT_MAX, 5)));
  EXPECT_FALSE(atTheEnd.contains(HPoint(INT_MIN, 5)));
  EXPECT_TRUE(atTheEnd.intersects(HRect(INT_MAX - 1, 5, 1, 1)));
}

TEST(HRect, IntersectsUnitesAndIntersects) {
  HRect a(0, 0, 10, 10);
  EXPECT_TRUE(a.intersects(HRect(9, 9, 5, 5)));
  EXPECT_FALSE(a.intersects(HRect(10, 0, 5, 5)));  // touching edges only
  EXPECT_FALSE(a.intersects(HRect(0, 10, 5, 5)));
  // The union spans x from 0 to 25 and y from -5 to 10, hence the height of 15.
  expectRect(a.united(HRect(20, -5, 5, 5)), 0, -5, 25, 15);
  expectRect(a.intersected(HRect(5, 5, 10, 10)), 5, 5, 5, 5);
  // Without overlap the result is empty but still has a position, the larger of the two origins.
  expectRect(a.intersected(HRect(20, 20, 5, 5)), 20, 20, 0, 0);
  EXPECT_TRUE(a.equals(HRect(0, 0, 10, 10)));
  EXPECT_FALSE(a.equals(HRect(0, 0, 10, 11)));
}

TEST(HBox, SizeCountsBothEdges) {
  HBox box(0, 0, 9, 9);
  EXPECT_EQ(box.size().cx, 10);
  EXPECT_EQ(box.size().cy, 10);
  // The size is the absolute difference plus one, so reversed edges work too: 5 - 1 + 1 = 5 and 8
  // - 2 + 1 = 7.
  EXPECT_EQ(HBox(5, 8, 1, 2).size().cx, 5);  // reversed edges
  EXPECT_EQ(HBox(5, 8, 1, 2).size().cy, 7);
  // The conversion takes plain differences, so the same box becomes 9 wide here although size()
  // reports 10.
  expectRect(HRect(box), 0, 0, 9, 9);
  // Halves are truncated: (-3 + 4) / 2 gives 0 and (-3 + 8) / 2 gives 2. The sum in the INT_MAX
  // case below does not fit in an int.
  EXPECT_EQ(HBox(-3, -3, 4, 8).centre().x, 0);
  EXPECT_EQ(HBox(-3, -3, 4, 8).centre().y, 2);
  EXPECT_EQ(HBox(INT_MAX - 1, 0, INT_MAX, 0).centre().x, INT_MAX - 1);
}

TEST(HBox, UnitedIntersectedOffset) {
  HBox a(0, 0, 10, 10);
  expectBox(a.united(HBox(5, -5, 20, 5)), 0, -5, 20, 10);
  expectBox(a.intersected(HBox(5, -5, 20, 5)), 5, 0, 10, 5);
  // Disjoint: zero size at the larger left and top.
  expectBox(a.intersected(HBox(30, 40, 50, 60)), 30, 40, 30, 40);
  // offset changes the box itself, so the test moves a copy.
  HBox moved = a;
  moved.offset(3, -4);
  expectBox(moved, 3, -4, 13, 6);
  HBox copied;
  copied.copy(moved);
  expectBox(copied, 3, -4, 13, 6);
}

TEST(HPoint, OriginsAndOffsets) {
  HPoint p;
  p.setFromRectOrigin(HRect(7, 8, 1, 1));
  EXPECT_EQ(p.x, 7);
  EXPECT_EQ(p.y, 8);
  p.offset(-10, 2);
  EXPECT_EQ(p.x, -3);
  EXPECT_EQ(p.y, 10);
  HOffset offset;
  offset.setFromRectOrigin(HRect(-1, 2, 3, 4));
  EXPECT_EQ(offset.dx, -1);
  EXPECT_EQ(offset.dy, 2);
}
