#pragma once

#include "window/forms/HHorizontalLayout.h"

// Up to four items side by side, a standard cell width apart; null items
// are left out.
class HRowLayout : public HHorizontalLayout {
 public:
  HRowLayout(std::uint32_t alignment, HFormLayoutItem* a, HFormLayoutItem* b = nullptr, HFormLayoutItem* c = nullptr,
             HFormLayoutItem* d = nullptr);
};
