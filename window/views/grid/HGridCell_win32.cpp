/*
 * Paints the cells on a canvas whose origin and clip the caller has already set to the cell, so
 * drawing starts at (0, 0). Background and border come first and the text or image goes on top. A
 * drop cell hands that work to its inner cell, in a narrower area, and draws the arrow last.
 */
#include <memory>

#include "window/core/HCanvas.h"
#include "window/core/HImage.h"
#include "window/views/grid/HGridCell.h"

namespace {
constexpr int kNoBorder = 0;
constexpr int kMaxBorderStyle = 3;
constexpr int kThinEdgeStyle = 3;
}  // namespace

void HGridCell::paintFrame(HCanvas& canvas, const HSize& size) {
  canvas.fillRect(0, 0, size.cx, size.cy, &background_);
  const int style = borderStyle();
  // Flags of 0x3000 give style 3, the one drawn with the last argument true; 0x4000 gives 4, which
  // leaves just the background.
  if (style == kNoBorder || style > kMaxBorderStyle) return;
  canvas.drawEdge(0, 0, size.cx, size.cy, style, style == kThinEdgeStyle);
}

void HGridCell::paintText(HCanvas& canvas, const HSize& size, const char* text) {
  canvas.selectFont(font_);
  const HPoint at = cellTextOrigin(flags_, size, canvas.textExtent(text));
  canvas.drawText(at.x, at.y, text, &textColor_);
}

void HGridCell::paint(HCanvas& canvas, const HSize& size) { paintFrame(canvas, size); }

void HTextGridCell::paint(HCanvas& canvas, const HSize& size) {
  paintFrame(canvas, size);
  paintText(canvas, size, text_);
}

void HIntegerGridCell::paint(HCanvas& canvas, const HSize& size) {
  paintFrame(canvas, size);
  // text() returns a new array, which is owned here so that it is freed after drawing.
  std::unique_ptr<char[]> value(text());
  paintText(canvas, size, value.get());
}

void HYesNoGridCell::paint(HCanvas& canvas, const HSize& size) {
  paintFrame(canvas, size);
  if (!value_) return;
  HImage mark(background(), imageCheck.width(), imageCheck.height());
  const HImage ink(textColor(), imageCheck.width(), imageCheck.height());
  // The ink image in the text colour is copied through the mask onto one in the background colour,
  // so the mark follows the cell's colours.
  mark.copyMasked(ink, imageCheckInverse);
  canvas.drawImage((size.cx - mark.width()) / 2, (size.cy - mark.height()) / 2, mark);
}

void HImageGridCell::paint(HCanvas& canvas, const HSize& size) {
  paintFrame(canvas, size);
  if (image_) canvas.drawImage((size.cx - image_->width()) / 2, (size.cy - image_->height()) / 2, *image_);
}

void HGridCell::paintBesideArrow(HCanvas& canvas, const HSize& size, HGridCell* inner) {
  const HRect box = rightImageBox(size, HSize(imageDropDown.width(), imageDropDown.height()));
  if (inner) {
    const HBox clip = canvas.clip();
    const HSize innerSize(size.cx - imageDropDown.width(), size.cy);
    canvas.setClipRect(0, 0, innerSize.cx, innerSize.cy);
    inner->paint(canvas, innerSize);
    // The arrow lies just outside the inner cell's clip: in a cell 100 wide with an arrow of 16,
    // the inner cell ends at 84, where the arrow begins. Without restoring the clip the arrow
    // would be cut away.
    canvas.setClip(&clip);
  } else {
    paintFrame(canvas, size);
  }
  canvas.drawImage(box.x, box.y, imageDropDown);
}

void HDropGridCell::paint(HCanvas& canvas, const HSize& size) { paintBesideArrow(canvas, size, inner_); }

void HButtonGridCell::paint(HCanvas& canvas, const HSize& size) {
  paintFrame(canvas, size);
  paintText(canvas, size, label_);
}
