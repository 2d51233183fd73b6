#pragma once

#include <windows.h>

// Window procedure of the frame class.
LRESULT CALLBACK frameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
