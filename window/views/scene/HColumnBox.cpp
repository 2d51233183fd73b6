/*
 * Stacks the children after the base layout has sized them, in two passes: the first finds the
 * column's width, the second places each child, since centre and right offsets depend on that
 * width.
 */
#include "window/views/scene/HColumnBox.h"

#include <algorithm>

#include "foundation/geometry/HPoint.h"
#include "window/views/scene/HPaintContext.h"

void HColumnBox::layout(HPaintContext& context) {
  HBoxGroup::layout(context);
  int width = 0;
  bool widens = false;
  for (int i = 0; i < children().count(); ++i) {
    const HLayoutItem* child = children().at(i);
    width = std::max(width, child->bounds.cx);
    const std::uint32_t alignment = child->flags & kHorizontalMask;
    // Only a child's own bits count here: the default alignment places children within the column
    // but does not widen it.
    widens = widens || alignment == kAlignCentre || alignment == kAlignRight;
  }
  if (widens && context.area.cx < HPaintContext::kUnbounded) width = std::max(width, context.area.cx);

  int height = 0;
  for (int i = 0; i < children().count(); ++i) {
    HLayoutItem* child = children().at(i);
    std::uint32_t alignment = child->flags & kHorizontalMask;
    if (alignment == 0) alignment = defaultAlignment_ & kHorizontalMask;
    int offset = 0;
    // In a column 100 wide, a child 40 wide is offset by 30 when centred and by 60 when
    // right-aligned.
    if (alignment == kAlignCentre)
      offset = (width - child->bounds.cx) / 2;
    else if (alignment == kAlignRight)
      offset = width - child->bounds.cx;
    child->moveTo(bounds.x + offset, bounds.y + height);
    height += child->bounds.cy;
  }
  resize(width, height);
}

HLayoutItem* HColumnBox::hitTest(const HPoint& point, int exact) {
  if (HLayoutItem* child = childAt(point)) return child->hitTest(point, exact);
  if (exact || children().count() == 0 || point.y < bounds.y) return nullptr;
  return children().at(0)->hitTest(point, 0);
}
