/*
 * Creates popups owned by the application's main window and lists them. The constructor registers
 * the object, fills in its handle record, creates the window and posts the creation notice; the
 * destructor takes the object off the list.
 */
#include "window/core/HPopupWindow.h"

#include "window/core/HApplication.h"
#include "window/core/HTitledWindow.h"
#include "window/core/startup.h"
#include "window/core/windowGlobals.h"

namespace {
constexpr DWORD kPopupStyle = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;

HWindow* applicationMainWindow() {
  HApplication* application = currentApplication();
  return application ? application->mainWindow() : nullptr;
}
}  // namespace

HPtrArray<HPopupWindow>& popupWindows() {
  static HPtrArray<HPopupWindow> popups(0, 10, 10);
  return popups;
}

HPopupWindow::HPopupWindow(int x, int y, int width, int height, int border)
    : HWindow(applicationMainWindow(), x, y, width, height) {
  // Objects made with kNoWindowWidth are listed too, so a listed popup can have a null hwnd().
  popupWindows().add(this);
  if (width == kNoWindowWidth) return;
  // The record exists before CreateWindowExW because that call sends messages to the window
  // procedure before it returns.
  handle_ = new HWindowHandle;
  handle_->flags = kPopupKind;
  creatingMdiChild = 0;
  DWORD style = kPopupStyle;
  // Also changes style, so it has to run before the window is created.
  DWORD extended = borderStyle(border, style);
  HWND owner = parent() ? parent()->hwnd() : nullptr;
  handle_->window = CreateWindowExW(extended, kFrameClassWideName, nullptr, style, x, y, width, height, owner, nullptr,
                                    instanceHandle, static_cast<HWindow*>(this));
  announceCreated();
}

HPopupWindow::~HPopupWindow() { popupWindows().removeItem(this); }

void HPopupWindow::notifySized() {
  HWindow::notifySized();
  // With no child or several, their places are left alone.
  if (children().count() == 1) children().at(0)->fillParent();
}
