#pragma once

#include "window/forms/HFormLayoutItem.h"

class HImageButton;

// The layout cell of one image button: it asks for the button's size and
// moves the button where it is placed.
class HImageButtonCell : public HFormLayoutItem {
 public:
  explicit HImageButtonCell(HImageButton* button) : button_(button) {}
  void preferredSize(HSize& size) override;
  void moveTo(int x, int y) override;
  HImageButton* button() const { return button_; }

 private:
  HImageButton* button_;
};
