#pragma once

#include "window/forms/HLayoutElement.h"

// A cell of the dialog grid layouts: it measures itself once, then its grid
// moves and resizes it. Bounds are all 0 until then.
class HLayoutCell : public HLayoutElement {
 public:
  // Sets the cell's own size, and places what it holds at its position.
  virtual void measure() = 0;
};
