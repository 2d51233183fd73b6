#pragma once

#include <cstdint>

#include "foundation/geometry/HRect.h"
#include "foundation/geometry/HSize.h"

// Where a window of the given outer size goes in a layout cell: aligned
// vertically as the low alignment bits say; horizontally as the next two
// bits say, or, with stretch, at the cell's left edge and widened to the
// cell (never narrowed). Divisions truncate.
HRect placeInCell(const HRect& cell, const HSize& window, std::uint32_t alignment, int stretch);
