#pragma once

#include "foundation/containers/HPtrArray.h"
#include "window/forms/HFormLayoutItem.h"
#include "window/forms/HTableRow.h"

// A grid of rows and columns: each column as wide as its widest cell, each
// row as high as its highest, plus the spacing; cells sit half a spacing
// from their column's left edge, centred in their row. One column may take
// the width the layout has beyond what the columns need.
class HTableLayout : public HFormLayoutItem {
 public:
  HTableLayout() = default;

  void moveTo(int x, int y) override;
  void layout() override;

  // Owns the item; one already at the place is deleted. A negative row or
  // column does nothing (and the item is deleted).
  void setCell(int row, int column, HFormLayoutItem* item);
  HFormLayoutItem* cellAt(int row, int column) const;
  void clear() { rows_.clear(); }

  int rowCount() const { return rows_.count(); }
  void setSpacing(const HSize& spacing) { spacing_ = spacing; }
  const HSize& spacing() const { return spacing_; }
  // -1: no column stretches.
  void setStretchColumn(int column) { stretchColumn_ = column; }
  int stretchColumn() const { return stretchColumn_; }

 protected:
  HPtrArray<HTableRow> rows_{HPtrArrayBase::kOwning, 10, 10};
  HSize spacing_;
  int stretchColumn_ = -1;
};
