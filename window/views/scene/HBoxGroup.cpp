/*
 * Passes moving, drawing, colours and hit tests on to the owned children in list order. layout has
 * the children lay themselves out at the origin and resets the group; the derived boxes call it
 * first and then use moveTo to put each child in place. Children keep bounds in the same
 * coordinates as the group, so moving a group means moving everything in it.
 */
#include "window/views/scene/HBoxGroup.h"

#include "window/views/scene/HPaintContext.h"

namespace {
constexpr int kChildStep = 10;
}

HBoxGroup::HBoxGroup() : children_(HPtrArrayBase::kOwning, kChildStep, kChildStep) {}

void HBoxGroup::moveTo(int x, int y) {
  if (x == bounds.x && y == bounds.y) return;
  // The offset has to be taken before setPosition overwrites the old position. From (10, 5) to
  // (30, 5) each child moves by (20, 0).
  const int dx = x - bounds.x;
  const int dy = y - bounds.y;
  setPosition(x, y);
  for (int i = 0; i < children_.count(); ++i) {
    HLayoutItem* child = children_.at(i);
    child->moveTo(child->bounds.x + dx, child->bounds.y + dy);
  }
}

void HBoxGroup::draw(HCanvas& canvas, const HRect& clip) {
  for (int i = 0; i < children_.count(); ++i) {
    HLayoutItem* child = children_.at(i);
    if (child->bounds.intersects(clip)) child->draw(canvas, clip);
  }
}

void HBoxGroup::layout(HPaintContext& context) {
  setPosition(context.area.x, context.area.y);
  resize(0, 0);
  for (int i = 0; i < children_.count(); ++i) {
    // Each child gets its own copy, so whatever a child changes in its context's area does not
    // reach its siblings.
    HPaintContext childContext = context;
    childContext.area.x = 0;
    childContext.area.y = 0;
    children_.at(i)->layout(childContext);
  }
  arrange();
}

void HBoxGroup::arrange() {
  for (int i = 0; i < children_.count(); ++i) children_.at(i)->arrange();
}

void HBoxGroup::setArea(const HBox& box) {
  for (int i = 0; i < children_.count(); ++i) children_.at(i)->setArea(box);
}

void HBoxGroup::setColor(const HColor* background, const HColor* foreground) {
  for (int i = 0; i < children_.count(); ++i) children_.at(i)->setColor(background, foreground);
}

HLayoutItem* HBoxGroup::childAt(const HPoint& point) const {
  for (int i = 0; i < children_.count(); ++i)
    if (children_.at(i)->bounds.contains(point)) return children_.at(i);
  return nullptr;
}

HLayoutItem* HBoxGroup::hitTest(const HPoint& point, int exact) {
  HLayoutItem* child = childAt(point);
  return child ? child->hitTest(point, exact) : nullptr;
}

int HBoxGroup::add(HLayoutItem* item) {
  children_.add(item);
  if (children_.count() > kLargeGroup) children_.setGrowBy(kLargeGrowBy);
  return children_.count();
}
