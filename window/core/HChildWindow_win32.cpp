/*
 * Creates the native child window and turns the calls made for its input into messages for
 * listeners. Mouse events and keys are built with the current modifier state and either broadcast
 * or posted. Without a native window the object still has a record and a control id, but no scroll
 * bars. Button clicks take a separate path through handleButtonClick, which goes by the kind name.
 */
#include "window/core/HChildWindow.h"

#include <cstring>

#include "foundation/notify/HNotifyMessage.h"
#include "foundation/text/heapStrings.h"
#include "window/core/HCanvas.h"
#include "window/core/HDragManager.h"
#include "window/core/HKeyEvent.h"
#include "window/core/HKeyState.h"
#include "window/core/HMouseEvent.h"
#include "window/core/HScrollBar.h"
#include "window/core/controlNotifyCode.h"
#include "window/core/frameKeys.h"
#include "window/core/startup.h"
#include "window/core/windowGlobals.h"

namespace {
constexpr DWORD kChildStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP;
// Where the mouse is said to be once it has left a window.
constexpr int kFarAway = -10000000;

// Gaps are not reused: siblings with ids 1, 2 and 5 give 6, and no siblings give 1. The window
// itself is left out so its own record cannot influence the result.
int nextControlId(const HWindow* parent, const HWindow* self) {
  int greatest = 0;
  for (int i = 0; i < parent->children().count(); ++i) {
    const HWindow* child = parent->children().at(i);
    if (child != self && child->handle() && child->handle()->controlId > greatest)
      greatest = child->handle()->controlId;
  }
  return greatest + 1;
}
}  // namespace

HChildWindow::HChildWindow(HWindow* parent, int x, int y, int width, int height, int border)
    : HWindow(parent, x, y, width, height) {
  handle_ = new HWindowHandle;
  handle_->flags = kChildKind;
  handle_->controlId = parent ? nextControlId(parent, this) : 1;
  // The record is made before this return, so handle_ is set even when no window follows.
  if (width == kNoWindowWidth || !parent || !parent->handle()) return;
  creatingMdiChild = 0;
  DWORD style = kChildStyle;
  DWORD extended = borderStyle(border, style);
  // For a child window the menu argument carries the control id. The object goes along as an
  // HWindow pointer, so whoever reads it back from the void pointer must cast to that same type.
  handle_->window = CreateWindowExW(extended, kFrameClassWideName, nullptr, style, x, y, width, height, parent->hwnd(),
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(handle_->controlId)), instanceHandle,
                                    static_cast<HWindow*>(this));
  if (!handle_->window) return;
  // Both bars start hidden; the window's scroll models show them.
  SetScrollRange(handle_->window, SB_VERT, 0, 0, TRUE);
  SetScrollRange(handle_->window, SB_HORZ, 0, 0, TRUE);
  verticalBar_ = new HScrollBar(this, true);
  horizontalBar_ = new HScrollBar(this, false);
  announceCreated();
}

HChildWindow::~HChildWindow() {
  // A drag from or over this window must not outlive it.
  if (HDragManager* drags = HDragManager::existing()) drags->windowGone(this);
  // The bars let go of this window's handle before it is destroyed.
  delete verticalBar_;
  delete horizontalBar_;
  verticalBar_ = nullptr;
  horizontalBar_ = nullptr;
  delete[] kindName_;
}

void HChildWindow::setKindName(const char* name) {
  // Copying before deleting keeps the call valid when the name passed in is the one this window
  // already holds.
  char* copy = strDup(name);
  delete[] kindName_;
  kindName_ = copy;
}

// Listeners get the raw key first. F12 and Escape are then sent again with a changed code: Escape
// is broadcast as kKeyEscape and afterwards posted as kKeyCancel. F1 asks for help and is still
// broadcast.
void HChildWindow::onKey(int key) {
  if (key == kKeyF1) help();
  HKeyEvent event(key, HKeyState::instance().modifierState(), this);
  broadcast(&event);
  if (key == kKeyF12) {
    event.key = kKeyAccept;
    post(&event);
  } else if (key == kKeyEscape) {
    event.key = kKeyCancel;
    post(&event);
  }
}

void HChildWindow::sendMouseEvent(std::int32_t code, const HPoint& point, bool now) {
  HMouseEvent event(code, HKeyState::instance().modifierState(), this, point);
  if (now) {
    broadcast(&event);
  } else {
    post(&event);
  }
}

void HChildWindow::onMouseMove(const HPoint& point) {
  HWindow::onMouseMove(point);
  sendMouseEvent(HMouseEvent::kMove, point, true);
}

void HChildWindow::mouseLeft() { sendMouseEvent(HMouseEvent::kLeft, HPoint(kFarAway, kFarAway), true); }

void HChildWindow::activated() {
  HWindow::activated();
  setFocus();
}

// Passes the request up the parent chain until a window overrides it or has no parent.
void HChildWindow::help() {
  if (parent()) parent()->help();
}

void HChildWindow::paint(HCanvas& canvas) { canvas.fillRect(0, 0, width(), height(), &background()); }

// The shown call is made even when there is no native window; hide does the same.
void HChildWindow::show() {
  if (HWND window = hwnd()) ShowWindow(window, SW_SHOW);
  shown(1);
}

void HChildWindow::hide() {
  if (HWND window = hwnd()) ShowWindow(window, SW_HIDE);
  shown(0);
}

// Focus moves here before listeners hear of the press. This is the one mouse event that is posted;
// the others are broadcast.
void HChildWindow::leftDown(const HPoint& point) {
  setFocus();
  sendMouseEvent(HMouseEvent::kLeftDown, point, false);
}

void HChildWindow::doubleClick(const HPoint& point) { sendMouseEvent(HMouseEvent::kDoubleClick, point, true); }

void HChildWindow::leftUp(const HPoint& point) { sendMouseEvent(HMouseEvent::kLeftUp, point, true); }

void HChildWindow::rightDown(const HPoint& point) { sendMouseEvent(HMouseEvent::kRightDown, point, true); }

// A window without a kind name, or a code other than a click, gives 0. Kinds are compared as text
// because setKindName stores a copy, so the pointers never match the constants.
int handleButtonClick(HChildWindow* control, int code) {
  const char* kind = control ? control->kindName() : nullptr;
  if (!kind || code != kButtonClicked) return 0;
  if (std::strcmp(kind, kRadioButtonKind) == 0) {
    control->clicked();
    return 1;
  }
  if (std::strcmp(kind, kPushButtonKind) == 0) control->clicked();
  return 0;
}
