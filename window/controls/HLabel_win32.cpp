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
  // Measured as the window holds it: in its own characters.
  const int length = GetWindowTextLengthW(window);
  std::unique_ptr<wchar_t[]> text(new wchar_t[static_cast<std::size_t>(length) + 2]);
  const int got = GetWindowTextW(window, text.get(), length + 2);
  text[got > 0 ? got : 0] = 0;
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
  int widest = 0;
  int height = 0;
  const wchar_t* line = text.get();
  for (;;) {
    const wchar_t* end = line;
    while (*end && *end != '\n') ++end;
    SIZE extent = {};
    if (end == line) {
      GetTextExtentPoint32W(dc, L"A", 1, &extent);
    } else {
      GetTextExtentPoint32W(dc, line, static_cast<int>(end - line), &extent);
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
