#pragma once

#include "foundation/geometry/HColor.h"
#include "foundation/geometry/HPoint.h"
#include "window/views/scene/HLayoutItem.h"

// The line of a connector: a polyline or an arc between two end points,
// with the point where a label sits.
class HRouteItem : public HLayoutItem {
 public:
  // Runs between the two points; the bounds follow.
  virtual void setPoints(const HPoint& start, const HPoint& end) = 0;
  // Sets out and returns it.
  virtual HPoint& midPoint(HPoint& out) const = 0;

  const HColor& color() const { return color_; }
  int penWidth() const { return penWidth_; }
  void setPenWidth(int width) { penWidth_ = width; }

  // The background is ignored; a null foreground keeps the colour.
  void setColor(const HColor* background, const HColor* foreground) override;

 protected:
  // The pixels either side of the line that still count as a hit.
  int hitTolerance() const;

  HColor color_{0, 0, 0};
  int penWidth_ = 0;
};
