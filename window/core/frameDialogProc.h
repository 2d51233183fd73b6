#pragma once

#include <windows.h>

#include "foundation/containers/HPtrArray.h"

class HDialogWindow;

// An open framework dialog.
struct HDialogEntry {
  HWND window;
  HDialogWindow* object;  // may be null
};

// The open dialogs in the order they were initialised: the last one is the
// top window, owner of message boxes and target of posted work while there
// is no main window.
HPtrArray<HDialogEntry>& dialogList();
HDialogWindow* findDialogObject(HWND window);

// The dialog procedure of every framework dialog. It always answers FALSE,
// so Windows' own dialog handling applies as well.
INT_PTR CALLBACK frameDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Ends a modal dialog with the result, or destroys a modeless window, drops
// its dialog entry and record, and activates the dialog now on top.
class HWindow;
void closeFrameWindow(HWindow* window, int modal, int result);

// Posts the message to the main window, or to the last open dialog while
// there is none; with neither, nothing is posted and the work waits in its
// queue. The call queues wake the user-interface thread through it.
void postToMainWindow(unsigned message);
