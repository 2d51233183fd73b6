#pragma once

#include "foundation/geometry/HSize.h"
#include "window/forms/HLayoutCell.h"

class HValueHolderBase;

// The cell of an editor control sized in characters and lines of the
// standard character cell. The control is the value interface's owner (not
// owned); without one the cell keeps the room the control would take.
class HFieldCell : public HLayoutCell {
 public:
  HFieldCell(HValueHolderBase* value, int columns, int rows) : value_(value), columns_(columns), rows_(rows) {}

  // (columns x 12 / 10 + 1, rows x 12 / 10 + 1) character cells; with a
  // control, the control's outer size once its client area is columns by
  // rows cells.
  void measure() override;
  // The control moves with the cell.
  void moveTo(int x, int y) override;
  // The control keeps its size.
  void resize(int width, int height) override { HLayoutElement::resize(width, height); }

  // The room of a field of columns by rows characters in the cell.
  static HSize roomFor(int columns, int rows, const HSize& cell);

  HValueHolderBase* value() const { return value_; }

 private:
  HValueHolderBase* value_;
  int columns_;
  int rows_;
};
