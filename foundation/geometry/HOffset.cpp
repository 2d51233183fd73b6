/*
 * Takes a displacement from a rectangle's origin, ignoring its size.
 */
#include "foundation/geometry/HOffset.h"

#include "foundation/geometry/HRect.h"

void HOffset::setFromRectOrigin(const HRect& rect) {
  dx = rect.x;
  dy = rect.y;
}
