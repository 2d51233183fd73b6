/*
 * Fits a window into its cell. The window is asked for through window() each time, so an override
 * may supply a different one or none.
 */
#include "window/forms/HWindowCell.h"

#include "window/core/HWindow.h"
#include "window/forms/windowCellPlacement.h"

void HWindowCell::moveTo(int x, int y) {
  // place() works from bounds, so these must be moved first.
  HFormLayoutItem::moveTo(x, y);
  place();
}

void HWindowCell::preferredSize(HSize& size) {
  if (HWindow* shown = window()) {
    shown->getSize(size);
  } else {
    HFormLayoutItem::preferredSize(size);
  }
}

void HWindowCell::place() {
  HWindow* shown = window();
  if (!shown) return;
  HSize size;
  shown->getSize(size);
  HRect placed = placeInCell(bounds, size, alignment_, stretch_);
  shown->move(placed.x, placed.y, placed.cx, placed.cy);
}
