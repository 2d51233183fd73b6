/*
 * Measures the bullet in the pixels of the canvas, or at the assumed screen resolution when the
 * context has no HCanvas, and paints it as a filled ellipse.
 */
#include "foundation/geometry/HSize.h"
#include "web/html/layout/HHtmlBulletItem.h"
#include "window/core/HCanvas.h"
#include "window/core/canvasGeometry.h"
#include "window/views/scene/HPaintContext.h"

void HHtmlBulletItem::measure(HPaintContext& context, HSize& size) {
  if (const HCanvas* canvas = dynamic_cast<const HCanvas*>(context.canvas)) {
    size = HSize(canvas->pointsToPixelsX(kWidthPoints), canvas->pointsToPixelsY(kHeightPoints));
    return;
  }
  size = HSize(pointsToPixels(kWidthPoints, kScreenDotsPerInch), pointsToPixels(kHeightPoints, kScreenDotsPerInch));
}

void HHtmlBulletItem::draw(HCanvas& canvas, const HRect&) {
  // The disc takes the middle half of the width: 12 pixels give 3 to 9.
  const int quarter = bounds.cx / 4;
  canvas.ellipse(bounds.x + quarter, bounds.y, bounds.x + quarter + bounds.cx / 2, bounds.y + bounds.cy, &color_);
}
