#pragma once

#include "window/forms/HVerticalLayout.h"

// Up to four items one below the other, three fifths of a standard cell
// height apart; null items are left out.
class HColumnLayout : public HVerticalLayout {
 public:
  HColumnLayout(std::uint32_t alignment, HFormLayoutItem* a, HFormLayoutItem* b = nullptr, HFormLayoutItem* c = nullptr,
                HFormLayoutItem* d = nullptr);
};
