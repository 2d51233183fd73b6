/*
 * Places a window by adding an alignment offset per axis to the cell's corner; its height is kept.
 * A window 40 wide, centred in a cell 100 wide, starts 30 from the cell's left edge.
 */
#include "window/forms/windowCellPlacement.h"

#include <algorithm>

#include "window/forms/layoutAlignment.h"

HRect placeInCell(const HRect& cell, const HSize& window, std::uint32_t alignment, int stretch) {
  int y = cell.y + alignedOffset(alignment & kAlignVerticalMask, kAlignMiddle, kAlignBottom, cell.cy, window.cy);
  if (stretch) return HRect(cell.x, y, std::max(cell.cx, window.cx), window.cy);
  int x = cell.x + alignedOffset(alignment & kAlignHorizontalMask, kAlignCentre, kAlignRight, cell.cx, window.cx);
  return HRect(x, y, window.cx, window.cy);
}
