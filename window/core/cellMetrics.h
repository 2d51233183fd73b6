#pragma once

#include <cstdint>

#include "foundation/geometry/HSize.h"

// The units of control and layout sizes, from what the screen measures.

// The dialog base units and the spacing between layout rows and columns.
struct HDialogBaseUnits {
  HSize base;
  // base.cy * 2 / 7.
  int spacing = 0;
};

// From GetDialogBaseUnits' value: base x in the low word, base y in the high.
HDialogBaseUnits dialogBaseUnitsFrom(std::uint32_t units);
// The standard cell from the text extent of "0" in the default GUI font: the
// width kept, the height * 3 / 2 - 4.
HSize standardCellFrom(const HSize& zeroExtent);
// The standard cell with height * 3 / 5.
HSize shortCellFrom(const HSize& standardCell);
// Pixels in dialog units, as dialog templates store positions and sizes:
// x * 4 / base x and y * 8 / base y, truncated toward zero; 0 for a zero base.
HSize dialogUnitsFromPixels(const HDialogBaseUnits& units, int x, int y);
