#pragma once

#include <windows.h>

class HWindow;

// Window procedure of the frame class: every framework window except
// dialogs. It turns messages into the virtual operations of the window's
// object and into notifications.
LRESULT CALLBACK frameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// DefFrameProc, DefMDIChildProc or DefWindowProc, as the kind needs.
LRESULT defaultProcByKind(int kind, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A control's WM_COMMAND notification, for the object of the window that
// holds the control: a radio button's click ends at the button; a push
// button's click runs its call and then reaches onCommand with code 1; a
// control without a kind name passes its positive code.
void routeControlCommand(HWindow* container, HWND control, int code);
// The same for WM_NOTIFY; no button handling.
void routeControlNotify(HWindow* container, const NMHDR* header);

// Stores the new client size and tells the window, unless it is minimised
// or in the tray, when the size changed.
void updateClientRect(HWindow* window, HWND handle);
// Stores the bounds; tells the window when it moved.
void updateBoundsFromPos(HWindow* window, const WINDOWPOS* position);
// The ancestors of the window losing the focus, up to the one it shares
// with the window gaining it, hear that the focus left them.
void notifyFocusLoss(HWND losing, HWND gaining);
