/*
 * Fills the part of the box inside the clip and skips an empty overlap.
 */
#include "web/html/layout/HHtmlColorItem.h"

#include "window/core/HCanvas.h"

void HHtmlColorItem::draw(HCanvas& canvas, const HRect& clip) {
  const HBox visible = box_.intersected(HBox(clip));
  if (visible.left >= visible.right || visible.top >= visible.bottom) return;
  canvas.fillRect(visible, &color_);
}
