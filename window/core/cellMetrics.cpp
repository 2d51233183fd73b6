/*
 * Integer arithmetic without state that turns measured font and dialog base sizes into layout
 * sizes, each division dropping its fraction.
 */
#include "window/core/cellMetrics.h"

namespace {
constexpr int kDialogUnitsPerBaseX = 4;
constexpr int kDialogUnitsPerBaseY = 8;

int divideTruncating(long long value, int divisor) { return divisor == 0 ? 0 : static_cast<int>(value / divisor); }
}  // namespace

HDialogBaseUnits dialogBaseUnitsFrom(std::uint32_t units) {
  HDialogBaseUnits result;
  result.base = HSize(static_cast<int>(units & 0xFFFF), static_cast<int>(units >> 16));
  // A base height of 16 gives 32 / 7 = 4; dividing 2 by 7 first would give 0.
  result.spacing = result.base.cy * 2 / 7;
  return result;
}

HSize standardCellFrom(const HSize& zeroExtent) { return HSize(zeroExtent.cx, zeroExtent.cy * 3 / 2 - 4); }

HSize shortCellFrom(const HSize& standardCell) { return HSize(standardCell.cx, standardCell.cy * 3 / 5); }

HSize dialogUnitsFromPixels(const HDialogBaseUnits& units, int x, int y) {
  // Widened before the multiplication so that large pixel values cannot overflow: with base 8 x
  // 16, 100 x 50 pixels give 400 / 8 = 50 and 400 / 16 = 25.
  return HSize(divideTruncating(static_cast<long long>(x) * kDialogUnitsPerBaseX, units.base.cx),
               divideTruncating(static_cast<long long>(y) * kDialogUnitsPerBaseY, units.base.cy));
}
