/*
 * Lays out the children to learn the greatest height, then gives them all that height and places
 * them from left to right.
 */
#include "window/forms/HHorizontalLayout.h"

#include <algorithm>

void HHorizontalLayout::layout() {
  int height = 0;
  for (int i = 0; i < children_.count(); ++i) {
    HFormLayoutItem* child = children_.at(i);
    child->layout();
    height = std::max(height, child->bounds.cy);
  }
  // With spacing 10, children 40 and 60 wide start at 5 and 55, and the total width is 125.
  int x = bounds.x + spacing_ / 2;
  for (int i = 0; i < children_.count(); ++i) {
    HFormLayoutItem* child = children_.at(i);
    child->resize(child->bounds.cx, height);
    // After the resize: a child that took the full height gets no offset.
    int y =
        bounds.y + alignedOffset(alignment_ & kAlignVerticalMask, kAlignMiddle, kAlignBottom, height, child->bounds.cy);
    child->moveTo(x, y);
    x += child->bounds.cx + spacing_;
  }
  resize(x - bounds.x, height);
}
