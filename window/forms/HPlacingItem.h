#pragma once

#include "window/forms/HFormLayoutItem.h"

// An item that puts what it holds in place whenever it is moved or sized.
class HPlacingItem : public HFormLayoutItem {
 public:
  void moveTo(int x, int y) override {
    HFormLayoutItem::moveTo(x, y);
    place();
  }
  void resize(int width, int height) override {
    HFormLayoutItem::resize(width, height);
    place();
  }
  virtual void place() = 0;
};
