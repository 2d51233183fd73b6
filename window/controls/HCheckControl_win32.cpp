/*
 * Wraps a system BUTTON window and keeps no check state of its own: setting and reading both go to
 * the window by message, so without a window a set is lost.
 */
#include "window/controls/HCheckControl.h"

#include "window/controls/controlStyles.h"
#include "window/controls/nativeControls.h"

HCheckControl::HCheckControl(HWindow* parent, int x, int y, int width, int height)
    : HChildWindow(parent, x, y, kNoWindowWidth, height, 0) {
  setKindName(kCheckControlKind);
  createControlWindow(this, parent, width, {0, "BUTTON", nullptr, kCheckControlStyle, false, true});
}

void HCheckControl::setChecked(int checked) {
  if (HWND window = hwnd()) SendMessageA(window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

int HCheckControl::isChecked() const {
  HWND window = hwnd();
  // Any nonzero state, BST_INDETERMINATE too, reads as 1.
  return window && SendMessageA(window, BM_GETCHECK, 0, 0) != 0 ? 1 : 0;
}

void HCheckControl::getSize(HSize& size) const {
  size = HSize(GetSystemMetrics(SM_CXMENUCHECK), GetSystemMetrics(SM_CYMENUCHECK));
}
