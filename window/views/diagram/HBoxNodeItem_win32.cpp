/*
 * Paints the box on a Windows canvas, the frame after the fill so that the fill cannot cover it.
 */
#include "window/views/diagram/HBoxNodeItem.h"

#include "window/core/HCanvas.h"

void HBoxNodeItem::draw(HCanvas& canvas, const HRect&) {
  canvas.fillRect(bounds.x, bounds.y, bounds.x + bounds.cx, bounds.y + bounds.cy, &fill_);
  canvas.frameRect(bounds, &border_, penWidth_);
}
