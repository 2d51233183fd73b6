/*
 * Draws the arc in the item's colour and pen width, with or without a filled head. The head is a
 * heap object, freed here once its corners are in the outline.
 */
#include "window/views/diagram/HArcItem.h"

#include "window/core/HCanvas.h"
#include "window/views/diagram/polygonPoints.h"

void HArcItem::draw(HCanvas& canvas, const HRect&) { canvas.arc(arc_, &color_, penWidth_); }

void HArcItem::drawWithArrow(HCanvas& canvas) const {
  canvas.arc(arc_, &color_, penWidth_);
  HArrowHead* head = arc_.endArrowHead(penWidth_);
  HPairArray outline(3, 3);
  appendPolygonPoints(*head, outline);
  delete head;
  canvas.polygon(outline, &color_);
}
