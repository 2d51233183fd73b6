#pragma once

#include "window/forms/HLayoutCell.h"

class HWindow;

// The cell of one window (not owned): as large as the size the window
// reports, which it keeps, at the cell's left and centred vertically.
class HControlCell : public HLayoutCell {
 public:
  explicit HControlCell(HWindow* window) : window_(window) {}

  void measure() override;
  void moveTo(int x, int y) override;
  void resize(int width, int height) override;

  HWindow* window() const { return window_; }

 private:
  void placeWindow();

  HWindow* window_;
};
