/*
 * Drives a combo box by window messages alone, so the items, their data and the selection live in
 * the control and nothing is cached here. After construction each operation fetches the window
 * handle first and has a defined outcome without one.
 */
#include "window/controls/HSelectionList.h"

#include "window/controls/HListItemSource.h"
#include "window/controls/controlStyles.h"
#include "window/controls/nativeControls.h"

// The base is given kNoWindowWidth so that it makes no window; createControlWindow then stores the
// real width and makes the combo box.
HSelectionList::HSelectionList(HWindow* parent, std::uint32_t flags, int x, int y, int width, int height)
    : HChildWindow(parent, x, y, kNoWindowWidth, height, 0) {
  setKindName(kSelectionListKind);
  createControlWindow(this, parent, width, {0, "COMBOBOX", nullptr, selectionListStyle(flags), false, false});
}

void HSelectionList::clear() {
  if (HWND window = hwnd()) SendMessageA(window, CB_RESETCONTENT, 0, 0);
}

void HSelectionList::addItem(std::int32_t datum, HListItemSource* source) {
  HWND window = hwnd();
  if (source && window) {
    char* text = source->itemText();
    LRESULT index = SendMessageA(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text ? text : ""));
    // The datum goes to the index CB_ADDSTRING returned, since a sorted list may insert anywhere.
    // A failed add returns a negative index and gets no datum.
    if (index >= 0) SendMessageA(window, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(datum));
    delete[] text;
  }
  delete source;
}

void HSelectionList::selectByData(std::int32_t datum) {
  HWND window = hwnd();
  if (!window) return;
  LRESULT count = SendMessageA(window, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // Item data is pointer-sized, so the cast back to 32 bits lets a datum such as -1 compare
    // equal in 64-bit builds too.
    if (static_cast<std::int32_t>(SendMessageA(window, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == datum) {
      SendMessageA(window, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return;
    }
  }
}

std::int32_t HSelectionList::selectedData() const {
  HWND window = hwnd();
  if (!window) return -1;
  LRESULT index = SendMessageA(window, CB_GETCURSEL, 0, 0);
  if (index < 0) return -1;
  return static_cast<std::int32_t>(SendMessageA(window, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

int HSelectionList::itemCount() const {
  HWND window = hwnd();
  return window ? static_cast<int>(SendMessageA(window, CB_GETCOUNT, 0, 0)) : 0;
}
