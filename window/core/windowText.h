#pragma once

#include <windows.h>

#include "foundation/text/HString.h"

// The framework's texts are Windows-1251; every window holds its text as
// UTF-16. These are the one crossing between the two, so that a Russian
// caption or label reads the same whatever the system's code page.

// The window's text (empty without a window).
HString windowTextOf(HWND window);
// Null empties the text. False when the window refused it.
bool setWindowText(HWND window, const char* text);
// The Windows-1251 byte of a character message's code unit; -1 when the code
// page has no such character.
int charOfMessage(WPARAM wParam);
// A message box of the texts (a null caption is the system's "Error").
int showMessageBox(HWND owner, const char* text, const char* caption, UINT style);
