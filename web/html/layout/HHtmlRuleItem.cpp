/*
 * Lays out a horizontal rule as a line of two points.
 */
#include "web/html/layout/HHtmlRuleItem.h"

#include "window/views/scene/HPaintContext.h"

void HHtmlRuleItem::draw(HCanvas& canvas, const HRect&) { drawLine(canvas); }

void HHtmlRuleItem::layout(HPaintContext& context) {
  const int x = context.area.x;
  const int y = context.area.y;
  const int available = context.area.cx;
  const int cell = context.cell.cy;
  const int pen = penWidth();
  const int lineY = y + (pen + cell) / 2;
  points_.clear();
  // The width stays 0 here, so a rule does not widen a column measured at its natural width.
  if (available > HPaintContext::kUnbounded - 1) {
    points_.addPoint(HPoint(0, lineY));
    points_.addPoint(HPoint(0, lineY));
    setPosition(x, y);
    resize(0, cell + pen + 2);
    return;
  }
  // At x 0 with width 100, pen 2 and cell 10 the line runs from 14 to 86.
  points_.addPoint(HPoint(x + 2 * pen + cell, lineY));
  points_.addPoint(HPoint(x + available - 2 * pen - cell, lineY));
  setPosition(x, y);
  resize(available, cell + pen + 2);
}

// Needs a layout first, which adds both points.
HPoint& HHtmlRuleItem::midPoint(HPoint& out) const {
  out = HPoint((points_.at(0)->x + points_.at(1)->x) / 2, points_.at(0)->y);
  return out;
}
