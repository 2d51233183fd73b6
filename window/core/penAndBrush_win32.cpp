/*
 * Chooses the GDI pen or brush by whether the colour paints. Each call creates a new object, null
 * pens and hollow brushes included, so callers can delete the result in every case.
 */
#include "window/core/penAndBrush.h"

#include "window/core/canvasGeometry.h"

HPEN makePen(const HColor* color, int width) {
  if (color && !colorPaints(*color)) return CreatePen(PS_NULL, 0, 0);
  return CreatePen(PS_SOLID, width, penColorRef(color));
}

HBRUSH makeBrush(const HColor& color) {
  if (!colorPaints(color)) {
    LOGBRUSH hollow = {};
    hollow.lbStyle = BS_HOLLOW;
    return CreateBrushIndirect(&hollow);
  }
  return CreateSolidBrush(color.colorRef());
}
