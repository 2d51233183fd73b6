/*
 * Supplies the default behaviour of scene items: a plain item takes a position but ignores
 * drawing, areas and colours, a leaf also takes its measured size, and a container can carry one
 * content item along.
 */
#include "window/views/scene/HLayoutItem.h"

#include "foundation/geometry/HPoint.h"
#include "foundation/geometry/HSize.h"
#include "window/views/scene/HPaintContext.h"

void HLayoutItem::draw(HCanvas&, const HRect&) {}

void HLayoutItem::layout(HPaintContext& context) { setPosition(context.area.x, context.area.y); }

void HLayoutItem::setArea(const HBox&) {}

void HLayoutItem::setColor(const HColor*, const HColor*) {}

HLayoutItem* HLayoutItem::hitTest(const HPoint& point, int exact) {
  if (!exact) return this;
  return bounds.contains(point) ? this : nullptr;
}

HPoint& HLayoutItem::center(HPoint& out) const {
  out = HPoint(bounds.x + bounds.cx / 2, bounds.y + bounds.cy / 2);
  return out;
}

void HLeafItem::layout(HPaintContext& context) {
  setPosition(context.area.x, context.area.y);
  HSize size;
  measure(context, size);
  resize(size.cx, size.cy);
}

void HContainerItem::moveWithContent(HLayoutItem* content, int x, int y) {
  if (x == bounds.x && y == bounds.y) return;
  const int dx = x - bounds.x;
  const int dy = y - bounds.y;
  // This has to be setPosition: an override of moveTo that calls this method would otherwise be
  // called again from here without end.
  setPosition(x, y);
  if (content) content->moveTo(content->bounds.x + dx, content->bounds.y + dy);
}
