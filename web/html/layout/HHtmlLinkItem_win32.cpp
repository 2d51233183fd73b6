/*
 * Draws a link's underlines, leaving out those above or below the clip; one exactly on either edge
 * is still drawn.
 */
#include "web/html/layout/HHtmlLinkItem.h"

#include "window/core/HCanvas.h"

void HHtmlLinkItem::draw(HCanvas& canvas, const HRect& clip) {
  for (int i = 0; i < segments_.count(); ++i) {
    const HTriple* segment = segments_.at(i);
    if (segment->third < clip.y || segment->third > clip.y + clip.cy) continue;
    canvas.drawLine(segment->first, segment->third, segment->second, segment->third, &underlineColor_, 1);
  }
}
