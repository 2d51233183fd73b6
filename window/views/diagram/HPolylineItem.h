#pragma once

#include "foundation/geometry/HPolygon.h"
#include "window/views/diagram/HRouteItem.h"

class HArrowHead;

// A line through points. Subclasses draw it and say where its middle is;
// the HTML rule is one.
class HPolylineItem : public HRouteItem {
 public:
  // No points, black, pen width 0.
  HPolylineItem() = default;
  // From start to end; a null colour is black.
  HPolylineItem(const HPoint& start, const HPoint& end, const HColor* color = nullptr, int penWidth = 0);

  // Every point moves with the position.
  void moveTo(int x, int y) override;
  // Exact: within the tolerance of the line (half the pen, at least 3).
  HLayoutItem* hitTest(const HPoint& point, int exact) override;
  // Exactly the two points; the position is start and the size reaches to
  // end (negative when end lies left of or above start).
  void setPoints(const HPoint& start, const HPoint& end) override;

  // The second point; sets out and returns it.
  HPoint& endPoint(HPoint& out) const;
  // The head that points from the first point to the second, as wide as
  // the pen; the caller deletes it.
  HArrowHead* newArrowHead() const;
  // The line, then its head filled in the line's colour.
  void drawWithArrow(HCanvas& canvas) const;

  const HPolygon& points() const { return points_; }

 protected:
  // The line in its colour and pen width.
  void drawLine(HCanvas& canvas) const;

  HPolygon points_;
};
