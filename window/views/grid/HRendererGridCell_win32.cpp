/*
 * Paints the frame first and the item over it, passing the cell's current colours to the item on
 * each paint.
 */
#include "window/views/grid/HRendererGridCell.h"

#include "window/views/scene/HLayoutItem.h"

void HRendererGridCell::paint(HCanvas& canvas, const HSize& size) {
  paintFrame(canvas, size);
  if (!item_) return;
  const HColor back = background();
  const HColor text = textColor();
  item_->setColor(&back, &text);
  item_->draw(canvas, HRect(0, 0, size.cx, size.cy));
}
