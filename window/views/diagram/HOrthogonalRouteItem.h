#pragma once

#include "window/views/diagram/HPolylineItem.h"

// A route of vertical and horizontal segments: down from the start to a
// bend line, across, and down to the end.
class HOrthogonalRouteItem : public HPolylineItem {
 public:
  // The bend lies halfway for offset 0, offset below the start for a
  // positive offset and above the end for a negative one, never outside
  // the two ends' heights.
  explicit HOrthogonalRouteItem(int bendOffset = 0, const HColor* color = nullptr, int penWidth = 0);

  void setPoints(const HPoint& start, const HPoint& end) override;
  // The middle of the middle segment.
  HPoint& midPoint(HPoint& out) const override;
  void draw(HCanvas& canvas, const HRect& clip) override;

  int bendOffset() const { return bendOffset_; }

 private:
  int bendOffset_;
};
