#include "foundation/geometry/HSize.h"
#include "web/html/layout/HHtmlBulletItem.h"
#include "window/core/canvasGeometry.h"

// The native build has no device context: bullets are measured at the
// standard screen resolution there and never drawn.
void HHtmlBulletItem::measure(HPaintContext&, HSize& size) {
  size = HSize(pointsToPixels(kWidthPoints, kScreenDotsPerInch), pointsToPixels(kHeightPoints, kScreenDotsPerInch));
}

void HHtmlBulletItem::draw(HCanvas&, const HRect&) {}
