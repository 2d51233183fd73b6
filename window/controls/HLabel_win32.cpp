/*
 * Makes a STATIC control and measures the text it shows. A fixed-size label answers with its
 * current size; otherwise textSize reads text and font back from the window and adds up the lines.
 */
#include "window/controls/HLabel.h"

#include <memory>

#include "window/controls/controlStyles.h"
#include "window/controls/nativeControls.h"

namespace {
constexpr int kLabelExtraHeight = 4;
}  // namespace

HLabel::HLabel(HWindow* parent, std::uint32_t flags, const char* text, int x, int y, int width, int height)
    : HTextControl(parent, x, y, height), flags_(flags) {
  setKindName(kLabelKind);
  std::uint32_t extended = 0;
  std::uint32_t style = labelStyle(flags, extended);
  createControlWindow(this, parent, width, {extended, "STATIC", text, style, false, true});
}

void HLabel::getSize(HSize& size) const {
  if (flags_ & kLabelFixedSize) {
    size = HSize(width(), height());
    return;
  }
  textSize(size);
}

void HLabel::textSize(HSize& size) const {
  HWND window = hwnd();
  if (!window) {
    size = HSize(0, 0);
    return;
  }
  int length = GetWindowTextLengthA(window);
  std::unique_ptr<char[]> text(new char[length + 2]);
  int got = GetWindowTextA(window, text.get(), length + 2);
  // Ends the text even when the read fails, so the loop below finds a terminator.
  text[got > 0 ? got : 0] = 0;
  HDC dc = GetDC(window);
  // Without the label's own font the extents would be those of the DC's default font. The old font
  // goes back before the DC is released.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(window, WM_GETFONT, 0, 0)));
  int widest = 0;
  int height = 0;
  const char* line = text.get();
  for (;;) {
    const char* end = line;
    while (*end && *end != '\n') ++end;
    SIZE extent = {};
    if (end == line) {
      GetTextExtentPoint32A(dc, "A", 1, &extent);
    } else {
      GetTextExtentPoint32A(dc, line, static_cast<int>(end - line), &extent);
    }
    if (extent.cx > widest) widest = extent.cx;
    height += extent.cy;
    if (!*end) break;
    line = end + 1;
  }
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  size = HSize(widest, height + kLabelExtraHeight);
}
