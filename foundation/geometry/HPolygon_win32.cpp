#include <windows.h>

#include <vector>

#include "foundation/geometry/HPolygon.h"

bool HPolygon::containsPoint(const HPoint& point) const {
  std::vector<POINT> points(static_cast<std::size_t>(count()));
  for (int i = 0; i < count(); ++i) points[static_cast<std::size_t>(i)] = {at(i)->x, at(i)->y};
  HRGN region = CreatePolygonRgn(points.data(), count(), WINDING);
  // Fewer than three points make no region: nothing is inside.
  if (!region) return false;
  bool inside = PtInRegion(region, point.x, point.y) != 0;
  DeleteObject(region);
  return inside;
}
