#pragma once

#include "window/forms/HFormLayoutItem.h"

// A fixed gap in a row: a cell that always asks for the same size.
class HSpacerCell : public HFormLayoutItem {
 public:
  HSpacerCell(int width, int height) : width_(width), height_(height) {}
  void preferredSize(HSize& size) override { size = HSize(width_, height_); }

 private:
  int width_;
  int height_;
};
