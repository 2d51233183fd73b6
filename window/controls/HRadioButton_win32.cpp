/*
 * Makes one native radio button and ties it to its choicer's list. A click looks up the button's
 * position in that list and passes it to the choicer's value holder, which in turn calls
 * setChecked on the buttons concerned. The position in the list is therefore the value, and the
 * order of construction matters.
 */
#include "window/controls/HRadioButton.h"

#include <algorithm>
#include <memory>

#include "window/controls/HRadioChoicer.h"
#include "window/controls/nativeControls.h"
#include "window/core/controlNotifyCode.h"
#include "window/core/screenMetrics.h"

namespace {
// WS_CHILD, WS_VISIBLE, WS_TABSTOP, BS_RADIOBUTTON: the program sets the mark.
constexpr DWORD kRadioButtonStyle = 0x50010004;
constexpr int kMarkCells = 3;
}  // namespace

HRadioButton::HRadioButton(HRadioChoicer* choicer, const char* text, int checked, int x, int y, int width, int height)
    : HChildWindow(choicer->parent(), x, y, kNoWindowWidth, height, 0), choicer_(choicer) {
  setKindName(kRadioButtonKind);
  // Joins before the window is made, so a button without a window has its index too.
  choicer_->buttons_.add(this);
  if (createControlWindow(this, choicer->parent(), width, {0, "BUTTON", text, kRadioButtonStyle, false, true}))
    setChecked(checked);
}

HRadioButton::~HRadioButton() {
  // A null choicer_ means that the choicer is deleting its buttons and has already taken this one
  // out of the list.
  if (choicer_) choicer_->buttons_.removeItem(this);
}

void HRadioButton::setChecked(int checked) {
  if (HWND window = hwnd()) SendMessageW(window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void HRadioButton::clicked() {
  if (!choicer_) return;
  const int index = choicer_->buttons_.indexOf(this);
  if (index >= 0) choicer_->valueHolder()->setInt(index);
}

void HRadioButton::getSize(HSize& size) const {
  const HSize& cell = standardCellSize();
  HWND window = hwnd();
  if (!window) {
    size = HSize(kMarkCells * cell.cx, cell.cy);
    return;
  }
  const int length = GetWindowTextLengthW(window);
  std::unique_ptr<wchar_t[]> text(new wchar_t[static_cast<std::size_t>(length) + 2]);
  const int got = GetWindowTextW(window, text.get(), length + 2);
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
  SIZE extent = {};
  // A failed or empty read measures no characters, which leaves just the room for the mark.
  GetTextExtentPoint32W(dc, text.get(), got > 0 ? got : 0, &extent);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  // With a cell of 8 by 16 and a text of 50 by 13 the size is 3 * 8 + 50 = 74 by 16.
  size = HSize(kMarkCells * cell.cx + extent.cx, std::max<int>(cell.cy, extent.cy));
}
