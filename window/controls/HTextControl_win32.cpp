#include "window/controls/HTextControl.h"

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
  SetWindowTextA(window, converted);
  delete[] converted;
}
