#pragma once

#include <memory>

#include "window/controls/HTextEditor.h"

// A text editor for a real number shown with a number of decimals.
class HNumberEditor : public HTextEditor {
 public:
  HNumberEditor(HWindow* parent, double value, int x, int y, int width, int height, std::uint32_t flags);

  // Stores both and shows the value with that many decimals.
  void setNumber(double value, int decimals);
  // What the field holds (its leading numeric part). A field still showing
  // the text that setNumber wrote gives the value set, not its rounded
  // text, so a value passes a form unchanged when the user left it alone.
  double number();
  int decimals() const { return decimals_; }

 private:
  double value_;
  int decimals_ = 0;
  std::unique_ptr<char[]> shown_;
};
