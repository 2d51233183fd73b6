#pragma once

#include <windows.h>

// The main window's icon in the system tray: one icon (id 1) whose clicks
// come back to the window as MSG_TRAY_NOTIFY.

// Shows the icon with the tip (cut to 63 characters); false when the shell
// refuses it.
bool addTrayIcon(HWND window, HICON icon, const char* tip);
void removeTrayIcon(HWND window);
