/*
 * Receives the messages of framework windows and turns them into calls on the HWindow object whose
 * pointer is kept in the window's extra bytes at offset 0. onCreate stores that pointer and
 * onDestroy clears it and deletes the object, so the cases in between have to allow for null. A
 * case that breaks goes on to defaultFor, which picks the default procedure by window kind; a case
 * that returns early has settled the message itself. The control routing and the size and bounds
 * updates also serve the dialog procedure.
 */
#include "window/core/frameWindowProc.h"

#include <vector>

#include "foundation/notify/HDeferredCalls.h"
#include "foundation/notify/HMessage.h"
#include "foundation/notify/HNotifyMessage.h"
#include "foundation/notify/HUiCallQueue.h"
#include "window/core/HApplication.h"
#include "window/core/HCanvas.h"
#include "window/core/HChildWindow.h"
#include "window/core/HDeviceContext.h"
#include "window/core/HDragManager.h"
#include "window/core/HKeyEvent.h"
#include "window/core/HMenu.h"
#include "window/core/HPaintEvent.h"
#include "window/core/HPopupWindow.h"
#include "window/core/HScrollBar.h"
#include "window/core/HTimer.h"
#include "window/core/HTimerTable.h"
#include "window/core/HTitledWindow.h"
#include "window/core/controlNotifyCode.h"
#include "window/core/frameKeys.h"
#include "window/core/solidBrushes.h"
#include "window/core/startup.h"
#include "window/core/trayIcon.h"
#include "window/core/windowGlobals.h"

namespace {
constexpr DWORD kMdiClientStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL;
// Windows numbers the MDI children upwards from here, so menu command ids have to stay clear of
// this range.
constexpr UINT kFirstMdiChildId = 10000;

// Null until onCreate has stored the pointer and again once onDestroy or closeFrameWindow has
// cleared it.
HWindow* objectOf(HWND window) { return reinterpret_cast<HWindow*>(GetWindowLongPtrW(window, 0)); }

// The casts to short keep the sign: during a mouse capture a point left of the client area has a
// negative x, and 0xFFFB must read as -5, not 65531.
HPoint pointOf(LPARAM lParam) { return HPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))); }

HChildWindow* asChild(HWindow* object) {
  return object && object->kind() == kChildKind ? static_cast<HChildWindow*>(object) : nullptr;
}

