#include "window/core/frameWindowProc.h"

// Until windows carry framework objects, every message takes the default
// route.
LRESULT CALLBACK frameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}
