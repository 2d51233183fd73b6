/*
 * Fills the bounds before drawing the text, since the fill would otherwise cover it.
 */
#include "foundation/geometry/HBox.h"
#include "window/core/HCanvas.h"
#include "window/views/scene/HFramedTextItem.h"

void HFramedTextItem::draw(HCanvas& canvas, const HRect&) {
  canvas.fillRect(HBox(bounds), &fill_);
  canvas.drawText(bounds.x, bounds.y, text_, &textColor_);
}
