#pragma once

#include "foundation/geometry/HRect.h"
#include "foundation/notify/HListener.h"

class HMenu;
class HNotifier;
class HStatusBar;
class HToolBar;
class HWindow;

// What the main window shows around its client area: the menu bar, the tool
// bar and the status bar. It owns the menu; the two bars are windows of the
// main window and go with it unless destroyBars deletes them first; a bar
// that goes with its window is forgotten, so it is never deleted twice.
//
// The body lives in window/views/HFrameBars_win32.cpp: the tool bar it makes
// is a row panel of the views, which the core cannot see.
class HFrameBars : public HListener {
 public:
  // The bars are made in the application's main window.
  HFrameBars();
  ~HFrameBars() override;
  HFrameBars(const HFrameBars&) = delete;
  HFrameBars& operator=(const HFrameBars&) = delete;

  void showBars();
  void hideBars();
  // Deletes the tool bar and the status bar.
  void destroyBars();
  // Puts the tool bar across the top of the area and the status bar across
  // its bottom, each at its own height; the room left between them.
  HRect placeBars(const HRect& area);
  // Whether the window is the tool bar or the status bar.
  bool isBar(const HWindow* window) const;

  HMenu* menuBar() const { return menuBar_; }
  HToolBar* toolBar() const { return toolBar_; }
  HStatusBar* statusBar() const { return statusBar_; }

  int handleMessage(HMessage* message) override;

 private:
  HMenu* menuBar_;
  HToolBar* toolBar_;
  HStatusBar* statusBar_;
  // The bars as the notifiers they are, taken while they live: a bar being
  // destroyed can no longer be converted to its notifier base.
  HNotifier* toolBarNotifier_;
  HNotifier* statusBarNotifier_;
};
