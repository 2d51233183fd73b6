/*
 * Implements the framework's window object over a Windows window that it may not have. Calls for
 * geometry, focus and repainting go to Windows when there is a handle; without one, move just
 * stores the bounds. State changes are reported as notify messages, posted in general but
 * broadcast at once when the content changed. A parent lists its children: the constructor enters
 * the object there and destroyChildren takes it out. The functions at the end lead from a Windows
 * handle back to the framework's object.
 */
#include "window/core/HWindow.h"

#include <cstring>

#include "foundation/notify/HMessage.h"
#include "foundation/notify/HNotifyMessage.h"
#include "foundation/text/HWideText.h"
#include "window/core/HAppSettings.h"
#include "window/core/HApplication.h"
#include "window/core/HChildWindow.h"
#include "window/core/HDialogWindow.h"
#include "window/core/HHoverTracker.h"
#include "window/core/HMenu.h"
#include "window/core/HMouseCursor.h"
#include "window/core/HTitledWindow.h"
#include "window/core/frameDialogProc.h"
#include "window/core/frameKeys.h"
#include "window/core/startup.h"
#include "window/core/windowGlobals.h"

namespace {
constexpr int kClassNameBuffer = 200;
constexpr LONG_PTR kNoObject = 0;

// Windows of the frame class keep their object's pointer at extra-byte offset 0, so this is tested
// before that long is read as a pointer.
bool isFrameClass(HWND window) {
  char name[kClassNameBuffer + 1] = {};
  GetClassNameA(window, name, kClassNameBuffer);
  return std::strcmp(name, kFrameClassName) == 0;
}

HMouseCursor* applicationCursor() {
  HApplication* application = currentApplication();
  HAppSettings* settings = application ? application->settings() : nullptr;
  return settings ? settings->defaultCursor() : nullptr;
}

void notify(HWindow* window, std::int32_t code, bool now) {
  HNotifyMessage message(code, window);
  if (now) {
    window->broadcast(&message);
  } else {
    window->post(&message);
  }
}
}  // namespace

HWindow::HWindow(HWindow* parent, int x, int y, int width, int height)
    : HWindowBase(x, y, width, height), children_(0, 10, 10), parent_(parent), cursor_(applicationCursor()) {
  // A child starts with its parent's background; the system's window colour is for windows without
  // a parent.
  background_ = parent ? parent->background() : HColor::fromColorRef(GetSysColor(COLOR_WINDOW));
  if (parent) parent->addChild(this);
}

HWindow::~HWindow() {
  // Children go first, while this object's own window still exists. The call also takes this
  // object out of its parent's list.
  destroyChildren();
  if (handle_) {
    if (HWND window = handle_->window) {
      // The push buttons and text editors are system windows that keep
      // their own extra bytes; on ours the long must be cleared first so
      // that WM_DESTROY finds no object to delete a second time.
      bool systemWindow = (handle_->flags & kMinimisedFlag) && !isFrameClass(window);
      if (!systemWindow) SetWindowLongPtrW(window, 0, kNoObject);
      // Cleared before the window goes, because destroying it sends messages while the call runs;
      // code reached from them finds no window in the handle.
      handle_->window = nullptr;
      if (handle_->kind() == kMdiChildKind && mdiClientHandle) {
        SendMessageW(mdiClientHandle, WM_MDIDESTROY, reinterpret_cast<WPARAM>(window), 0);
      } else {
        DestroyWindow(window);
      }
    }
    delete handle_;
    handle_ = nullptr;
  }
}

void HWindow::move(int x, int y, int width, int height) {
  if (HWND window = hwnd()) {
    // The new bounds are not stored on this path: the window procedure records them when Windows
    // reports the change.
    MoveWindow(window, x, y, width, height, TRUE);
  } else {
    setBounds(x, y, width, height);
  }
}

void HWindow::notifySized() { notify(this, kNotifyResized, false); }

void HWindow::notifyMoved() { notify(this, kNotifyMoved, false); }

