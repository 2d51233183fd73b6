#pragma once

#include "foundation/containers/HValueArray.h"
#include "foundation/geometry/HPoint.h"
#include "foundation/geometry/HRect.h"
#include "foundation/geometry/HSize.h"

// An array of points (capacity 20, grow-by 20; out of range the point 0, 0).
class HPolygon : public HValueArrayOf<HPoint> {
 public:
  static constexpr int kInitialCapacity = 20;
  static constexpr int kGrowBy = 20;

  HPolygon() : HValueArrayOf(kInitialCapacity, kGrowBy) {}

  void addPoint(const HPoint& point) { add(&point); }

  // Inside the polygon filled with the winding rule (a self-overlapping
  // outline counts its overlaps as inside), in the pixel sense of a
  // Windows polygon region: the right and bottom edges are outside.
  bool containsPoint(const HPoint& point) const;
  // The integer average of the points; (0, 0) when there are none.
  HPoint centroid() const;
  // From the smallest to the largest x and y; (0, 0, 0, 0) when empty.
  HRect bounds() const;
  HSize boundsSize() const;
  // Within tolerance of a segment of the open polyline (the last point is not
  // joined to the first), measured at right angles to it.
  bool isNearPolyline(const HPoint& point, int tolerance) const;
  void offset(int dx, int dy);
};