// Stores without comparing or notifying, unlike updateClientRect; the caller tells the window
// itself.
void storeClientRect(HWindow* window, HWND handle) {
  RECT rect;
  GetClientRect(handle, &rect);
  window->setClient(HRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
}

void createMdiClient(HWND frame) {
  CLIENTCREATESTRUCT client = {};
  client.hWindowMenu = nullptr;
  client.idFirstChild = kFirstMdiChildId;
  mdiClientHandle =
      CreateWindowExW(0, L"MDICLIENT", nullptr, kMdiClientStyle, 0, 0, 0, 0, frame, nullptr, instanceHandle, &client);
}

// The menu bar belongs to the main window, so the id is dropped when there is no application, main
// window or bar.
void dispatchMenuCommand(int id) {
  HApplication* application = currentApplication();
  HTitledWindow* mainWindow = application ? application->mainWindow() : nullptr;
  if (!mainWindow) return;
  if (HMenu* bar = mainWindow->menuBar()) bar->dispatch(id);
}

// The icon's message carries the mouse message in lParam: a double click brings the window back, a
// right press opens the tray menu.
void trayNotify(HWindow* object, LPARAM event) {
  HWND window = object->hwnd();
  if (event == WM_LBUTTONDBLCLK) {
    removeTrayIcon(window);
    ShowWindow(window, SW_SHOW);
    ShowWindow(window, SW_RESTORE);
    // Restored without a system command: the minimised state ends here,
    // or the window would go on ignoring its new sizes.
    object->handle()->flags &= ~(kInTrayFlag | kMinimisedFlag);
  } else if (event == WM_RBUTTONDOWN) {
    HApplication* application = currentApplication();
    HMenu* menu = application ? application->createTrayMenu() : nullptr;
    if (!menu) return;
    POINT cursor;
    GetCursorPos(&cursor);
    // GetCursorPos answers in screen coordinates, while the menu's point is passed relative to
    // this window's client area.
    ScreenToClient(window, &cursor);
    object->showPopupMenu(HPoint(cursor.x, cursor.y), menu);
  }
}

// What every message not handled otherwise gets.
LRESULT defaultFor(HWindow* object, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (object) return defaultProcByKind(object->kind(), window, message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT onCreate(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const CREATESTRUCTW* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
  HWindow* object = static_cast<HWindow*>(create->lpCreateParams);
  // For an MDI child, lpCreateParams is not the object but the MDICREATESTRUCTW handed to the MDI
  // client, with the object in its lParam. Only creatingMdiChild tells the two apart, so it must
  // be set while such a child is being created.
  if (creatingMdiChild && create->lpCreateParams) {
    object = reinterpret_cast<HWindow*>(static_cast<const MDICREATESTRUCTW*>(create->lpCreateParams)->lParam);
  }
  // Stored before the MDI client is made and before default processing, so that messages sent
  // meanwhile already find the object.
  SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(object));
  if (object && object->kind() == kMdiFrameKind) createMdiClient(window);
  return defaultFor(object, window, message, wParam, lParam);
}

// The order matters. The slot and the record's window are cleared before the delete, so that
// messages arriving while the object is being destroyed no longer reach it. The kind is read
// beforehand, because the default procedure is still chosen by it afterwards.
LRESULT onDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HWindow* object = objectOf(window);
  SetWindowLongPtrW(window, 0, 0);
  // Whatever destroys the main window, nothing may post to or set timers
  // on its handle afterwards.
  if (window == mainWindowHandle) mainWindowHandle = nullptr;
  if (!object) return DefWindowProcW(window, message, wParam, lParam);
  HWindowHandle* handle = object->handle();
  int kind = handle ? handle->kind() : kNoHandleKind;
  if (handle) handle->window = nullptr;
  delete object;
  if (handle) return defaultProcByKind(kind, window, message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT onSize(HWindow* object, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (object) updateClientRect(object, window);
  // DefFrameProcW would answer WM_SIZE by stretching the MDI client over the whole client area, so
  // an MDI frame's message ends here.
  if (object && object->kind() == kMdiFrameKind) return 0;
  return defaultFor(object, window, message, wParam, lParam);
}

// Finishes the creation once the posted message arrives. The size is announced unconditionally,
// where updateClientRect would stay silent if it had not changed. A child window that is its
// parent's only child at this point takes the focus.
void onFrameCreated(HWindow* object, HWND window) {
  storeClientRect(object, window);
  object->notifySized();
  if (object->kind() == kChildKind && object->parent() && object->parent()->children().count() == 1) {
    SetFocus(window);
  }
}

// 1 when the command was consumed and Windows must not act on it.
bool onSysCommand(HWindow* object, WPARAM command) {
  // Windows uses the low four bits of wParam itself, so they are masked off: a double click on the
  // caption sends 0xF032, which becomes SC_MAXIMIZE, 0xF030.
  switch (command & 0xFFF0) {
    case SC_CLOSE: {
      // Listeners hear of the close as a key event first; answering false then lets Windows go on
      // to send WM_CLOSE.
      HKeyEvent event(kKeyClose, 0, object);
      object->broadcast(&event);
      return false;
    }
    case SC_MINIMIZE: return object->minimise() != 0;
    case SC_MAXIMIZE: object->maximise(); return false;
    case SC_RESTORE: object->restore(); return false;
    default: return false;
  }
}

void onTimer(WPARAM id) {
  // The timer id doubles as the index in the table; an id without a timer is ignored.
  if (HTimer* timer = HTimerTable::instance().at(static_cast<int>(id))) timer->fire();
}
}  // namespace

// The message carries no work of its own, only the signal to run one of the two queues. True when
// it was one of these signals.
bool runQueuedCalls(UINT message) {
  if (message == MSG_RUN_DEFERRED) {
    HDeferredCalls::instance().runAll();
    return true;
  }
  if (message == MSG_RUN_THREAD_CALLS) {
    HUiCallQueue::instance().drain();
    return true;
  }
  return false;
}

LRESULT defaultProcByKind(int kind, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // DefFrameProcW needs the MDI client's handle, so without one an MDI frame gets the plain
  // default.
  if (kind == kMdiFrameKind && mdiClientHandle) return DefFrameProcW(window, mdiClientHandle, message, wParam, lParam);
  if (kind == kMdiChildKind) return DefMDIChildProcW(window, message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

namespace {
// The paint canvas borrows the paint DC: EndPaint, not the canvas, lets
// it go. Listeners draw over what the window painted.
void paintChild(HChildWindow* child, HWND window) {
  PAINTSTRUCT paint;
  if (HDC dc = BeginPaint(window, &paint)) {
    HCanvas canvas;
    if (HDeviceContext* context = canvas.context()) {
      context->dc = dc;
      context->kind = HDeviceContext::kBorrowed;
      child->paint(canvas);
      // Broadcast before EndPaint, since listeners draw through the same DC, which is valid only
      // until then.
      HPaintEvent event(0, child, &canvas);
      child->broadcast(&event);
    }
  }
  EndPaint(window, &paint);
}
}  // namespace

void routeControlCommand(HWindow* container, HWND control, int code) {
  HWindow* found = findControlByHandle(container, control);
  if (!found) return;
  // Only child windows have kind names; any other window passes its code.
  HChildWindow* child = asChild(found);
  // A true answer ends the routing, and the container's onCommand is not called.
  if (child && handleButtonClick(child, code)) return;
  int command = controlNotifyCode(child ? child->kindName() : nullptr, code);
  // Drops -1 and also a raw code of 0: an unnamed control's code 5 arrives as 5, its code 0 not at
  // all, while a push button's 0 has become 1.
  if (command > 0) {
    HMessage message(0);
    message.type = static_cast<std::uint32_t>(command);
    container->onCommand(found, &message);
  }
}

void routeControlNotify(HWindow* container, const NMHDR* header) {
  HWindow* found = findControlByHandle(container, header->hwndFrom);
  if (!found) return;
  HChildWindow* child = asChild(found);
  // The code is unsigned in the header; the common controls' standard codes, such as NM_CLICK,
  // turn negative in the cast and so fail the test for a positive command.
  int command = controlNotifyCode(child ? child->kindName() : nullptr, static_cast<int>(header->code));
  if (command > 0) {
    HMessage message(0);
    message.type = static_cast<std::uint32_t>(command);
    container->onCommand(found, &message);
  }
}

void updateClientRect(HWindow* window, HWND handle) {
  if (HWindowHandle* record = window->handle()) {
    // The minimised flag counts only without the maximised one; with both set, the new size is
    // still taken.
    bool minimised = (record->flags & kMinimisedFlag) && !(record->flags & kMaximisedFlag);
    if (minimised || (record->flags & kInTrayFlag)) return;
  }
  RECT rect;
  GetClientRect(handle, &rect);
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  // One resize can come here twice, from WM_WINDOWPOSCHANGED and from the WM_SIZE that follows it;
  // the second finds no difference and the window is told once.
  if (width == window->client().cx && height == window->client().cy) return;
  window->setClient(HRect(rect.left, rect.top, width, height));
  window->notifySized();
}

void updateBoundsFromPos(HWindow* window, const WINDOWPOS* position) {
  if (!position) return;
  // Compared before setBounds overwrites the old position. A pure resize updates the bounds but
  // does not count as a move.
  bool moved = position->x != window->x() || position->y != window->y();
  window->setBounds(position->x, position->y, position->cx, position->cy);
  if (moved) window->notifyMoved();
}

// Suppose the focus goes from A in panel P to B in panel Q, both panels in frame F. The chain is
// A, P, F, and walking up from B through Q meets it at F, so only P hears focusLost. A is left out
// because the last loop starts at its parent; WM_KILLFOCUS has already made its own broadcast. If
// the gaining window has no object, there is no common ancestor and the walk goes up to the root.
void notifyFocusLoss(HWND losing, HWND gaining) {
  HWindow* lost = windowObjectFromHandle(losing);
  if (!lost) return;
  std::vector<HWindow*> chain;
  for (HWindow* w = lost; w; w = w->parent()) chain.push_back(w);
  HWindow* common = nullptr;
  for (HWindow* w = windowObjectFromHandle(gaining); w && !common; w = w->parent()) {
    for (HWindow* ancestor : chain) {
      if (ancestor == w) {
        common = w;
        break;
      }
    }
  }
  // The focus went to the losing window itself or to a descendant, so it has not left the
  // ancestors.
  if (common == lost) return;
  for (HWindow* w = lost->parent(); w && w != common; w = w->parent()) w->focusLost();
}

LRESULT CALLBACK frameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // These two set and clear the slot that objectOf reads, so they are handled before the lookup.
  if (message == WM_CREATE) return onCreate(window, message, wParam, lParam);
  if (message == WM_DESTROY) return onDestroy(window, message, wParam, lParam);
  HWindow* object = objectOf(window);
  switch (message) {
    case WM_SIZE: return onSize(object, window, message, wParam, lParam);
    case WM_SETFOCUS:
      if (object) {
        // An MDI child passes the focus on to its first child window and is not told activated()
        // here; that comes with WM_MDIACTIVATE.
        if (object->kind() == kMdiChildKind) {
          HWindow* first = object->children().at(0);
          if (first && first->handle()) SetFocus(first->hwnd());
        } else {
          object->activated();
        }
      }
      break;
    case WM_KILLFOCUS:
      if (object) {
        HNotifyMessage lostFocus(kNotifyDeactivated, object);
        object->broadcast(&lostFocus);
      }
      notifyFocusLoss(window, reinterpret_cast<HWND>(wParam));
      break;
    case WM_PAINT:
      // Only child windows paint through the framework. BeginPaint has validated their update
      // region by the time 0 is returned; for other kinds the default procedure has to do that, or
      // WM_PAINT would keep coming.
      if (HChildWindow* child = asChild(object)) {
        paintChild(child, window);
        return 0;
      }
      break;
    case WM_CLOSE:
      // A 0 from close() is a veto: Windows destroys the window only in the default processing,
      // which is skipped here.
      if (object && object->close() == 0) return 0;
      // Runs the deferred calls ahead of the default processing, which destroys the window.
      HDeferredCalls::instance().runAll();
      break;
    case WM_ERASEBKGND:
      // Answering 1 claims that the background is erased, so a window without a background colour
      // keeps what is on the screen.
      if (object && object->background().flag == HColor::kNoColor) return 1;
      break;
    case WM_WINDOWPOSCHANGED:
      if (object) updateBoundsFromPos(object, reinterpret_cast<const WINDOWPOS*>(lParam));
      // The default processing of this message is what sends WM_SIZE and WM_MOVE. An MDI frame
      // does not get that far, so its size is taken here.
      return onSize(object, window, message, wParam, lParam);
    case WM_NOTIFY:
      if (object && lParam) routeControlNotify(object, reinterpret_cast<const NMHDR*>(lParam));
      break;
    case WM_NCACTIVATE:
      if (wParam == 0 && object) {
        if (object->kind() == kPopupKind) {
          // A popup closes itself once the user turns elsewhere.
          delete object;
          // Calls the plain default directly, because defaultFor would read the kind of the object
          // just deleted.
          return DefWindowProcW(window, message, wParam, lParam);
        }
        // Allows the deactivation but skips the default processing, which would redraw the caption
        // as inactive while a popup is open.
        if (popupWindows().count() > 0) return 1;
      }
      break;
    case WM_GETDLGCODE:
      // Keeps keys from the dialog manager's navigation: the arrows for every child window, Tab
      // and Enter too for one that wants all keys.
      if (HChildWindow* child = asChild(object)) return child->wantsAllKeys() ? DLGC_WANTALLKEYS : DLGC_WANTARROWS;
      break;
    case WM_KEYDOWN:
      if (object) {
        if (int key = frameKeyCode(static_cast<int>(wParam))) object->onKey(key);
        return 0;
      }
      break;
    case WM_COMMAND:
      // lParam is the control's handle; 0 means a menu or accelerator, whose id is in the low word
      // and which only the main window dispatches.
      if (lParam && object) {
        routeControlCommand(object, reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      } else if (!lParam && window == mainWindowHandle) {
        dispatchMenuCommand(LOWORD(wParam));
      }
      break;
    case WM_SYSCOMMAND:
      if (object && object->handle() && onSysCommand(object, wParam)) return 0;
      break;
    case WM_TIMER: onTimer(wParam); return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // The window's own bars report through their scroll-bar models; a
      // window without models ignores them.
      if (object && !lParam) scrollWindowBar(object, message, wParam);
      return 0;
    case WM_CTLCOLORSTATIC:
      // The brush is made from the colour it is found under, the control's
      // own, so the cache never holds two brushes of one colour.
      if (HChildWindow* control = controlFromHandle(reinterpret_cast<HWND>(lParam))) {
        // Transparent mode lets the returned brush show behind the text instead of the DC's
        // background colour.
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<LRESULT>(brushFor(control->background()));
      }
      break;
    case WM_MOUSEMOVE:
      if (object) object->onMouseMove(pointOf(lParam));
      // The object is looked up again, since onMouseMove may have closed the window.
      if (HDragManager* drags = HDragManager::existing()) drags->dragMove(objectOf(window), pointOf(lParam));
      break;
    case WM_LBUTTONDOWN:
      if (HChildWindow* child = asChild(object)) {
        child->leftDown(pointOf(lParam));
        // The press may have closed the window.
        if (objectOf(window) == child) HDragManager::instance().beginDrag(child, pointOf(lParam));
        return 0;
      }
      break;
    case WM_LBUTTONUP: {
      HChildWindow* child = asChild(object);
      if (child) child->leftUp(pointOf(lParam));
      // Every release ends a drag, over whatever window it happens.
      if (HDragManager* drags = HDragManager::existing()) drags->drop(objectOf(window), pointOf(lParam));
      // After leftUp the pointer serves only as a test and is not followed, as the release may
      // have closed the window.
      if (child) return 0;
      break;
    }
    case WM_LBUTTONDBLCLK:
      if (HChildWindow* child = asChild(object)) {
        child->doubleClick(pointOf(lParam));
        return 0;
      }
      break;
    case WM_RBUTTONDOWN:
      if (HChildWindow* child = asChild(object)) {
        child->rightDown(pointOf(lParam));
        return 0;
      }
      break;
    case WM_CAPTURECHANGED:
      if (HChildWindow* child = asChild(object)) {
        // lParam is the window gaining the capture; taking it again for the same window is no
        // loss. The record is cleared before captureLost, so that code called from there finds it
        // up to date.
        if (reinterpret_cast<HWND>(lParam) != window && child->hasCapture()) {
          child->handle()->captured = 0;
          child->captureLost();
        }
      }
      break;
    case WM_MDIACTIVATE:
      if (object && object->hwnd()) {
        // lParam names the MDI child being activated and wParam the one being deactivated; each of
        // the two gets the message and compares its own handle.
        if (reinterpret_cast<HWND>(lParam) == window) {
          object->activated();
        } else if (reinterpret_cast<HWND>(wParam) == window) {
          object->deactivated();
        }
      }
      break;
    case MSG_FRAME_CREATED:
      if (object) onFrameCreated(object, window);
      break;
    case MSG_RUN_DEFERRED:
    case MSG_RUN_THREAD_CALLS: runQueuedCalls(message); break;
    case MSG_TRAY_NOTIFY:
      if (object && object->handle()) trayNotify(object, lParam);
      break;
    default: break;
  }
  return defaultFor(object, window, message, wParam, lParam);
}
