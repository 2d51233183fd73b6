/*
 * Measures the children first, since aligning them needs the widest, then stacks them. Heights 10
 * and 20 with spacing 4 start at 2 and 16, for a total of 40.
 */
#include "window/forms/HVerticalLayout.h"

#include <algorithm>

void HVerticalLayout::layout() {
  int width = 0;
  for (int i = 0; i < children_.count(); ++i) {
    HFormLayoutItem* child = children_.at(i);
    child->layout();
    width = std::max(width, child->bounds.cx);
  }
  int y = bounds.y + spacing_ / 2;
  for (int i = 0; i < children_.count(); ++i) {
    HFormLayoutItem* child = children_.at(i);
    int x =
        bounds.x + alignedOffset(alignment_ & kAlignHorizontalMask, kAlignCentre, kAlignRight, width, child->bounds.cx);
    child->moveTo(x, y);
    y += child->bounds.cy + spacing_;
  }
  resize(width, y - bounds.y);
}
