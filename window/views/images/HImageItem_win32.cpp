/*
 * Draws the image inside the margin that measure reserves, without using the clip.
 */
#include "window/core/HCanvas.h"
#include "window/core/HImage.h"
#include "window/views/images/HImageItem.h"

void HImageItem::draw(HCanvas& canvas, const HRect&) {
  if (image_) canvas.drawImage(bounds.x + 1, bounds.y + 1, *image_);
}
