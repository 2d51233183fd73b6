/*
 * Keeps a circular arc and the item's bounds in step. New end points recompute the arc with the
 * radius value it already has, while a move only shifts its three points.
 */
#include "window/views/diagram/HArcItem.h"

HArcItem::HArcItem(int radiusValue, int penWidth) {
  arc_.centre = HPoint(0, 0);
  arc_.start = HPoint(1, 0);
  arc_.end = HPoint(0, 1);
  arc_.radiusValue = 1;
  arc_.radius = 1;
  arc_.setPoints(arc_.start.x, arc_.start.y, arc_.end.x, arc_.end.y, radiusValue);
  penWidth_ = penWidth;
}

void HArcItem::moveTo(int x, int y) {
  // The shift is measured from the old position, so it must be taken before setPosition changes
  // that.
  int dx = x - bounds.x;
  int dy = y - bounds.y;
  arc_.centre.offset(dx, dy);
  arc_.start.offset(dx, dy);
  arc_.end.offset(dx, dy);
  setPosition(x, y);
}

void HArcItem::layout(HPaintContext&) { bounds = arc_.bounds(); }

HLayoutItem* HArcItem::hitTest(const HPoint& point, int exact) {
  // Without the exact test, any point counts as a hit.
  if (!exact) return this;
  return arc_.hitTest(point, hitTolerance()) ? this : nullptr;
}

void HArcItem::setPoints(const HPoint& start, const HPoint& end) {
  arc_.setPoints(start.x, start.y, end.x, end.y, arc_.radiusValue);
  bounds = arc_.bounds();
}

HPoint& HArcItem::midPoint(HPoint& out) const {
  out = arc_.midPoint(penWidth_);
  return out;
}
