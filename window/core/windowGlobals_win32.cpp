/*
 * Defines the shared window state, which starts with no windows and no MDI child in creation.
 */
#include "window/core/windowGlobals.h"

HWND mainWindowHandle = nullptr;
HWND mdiClientHandle = nullptr;
int creatingMdiChild = 0;
