/*
 * Creates native control windows and carries their messages between Windows and the framework.
 * createControlWindow makes the window and, when the spec asks, subclassControl records the old
 * procedure and installs controlWndProc. That procedure finds the window in a shared registry,
 * offers the message to preFilter, calls the old procedure unless the filter stopped it, and ends
 * with afterProcessing, which updates bounds and raises framework events.
 */
#include "window/controls/nativeControls.h"

#include <cstring>
#include <string>

#include "foundation/notify/HMessage.h"
#include "foundation/notify/HNotifyMessage.h"
#include "foundation/text/HWideText.h"
#include "window/controls/HTextEditor.h"
#include "window/controls/editorText.h"
#include "window/core/HChildWindow.h"
#include "window/core/HDialogWindow.h"
#include "window/core/HKeyEvent.h"
#include "window/core/HKeyState.h"
#include "window/core/frameDialogProc.h"
#include "window/core/frameWindowProc.h"
#include "window/core/startup.h"
#include "window/core/windowGlobals.h"
#include "window/core/windowText.h"

namespace {
constexpr int kRegistryCapacity = 10;
constexpr int kLabelDoubleClickCommand = 1;

// Kinds are compared by text. The cast to HTextEditor in preFilter rests on this answer, so only
// an HTextEditor may carry the text editor's kind name.
bool isKind(const HChildWindow* control, const char* kind) {
  return control && control->kindName() && std::strcmp(control->kindName(), kind) == 0;
}

int findEntry(HWND window) {
  HPtrArray<HSubclassEntry>& entries = subclassedControls();
  for (int i = 0; i < entries.count(); ++i) {
    if (entries.at(i)->window == window) return i;
  }
  return -1;
}

// Going through short keeps the sign: 0xFFFF reads as -1, not 65535, for a point left of or above
// the client area.
HPoint pointOf(LPARAM lParam) { return HPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))); }

// Pasted text goes through the editor's character filter, as typed text
// does; a paste the filter leaves whole is the control's own.
bool pasteFiltered(HTextEditor* editor, HWND window) {
  // False leaves the paste to the control's own procedure.
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(window)) return false;
  char* filtered = nullptr;
  bool changed = false;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const wchar_t* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      const HString text = HWideText::narrow(wide);
      filtered = editor->filterPaste(text.text() ? text.text() : "");
      // A character the program's code page lacks is a change too.
      changed = filtered && std::wstring(HWideText(filtered).text()) != wide;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  // TRUE lets the user undo the replacement. With a filter that takes only digits, "12a3" goes in
  // as "123"; when nothing is kept, the selection is replaced by an empty text.
  if (changed) SendMessageW(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(HWideText(filtered).text()));
  delete[] filtered;
  return changed;
}

// Step 2 of the procedure: true when the message stops here, with result.
bool preFilter(HChildWindow* control, HWND window, UINT message, WPARAM wParam, LRESULT& result) {
  if (!control) return false;
  if (isKind(control, kTextEditorKind)) {
    HTextEditor* editor = static_cast<HTextEditor*>(control);
    // An editor that does not belong to the topmost dialog claims all keys, so that dialog key
    // handling does not take Tab, Enter or the arrows from it. Other editors go on to the
    // wantsAllKeys test below.
    if (message == WM_GETDLGCODE && dialogList().count() > 0) {
      HDialogEntry* top = dialogList().last();
      if (findOwnerWindow(window) != static_cast<HWindow*>(top->object)) {
        result = DLGC_WANTALLKEYS;
        return true;
      }
    }
    if (message == WM_CHAR) {
      // A character the program's code page lacks could not be read back.
      const int c = charOfMessage(wParam);
      // Enter is kept from a single-line control, which would only beep at it. Stopping the
      // message here does not silence the events, since afterProcessing still runs.
      if (c < 0 || (c == kEnterChar && !editor->isMultiLine()) || !editor->acceptChar(c)) {
        result = 0;
        return true;
      }
    }
    if (message == WM_PASTE && pasteFiltered(editor, window)) {
      result = 0;
      return true;
    }
  }
  if (message == WM_GETDLGCODE && control->wantsAllKeys()) {
    result = DLGC_WANTALLKEYS;
    return true;
  }
  return false;
}

// The owner hears of the character first; then the editor posts the key, an accept for Enter or a
// cancel for Escape, and last the change notice. That notice follows each character that reaches
// this function, even one acceptChar refused.
void editorCharEvents(HWindow* owner, HChildWindow* editor, int c) {
  HCharEvent typed(c);
  owner->onCommand(editor, &typed);
  int modifiers = HKeyState::instance().modifierState();
  HKeyEvent key(c, modifiers, editor);
  editor->post(&key);
  if (c == kEnterChar) {
    HKeyEvent accept(kKeyAccept, modifiers, editor);
    editor->post(&accept);
  }
  if (c == kEscapeChar) {
    HKeyEvent cancel(kKeyCancel, modifiers, editor);
    editor->post(&cancel);
  }
  HNotifyMessage changed(kNotifyChanged, editor);
  editor->post(&changed);
}

