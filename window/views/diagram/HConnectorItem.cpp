/*
 * Keeps a line attached to two nodes. Whatever changes the route, the position or the nodes ends
 * in arrange, which asks both nodes for their anchors and hands them to the route. Drawing,
 * colours and hit tests go to the route, and without one they do nothing.
 */
#include "window/views/diagram/HConnectorItem.h"

#include "window/views/diagram/HNodeItem.h"
#include "window/views/diagram/HRouteItem.h"
#include "window/views/scene/HPaintContext.h"

HConnectorItem::HConnectorItem(HNodeItem* source, HNodeItem* target, HRouteItem* route)
    : route_(route), source_(source), target_(target) {
  arrange();
}

HConnectorItem::~HConnectorItem() { delete route_; }

void HConnectorItem::moveTo(int x, int y) {
  setPosition(x, y);
  // With a route and both nodes present this replaces the position just set, so the line stays
  // with its nodes.
  arrange();
}

void HConnectorItem::draw(HCanvas& canvas, const HRect& clip) {
  if (route_) route_->draw(canvas, clip);
}

void HConnectorItem::layout(HPaintContext& context) {
  arrange();
  if (route_) route_->layout(context);
  // Overwrites the position arrange took from the route; the next arrange restores it.
  setPosition(context.area.x, context.area.y);
}

void HConnectorItem::arrange() {
  if (!route_ || !source_ || !target_) return;
  HPoint a;
  HPoint b;
  source_->anchorToward(a, target_->bounds);
  target_->anchorToward(b, source_->bounds);
  route_->setPoints(a, b);
  bounds = route_->bounds;
}

void HConnectorItem::setColor(const HColor* background, const HColor* foreground) {
  if (route_) route_->setColor(background, foreground);
}

HLayoutItem* HConnectorItem::hitTest(const HPoint& point, int exact) {
  return route_ && route_->hitTest(point, exact) ? this : nullptr;
}

void HConnectorItem::setRoute(HRouteItem* route) {
  // The old route goes first, so the new one must be a different object or null.
  delete route_;
  route_ = route;
  arrange();
}

void HConnectorItem::setEnds(const HPoint& start, const HPoint& end) {
  if (route_) route_->setPoints(start, end);
  // The given ends last only while a node is missing; otherwise the anchors replace them.
  arrange();
}

void HConnectorItem::layoutWithEnds(HPaintContext& context) {
  if (source_) source_->layout(context);
  if (target_) target_->layout(context);
  arrange();
  setPosition(context.area.x, context.area.y);
}
