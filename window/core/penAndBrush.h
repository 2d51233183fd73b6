#pragma once

#include <windows.h>

#include "foundation/geometry/HColor.h"

// The pen and brush of one drawing call; the caller deletes them. A null
// colour gives a black pen; a flagged colour a null pen or a hollow brush.
HPEN makePen(const HColor* color, int width);
HBRUSH makeBrush(const HColor& color);
