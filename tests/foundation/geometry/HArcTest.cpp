#include "foundation/geometry/HArc.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>

namespace {
constexpr double kPi = 3.14159265358979323846;

HPoint onCircle(double degrees, double r) {
  double t = degrees * kPi / 180;
  // Counter-clockwise on the screen: y grows downwards.
  return HPoint(static_cast<int>(std::lround(r * std::cos(t))), static_cast<int>(std::lround(-r * std::sin(t))));
}

// Angle of a direction on the screen, counter-clockwise from 3 o'clock.
double angleOf(const HPoint& p) {
  double a = std::atan2(-static_cast<double>(p.y), p.x) * 180 / kPi;
  return a < 0 ? a + 360 : a;
}

double sweep(double from, double to) { return std::fmod(to - from + 720, 360); }

HArc arcAroundOrigin(double startDegrees, double endDegrees) {
  HArc arc;
  arc.centre = HPoint(0, 0);
  arc.start = onCircle(startDegrees, 1000);
  arc.end = onCircle(endDegrees, 1000);
  arc.radius = 1000;
  return arc;
}
}  // namespace

TEST(HArc, SetPointsPlacesTheCentre) {
  struct Case {
    int radiusValue;
    int centreX, centreY, radius;
  };
  // The chord from (0, 0) to (10, 0).
  const Case cases[] = {
      {5, 5, 0, 5},
      {-5, 5, 0, 5},  // a half circle either way
      {10, 5, 8, 10},
      {-10, 5, -8, 10},  // the sign picks the side
      {3, 5, -6, 8},
      {-3, 5, 6, 8},              // below half the chord: a larger circle, other side
      {0, 5, -2499999, 2500000},  // almost straight
  };
  for (const Case& c : cases) {
    HArc arc;
    arc.setPoints(0, 0, 10, 0, c.radiusValue);
    EXPECT_EQ(arc.centre.x, c.centreX) << c.radiusValue;
    EXPECT_EQ(arc.centre.y, c.centreY) << c.radiusValue;
    EXPECT_EQ(arc.radius, c.radius) << c.radiusValue;
    EXPECT_EQ(arc.radiusValue, c.radiusValue);
  }
  HArc point;
  point.radius = 7;
  point.setPoints(3, 4, 3, 4, 20);
  EXPECT_EQ(point.centre.x, 3);
  EXPECT_EQ(point.centre.y, 4);
  EXPECT_EQ(point.radius, 7);  // left as it was
}

TEST(HArc, AlmostStraightArcsStayInRange) {
  // A long chord with a radius value of 0 puts the circle far beyond the
  // coordinate range; everything saturates instead of overflowing.
  HArc arc;
  arc.setPoints(-100000, 0, 100000, 1, 0);
  EXPECT_EQ(arc.radius, INT_MAX);
  EXPECT_GT(std::abs(static_cast<double>(arc.centre.y)), 1e9);
  HRect bounds = arc.bounds();
  EXPECT_LE(bounds.x, -100000);
  EXPECT_GE(static_cast<double>(bounds.x) + bounds.cx, 100000);
  arc.hitTest(HPoint(0, 0), 3);
  arc.midPoint(2);
  delete arc.endArrowHead(4);
  arc.setPoints(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0);
  arc.bounds();
  arc.midPoint(0);
}

TEST(HArc, InArcFollowsTheAngles) {
  // Against the angle sweep from start to end, counter-clockwise, over arcs
  // in every pair of quadrants, short and long within one quadrant.
  for (double from = 3; from < 360; from += 29) {
    for (double to = 10; to < 360; to += 23) {
      HArc arc = arcAroundOrigin(from, to);
      double s = angleOf(arc.start), e = angleOf(arc.end);
      for (double at = 0.5; at < 360; at += 2) {
        HPoint p = onCircle(at, 1000);
        double a = angleOf(p);
        if (std::fabs(sweep(s, a)) < 1 || std::fabs(sweep(a, s)) < 1 || std::fabs(sweep(e, a)) < 1 ||
            std::fabs(sweep(a, e)) < 1)
          continue;  // right at an end: the integer points decide
        bool expected = sweep(s, a) < sweep(s, e);
        ASSERT_EQ(arc.inArc(p), expected) << "arc " << from << " to " << to << ", point at " << at;
      }
    }
  }
}

