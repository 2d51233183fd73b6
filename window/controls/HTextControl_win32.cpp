#include "window/controls/HTextControl.h"

#include <cstring>
#include <memory>

#include "foundation/io/systemFunctions.h"
#include "foundation/text/heapStrings.h"
#include "window/core/windowText.h"

HTextControl::HTextControl(HWindow* parent, int x, int y, int height)
    : HChildWindow(parent, x, y, kNoWindowWidth, height, 0) {}

char* HTextControl::getText() {
  HWND window = hwnd();
  if (!window) return strDup("");
  const HString text = windowTextOf(window);
  return convertLineEnds(text.text() ? text.text() : "", true);
}

void HTextControl::setText(const char* text) {
  HWND window = hwnd();
  if (!window) return;
  if (!text) {
    setWindowText(window, nullptr);
    return;
  }
  char* converted = convertLineEnds(text, false);
  // A control that already shows the text is left alone: setting it again
  // repaints the control and announces a change that did not happen.
  const HString shown = windowTextOf(window);
  const bool same = shown.text() && std::strcmp(shown.text(), converted) == 0;
  if (!same) setWindowText(window, converted);
  delete[] converted;
}
