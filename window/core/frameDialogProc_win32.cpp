/*
 * Keeps the list of open dialogs and handles their messages. The dialog procedure adds an entry on
 * WM_INITDIALOG and finds the object by window handle from then on; closeFrameWindow and
 * forgetDialog take entries out. Each change to the list is followed by publishing the last
 * dialog's handle in an atomic, which postToMainWindow reads without touching the list.
 */
#include "window/core/frameDialogProc.h"

#include <atomic>

#include "window/core/HDialogWindow.h"
#include "window/core/frameWindowProc.h"
#include "window/core/startup.h"
#include "window/core/windowGlobals.h"
#include "window/core/windowText.h"

namespace {
// The last dialog's window, for postToMainWindow: worker threads post
// through it and must not walk the dialog list while the user-interface
// thread changes it.
std::atomic<HWND> topDialogWindow{nullptr};

// Has to follow each add or delete, or postToMainWindow would go on posting to a dialog that has
// closed.
void dialogsChanged() {
  HDialogEntry* top = dialogList().last();
  topDialogWindow.store(top ? top->window : nullptr, std::memory_order_release);
}
}  // namespace

HPtrArray<HDialogEntry>& dialogList() {
  static HPtrArray<HDialogEntry> dialogs(HPtrArrayBase::kOwning, 10, 10);
  return dialogs;
}

HDialogWindow* findDialogObject(HWND window) {
  HPtrArray<HDialogEntry>& dialogs = dialogList();
  for (int i = 0; i < dialogs.count(); ++i) {
    if (dialogs.at(i)->window == window) return dialogs.at(i)->object;
  }
  return nullptr;
}

// Matches by object and runs backwards, so that a deletion does not shift entries still to be
// visited.
void forgetDialog(const HDialogWindow* object) {
  HPtrArray<HDialogEntry>& dialogs = dialogList();
  for (int i = dialogs.count() - 1; i >= 0; --i) {
    if (dialogs.at(i)->object == object) dialogs.deleteAt(i);
  }
  dialogsChanged();
}

INT_PTR CALLBACK frameDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    HDialogWindow* object = reinterpret_cast<HDialogWindow*>(lParam);
    dialogList().add(new HDialogEntry{window, object});
    dialogsChanged();
    if (object) {
      if (object->handle()) object->handle()->window = window;
      // Posted, not sent: the title and onInit wait for the message loop, after WM_INITDIALOG has
      // returned.
      PostMessageW(window, MSG_FRAME_CREATED, 0, 0);
    }
    // The dialog sets its own initial focus in onInit.
    return FALSE;
  }
  // Null for messages that arrive before WM_INITDIALOG or after the entry is gone, hence the tests
  // below.
  HDialogWindow* object = findDialogObject(window);
  switch (message) {
    case MSG_FRAME_CREATED:
      if (object) {
        setWindowText(window, object->title().text() ? object->title().text() : "");
        object->onInit();
      }
      break;
    case WM_COMMAND:
      // lParam 0: a menu, an accelerator, or the dialog manager's IDOK or
      // IDCANCEL with no control of that id.
      if (object && lParam) routeControlCommand(object, reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      break;
    case WM_NOTIFY:
      if (object && lParam) routeControlNotify(object, reinterpret_cast<NMHDR*>(lParam));
      break;
    case WM_CLOSE:
      if (object) object->cancel();
      break;
    case WM_WINDOWPOSCHANGED:
      if (object) updateBoundsFromPos(object, reinterpret_cast<WINDOWPOS*>(lParam));
      [[fallthrough]];
    case WM_SIZE:
      if (object) updateClientRect(object, window);
      break;
    case MSG_RUN_DEFERRED:
    case MSG_RUN_THREAD_CALLS: runQueuedCalls(message); break;
    default: break;
  }
  return FALSE;
}

void closeFrameWindow(HWindow* object, int modal, int result) {
  HPtrArray<HDialogEntry>& dialogs = dialogList();
  if (HWindowHandle* handle = object ? object->handle() : nullptr) {
    HWND window = handle->window;
    if (modal) {
      EndDialog(window, result);
    } else {
      // For a window of the frame class this detaches the object: onDestroy then finds none and
      // does not delete the one being closed here.
      SetWindowLongPtrW(window, 0, 0);
      DestroyWindow(window);
    }
    for (int i = 0; i < dialogs.count(); ++i) {
      HDialogEntry* entry = dialogs.at(i);
      if (entry->window == window || static_cast<HWindow*>(entry->object) == object) {
        // The loop ends after the deletion, because the later entries have moved and the count has
        // changed.
        dialogs.deleteAt(i);
        dialogsChanged();
        break;
      }
    }
    object->dropHandle();
  }
  // Also runs when the object is null or has no handle record; only the teardown above is skipped
  // then.
  if (HDialogEntry* top = dialogs.last()) SetActiveWindow(top->window);
}

void postToMainWindow(unsigned message) {
  HWND target = mainWindowHandle;
  if (!target) target = topDialogWindow.load(std::memory_order_acquire);
  if (target) PostMessageW(target, message, 0, 0);
}
