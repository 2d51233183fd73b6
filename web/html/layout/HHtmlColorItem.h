#pragma once

#include "foundation/geometry/HBox.h"
#include "foundation/geometry/HColor.h"
#include "window/views/scene/HLayoutItem.h"

// A background colour over the box its cell gives it; it takes no room.
class HHtmlColorItem : public HLeafItem {
 public:
  explicit HHtmlColorItem(const HColor& color) : color_(color) {}

  void moveTo(int x, int y) override;
  // The part of the box inside the clip.
  void draw(HCanvas& canvas, const HRect& clip) override;
  void setArea(const HBox& box) override { box_ = box; }
  void measure(HPaintContext& context, HSize& size) override;

  const HColor& color() const { return color_; }
  const HBox& box() const { return box_; }

 private:
  HColor color_;
  HBox box_;
};
