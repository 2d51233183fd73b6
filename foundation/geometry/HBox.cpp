/*
 * Does the edge arithmetic of integer rectangles, widening to 64 bits where a difference or sum of
 * two edges could exceed int.
 */
#include "foundation/geometry/HBox.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "foundation/geometry/HRect.h"
#include "foundation/geometry/coordinates.h"

HBox::HBox(const HRect& rect)
    : left(rect.x), top(rect.y), right(wrappedSum(rect.x, rect.cx)), bottom(wrappedSum(rect.y, rect.cy)) {}

HSize HBox::size() const {
  // The absolute difference makes swapped edges give the same size; coinciding edges count as 1.
  return HSize(wrappedSum(std::llabs(std::int64_t{right} - left), 1),
               wrappedSum(std::llabs(std::int64_t{bottom} - top), 1));
}

HPoint HBox::centre() const {
  // The division rounds towards zero: edges 0 and 9 give 4, edges -3 and 0 give -1.
  return HPoint(static_cast<int>((std::int64_t{left} + right) / 2), static_cast<int>((std::int64_t{top} + bottom) / 2));
}

void HBox::offset(int dx, int dy) {
  left = wrappedSum(left, dx);
  right = wrappedSum(right, dx);
  top = wrappedSum(top, dy);
  bottom = wrappedSum(bottom, dy);
}

HBox HBox::united(const HBox& other) const {
  // An empty box still contributes its edges: uniting (5,5,9,9) with a default box gives
  // (0,0,9,9).
  return HBox(std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
              std::max(bottom, other.bottom));
}

bool HBox::contains(const HPoint& point) const {
  return left <= point.x && point.x < right && top <= point.y && point.y < bottom;
}

HBox HBox::intersected(const HBox& other) const {
  HBox result(std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
              std::min(bottom, other.bottom));
  // (0,0,4,4) and (6,1,9,3) first give right 4 below left 6; raising it yields (6,1,6,3), which
  // contains no point.
  if (result.right < result.left) result.right = result.left;
  if (result.bottom < result.top) result.bottom = result.top;
  return result;
}
