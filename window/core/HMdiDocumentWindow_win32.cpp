#include "window/core/HMdiDocumentWindow.h"

#include "foundation/notify/HDeferredCalls.h"
#include "foundation/notify/HGuardedCallback.h"
#include "foundation/text/HWideText.h"
#include "window/core/HAppSettings.h"
#include "window/core/HApplication.h"
#include "window/core/HFrameBars.h"
#include "window/core/HMdiFrame.h"
#include "window/core/startup.h"
#include "window/core/windowGlobals.h"

namespace {
constexpr DWORD kDocumentStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;

HAppSettings* settings() {
  HApplication* application = currentApplication();
  return application ? application->settings() : nullptr;
}

HMdiFrame* mainFrame() {
  HApplication* application = currentApplication();
  return application ? dynamic_cast<HMdiFrame*>(application->mainWindow()) : nullptr;
}

// Lists the window in the frame once the window is fully made.
class HRegisterDocumentCall : public HCallback {
 public:
  explicit HRegisterDocumentCall(HMdiDocumentWindow* window) : window_(window) {}
  int invoke() override {
    if (HMdiFrame* frame = mainFrame()) frame->addDocument(window_);
    return 0;
  }
  HCallback* clone() const override { return new HRegisterDocumentCall(window_); }

 private:
  HMdiDocumentWindow* window_;
};
}  // namespace

HMdiDocumentWindow::HMdiDocumentWindow(const char* title, HWindowSizeRecord* size) : size_(size) {
  setTitle(title);
  HApplication* application = currentApplication();
  takeFrameBars(application ? application->createMainMenu() : nullptr);
  handle_ = new HWindowHandle;
  handle_->flags = kMdiChildKind;
  HAppSettings* stored = settings();
  int width = size ? size->width : stored ? stored->documentWidth : HAppSettings::kDefaultDocumentWidth;
  int height = size ? size->height : stored ? stored->documentHeight : HAppSettings::kDefaultDocumentHeight;
  int x = 0;
  int y = 0;
  cascade(x, y, width, height);
  setBounds(x, y, width, height);
  if (mdiClientHandle) {
    const HWideText title(title_.text() ? title_.text() : "");
    MDICREATESTRUCTW create = {};
    create.szClass = kFrameClassWideName;
    create.szTitle = title.text();
    create.hOwner = instanceHandle;
    create.x = x;
    create.y = y;
    create.cx = width;
    create.cy = height;
    create.style = kDocumentStyle | (stored && stored->panelMaximized ? WS_MAXIMIZE : 0);
    create.lParam = reinterpret_cast<LPARAM>(static_cast<HWindow*>(this));
    creatingMdiChild = 1;
    handle_->window =
        reinterpret_cast<HWND>(SendMessageW(mdiClientHandle, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
    creatingMdiChild = 0;
  }
  if (application && application->mainWindow()) {
    HDeferredCalls::instance().add(new HGuardedCallback(this, new HRegisterDocumentCall(this)));
  }
  announceCreated();
}

HMdiDocumentWindow::~HMdiDocumentWindow() {
  if (HMdiFrame* frame = mainFrame()) frame->removeDocument(this);
  dropFrameBars();
}

void HMdiDocumentWindow::cascade(int& x, int& y, int width, int height) {
  HAppSettings* stored = settings();
  int lastX = stored ? stored->lastDocumentX : -HAppSettings::kDefaultDocumentOffsetX;
  int lastY = stored ? stored->lastDocumentY : -HAppSettings::kDefaultDocumentOffsetY;
  x = lastX + (stored ? stored->documentOffsetX : HAppSettings::kDefaultDocumentOffsetX);
  y = lastY + (stored ? stored->documentOffsetY : HAppSettings::kDefaultDocumentOffsetY);
  RECT area;
  if (mdiClientHandle && GetClientRect(mdiClientHandle, &area)) {
    long long right = static_cast<long long>(x) + width;
    long long bottom = static_cast<long long>(y) + height;
    if (x < 0 || y < 0 || right >= area.right || bottom >= area.bottom) {
      x = 0;
      y = 0;
    }
  }
  if (stored) {
    stored->lastDocumentX = x;
    stored->lastDocumentY = y;
  }
}

void HMdiDocumentWindow::dropFrameBars() {
  if (!frameBars_) return;
  // Its tool bar and status bar are windows of the frame, which would
  // otherwise keep them, hidden, until it goes.
  frameBars_->destroyBars();
  delete frameBars_;
  frameBars_ = nullptr;
}

void HMdiDocumentWindow::activate() {
  if (HWND window = hwnd()) {
    if (mdiClientHandle) SendMessageW(mdiClientHandle, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
  }
}

void HMdiDocumentWindow::notifySized() {
  HTopWindow::notifySized();
  if (children().count() == 1) children().at(0)->fillParent();
  if (size_) {
    size_->width = width();
    size_->height = height();
  }
}

void HMdiDocumentWindow::activated() {
  HTopWindow::activated();
  if (HMdiFrame* frame = mainFrame()) frame->activateDocument(this);
}

void HMdiDocumentWindow::maximise() {
  if (HAppSettings* stored = settings()) stored->panelMaximized = 1;
  HTopWindow::maximise();
}

void HMdiDocumentWindow::restore() {
  if (HAppSettings* stored = settings()) stored->panelMaximized = 0;
  HTopWindow::restore();
}

void HMdiDocumentWindow::installMenu() {
  dropFrameBars();
  HApplication* application = currentApplication();
  takeFrameBars(application ? application->createMainMenu() : nullptr);
}

void HMdiDocumentWindow::takeFrameBars(HFrameBars* bars) {
  frameBars_ = bars;
  // The frame shows them while this window is the active one.
  if (frameBars_) frameBars_->hideBars();
}
