/*
 * Selects the label's font before drawing, the same one measure uses.
 */
#include "window/core/HCanvas.h"
#include "window/views/scene/HLabelItem.h"

void HLabelItem::draw(HCanvas& canvas, const HRect&) {
  canvas.selectFont(font_);
  canvas.drawText(bounds.x, bounds.y, text_, &textColor_);
}
