#pragma once

#include "foundation/geometry/HSize.h"

// The character cell the diagram items measure their margins and anchor
// distances in: the screen's standard cell. The native build has no screen
// and uses a fixed cell of 7 x 17 pixels, what the default GUI font gives
// on a common screen.
HSize diagramCellSize();
