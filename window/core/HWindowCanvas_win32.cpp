#include "window/core/HWindowCanvas.h"

#include "window/core/HDeviceContext.h"

HWindowCanvas::HWindowCanvas(HWND window) {
  if (!context_ || !window) return;
  context_->window = window;
  context_->dc = GetDC(window);
  context_->kind = HDeviceContext::kWindowDc;
}
