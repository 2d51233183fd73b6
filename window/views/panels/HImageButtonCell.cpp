/*
 * Gives the layout the button's size and writes the placed position back into the button's bounds.
 */
#include "window/views/panels/HImageButtonCell.h"

#include "window/views/panels/HImageButton.h"

void HImageButtonCell::preferredSize(HSize& size) { size = HSize(button_->bounds.cx, button_->bounds.cy); }

void HImageButtonCell::moveTo(int x, int y) {
  HFormLayoutItem::moveTo(x, y);
  button_->bounds.x = x;
  button_->bounds.y = y;
}
