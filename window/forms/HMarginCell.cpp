/*
 * Surrounds an owned cell with margins fixed at construction; measuring adds them to its size, and
 * moving keeps it offset by the left and top ones.
 */
#include "window/forms/HMarginCell.h"

HMarginCell::HMarginCell(HLayoutCell* inner, int marginX, int marginY, const HSize& cell)
    : inner_(inner),
      margins_(marginX * cell.cx / 2, marginY * cell.cy / 2, marginX * cell.cx / 2, marginY * cell.cy / 2) {}

HMarginCell::~HMarginCell() { delete inner_; }

void HMarginCell::measure() {
  int width = margins_.left + margins_.right;
  int height = margins_.top + margins_.bottom;
  // Without an inner cell the margins alone make up the size.
  if (inner_) {
    inner_->measure();
    width += inner_->bounds.cx;
    height += inner_->bounds.cy;
  }
  HLayoutElement::resize(width, height);
  moveTo(bounds.x, bounds.y);
}

void HMarginCell::moveTo(int x, int y) {
  HLayoutElement::moveTo(x, y);
  if (inner_) inner_->moveTo(x + margins_.left, y + margins_.top);
}

// The inner cell keeps its measured size; extra room stays at the right and bottom.
void HMarginCell::resize(int width, int height) {
  HLayoutElement::resize(width, height);
  moveTo(bounds.x, bounds.y);
}
