/*
 * Draws a route with a label on top and keeps the label at the route's middle. Either part may be
 * null, but without a route arrange leaves the label and the bounds as they are.
 */
#include "window/views/diagram/HLabeledLine.h"

#include "window/views/diagram/HRouteItem.h"
#include "window/views/scene/HPaintContext.h"

HLabeledLine::HLabeledLine(HRouteItem* route, HLayoutItem* label) : route_(route), label_(label) {}

HLabeledLine::~HLabeledLine() {
  delete label_;
  delete route_;
}

void HLabeledLine::draw(HCanvas& canvas, const HRect& clip) {
  if (route_) route_->draw(canvas, clip);
  if (label_) label_->draw(canvas, clip);
}

void HLabeledLine::layout(HPaintContext& context) {
  if (route_) {
    HPaintContext copy(context);
    route_->layout(copy);
  }
  if (label_) {
    HPaintContext copy(context);
    label_->layout(copy);
  }
  // Comes after both layouts, because the united bounds depend on the label's size.
  arrange();
}

void HLabeledLine::arrange() {
  if (!route_) return;
  bounds = route_->bounds;
  if (!label_) return;
  HPoint middle;
  route_->midPoint(middle);
  // The middle becomes the label's position; its size is not taken into account to centre it.
  label_->moveTo(middle.x, middle.y);
  bounds = route_->bounds.united(label_->bounds);
}