void HWindow::destroyChildren() {
  // Takes the first child each time, because a deleted child leaves the list through its own
  // destroyChildren and the rest move up.
  while (HWindow* child = children_.at(0)) {
    int before = children_.count();
    delete child;
    // A child that failed to leave would be deleted forever.
    if (children_.count() == before && children_.at(0) == child) children_.removeAt(0);
  }
  if (parent_) {
    // Once the parent is forgotten, a second call finds neither children nor parent and does
    // nothing.
    parent_->removeChild(this);
    parent_ = nullptr;
  }
}

void HWindow::invalidate() {
  if (HWND window = hwnd()) InvalidateRect(window, nullptr, FALSE);
  for (int i = 0; i < children_.count(); ++i) children_.at(i)->invalidate();
}

void HWindow::changed() { notify(this, kNotifyChanged, true); }

void HWindow::shown(int visible) {
  for (int i = 0; i < children_.count(); ++i) children_.at(i)->shown(visible);
}

int HWindow::onCommand(HWindow*, HMessage*) { return 0; }

void HWindow::focusLost() { notify(this, kNotifyFocusLeft, false); }

void HWindow::onKey(int key) {
  if (key == kKeyF1) help();
}

void HWindow::onMouseMove(const HPoint&) {
  // The class has no cursor: without this the pointer keeps whatever shape
  // it last had.
  if (cursor_ && cursor_->handle()) SetCursor(cursor_->handle());
}

void HWindow::activated() { notify(this, kNotifyActivated, false); }

void HWindow::deactivated() { notify(this, kNotifyDeactivated, false); }

int HWindow::minimise() {
  // Both flags are cleared before one is set, so the two are not set together. Only the flags
  // change here; minimiseWindow is what asks Windows to minimise.
  if (handle_) handle_->flags = (handle_->flags & ~(kMinimisedFlag | kMaximisedFlag)) | kMinimisedFlag;
  return 0;
}

void HWindow::maximise() {
  if (handle_) handle_->flags = (handle_->flags & ~(kMinimisedFlag | kMaximisedFlag)) | kMaximisedFlag;
}

void HWindow::restore() {
  if (handle_) handle_->flags &= ~(kMinimisedFlag | kMaximisedFlag);
}

int HWindow::close() {
  notify(this, kNotifyClosing, false);
  return 1;
}

void HWindow::getSize(HSize& size) const { size = HSize(width(), height()); }

void HWindow::addChild(HWindow* child) { children_.add(child); }

int HWindow::handleMessage(HMessage* message) {
  if (!message || message->type != kCharRequestType) return 0;
  int character = static_cast<HCharRequest*>(message)->character;
  // The framework's character is a Windows-1251 byte; the window's is UTF-16.
  const wchar_t unit = HWideText::wideOf(static_cast<char>(character));
  // The framework's byte also goes into bits 16 to 23 of the last parameter: 0xC0 is sent as
  // U+0410 with 0x00C00000.
  SendMessageW(hwnd(), WM_CHAR, static_cast<WPARAM>(unit), static_cast<LPARAM>(character & 0xFF) << 16);
  return 1;
}

void HWindow::fillParent() {
  if (!parent_) return;
  const HRect& client = parent_->client();
  move(client.x, client.y, client.cx, client.cy);
}

void HWindow::setBackground(const HColor& colour) {
  background_ = colour;
  // TRUE has the old background erased as well, whereas invalidate repaints without erasing.
  if (HWND window = hwnd()) InvalidateRect(window, nullptr, TRUE);
}

void HWindow::setCursor(HMouseCursor* cursor) {
  cursor_ = cursor;
  if (cursor_ && cursor_->handle()) SetCursor(cursor_->handle());
}

void HWindow::setFocus() {
  if (HWND window = hwnd()) SetFocus(window);
}

bool HWindow::hasFocus() const { return hwnd() && GetFocus() == hwnd(); }

void HWindow::setCapture(bool capture) {
  if (!handle_) return;
  if (capture) {
    if (handle_->window) SetCapture(handle_->window);
    handle_->captured = 1;
  } else {
    // The captured mark keeps a release without an earlier capture request from ending another
    // window's capture.
    if (handle_->captured) ReleaseCapture();
    handle_->captured = 0;
  }
}

int HWindow::isInDialog() const {
  // The search starts at the parent, so a dialog that is not inside another dialog answers 0.
  for (HWindow* ancestor = parent_; ancestor; ancestor = ancestor->parent()) {
    if (ancestor->kind() == kDialogKind) return 1;
  }
  return 0;
}

