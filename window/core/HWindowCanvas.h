#pragma once

#include <windows.h>

#include "window/core/HCanvas.h"

// A canvas on GetDC of a window, for drawing and measuring outside WM_PAINT;
// the DC is released with the canvas. Without a window it keeps a null DC
// and draws nothing visible.
class HWindowCanvas : public HCanvas {
 public:
  explicit HWindowCanvas(HWND window);
};
