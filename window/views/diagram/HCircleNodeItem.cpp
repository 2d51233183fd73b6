/*
 * Sizes a circle and finds where lines leave it, by scaling the vector between the two centres to
 * the anchor distance.
 */
#include "window/views/diagram/HCircleNodeItem.h"

#include <cmath>

#include "foundation/geometry/HSize.h"
#include "window/views/diagram/diagramCell.h"

HCircleNodeItem::HCircleNodeItem(int radius, const HColor* color)
    : radius_(radius), color_(color ? *color : HColor(0, 0, 0)), anchorDistance_(diagramCellSize().cy * 3 / 4) {}

void HCircleNodeItem::measure(HPaintContext&, HSize& size) { size = HSize(2 * radius_, 2 * radius_); }

HPoint& HCircleNodeItem::anchorToward(HPoint& out, const HRect& other) const {
  HPoint c;
  center(c);
  double dx = static_cast<double>(other.x) + other.cx / 2 - c.x;
  double dy = static_cast<double>(other.y) + other.cy / 2 - c.y;
  // Without a direction the division below would be by zero.
  if (dx == 0 && dy == 0) {
    out = c;
    return out;
  }
  // With a cell height of 17 the distance is 12. For an offset of (30, 40), 50 long, k is 0.24 and
  // the anchor lies (7, 9) from the centre, fractions dropped.
  double k = anchorDistance_ / std::sqrt(dx * dx + dy * dy);
  out = HPoint(c.x + static_cast<int>(dx * k), c.y + static_cast<int>(dy * k));
  return out;
}
