/*
 * Sizes the children through the base layout, then picks a placement by the available width: a
 * stack, a single row, or line flow through HFlowLayoutState. In the flow case the children go in
 * by list order, endLine finishes the last line, and the box's size is then read back from where
 * the children ended up.
 */
#include "window/views/scene/HFlowBox.h"

#include <algorithm>
#include <cstdint>

#include "window/views/scene/HFlowLayoutState.h"
#include "window/views/scene/HPaintContext.h"

void HFlowBox::layout(HPaintContext& context) {
  HBoxGroup::layout(context);
  const int available = context.area.cx;
  // The base layout has already made the box 0 x 0 at its position.
  if (available < 0) return;
  HPtrArray<HLayoutItem>& items = children();
  int width = 0;
  int height = 0;
  if (available == 0) {
    for (int i = 0; i < items.count(); ++i) {
      HLayoutItem* child = items.at(i);
      child->moveTo(bounds.x, bounds.y + height);
      height += child->bounds.cy;
      width = std::max(width, child->bounds.cx);
    }
    resize(width, height);
    return;
  }
  if (available == HPaintContext::kUnbounded) {
    for (int i = 0; i < items.count(); ++i) {
      HLayoutItem* child = items.at(i);
      child->moveTo(bounds.x + width, bounds.y);
      width += child->bounds.cx;
      height = std::max(height, child->bounds.cy);
    }
    resize(width, height);
    return;
  }

  HFlowLayoutState state(bounds.x, bounds.y, available);
  for (int i = 0; i < items.count(); ++i) state.place(items.at(i));
  // The last line and any floats still waiting for it.
  state.endLine();
  // Measured from the canvas origin, not from the box: a box laid out away
  // from (0, 0) includes its own position.
  for (int i = 0; i < items.count(); ++i) {
    const HRect& child = items.at(i)->bounds;
    const int right =
        static_cast<int>(std::clamp<std::int64_t>(std::int64_t{child.x} + child.cx, INT32_MIN, INT32_MAX));
    const int bottom =
        static_cast<int>(std::clamp<std::int64_t>(std::int64_t{child.y} + child.cy, INT32_MIN, INT32_MAX));
    // The first child sets the starting value, so edges that all lie below zero still give the
    // true maximum; starting from 0 would hide them.
    width = i == 0 ? right : std::max(width, right);
    height = i == 0 ? bottom : std::max(height, bottom);
  }
  resize(width, height);
}