void ownerEvents(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HWindow* owner = findOwnerWindow(window);
  HChildWindow* control = controlFromHandle(window);
  if (!owner || !control || !control->kindName()) return;
  if (isKind(control, kLabelKind) && message == WM_LBUTTONDBLCLK) {
    HMessage command(kLabelDoubleClickCommand);
    owner->onCommand(control, &command);
  } else if (isKind(control, kTextEditorKind) && message == WM_CHAR) {
    const int c = charOfMessage(wParam);
    if (c >= 0) editorCharEvents(owner, control, c);
  } else if (isKind(control, kTextEditorKind) && message == WM_LBUTTONDBLCLK) {
    control->doubleClick(pointOf(lParam));
  } else if (message == WM_SETFOCUS) {
    control->activated();
  }
}

void afterProcessing(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Looked up afresh, because the old procedure has run by now and the control may be gone; the
  // cases below check for null.
  HChildWindow* control = controlFromHandle(window);
  switch (message) {
    case WM_SIZE:
      if (control) {
        RECT outer;
        GetWindowRect(window, &outer);
        control->setBounds(control->x(), control->y(), outer.right - outer.left, outer.bottom - outer.top);
        RECT client;
        GetClientRect(window, &client);
        int width = client.right - client.left;
        int height = client.bottom - client.top;
        // The outer bounds are stored on each WM_SIZE, but the control is notified only when its
        // client size really differs.
        if (width != control->client().cx || height != control->client().cy) {
          control->setClient(HRect(client.left, client.top, width, height));
          control->notifySized();
        }
      }
      break;
    case WM_WINDOWPOSCHANGED:
      if (control && lParam) {
        const WINDOWPOS* position = reinterpret_cast<const WINDOWPOS*>(lParam);
        // Comparing with the stored position keeps a pure resize from being announced as a move.
        if (position->x != control->x() || position->y != control->y()) {
          control->setBounds(position->x, position->y, control->width(), control->height());
          control->notifyMoved();
        }
      }
      break;
    // For WM_KILLFOCUS, wParam is the window that gains the focus; it may be null.
    case WM_KILLFOCUS: notifyFocusLoss(window, reinterpret_cast<HWND>(wParam)); break;
    case WM_KEYDOWN:
      if (control && wParam == VK_F1) control->help();
      break;
    case WM_SETFOCUS:
    case WM_CHAR:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: ownerEvents(window, message, wParam, lParam); break;
    case WM_NCDESTROY: {
      // WM_NCDESTROY is the last message a window receives. Dropping the entry any earlier would
      // cut later messages off from the old procedure.
      int index = findEntry(window);
      if (index >= 0) delete subclassedControls().removeAt(index);
      break;
    }
    default: break;
  }
}
}  // namespace

HPtrArray<HSubclassEntry>& subclassedControls() {
  static HPtrArray<HSubclassEntry> entries(1, kRegistryCapacity, kRegistryCapacity);
  return entries;
}

void subclassControl(HWND window) {
  WNDPROC previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
  if (!previous) return;
  // The entry must exist before the swap: controlWndProc answers 0 for a window it cannot find,
  // without calling the old procedure.
  subclassedControls().add(new HSubclassEntry{window, previous});
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(controlWndProc));
}

LRESULT CALLBACK controlWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int index = findEntry(window);
  if (index < 0) return 0;
  // Copied out now, because the calls below can remove entries and leave the index stale.
  WNDPROC previous = subclassedControls().at(index)->previous;
  LRESULT result = 0;
  if (!preFilter(controlFromHandle(window), window, message, wParam, result)) {
    result = CallWindowProcW(previous, window, message, wParam, lParam);
  }
  afterProcessing(window, message, wParam, lParam);
  return result;
}

int createControlWindow(HChildWindow* control, HWindow* parent, int width, const HControlWindowSpec& spec) {
  if (width == kNoWindowWidth) return 0;
  control->setBounds(control->x(), control->y(), width, control->height());
  HWindowHandle* record = control->handle();
  if (!parent || !parent->handle() || !record) return 0;
  creatingMdiChild = 0;
  if (spec.systemWindow) record->flags |= kMinimisedFlag;
  const HWideText className(spec.className);
  const HWideText text(spec.text);
  // The control travels as an HWindow pointer, and since the creation parameter is untyped, a
  // reader must cast it back to that same type. For a child window the menu argument is its
  // control identifier.
  record->window = CreateWindowExW(spec.extendedStyle, className.text(), text.text(), spec.style, control->x(),
                                   control->y(), width, control->height(), parent->hwnd(),
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(record->controlId)), instanceHandle,
                                   static_cast<HWindow*>(control));
  if (!record->window) return 0;
  if (spec.fontAndSubclass) {
    // Sent before subclassing, so the font message goes to the control's own procedure without
    // passing through controlWndProc.
    SendMessageW(record->window, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    subclassControl(record->window);
  }
  return 1;
}
