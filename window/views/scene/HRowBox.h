#pragma once

#include "window/views/scene/HBoxGroup.h"

// Children left to right, top-aligned.
class HRowBox : public HBoxGroup {
 public:
  void layout(HPaintContext& context) override;
  // Outside every child and not exact: a point at or right of the row's
  // left edge falls to the first child.
  HLayoutItem* hitTest(const HPoint& point, int exact) override;
};
