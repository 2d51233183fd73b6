/*
 * Copies a size between window and record. Each dimension falls back separately: a record of 0 by
 * 300 makes a 400 by 200 window 400 by 300.
 */
#include "window/forms/HSizedField.h"

#include "window/core/HWindow.h"

void HSizedField::transfer(int direction) {
  if (!size_ || !window_) return;
  if (direction == 0) {
    *size_ = HSize(window_->width(), window_->height());
    return;
  }
  const int width = size_->cx > 0 ? size_->cx : window_->width();
  const int height = size_->cy > 0 ? size_->cy : window_->height();
  window_->move(window_->x(), window_->y(), width, height);
}
