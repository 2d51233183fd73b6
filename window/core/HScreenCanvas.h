#pragma once

#include "window/core/HCanvas.h"

// A canvas on a device context made for the screen, to measure text and
// convert points to pixels when no window is at hand. The DC is deleted
// with the canvas.
class HScreenCanvas : public HCanvas {
 public:
  HScreenCanvas();
};
