#include "window/forms/HControlCell.h"

#include "foundation/geometry/HSize.h"
#include "window/core/HWindow.h"

void HControlCell::measure() {
  HSize size;
  if (window_) window_->getSize(size);
  HLayoutElement::resize(size.cx, size.cy);
}

void HControlCell::moveTo(int x, int y) {
  HLayoutElement::moveTo(x, y);
  placeWindow();
}

void HControlCell::resize(int width, int height) {
  HLayoutElement::resize(width, height);
  placeWindow();
}

void HControlCell::placeWindow() {
  if (!window_) return;
  // The size the window reports: its own for a plain window, the one it
  // asks for when it sizes itself (labels, buttons made without a size).
  HSize size;
  window_->getSize(size);
  window_->move(bounds.x, bounds.y + (bounds.cy - size.cy) / 2, size.cx, size.cy);
}
