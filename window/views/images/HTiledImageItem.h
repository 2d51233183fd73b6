#pragma once

#include <vector>

#include "foundation/geometry/HBox.h"
#include "foundation/geometry/HPoint.h"
#include "window/views/images/HImageItem.h"

// An image repeated over a box (a page background). It takes no room in a
// layout; the box comes from setArea and moves with the item.
class HTiledImageItem : public HImageItem {
 public:
  HTiledImageItem(HImage* image, int ownsImage) : HImageItem(image, ownsImage) {}

  void moveTo(int x, int y) override;
  void draw(HCanvas& canvas, const HRect& clip) override;
  void setArea(const HBox& box) override;
  void measure(HPaintContext& context, HSize& size) override;

  // Where draw puts the image for the clip, column by column: whole tiles
  // from the clipped area's top-left tile on. Empty without an image of
  // positive size or when the area does not meet the clip.
  std::vector<HPoint> tilePositions(const HRect& clip) const;

  const HBox& tileArea() const { return tileArea_; }

 private:
  HBox tileArea_;
};
