/*
 * Wraps an inner cell, which may be null, and adds a callback run by a click on the arrow. Text
 * comes from the inner cell, while font and colours are kept here and also passed on, so both
 * parts match. Both wrapped objects are deleted with this cell.
 */
#include "window/views/grid/HPictureButtonGridCell.h"

#include "foundation/notify/HCallback.h"

HPictureButtonGridCell::HPictureButtonGridCell(HGridCell* inner, HCallback* callback)
    : HValueGridCell(kGraphicCellKind, 0), inner_(inner), callback_(callback) {}

HPictureButtonGridCell::~HPictureButtonGridCell() {
  delete inner_;
  delete callback_;
}

char* HPictureButtonGridCell::text() const { return inner_ ? inner_->text() : nullptr; }

void HPictureButtonGridCell::measure(HTextMeasurer& measurer, HSize& size) {
  size = HSize(0, 0);
  measureBesideArrow(measurer, size, inner_);
}

void HPictureButtonGridCell::setFont(HFont* font) {
  HValueGridCell::setFont(font);
  if (inner_) inner_->setFont(font);
}

void HPictureButtonGridCell::setColors(const HColor& background, const HColor& text) {
  HValueGridCell::setColors(background, text);
  if (inner_) inner_->setColors(background, text);
}

void HPictureButtonGridCell::click(const HPoint& point, const HRect& rect) {
  // A point for which onCellArrow returns zero or false is ignored, as is every click without a
  // callback.
  if (callback_ && onCellArrow(point, rect)) callback_->invoke();
}
