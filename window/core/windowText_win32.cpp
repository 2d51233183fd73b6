/*
 * Converts texts on their way to and from the window functions, through HWideText in both
 * directions, and keeps no state.
 */
#include "window/core/windowText.h"

#include <vector>

#include "foundation/text/HWideText.h"

HString windowTextOf(HWND window) {
  if (!window) return HString("");
  const int length = GetWindowTextLengthW(window);
  // The size given to GetWindowTextW includes the terminator, so the buffer is longer than the
  // text; a length of 0 still gives two units.
  std::vector<wchar_t> text(static_cast<std::size_t>(length > 0 ? length : 0) + 2, 0);
  const int got = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  return HWideText::narrow(text.data(), got > 0 ? got : 0);
}

bool setWindowText(HWND window, const char* text) {
  if (!window) return false;
  if (!text) return SetWindowTextW(window, nullptr) != 0;
  return SetWindowTextW(window, HWideText(text).text()) != 0;
}

int charOfMessage(WPARAM wParam) { return HWideText::narrowOf(static_cast<unsigned>(wParam & 0xFFFF)); }

int showMessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  // Only a null text is replaced by an empty one; a null caption is passed on because it has a
  // meaning of its own.
  return MessageBoxW(owner, HWideText(text ? text : "").text(), HWideText(caption).text(), style);
}