TEST(HArc, BoundsOfHalfAndQuarterArcs) {
  struct Case {
    double from, to;
    int x, y, cx, cy;
  };
  const Case cases[] = {
      {0, 180, -1000, -1000, 2000, 1000},  // the upper half
      {180, 0, -1000, 0, 2000, 1000},      // the lower half
      {90, 180, -1000, -1000, 1000, 1000},
      {45, 315, -1000, -1000, 1707, 2000},  // all but the right-hand quarter
  };
  for (const Case& c : cases) {
    HRect r = arcAroundOrigin(c.from, c.to).bounds();
    EXPECT_EQ(r.x, c.x) << c.from << " to " << c.to;
    EXPECT_EQ(r.y, c.y) << c.from << " to " << c.to;
    EXPECT_EQ(r.cx, c.cx) << c.from << " to " << c.to;
    EXPECT_EQ(r.cy, c.cy) << c.from << " to " << c.to;
  }
  HArc upper = arcAroundOrigin(0, 180);
  EXPECT_EQ(upper.boundsOrigin().y, -1000);
  EXPECT_EQ(upper.boundsSize().cx, 2000);
}

TEST(HArc, HitTestAndMidPoint) {
  HArc upper;
  upper.setPoints(10, 0, -10, 0, 10);  // centre (0, 0), over the top
  ASSERT_EQ(upper.centre.x, 0);
  ASSERT_EQ(upper.centre.y, 0);
  EXPECT_TRUE(upper.hitTest(HPoint(0, -10), 0));
  EXPECT_TRUE(upper.hitTest(HPoint(0, -12), 2));
  EXPECT_FALSE(upper.hitTest(HPoint(0, -13), 2));
  EXPECT_FALSE(upper.hitTest(HPoint(0, 10), 2));  // the lower half is not part of it
  EXPECT_FALSE(upper.hitTest(HPoint(0, 0), 2));
  EXPECT_EQ(upper.midPoint(0).x, 0);
  EXPECT_EQ(upper.midPoint(0).y, -10);
  EXPECT_EQ(upper.midPoint(3).y, -7);

  HArc lower;
  lower.setPoints(-10, 0, 10, 0, 10);
  EXPECT_EQ(lower.midPoint(3).y, 7);
  HArc none;
  none.setPoints(4, 5, 4, 5, 1);
  EXPECT_EQ(none.midPoint(1).x, 4);
}

TEST(HArc, ArrowHeads) {
  HArrowHead head(HPoint(0, 0), HPoint(100, 0), 3);  // width 6, length 24
  ASSERT_EQ(head.count(), 3);
  EXPECT_EQ(head.at(0)->x, 103);
  EXPECT_EQ(head.at(0)->y, 0);
  EXPECT_EQ(head.at(1)->x, 76);
  EXPECT_EQ(head.at(1)->y, -6);
  EXPECT_EQ(head.at(2)->x, 76);
  EXPECT_EQ(head.at(2)->y, 6);

  HArrowHead wide(HPoint(0, 0), HPoint(0, 100), 10);  // width 20, length 20
  EXPECT_EQ(wide.at(0)->y, 110);
  EXPECT_EQ(wide.at(1)->y, 80);
  EXPECT_EQ(wide.at(2)->y, 80);
  EXPECT_EQ(std::abs(wide.at(1)->x - wide.at(2)->x), 40);

  HArrowHead still(HPoint(5, 5), HPoint(5, 5), 3);  // no direction: all at the tip
  EXPECT_EQ(still.at(1)->x, 5);

  // Along the tangent at the end of the upper half circle (pointing down).
  HArc upper;
  upper.setPoints(10, 0, -10, 0, 10);
  std::unique_ptr<HArrowHead> tip(upper.endArrowHead(3));
  EXPECT_EQ(tip->at(0)->x, -10);
  EXPECT_EQ(tip->at(0)->y, 3);
  EXPECT_EQ(tip->at(1)->y, -24);
}
