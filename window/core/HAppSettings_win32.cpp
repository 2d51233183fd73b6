/*
 * Fills the settings object with the Windows system colours and the three cursors it owns. The
 * constructor runs the set-up and the destructor the tear-down, so each cursor is made and deleted
 * once per object.
 */
#include <windows.h>

#include "window/core/HAppSettings.h"
#include "window/core/HMouseCursor.h"
#include "window/core/resizeCursors.h"

void HAppSettings::setUpPlatform() {
  // The order must follow SystemColour, because colour() indexes the array by it: kHighlight is 2,
  // and entry 2 is COLOR_HIGHLIGHT.
  static constexpr int kIndexes[kSystemColourCount] = {
      COLOR_WINDOW,  COLOR_WINDOWTEXT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT,
      COLOR_BTNTEXT, COLOR_BTNFACE,    COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT,
  };
  for (int i = 0; i < kSystemColourCount; ++i) colours_[i] = HColor::fromColorRef(GetSysColor(kIndexes[i]));
  defaultCursor_ = new HMouseCursor;
  defaultCursor_->setSystemCursor(LoadCursorA(nullptr, IDC_ARROW));
  columnResizeCursor_ = HMouseCursor::drawn(kColumnResizeRows, kColumnResizeRowCount, kResizeHotSpot, kResizeHotSpot);
  rowResizeCursor_ = HMouseCursor::drawn(kRowResizeRows, kRowResizeRowCount, kResizeHotSpot, kResizeHotSpot);
}

void HAppSettings::tearDownPlatform() {
  delete defaultCursor_;
  delete columnResizeCursor_;
  delete rowResizeCursor_;
}
