#include "window/core/HMainWindow.h"

#include "foundation/text/HStringBuilder.h"
#include "foundation/text/HWideText.h"
#include "window/core/HAppSettings.h"
#include "window/core/HApplication.h"
#include "window/core/HFrameBars.h"
#include "window/core/HMenu.h"
#include "window/core/startup.h"
#include "window/core/trayIcon.h"
#include "window/core/windowGlobals.h"

namespace {
constexpr DWORD kMainWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

const char* programName() {
  HApplication* application = currentApplication();
  return application ? application->info()->name() : "";
}
}  // namespace

HMainWindow::HMainWindow(bool mdi) {
  HApplication* application = currentApplication();
  if (application) application->setMainWindow(this);
  handle_ = new HWindowHandle;
  handle_->flags = mdi ? kMdiFrameKind : kTopLevelKind;
  creatingMdiChild = 0;
  const HAppSettings* settings = application ? application->settings() : nullptr;
  int x = settings ? settings->mainX : HAppSettings::kDefaultMainX;
  int y = settings ? settings->mainY : HAppSettings::kDefaultMainY;
  int width = settings ? settings->mainWidth : HAppSettings::kDefaultMainWidth;
  int height = settings ? settings->mainHeight : HAppSettings::kDefaultMainHeight;
  setBounds(x, y, width, height);
  window_ = CreateWindowExW(0, kFrameClassWideName, HWideText(programName()).text(), kMainWindowStyle, x, y, width,
                            height, nullptr, nullptr, instanceHandle, static_cast<HWindow*>(this));
  handle_->window = window_;
  mainWindowHandle = window_;
  if (window_) ShowWindow(window_, SW_SHOW);
  updateTitle();
  frameBars_ = new HFrameBars;
  announceCreated();
  setFocus();
}

HMainWindow::~HMainWindow() {
  if (window_) {
    if (handle_ && (handle_->flags & kInTrayFlag)) {
      removeTrayIcon(window_);
      handle_->flags &= ~kInTrayFlag;
    }
    if (hwnd()) SetWindowLongPtrW(window_, 0, 0);
    if (mainWindowHandle == window_) mainWindowHandle = nullptr;
    if (kind() == kMdiFrameKind) mdiClientHandle = nullptr;
    HApplication* application = currentApplication();
    if (application && application->mainWindow() == this) application->setMainWindow(nullptr);
    PostQuitMessage(0);
  }
  HApplication* application = currentApplication();
  if (application && application->mainWindow() == this) application->setMainWindow(nullptr);
}

void HMainWindow::updateTitle() {
  HApplication* application = currentApplication();
  const HString& document = application ? application->currentDocumentName() : HString();
  if (application && application->currentDocument()) {
    HStringBuilder text;
    formatString(text, "%s - %s", document.text() ? document.text() : "", programName());
    setTitle(text.text());
  } else {
    setTitle(programName());
  }
}

void HMainWindow::installMenu() {
  HFrameBars* bars = makeMenu();
  if (!bars) return;
  if (HWND window = hwnd()) SetMenu(window, bars->menuBar()->handle());
  if (frameBars_) {
    frameBars_->destroyBars();
    delete frameBars_;
  }
  frameBars_ = bars;
}

HFrameBars* HMainWindow::makeMenu() {
  HApplication* application = currentApplication();
  return application ? application->createMainMenu() : nullptr;
}

void HMainWindow::notifySized() {
  HTopWindow::notifySized();
  storeGeometry();
}

void HMainWindow::notifyMoved() {
  HTopWindow::notifyMoved();
  storeGeometry();
}

void HMainWindow::storeGeometry() {
  HApplication* application = currentApplication();
  HAppSettings* settings = application ? application->settings() : nullptr;
  if (!settings || !handle_) return;
  if (handle_->flags & (kMinimisedFlag | kInTrayFlag)) return;
  if (window_ && IsIconic(window_)) return;
  settings->mainX = x();
  settings->mainY = y();
  settings->mainWidth = width();
  settings->mainHeight = height();
}

int HMainWindow::minimise() {
  int result = HTopWindow::minimise();
  HApplication* application = currentApplication();
  const HAppSettings* settings = application ? application->settings() : nullptr;
  if (!settings || !settings->trayMinimize) return result;
  if (!window_ || !addTrayIcon(window_, smallIcon_, programName())) return 0;
  ShowWindow(window_, SW_MINIMIZE);
  ShowWindow(window_, SW_HIDE);
  handle_->flags |= kInTrayFlag;
  return 1;
}

int HMainWindow::close() {
  int allowed = HTopWindow::close();
  HApplication* application = currentApplication();
  if (allowed && application) {
    allowed = application->queryClose();
    if (allowed) application->beforeMainWindowClose();
  }
  if (allowed && handle_ && (handle_->flags & kInTrayFlag)) {
    removeTrayIcon(window_);
    handle_->flags &= ~kInTrayFlag;
  }
  return allowed ? 1 : 0;
}
