/*
 * Paints the circle from its bounds' corner, sized by the radius alone.
 */
#include "window/views/diagram/HCircleNodeItem.h"

#include "window/core/HCanvas.h"

void HCircleNodeItem::draw(HCanvas& canvas, const HRect&) {
  canvas.ellipse(bounds.x, bounds.y, bounds.x + 2 * radius_, bounds.y + 2 * radius_, &color_);
}
