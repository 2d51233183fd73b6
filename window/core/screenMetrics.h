#pragma once

#include "foundation/geometry/HPoint.h"
#include "foundation/geometry/HSize.h"
#include "window/core/cellMetrics.h"

class HWindow;

// The measures every layout is built on, taken from the screen once per
// process and kept even if the system font changes later.

// "0" in the default GUI font, height * 3 / 2 - 4.
const HSize& standardCellSize();
// The standard cell with height * 3 / 5.
const HSize& shortCellSize();
const HDialogBaseUnits& dialogBaseUnits();

// GetCursorPos, in screen coordinates.
HPoint cursorPosition();
// The framework child window (kind 2) under a screen point; null over no
// window, a window of another class or without an object, and over any
// other kind of framework window (a dialog, a frame).
HWindow* windowUnderPoint(const HPoint& screenPoint);
