/*
 * Builds a dialog template in memory and runs it through frameDialogProc, either modal or
 * modeless. The modal_ flag links the two halves: the run methods set it, and accept and cancel
 * hand it to closeFrameWindow with the result.
 */
#include "window/core/HDialogWindow.h"

#include <vector>

#include "window/core/dialogTemplate.h"
#include "window/core/frameDialogProc.h"
#include "window/core/frameKeys.h"
#include "window/core/startup.h"
#include "window/core/windowGlobals.h"
#include "window/core/windowText.h"

static_assert(kDialogTemplateStyle == (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK));

HDialogWindow::HDialogWindow(HWindow* parent, const char* title, int x, int y, int width, int height)
    : HTitledWindow(parent, x, y, width, height) {
  handle_ = new HWindowHandle;
  handle_->flags = kDialogKind;
  title_ = HString(title);
  background_ = HColor::fromColorRef(GetSysColor(COLOR_BTNFACE));
}

HDialogWindow::~HDialogWindow() { forgetDialog(this); }

void HDialogWindow::onKey(int key) {
  if (key == kKeyF1) help();
  if (key == kKeyEscape) cancel();
}

// beforeClose runs first, while the dialog's controls can still be read.
void HDialogWindow::accept() {
  beforeClose();
  closeFrameWindow(this, modal_, 1);
}

void HDialogWindow::cancel() {
  beforeClose();
  closeFrameWindow(this, modal_, 0);
}

// A parent without a record cannot own the dialog, so the main window does.
HWND HDialogWindow::owner() const {
  if (parent() && parent()->handle()) return parent()->hwnd();
  return mainWindowHandle;
}

void HDialogWindow::buildTemplate(std::uint8_t* bytes) const {
  fillDialogTemplate(bytes, dialogBaseUnitsFrom(static_cast<std::uint32_t>(GetDialogBaseUnits())),
                     HRect(x(), y(), width(), height()));
}

int HDialogWindow::runModal() {
  // A dialog ended and run again needs its record back.
  if (!handle_) {
    handle_ = new HWindowHandle;
    handle_->flags = kDialogKind;
  }
  std::vector<std::uint8_t> bytes(kDialogTemplateSize, 0);
  buildTemplate(bytes.data());
  // Set before the call because DialogBoxIndirectParamW returns only once the dialog has ended,
  // and accept or cancel read the flag meanwhile.
  modal_ = 1;
  INT_PTR result = DialogBoxIndirectParamW(instanceHandle, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), owner(),
                                           frameDialogProc, reinterpret_cast<LPARAM>(this));
  modal_ = 0;
  // The platform reports failure as 0 or -1, so both count as not accepted.
  return result > 0 ? 1 : 0;
}

int HDialogWindow::showModeless() {
  if (!handle_) {
    handle_ = new HWindowHandle;
    handle_->flags = kDialogKind;
  }
  std::vector<std::uint8_t> bytes(kDialogTemplateSize, 0);
  buildTemplate(bytes.data());
  modal_ = 0;
  HWND window = CreateDialogIndirectParamW(instanceHandle, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), owner(),
                                           frameDialogProc, reinterpret_cast<LPARAM>(this));
  if (!window) return 0;
  ShowWindow(window, SW_SHOW);
  // The template's title is not relied on; a null title becomes an empty one.
  setWindowText(window, title_.text() ? title_.text() : "");
  return 1;
}

// Unlike cancel, this does not call beforeClose.
void HDialogWindow::closeModeless() { closeFrameWindow(this, 0, 0); }
