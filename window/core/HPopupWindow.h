#pragma once

#include "window/core/HWindow.h"

// A top-level popup owned by the main window. It deletes itself when it
// loses activation, and while one is open the main window's caption stays
// active.
class HPopupWindow : public HWindow {
 public:
  HPopupWindow(int x, int y, int width, int height, int border);
  ~HPopupWindow() override;

  // One child fills the popup.
  void notifySized() override;
};

// Every popup window that exists, in creation order.
HPtrArray<HPopupWindow>& popupWindows();
