#include "web/html/layout/HHtmlTableLayout.h"

#include "window/core/HCanvas.h"

void HHtmlTableLayout::draw(HCanvas& canvas, const HRect& clip) {
  const HBox saved = canvas.clip();
  const int border = borderWidth;
  if (border > 0)
    canvas.frameRect(bounds.x + border / 2, bounds.y + border / 2, bounds.x + bounds.cx - border / 2,
                     bounds.y + bounds.cy - border / 2, &colorBlack, border);
  for (const CellPaint& paint : visibleCells(clip)) {
    // Within what was clipped already, so that a nested table stays in
    // its cell.
    const HBox cellClip = paint.clip.intersected(saved);
    canvas.setClip(&cellClip);
    if (cellFrames) canvas.frameRect(paint.clip);
    if (paint.item) paint.item->draw(canvas, clip);
  }
  canvas.setClip(&saved);
}
