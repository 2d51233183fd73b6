#pragma once

#include "window/core/HChildWindow.h"

class HLabel;
class HProgressBar;

// The main window's bottom bar: a progress bar at the left and a text
// beside it. The body lives in window/controls/HStatusBar_win32.cpp, with
// the label and the progress bar it is made of.
class HStatusBar : public HChildWindow {
 public:
  // In the application's main window; as high as the progress bar.
  HStatusBar();

  // Lays out the progress bar and the text over the new size.
  void notifySized() override;
  // Shows the text at once: long work calls it between steps, so pending
  // paint is pumped right away.
  void setText(const char* text);

  HProgressBar* progressBar() const { return progressBar_; }
  HLabel* label() const { return label_; }

 private:
  HProgressBar* progressBar_;
  HLabel* label_;
};
