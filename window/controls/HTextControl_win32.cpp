#include "window/controls/HTextControl.h"

#include <cstring>
#include <memory>

#include "foundation/io/systemFunctions.h"
#include "foundation/text/heapStrings.h"

HTextControl::HTextControl(HWindow* parent, int x, int y, int height)
    : HChildWindow(parent, x, y, kNoWindowWidth, height, 0) {}

char* HTextControl::getText() {
  HWND window = hwnd();
  if (!window) return strDup("");
  int length = GetWindowTextLengthA(window);
  std::unique_ptr<char[]> buffer(new char[length + 2]);
  int got = GetWindowTextA(window, buffer.get(), length + 2);
  buffer[got > 0 ? got : 0] = 0;
  return convertLineEnds(buffer.get(), true);
}

void HTextControl::setText(const char* text) {
  HWND window = hwnd();
  if (!window) return;
  if (!text) {
    SetWindowTextA(window, nullptr);
    return;
  }
  char* converted = convertLineEnds(text, false);
  // A control that already shows the text is left alone: setting it again
  // repaints the control and announces a change that did not happen.
  int length = GetWindowTextLengthA(window);
  bool same = false;
  if (length == static_cast<int>(std::strlen(converted))) {
    std::unique_ptr<char[]> shown(new char[length + 2]);
    int got = GetWindowTextA(window, shown.get(), length + 2);
    same = got == length && std::memcmp(shown.get(), converted, static_cast<std::size_t>(length)) == 0;
  }
  if (!same) SetWindowTextA(window, converted);
  delete[] converted;
}
