#pragma once

#include "foundation/geometry/HPoint.h"
#include "foundation/geometry/HRect.h"
#include "foundation/geometry/HSize.h"

class HTextMeasurer;

// What a scene item is laid out in: the available size and the position to
// take (area), what text is measured with, the drawing origin and the
// standard character cell that sizes are counted in (HTML rules and table
// columns). Copied freely; containers hand each child a copy.
class HPaintContext {
 public:
  // A width or height of this value is unbounded.
  static constexpr int kUnbounded = 1000000000;

  // Unbounded at (0, 0), origin (0, 0), cell 0 x 0.
  explicit HPaintContext(HTextMeasurer* canvas = nullptr) : area(0, 0, kUnbounded, kUnbounded), canvas(canvas) {}

  void assign(const HPaintContext& other) { *this = other; }

  HRect area;
  // Not owned; may be null where nothing measures text.
  HTextMeasurer* canvas;
  HPoint origin;
  // The owner sets it (the HTML view from standardCellSize); 0 x 0 otherwise.
  HSize cell;
};
