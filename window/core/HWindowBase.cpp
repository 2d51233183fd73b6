/*
 * Turns size requests into calls of the virtual move, so each subclass decides how bounds change;
 * setBounds only stores the numbers.
 */
#include "window/core/HWindowBase.h"

void HWindowBase::resize(int width, int height) {
  if (width != width_ || height != height_) move(x_, y_, width, height);
}

void HWindowBase::setClientSize(int width, int height) {
  for (int pass = 0; pass < 2; ++pass) {
    if (client_.cx == width && client_.cy == height) return;
    // Adds what the client area lacks to the outer size: an outer width of 300 with a client width
    // of 280 and a wanted 290 gives 310.
    move(x_, y_, width_ + width - client_.cx, height_ + height - client_.cy);
  }
}

void HWindowBase::forceRelayout() {
  int width = width_;
  int height = height_;
  move(x_, y_, width - 1, height - 1);
  move(x_, y_, width, height);
}

void HWindowBase::setBounds(int x, int y, int width, int height) {
  x_ = x;
  y_ = y;
  width_ = width;
  height_ = height;
}

HBoundsElement::HBoundsElement(int x, int y, int width, int height) : HWindowBase(x, y, width, height) {
  setClient(HRect(0, 0, width, height));
}

void HBoundsElement::move(int x, int y, int width, int height) {
  // Compared before setBounds overwrites the old values; afterwards both tests would be false.
  bool moved = x != this->x() || y != this->y();
  bool sized = width != this->width() || height != this->height();
  setBounds(x, y, width, height);
  setClient(HRect(x, y, width, height));
  if (moved) notifyMoved();
  if (sized) notifySized();
}
