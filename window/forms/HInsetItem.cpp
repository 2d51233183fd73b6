/*
 * Adds the inset on both sides of the inner item's size and centres the item in the bounds.
 */
#include "window/forms/HInsetItem.h"

void HInsetItem::preferredSize(HSize& size) {
  item_->preferredSize(size);
  size.cx += 2 * inset_.cx;
  size.cy += 2 * inset_.cy;
}

void HInsetItem::layout() {
  // The inner item settles its size first, as the base layout then asks for preferredSize.
  item_->layout();
  HFormLayoutItem::layout();
}

void HInsetItem::place() {
  item_->moveTo(bounds.x + (bounds.cx - item_->bounds.cx) / 2, bounds.y + (bounds.cy - item_->bounds.cy) / 2);
}
