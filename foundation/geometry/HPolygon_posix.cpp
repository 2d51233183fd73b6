#include "foundation/geometry/HPolygon.h"

// The pixel (x, y) is tested at its centre (x + 0.5, y + 0.5), which no edge
// through whole coordinates can pass, against the winding number of the
// outline: as a Windows region of the polygon it includes the left and top
// edges of a rectangle and leaves out the right and bottom ones.
bool HPolygon::containsPoint(const HPoint& point) const {
  int n = count();
  if (n < 3) return false;
  double px = point.x + 0.5, py = point.y + 0.5;
  int winding = 0;
  for (int i = 0; i < n; ++i) {
    const HPoint& a = *at(i);
    const HPoint& b = *at((i + 1) % n);
    double ax = a.x, ay = a.y, bx = b.x, by = b.y;
    // Side of the sample relative to the edge from a to b.
    double side = (bx - ax) * (py - ay) - (px - ax) * (by - ay);
    if (ay <= py && by > py && side > 0) ++winding;
    if (ay > py && by <= py && side < 0) --winding;
  }
  return winding != 0;
}
