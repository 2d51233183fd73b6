#pragma once

#include "foundation/geometry/HBox.h"
#include "foundation/geometry/HSize.h"
#include "window/forms/HLayoutCell.h"

class HWindow;

// A cell around an inner cell (owned) with margins given in halves of the
// standard character cell: margin x on the left and right, margin y on the
// top and bottom.
class HMarginCell : public HLayoutCell {
 public:
  // In the standard cell of the screen (Windows only).
  HMarginCell(HLayoutCell* inner, int marginX, int marginY);
  // The window in a new control cell (Windows only).
  HMarginCell(HWindow* window, int marginX, int marginY);
  // In the given character cell.
  HMarginCell(HLayoutCell* inner, int marginX, int marginY, const HSize& cell);
  ~HMarginCell() override;
  HMarginCell(const HMarginCell&) = delete;
  HMarginCell& operator=(const HMarginCell&) = delete;

  void measure() override;
  void moveTo(int x, int y) override;
  void resize(int width, int height) override;

  HLayoutCell* inner() const { return inner_; }
  const HBox& margins() const { return margins_; }

 private:
  HLayoutCell* inner_;
  HBox margins_;
};
