/*
 * Builds polygons point by point and queries them in two ways: as an open line, by distance, and
 * as a filled area, by winding. Bounds and centroid are taken from the same stored points, and
 * offset moves those points in place. Degenerate shapes, such as no points, two points or a
 * repeated point, must give defined answers.
 */
#include "foundation/geometry/HPolygon.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {
void addAll(HPolygon& polygon, std::initializer_list<HPoint> points) {
  for (const HPoint& p : points) polygon.addPoint(p);
}
}  // namespace

TEST(HPolygon, BoundsAndCentroid) {
  HPolygon empty;
  EXPECT_EQ(empty.bounds().cx, 0);
  EXPECT_EQ(empty.centroid().x, 0);
  EXPECT_EQ(empty.at(3)->x, 0);  // out of range: the point 0, 0

  HPolygon two;
  addAll(two, {HPoint(3, 4), HPoint(-1, 10)});
  // The size is largest minus smallest coordinate without adding one: 3 - (-1) = 4. The centroid
  // is the mean of the points, (3 - 1) / 2 = 1 and (4 + 10) / 2 = 7.
  HRect bounds = two.bounds();
  EXPECT_EQ(bounds.x, -1);
  EXPECT_EQ(bounds.y, 4);
  EXPECT_EQ(bounds.cx, 4);
  EXPECT_EQ(bounds.cy, 6);
  EXPECT_EQ(two.boundsSize().cy, 6);
  EXPECT_EQ(two.centroid().x, 1);
  EXPECT_EQ(two.centroid().y, 7);

  // Far beyond the working range of screens the bounds still hold.
  HPolygon far;
  addAll(far, {HPoint(2000000000, 2000000000), HPoint(2000000010, 2000000005)});
  EXPECT_EQ(far.bounds().x, 2000000000);
  EXPECT_EQ(far.bounds().cx, 10);
  // The two x values add up to 4000000010, more than an int holds, so the mean needs a wider sum.
  EXPECT_EQ(far.centroid().x, 2000000005);

  HPolygon many;
  for (int i = 0; i < 45; ++i) many.addPoint(HPoint(i, -i));
  EXPECT_EQ(many.count(), 45);
  EXPECT_EQ(many.at(44)->y, -44);
  many.offset(1, 1);
  EXPECT_EQ(many.at(44)->x, 45);
  EXPECT_EQ(many.at(44)->y, -43);
}

TEST(HPolygon, NearPolyline) {
  HPolygon line;
  // The repeated last point makes a segment of zero length, which has no direction to measure
  // against.
  addAll(line, {HPoint(0, 0), HPoint(10, 0), HPoint(10, 10), HPoint(10, 10)});
  struct Case {
    int x, y, tolerance;
    bool near;
  };
  // The tolerance reaches sideways from a segment, not past its ends: (-1, 0) is only 1 away from
  // the first point yet fails with tolerance 5.
  const Case cases[] = {
      {5, 2, 2, true},  {5, 3, 2, false},   {-1, 0, 5, false},  // beyond the first point
      {12, 5, 2, true}, {10, 11, 5, false},                     // beyond the last point
      {0, 5, 1, false},                                         // the outline is not closed
      {10, 0, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(line.isNearPolyline(HPoint(c.x, c.y), c.tolerance), c.near) << c.x << "," << c.y;
}

TEST(HPolygon, ContainsPointByWinding) {
  HPolygon square;
  addAll(square, {HPoint(0, 0), HPoint(10, 0), HPoint(10, 10), HPoint(0, 10)});
  // A five-pointed star drawn in one stroke: its middle is covered twice and
  // belongs to the polygon under the winding rule.
  HPolygon star;
  addAll(star, {HPoint(50, 0), HPoint(79, 90), HPoint(2, 35), HPoint(97, 35), HPoint(20, 90)});
  struct Case {
    const HPolygon* polygon;
    int x, y;
    bool inside;
  };
  // For the square, points on the left and top edges are inside and points on the right and bottom
  // edges are outside, so adjoining shapes do not both claim a shared edge.
  const Case cases[] = {
      {&square, 0, 0, true},   {&square, 9, 9, true},   {&square, 5, 0, true},   {&square, 0, 5, true},
      {&square, 10, 5, false}, {&square, 5, 10, false}, {&square, -1, 5, false}, {&square, 50, 50, false},
      {&star, 50, 50, true},   {&star, 50, 10, true},   {&star, 10, 37, true},   {&star, 50, 85, false},
      {&star, 5, 5, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.polygon->containsPoint(HPoint(c.x, c.y)), c.inside) << c.x << "," << c.y;

  // Two points enclose no area, so even a point lying on the segment is not contained.
  HPolygon segment;
  addAll(segment, {HPoint(0, 0), HPoint(10, 10)});
  EXPECT_FALSE(segment.containsPoint(HPoint(5, 5)));
}
