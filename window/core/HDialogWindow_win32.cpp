#include "window/core/HDialogWindow.h"

#include <vector>

#include "foundation/time/storedWords.h"
#include "window/core/frameDialogProc.h"
#include "window/core/frameKeys.h"
#include "window/core/startup.h"
#include "window/core/windowGlobals.h"

namespace {
// The rest of the template stays zero: no menu, the default dialog class,
// an empty title and no font.
constexpr int kTemplateSize = 4096;
constexpr std::uint32_t kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK;
}  // namespace

HDialogWindow::HDialogWindow(HWindow* parent, const char* title, int x, int y, int width, int height)
    : HTitledWindow(parent, x, y, width, height) {
  handle_ = new HWindowHandle;
  handle_->flags = kDialogKind;
  title_ = HString(title);
  background_ = HColor::fromColorRef(GetSysColor(COLOR_BTNFACE));
}

void HDialogWindow::onKey(int key) {
  if (key == kKeyF1) help();
  if (key == kKeyEscape) cancel();
}

void HDialogWindow::accept() {
  beforeClose();
  closeFrameWindow(this, modal_, 1);
}

void HDialogWindow::cancel() {
  beforeClose();
  closeFrameWindow(this, modal_, 0);
}

HWND HDialogWindow::owner() const {
  if (parent() && parent()->handle()) return parent()->hwnd();
  return mainWindowHandle;
}

void HDialogWindow::buildTemplate(std::uint8_t* bytes) const {
  LONG units = GetDialogBaseUnits();
  int baseX = LOWORD(units);
  int baseY = HIWORD(units);
  storeLittleEndian32(kDialogStyle, bytes);
  storeLittleEndian32(0, bytes + 4);
  storeLittleEndian16(0, bytes + 8);
  storeLittleEndian16(static_cast<std::uint16_t>(x() * 4 / baseX), bytes + 10);
  storeLittleEndian16(static_cast<std::uint16_t>(y() * 8 / baseY), bytes + 12);
  storeLittleEndian16(static_cast<std::uint16_t>(width() * 4 / baseX), bytes + 14);
  storeLittleEndian16(static_cast<std::uint16_t>(height() * 8 / baseY), bytes + 16);
}

int HDialogWindow::runModal() {
  // A dialog ended and run again needs its record back.
  if (!handle_) {
    handle_ = new HWindowHandle;
    handle_->flags = kDialogKind;
  }
  std::vector<std::uint8_t> bytes(kTemplateSize, 0);
  buildTemplate(bytes.data());
  modal_ = 1;
  INT_PTR result = DialogBoxIndirectParamA(instanceHandle, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), owner(),
                                           frameDialogProc, reinterpret_cast<LPARAM>(this));
  modal_ = 0;
  return result > 0 ? 1 : 0;
}

int HDialogWindow::showModeless() {
  if (!handle_) {
    handle_ = new HWindowHandle;
    handle_->flags = kDialogKind;
  }
  std::vector<std::uint8_t> bytes(kTemplateSize, 0);
  buildTemplate(bytes.data());
  modal_ = 0;
  HWND window = CreateDialogIndirectParamA(instanceHandle, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), owner(),
                                           frameDialogProc, reinterpret_cast<LPARAM>(this));
  if (!window) return 0;
  ShowWindow(window, SW_SHOW);
  SetWindowTextA(window, title_.text() ? title_.text() : "");
  return 1;
}

void HDialogWindow::closeModeless() { closeFrameWindow(this, 0, 0); }
