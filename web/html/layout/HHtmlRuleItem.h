#pragma once

#include "window/views/diagram/HPolylineItem.h"

// A horizontal rule across the available width, inset by one standard
// cell at each end.
class HHtmlRuleItem : public HPolylineItem {
 public:
  HHtmlRuleItem() = default;

  void draw(HCanvas& canvas, const HRect& clip) override;
  // A layout of unbounded width gives an empty rule.
  void layout(HPaintContext& context) override;
  HPoint& midPoint(HPoint& out) const override;
};
