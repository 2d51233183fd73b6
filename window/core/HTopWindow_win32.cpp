/*
 * Manages the icons, menu and status bar of a top-level window. The accessors ask the virtual
 * frameBars(), so a subclass can supply other bars, while the destructor deals only with
 * frameBars_.
 */
#include "window/core/HTopWindow.h"

#include "window/core/HFrameBars.h"
#include "window/core/HMenu.h"

HTopWindow::HTopWindow() : HTitledWindow(nullptr, -1, -1, -1, -1) {}

HTopWindow::~HTopWindow() {
  // The window would keep a menu that is about to be destroyed.
  if (HWND window = hwnd()) {
    // Detaches only the menu owned here; a different one on the window stays.
    if (frameBars_ && frameBars_->menuBar() && GetMenu(window) == frameBars_->menuBar()->handle()) {
      SetMenu(window, nullptr);
    }
  }
  delete frameBars_;
}

void HTopWindow::setIcons(HICON big, HICON small) {
  bigIcon_ = big;
  smallIcon_ = small;
  HWND window = hwnd();
  if (!window) return;
  // A null icon sends nothing, so the window keeps showing its earlier one although the field is
  // now null.
  if (big) SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  if (small) SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

HMenu* HTopWindow::menuBar() {
  HFrameBars* bars = frameBars();
  return bars ? bars->menuBar() : nullptr;
}

HStatusBar* HTopWindow::statusBar() {
  HFrameBars* bars = frameBars();
  return bars ? bars->statusBar() : nullptr;
}