// Goes through screen coordinates, where the point stays if target is null. Windows counts from
// the client area's corner, so this window's client offset is taken off first and the target's is
// added last: with client at (0, 30), the point (10, 50) is handed over as (10, 20).
void HWindow::mapPoint(const HWindow* target, HPoint& point) const {
  POINT p = {point.x - client().x, point.y - client().y};
  if (hwnd()) ClientToScreen(hwnd(), &p);
  if (target) {
    if (target->hwnd()) ScreenToClient(target->hwnd(), &p);
    p.x += target->client().x;
    p.y += target->client().y;
  }
  point = HPoint(p.x, p.y);
}

// Climbs until the next parent is missing or is the main window, so a control deep inside the main
// window yields the ancestor just below it. Without an application the climb goes on to the root.
HWindow* HWindow::topLevelAncestor() const {
  if (!parent_) return nullptr;
  HApplication* application = currentApplication();
  const HWindow* mainWindow = application ? application->mainWindow() : nullptr;
  HWindow* ancestor = parent_;
  while (ancestor->parent() && ancestor->parent() != mainWindow) ancestor = ancestor->parent();
  return ancestor;
}

void HWindow::trackMouseLeave() { HHoverTracker::instance().track(this); }

// Takes over the menu and deletes it, but only after the choice has been dispatched through it.
// TPM_RETURNCMD makes the call return the chosen command; 0 means that nothing was chosen or that
// there is no window, and it is dispatched too.
void HWindow::showPopupMenu(const HPoint& point, HMenu* menu) {
  if (!menu) return;
  POINT p = {point.x, point.y};
  int choice = 0;
  if (HWND window = hwnd()) {
    ClientToScreen(window, &p);
    choice = static_cast<int>(TrackPopupMenu(menu->handle(), TPM_RETURNCMD, p.x, p.y, 0, window, nullptr));
  }
  menu->dispatchOrFallback(choice);
  delete menu;
}

void HWindow::minimiseWindow() {
  if (HWND window = hwnd()) PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

// Only the low two bits of border count, so 6 acts like 2. Ordinary style bits are added to style,
// while the extended style is the return value, since Windows takes the two separately.
DWORD HWindow::borderStyle(int border, DWORD& style) {
  switch (border & 3) {
    case 1: style |= WS_BORDER; return 0;
    case 2: return WS_EX_CLIENTEDGE;
    case 3: style |= WS_DLGFRAME; return WS_EX_WINDOWEDGE;
    default: return 0;
  }
}

void HWindow::announceCreated() {
  // Posted, not sent, so it is handled when the queue is next read and not inside the caller.
  if (HWND window = hwnd()) PostMessageW(window, MSG_FRAME_CREATED, 0, 0);
}

// A frame window names its object directly. Other windows are looked up among the children of
// their parent's object, and finding that object may lead back here one level up, until a frame
// window, a dialog or a window without a parent ends the climb.
HWindow* windowObjectFromHandle(HWND window) {
  if (!window) return nullptr;
  if (!isFrameClass(window)) return controlFromHandle(window);
  return reinterpret_cast<HWindow*>(GetWindowLongPtrW(window, 0));
}

HWindow* findControlByHandle(const HWindow* window, HWND control) {
  if (!window || !control) return nullptr;
  for (int i = 0; i < window->children().count(); ++i) {
    HWindow* child = window->children().at(i);
    if (child->handle() && child->handle()->window == control) return child;
  }
  return nullptr;
}

HWindow* findOwnerWindow(HWND window) {
  HWND parent = window ? GetParent(window) : nullptr;
  if (!parent) return nullptr;
  if (HDialogWindow* dialog = findDialogObject(parent)) return dialog;
  return windowObjectFromHandle(parent);
}

HChildWindow* controlFromHandle(HWND window) {
  HWindow* owner = findOwnerWindow(window);
  HWindow* found = findControlByHandle(owner, window);
  // The kind is checked before the downcast, so a match of another kind gives null.
  return found && found->kind() == kChildKind ? static_cast<HChildWindow*>(found) : nullptr;
}
