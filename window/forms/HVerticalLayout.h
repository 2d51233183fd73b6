#pragma once

#include "window/forms/HBoxLayout.h"

// Children top to bottom at their own sizes, aligned across the widest,
// with half a spacing above the first and a whole spacing after each.
class HVerticalLayout : public HBoxLayout {
 public:
  HVerticalLayout(std::uint32_t alignment, int spacing) : HBoxLayout(alignment, spacing) {}
  void layout() override;
};
