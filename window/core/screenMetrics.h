#pragma once

#include "foundation/geometry/HPoint.h"
#include "foundation/geometry/HSize.h"
#include "window/core/cellMetrics.h"

// The measures every layout is built on, taken from the screen once per
// process and kept even if the system font changes later.

// "0" in the default GUI font, height * 3 / 2 - 4.
const HSize& standardCellSize();
// The standard cell with height * 3 / 5.
const HSize& shortCellSize();
const HDialogBaseUnits& dialogBaseUnits();

// GetCursorPos, in screen coordinates.
HPoint cursorPosition();
