#pragma once

#include "foundation/geometry/HColor.h"
#include "window/views/scene/HLayoutItem.h"

// The disc before a list item, 10 points wide and 5 high, middle-aligned
// in its line.
class HHtmlBulletItem : public HLeafItem {
 public:
  static constexpr int kWidthPoints = 10;
  static constexpr int kHeightPoints = 5;
  // The resolution assumed where layout measures without a device: the
  // native build, or a canvas that is only a text measurer.
  static constexpr int kScreenDotsPerInch = 96;

  explicit HHtmlBulletItem(const HColor& color);

  void draw(HCanvas& canvas, const HRect& clip) override;
  void measure(HPaintContext& context, HSize& size) override;

  const HColor& color() const { return color_; }

 private:
  HColor color_;
};
