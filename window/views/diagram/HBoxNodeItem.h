#pragma once

#include "foundation/geometry/HColor.h"
#include "foundation/geometry/HSize.h"
#include "window/views/diagram/HNodeItem.h"

// A filled, framed box of a fixed size. A line leaves it through the side
// that faces the other item, from the middle of that side.
class HBoxNodeItem : public HNodeItem {
 public:
  // Null colours are white fill and a black border.
  HBoxNodeItem(const HSize& size, int penWidth, const HColor* fill, const HColor* border);

  void draw(HCanvas& canvas, const HRect& clip) override;
  void measure(HPaintContext& context, HSize& size) override;
  HPoint& anchorToward(HPoint& out, const HRect& other) const override;

 private:
  HSize size_;
  int penWidth_;
  HColor fill_;
  HColor border_;
};
