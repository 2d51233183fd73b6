#pragma once

#include <cstdint>

#include "foundation/geometry/HSize.h"

// How wide a choice field's shown control may be and how large its popup.
struct HDropBounds {
  static constexpr std::int32_t kUnset = -1;

  // Fills what is unset: a negative minimum makes the shown-width pair
  // unset, a maximum below the minimum becomes the minimum, the popup gets
  // 15 cell heights and 80 cell widths at most.
  void complete(const HSize& cell);
  // Raised to the minimum first, then lowered to the maximum.
  std::int32_t clampShownWidth(std::int32_t width) const;

  // kUnset: the shown control is never resized.
  std::int32_t shownMinimum = kUnset;
  std::int32_t shownMaximum = kUnset;
  std::int32_t popupMaximumHeight = kUnset;
  std::int32_t popupMaximumWidth = kUnset;
};
