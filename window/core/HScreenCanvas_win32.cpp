/*
 * Gives the canvas a DC for the whole display, tied to no window.
 */
#include "window/core/HScreenCanvas.h"

#include "window/core/HDeviceContext.h"

HScreenCanvas::HScreenCanvas() {
  if (!context_) return;
  context_->dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  context_->window = nullptr;
  context_->kind = HDeviceContext::kCreatedDc;
}
