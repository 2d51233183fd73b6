#pragma once

#include "foundation/containers/HPtrArray.h"
#include "window/views/scene/HLayoutItem.h"

// The floating children of a flow line. Both lists only point at items
// that the flow box owns.
class HFlowFloats {
 public:
  HFlowFloats() : sideFloats(0, 10, 10), inlineFloats(0, 10, 10) {}

  // Left and right floats waiting for the end of the line.
  HPtrArray<HLayoutItem> sideFloats;
  // Floats placed within the line, carved out of the bands when it ends.
  HPtrArray<HLayoutItem> inlineFloats;
};
