/*
 * Builds a route with a horizontal bend by inserting points between the two ends that the base
 * class stores. The middle and the drawing work from those points, so setPoints has to run before
 * midPoint.
 */
#include "window/views/diagram/HOrthogonalRouteItem.h"

#include <algorithm>

HOrthogonalRouteItem::HOrthogonalRouteItem(int bendOffset, const HColor* color, int penWidth)
    : bendOffset_(bendOffset) {
  if (color) color_ = *color;
  penWidth_ = penWidth;
}

void HOrthogonalRouteItem::setPoints(const HPoint& start, const HPoint& end) {
  HPolylineItem::setPoints(start, end);
  // For heights 10 to 50 the bend is at 30 with offset 0, at 25 with 15 and at 35 with -15; an
  // offset of 60 gives 70, clamped to 50.
  long long bend = (static_cast<long long>(start.y) + end.y) / 2;
  if (bendOffset_ > 0) bend = static_cast<long long>(start.y) + bendOffset_;
  if (bendOffset_ < 0) bend = static_cast<long long>(end.y) + bendOffset_;
  // Clamped to the start first, then to the end: a route that climbs
  // bends at the end's height.
  bend = std::max<long long>(bend, start.y);
  bend = std::min<long long>(bend, end.y);
  int bendY = static_cast<int>(bend);
  HPoint first(start.x, bendY);
  points_.insertAt(1, &first);
  // Ends in one column need no segment across, so the route keeps three points.
  if (start.x != end.x) {
    HPoint second(end.x, bendY);
    points_.insertAt(2, &second);
  }
}

HPoint& HOrthogonalRouteItem::midPoint(HPoint& out) const {
  // Four points average the second and third, the ends of the segment across; three points pick
  // the second twice, which is the bend itself.
  int n = points_.count();
  const HPoint* a = points_.at((n - 1) / 2);
  const HPoint* b = points_.at(n / 2);
  out = HPoint(static_cast<int>((static_cast<long long>(a->x) + b->x) / 2),
               static_cast<int>((static_cast<long long>(a->y) + b->y) / 2));
  return out;
}

void HOrthogonalRouteItem::draw(HCanvas& canvas, const HRect&) { drawLine(canvas); }
