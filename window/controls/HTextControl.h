#pragma once

#include "window/core/HChildWindow.h"

// A native control that shows a text: the base of the text editors and the
// label. Its text uses bare line feeds; the window's uses CR LF.
class HTextControl : public HChildWindow {
 public:
  // A child window without a framework window of its own: the control
  // makes its system window.
  HTextControl(HWindow* parent, int x, int y, int height);

  // A new heap text (delete[]) without carriage returns; empty without a
  // window.
  virtual char* getText();
  // Null empties the window text. Nothing without a window.
  virtual void setText(const char* text);
};
