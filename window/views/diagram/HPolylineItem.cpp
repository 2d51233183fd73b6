/*
 * Stores a line as points and keeps its bounds in step with them when it is set or moved.
 */
#include "window/views/diagram/HPolylineItem.h"

#include "foundation/geometry/HArc.h"

HPolylineItem::HPolylineItem(const HPoint& start, const HPoint& end, const HColor* color, int penWidth) {
  // Inside a constructor this call runs this class's version, even when a subclass overrides it.
  setPoints(start, end);
  if (color) color_ = *color;
  penWidth_ = penWidth;
}

void HPolylineItem::moveTo(int x, int y) {
  // Comes before setPosition, because the offset is measured from the old position.
  points_.offset(x - bounds.x, y - bounds.y);
  setPosition(x, y);
}

HLayoutItem* HPolylineItem::hitTest(const HPoint& point, int exact) {
  // With exact zero the point is not examined and the line counts as hit.
  if (!exact) return this;
  return points_.isNearPolyline(point, hitTolerance()) ? this : nullptr;
}

void HPolylineItem::setPoints(const HPoint& start, const HPoint& end) {
  points_.clear();
  points_.addPoint(start);
  points_.addPoint(end);
  setPosition(start.x, start.y);
  resize(end.x - start.x, end.y - start.y);
}

HPoint& HPolylineItem::endPoint(HPoint& out) const {
  // Needs setPoints to have run, as an empty line has no second point.
  out = *points_.at(1);
  return out;
}

HArrowHead* HPolylineItem::newArrowHead() const { return new HArrowHead(*points_.at(0), *points_.at(1), penWidth_); }
