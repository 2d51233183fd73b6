/*
 * Fills the canvas's context from GetDC and marks it as a window DC, or leaves it untouched
 * without a window.
 */
#include "window/core/HWindowCanvas.h"

#include "window/core/HDeviceContext.h"
#include "window/core/HWindow.h"

HWindowCanvas::HWindowCanvas(const HWindow* window) {
  if (!context_ || !window || !window->hwnd()) return;
  context_->window = window->hwnd();
  context_->dc = GetDC(context_->window);
  context_->kind = HDeviceContext::kWindowDc;
}
