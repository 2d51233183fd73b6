/*
 * Takes the size of a cell from its control when there is one, and carries the control along when
 * the cell moves.
 */
#include "window/forms/HFieldCell.h"

#include "foundation/datamodel/HValueHolder.h"
#include "window/core/HWindow.h"
#include "window/core/screenMetrics.h"

void HFieldCell::measure() {
  const HSize& unit = standardCellSize();
  const HSize room = roomFor(columns_, rows_, unit);
  // This estimate stands when there is no control; otherwise the control's outer size replaces it
  // below.
  HLayoutElement::resize(room.cx, room.cy);
  HWindow* control = value_ ? value_->owner() : nullptr;
  if (!control) return;
  control->setClientSize(unit.cx * columns_, unit.cy * rows_);
  HLayoutElement::resize(control->width(), control->height());
  control->move(bounds.x, bounds.y, control->width(), control->height());
}

void HFieldCell::moveTo(int x, int y) {
  // The offset must be taken before the base call changes bounds. The control is shifted by it,
  // not set to the cell's corner, so any distance between the two is kept.
  const int dx = x - bounds.x;
  const int dy = y - bounds.y;
  HLayoutElement::moveTo(x, y);
  HWindow* control = value_ ? value_->owner() : nullptr;
  if (control && (dx || dy)) control->move(control->x() + dx, control->y() + dy, control->width(), control->height());
}
