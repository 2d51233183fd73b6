/*
 * Gives an item that measures nothing a fixed size, its current bounds; since layout and
 * sizeLimits ask the virtual preferredSize, overriding that one changes all three.
 */
#include "window/forms/HFormLayoutItem.h"

void HFormLayoutItem::preferredSize(HSize& size) { size = HSize(bounds.cx, bounds.cy); }

void HFormLayoutItem::sizeLimits(HSize& minimum, HSize& maximum, HSize& preferred) {
  preferredSize(preferred);
  minimum = preferred;
  maximum = preferred;
}

void HFormLayoutItem::layout() {
  HSize size;
  preferredSize(size);
  resize(size.cx, size.cy);
}
