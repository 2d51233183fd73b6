#include "foundation/geometry/HRect.h"

#include <cstdint>

#include "foundation/geometry/HBox.h"
#include "foundation/geometry/HPoint.h"
#include "foundation/geometry/coordinates.h"

HRect::HRect(const HBox& box)
    : cx(wrappedSum(box.right, -std::int64_t{box.left})),
      cy(wrappedSum(box.bottom, -std::int64_t{box.top})),
      x(box.left),
      y(box.top) {}

// The far edges are formed in 64 bits: a rectangle reaching the end of the
// coordinate range must not wrap round to the other side.
bool HRect::contains(const HPoint& point) const {
  return x <= point.x && point.x < std::int64_t{x} + cx && y <= point.y && point.y < std::int64_t{y} + cy;
}

bool HRect::intersects(const HRect& other) const {
  return x < std::int64_t{other.x} + other.cx && other.x < std::int64_t{x} + cx &&
         y < std::int64_t{other.y} + other.cy && other.y < std::int64_t{y} + cy;
}

bool HRect::equals(const HRect& other) const {
  return cx == other.cx && cy == other.cy && x == other.x && y == other.y;
}

HRect HRect::united(const HRect& other) const { return HRect(HBox(*this).united(HBox(other))); }

HRect HRect::intersected(const HRect& other) const { return HRect(HBox(*this).intersected(HBox(other))); }
