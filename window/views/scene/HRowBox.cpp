/*
 * Places the children side by side, each at the sum of the widths before it, after the base layout
 * has sized them.
 */
#include "window/views/scene/HRowBox.h"

#include <algorithm>

#include "foundation/geometry/HPoint.h"
#include "window/views/scene/HPaintContext.h"

void HRowBox::layout(HPaintContext& context) {
  HBoxGroup::layout(context);
  int width = 0;
  int height = 0;
  for (int i = 0; i < children().count(); ++i) {
    HLayoutItem* child = children().at(i);
    child->moveTo(bounds.x + width, bounds.y);
    width += child->bounds.cx;
    height = std::max(height, child->bounds.cy);
  }
  resize(width, height);
}

HLayoutItem* HRowBox::hitTest(const HPoint& point, int exact) {
  if (HLayoutItem* child = childAt(point)) return child->hitTest(point, exact);
  // An inexact miss falls to the first child, even past the row's right end, but not left of the
  // row.
  if (exact || children().count() == 0 || point.x < bounds.x) return nullptr;
  return children().at(0)->hitTest(point, 0);
}
