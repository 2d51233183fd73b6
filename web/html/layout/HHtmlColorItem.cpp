/*
 * Moves the coloured box along with the item and measures as empty.
 */
#include "web/html/layout/HHtmlColorItem.h"

#include "foundation/geometry/HSize.h"

void HHtmlColorItem::moveTo(int x, int y) {
  box_.offset(x - bounds.x, y - bounds.y);
  setPosition(x, y);
}

void HHtmlColorItem::measure(HPaintContext&, HSize& size) { size = HSize(); }
