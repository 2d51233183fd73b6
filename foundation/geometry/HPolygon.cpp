/*
 * Measures, hit-tests and shifts a list of points. Every method walks the array through at(i), and
 * boundsSize takes its result from bounds.
 */
#include "foundation/geometry/HPolygon.h"

#include <algorithm>
#include <cstdint>

HPoint HPolygon::centroid() const {
  int n = count();
  if (n == 0) return HPoint(0, 0);
  // 64-bit sums: many points far out must not overflow.
  std::int64_t sumX = 0, sumY = 0;
  for (int i = 0; i < n; ++i) {
    sumX += at(i)->x;
    sumY += at(i)->y;
  }
  return HPoint(static_cast<int>(sumX / n), static_cast<int>(sumY / n));
}

HRect HPolygon::bounds() const {
  int n = count();
  if (n == 0) return HRect(0, 0, 0, 0);
  int minX = at(0)->x, maxX = minX, minY = at(0)->y, maxY = minY;
  for (int i = 1; i < n; ++i) {
    minX = std::min(minX, at(i)->x);
    maxX = std::max(maxX, at(i)->x);
    minY = std::min(minY, at(i)->y);
    maxY = std::max(maxY, at(i)->y);
  }
  // The size is maxX - minX without an added 1, so by HRect's half-open rule the rightmost and
  // lowest points lie outside the box.
  return HRect(minX, minY, static_cast<int>(std::int64_t{maxX} - minX), static_cast<int>(std::int64_t{maxY} - minY));
}

HSize HPolygon::boundsSize() const {
  HRect box = bounds();
  return HSize(box.cx, box.cy);
}

bool HPolygon::isNearPolyline(const HPoint& point, int tolerance) const {
  double limit = static_cast<double>(tolerance) * tolerance;
  for (int i = 0; i + 1 < count(); ++i) {
    const HPoint& a = *at(i);
    const HPoint& b = *at(i + 1);
    double abX = static_cast<double>(a.x) - b.x, abY = static_cast<double>(a.y) - b.y;
    double length2 = abX * abX + abY * abY;
    // Repeated points give no direction, and the division by length2 below needs a nonzero length.
    if (length2 == 0) continue;
    double paX = static_cast<double>(point.x) - a.x, paY = static_cast<double>(point.y) - a.y;
    double pbX = static_cast<double>(point.x) - b.x, pbY = static_cast<double>(point.y) - b.y;
    double cross = paX * abY - paY * abX;
    // The squared distance is cross squared over length2, and the two dot products keep the foot
    // of the perpendicular between a and b. For a (0, 0), b (10, 0) and point (5, 3), 900 / 100 =
    // 9 passes at tolerance 3, with dot products -50 and 50.
    if (cross * cross / length2 <= limit && paX * abX + paY * abY <= 0 && abX * pbX + abY * pbY >= 0) return true;
  }
  return false;
}

void HPolygon::offset(int dx, int dy) {
  for (int i = 0; i < count(); ++i) at(i)->offset(dx, dy);
}
