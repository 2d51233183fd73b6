#pragma once

#include "foundation/containers/HPairArray.h"
#include "foundation/geometry/HPolygon.h"

// Appends the polygon's points to out as the (x, y) pairs the canvas draws.
inline void appendPolygonPoints(const HPolygon& polygon, HPairArray& out) {
  for (int i = 0; i < polygon.count(); ++i) out.addPair(polygon.at(i)->x, polygon.at(i)->y);
}
