#pragma once

#include "window/core/HTitledWindow.h"

class HFrameBars;

// A titled window without a parent, with its icons and its own frame bars
// (menu bar, tool bar and status bar).
class HTopWindow : public HTitledWindow {
 public:
  // At (-1, -1) with size (-1, -1); no icons, no frame bars.
  HTopWindow();
  // Deletes the frame bars (the menu; the bars are windows of the main
  // window).
  ~HTopWindow() override;

  // Either may be null; a window gets the ones given at once. The icons
  // stay the caller's.
  void setIcons(HICON big, HICON small);
  // The bars this window shows.
  virtual HFrameBars* frameBars() { return frameBars_; }

  // The menu bar and status bar of frameBars().
  HMenu* menuBar() override;
  HStatusBar* statusBar() override;

  HICON bigIcon() const { return bigIcon_; }
  HICON smallIcon() const { return smallIcon_; }

 protected:
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
  HFrameBars* frameBars_ = nullptr;
};
