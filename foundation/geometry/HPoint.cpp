/*
 * Places a point at a rectangle's origin or shifts it, wrapping at 32 bits.
 */
#include "foundation/geometry/HPoint.h"

#include "foundation/geometry/HRect.h"
#include "foundation/geometry/coordinates.h"

void HPoint::setFromRectOrigin(const HRect& rect) {
  x = rect.x;
  y = rect.y;
}

void HPoint::offset(int dx, int dy) {
  x = wrappedSum(x, dx);
  y = wrappedSum(y, dy);
}
