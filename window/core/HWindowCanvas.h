#pragma once

#include "window/core/HCanvas.h"

class HWindow;

// A canvas on GetDC of a framework window, for drawing and measuring
// outside WM_PAINT; the DC is released with the canvas. Without a window
// (or one that has no Windows window) it keeps a null DC and draws nothing
// visible.
class HWindowCanvas : public HCanvas {
 public:
  explicit HWindowCanvas(const HWindow* window);
};
