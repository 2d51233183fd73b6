/*
 * Paints the line on a Windows canvas by copying its points into coordinate pairs, with an arrow
 * head on request.
 */
#include "window/views/diagram/HPolylineItem.h"

#include "foundation/geometry/HArc.h"
#include "window/core/HCanvas.h"
#include "window/views/diagram/polygonPoints.h"

void HPolylineItem::drawLine(HCanvas& canvas) const {
  // Asks for room for at least one pair even when the line has no points.
  HPairArray line(points_.count() > 0 ? points_.count() : 1, 10);
  appendPolygonPoints(points_, line);
  canvas.polyline(line, &color_, penWidth_);
}

void HPolylineItem::drawWithArrow(HCanvas& canvas) const {
  drawLine(canvas);
  HArrowHead* head = newArrowHead();
  HPairArray outline(3, 3);
  appendPolygonPoints(*head, outline);
  // The outline holds its own copy of the coordinates, so the head can go before the drawing.
  delete head;
  canvas.polygon(outline, &color_);
}
