#pragma once

#include "foundation/geometry/HPoint.h"
#include "foundation/geometry/HPolygon.h"
#include "foundation/geometry/HRect.h"
#include "foundation/geometry/HSize.h"

// A filled arrow head: three points, the first just beyond the tip.
class HArrowHead : public HPolygon {
 public:
  // Points from direction towards tip; size sets the width (at least 5) and,
  // through it, the length of the head.
  HArrowHead(const HPoint& direction, const HPoint& tip, int size);
};

// A circular arc that runs counter-clockwise on the screen from start to end.
class HArc {
 public:
  // The sign of radiusValue picks the side of the chord on which the centre
  // lies; a magnitude below half the chord gives a larger circle on the
  // other side. A radius value of 0 makes an almost straight arc.
  void setPoints(int startX, int startY, int endX, int endY, int radiusValue);

  // The rectangle of start, end and the extremes of the circle that the arc
  // passes.
  HRect bounds() const;
  HPoint boundsOrigin() const;
  HSize boundsSize() const;
  // Within tolerance of the circle and within the arc's angle.
  bool hitTest(const HPoint& point, int tolerance) const;
  // Whether the point's direction from the centre lies between the start's
  // and the end's.
  bool inArc(const HPoint& point) const;
  // The middle of the arc, moved inset towards the centre.
  HPoint midPoint(int inset) const;
  // A new arrow head at the end, along the tangent; the caller deletes it.
  HArrowHead* endArrowHead(int size) const;

  HPoint centre;
  HPoint start;
  HPoint end;
  int radiusValue = 0;
  int radius = 0;
};
