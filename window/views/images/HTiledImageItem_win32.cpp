/*
 * Draws the image once per tile position; without an image the list is empty.
 */
#include "window/core/HCanvas.h"
#include "window/core/HImage.h"
#include "window/views/images/HTiledImageItem.h"

void HTiledImageItem::draw(HCanvas& canvas, const HRect& clip) {
  for (const HPoint& at : tilePositions(clip)) canvas.drawImage(at.x, at.y, *image());
}
