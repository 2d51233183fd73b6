#pragma once

#include <windows.h>

// Process-wide window state of the user-interface thread.

// The main window's HWND: owner of dialogs without a parent, target of
// posted work and the timers' window; null when there is none. The main
// window sets it; the window procedure clears it when that window goes.
extern HWND mainWindowHandle;
// The MDI client of the MDI frame, once one exists.
extern HWND mdiClientHandle;
// 1 only while an MDI document window is created: its creation parameter
// then arrives inside an MDICREATESTRUCT.
extern int creatingMdiChild;
