/*
 * Keeps a list of children that hold absolute positions, so a move has to shift each of them. The
 * offset is taken from the old bounds before anything moves.
 */
#include "window/forms/HBoxLayout.h"

void HBoxLayout::moveTo(int x, int y) {
  int dx = x - bounds.x;
  int dy = y - bounds.y;
  for (int i = 0; i < children_.count(); ++i) {
    HFormLayoutItem* child = children_.at(i);
    child->moveTo(child->bounds.x + dx, child->bounds.y + dy);
  }
  HFormLayoutItem::moveTo(x, y);
}

void HBoxLayout::addChild(HFormLayoutItem* item, int index) {
  if (!item) return;
  if (index < 0) index = 0;
  // With three children, kAppendIndex becomes 3, the end of the list.
  if (index > children_.count()) index = children_.count();
  children_.insertAt(index, item);
}
