#pragma once

#include "window/forms/HCircleLayout.h"

// A whole circle; one item sits at the top, two at the ends of the
// horizontal diameter.
class HFullCircleLayout : public HCircleLayout {
 public:
  HFullCircleLayout() : HCircleLayout(0.0, 6.283185307179586, 1) {}
  void arrange(int centreX, int centreY, int radius) override;
};
