/*
 * Computes where a connector line leaves a box. Each axis first gets the edge facing the other
 * item if there is a gap on that side, and the centre otherwise. Then the axis with the smaller
 * centre distance goes back to the middle.
 */
#include "window/views/diagram/HBoxNodeItem.h"

#include <cstdlib>

HBoxNodeItem::HBoxNodeItem(const HSize& size, int penWidth, const HColor* fill, const HColor* border)
    : size_(size),
      penWidth_(penWidth),
      fill_(fill ? *fill : HColor(255, 255, 255)),
      border_(border ? *border : HColor(0, 0, 0)) {}

void HBoxNodeItem::measure(HPaintContext&, HSize& size) { size = size_; }

HPoint& HBoxNodeItem::anchorToward(HPoint& out, const HRect& other) const {
  HPoint own;
  center(own);
  out = own;
  // Edges are summed in 64 bits, as position plus size could overflow an int.
  long long right = static_cast<long long>(bounds.x) + bounds.cx;
  long long bottom = static_cast<long long>(bounds.y) + bounds.cy;
  if (static_cast<long long>(other.x) + other.cx < bounds.x) out.x = bounds.x;
  if (right < other.x) out.x = static_cast<int>(right);
  if (static_cast<long long>(other.y) + other.cy < bounds.y) out.y = bounds.y;
  if (bottom < other.y) out.y = static_cast<int>(bottom);
  long long otherX = static_cast<long long>(other.x) + other.cx / 2;
  long long otherY = static_cast<long long>(other.y) + other.cy / 2;
  // The side across the larger distance is the one the line leaves by.
  if (std::llabs(own.x - otherX) < std::llabs(own.y - otherY)) {
    // Leaves by the top or bottom. A tie goes to the other branch, so to the left or right side.
    // With centre (20, 10), right edge 40 and the other centre at (100, 30), 80 beats 20 and the
    // anchor is (40, 10).
    out.x = own.x;
  } else {
    out.y = own.y;
  }
  return out;
}
