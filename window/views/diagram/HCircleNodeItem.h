#pragma once

#include "foundation/geometry/HColor.h"
#include "window/views/diagram/HNodeItem.h"

// A circle of a radius; lines leave it at a fixed distance from its centre
// (three quarters of the cell height), whatever the radius.
class HCircleNodeItem : public HNodeItem {
 public:
  // A null colour is black.
  HCircleNodeItem(int radius, const HColor* color);

  void draw(HCanvas& canvas, const HRect& clip) override;
  // Twice the radius both ways.
  void measure(HPaintContext& context, HSize& size) override;
  // The centre when the other item's centre is the same.
  HPoint& anchorToward(HPoint& out, const HRect& other) const override;

 private:
  int radius_;
  HColor color_;
  int anchorDistance_;
};
