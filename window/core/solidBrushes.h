#pragma once

#include <windows.h>

#include "foundation/geometry/HColor.h"

// The cached solid brush of the colour (static controls' backgrounds).
HBRUSH brushFor(const HColor& colour);
// Deletes every cached brush; the message loop's end does this.
void deleteCachedBrushes();
