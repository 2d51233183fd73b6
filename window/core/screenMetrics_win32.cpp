/*
 * Supplies the measures for layouts and answers questions about the pointer. The short cell is
 * derived from the standard one, so asking for it first also measures the font; the other
 * functions work independently of each other.
 */
#include "window/core/screenMetrics.h"

#include <windows.h>

#include "window/core/HScreenCanvas.h"
#include "window/core/HWindow.h"

// Made on first use on the user-interface thread, never freed.
const HSize& standardCellSize() {
  static const HSize* cell = nullptr;
  if (!cell) {
    HScreenCanvas screen;
    screen.selectFont(nullptr);
    // The caller gets a reference to this object, so it has to outlive every layout that holds on
    // to it.
    cell = new HSize(standardCellFrom(screen.textExtent("0")));
  }
  return *cell;
}

const HSize& shortCellSize() {
  static const HSize* cell = nullptr;
  if (!cell) cell = new HSize(shortCellFrom(standardCellSize()));
  return *cell;
}

const HDialogBaseUnits& dialogBaseUnits() {
  static const HDialogBaseUnits* units = nullptr;
  if (!units) units = new HDialogBaseUnits(dialogBaseUnitsFrom(static_cast<std::uint32_t>(GetDialogBaseUnits())));
  return *units;
}

HPoint cursorPosition() {
  POINT point = {};
  GetCursorPos(&point);
  return HPoint(point.x, point.y);
}

HWindow* windowUnderPoint(const HPoint& screenPoint) {
  POINT point = {screenPoint.x, screenPoint.y};
  HWindow* object = windowObjectFromHandle(WindowFromPoint(point));
  // The null test has to come first, since kind() is called on the object.
  if (!object || object->kind() != kChildKind) return nullptr;
  return object;
}
