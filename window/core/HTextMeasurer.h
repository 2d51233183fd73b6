#pragma once

#include "foundation/geometry/HSize.h"

class HFont;

// What layout measures text with: a font is selected, then texts are
// measured in it. The canvas is one; layout code sees only this, so it
// runs and is tested where there is no device to draw on.
class HTextMeasurer {
 public:
  virtual ~HTextMeasurer() = default;
  // A null font stands for the default GUI font.
  virtual void selectFont(const HFont* font) = 0;
  // (0, 0) for a null text.
  virtual HSize textExtent(const char* text) const = 0;
};
