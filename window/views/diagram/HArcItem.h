#pragma once

#include "foundation/geometry/HArc.h"
#include "window/views/diagram/HRouteItem.h"

// A circular arc as a route; the sign of its radius value picks the side
// it bulges to.
class HArcItem : public HRouteItem {
 public:
  // From (1, 0) to (0, 1) with the radius value; black.
  HArcItem(int radiusValue, int penWidth);

  // Centre, start and end move with the position.
  void moveTo(int x, int y) override;
  void draw(HCanvas& canvas, const HRect& clip) override;
  // The bounds are the arc's; the context is not used.
  void layout(HPaintContext& context) override;
  // Exact: within the tolerance of the circle and inside the arc's angle.
  HLayoutItem* hitTest(const HPoint& point, int exact) override;
  // Keeps the radius value; the bounds become the arc's.
  void setPoints(const HPoint& start, const HPoint& end) override;
  // The arc's middle, moved in by the pen width.
  HPoint& midPoint(HPoint& out) const override;

  // The arc, then the head at its end filled in its colour.
  void drawWithArrow(HCanvas& canvas) const;

  const HArc& arc() const { return arc_; }

 private:
  HArc arc_;
};
