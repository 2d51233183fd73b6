#pragma once

#include "window/forms/HBoxLayout.h"

// Children left to right, all as high as the highest, with half a spacing
// before the first and a whole spacing after each.
class HHorizontalLayout : public HBoxLayout {
 public:
  HHorizontalLayout(std::uint32_t alignment, int spacing) : HBoxLayout(alignment, spacing) {}
  void layout() override;
};
