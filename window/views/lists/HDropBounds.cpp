/*
 * Completes partly set size limits and holds a width inside them; the clamp relies on the ordered
 * pair that complete leaves.
 */
#include "window/views/lists/HDropBounds.h"

namespace {
constexpr std::int32_t kPopupCellRows = 15;
constexpr std::int32_t kPopupCellColumns = 80;
}  // namespace

void HDropBounds::complete(const HSize& cell) {
  if (shownMinimum < 0) {
    shownMinimum = kUnset;
    shownMaximum = kUnset;
  } else if (shownMaximum < shownMinimum) {
    shownMaximum = shownMinimum;
  }
  if (popupMaximumHeight < 0) popupMaximumHeight = kPopupCellRows * cell.cy;
  if (popupMaximumWidth < 0) popupMaximumWidth = kPopupCellColumns * cell.cx;
}

// Needs a minimum of 0 or more: with both limits at -1, a width of 50 would come out as -1.
std::int32_t HDropBounds::clampShownWidth(std::int32_t width) const {
  if (width < shownMinimum) width = shownMinimum;
  if (width > shownMaximum) width = shownMaximum;
  return width;
}
