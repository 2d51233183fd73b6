#pragma once

#include "window/views/scene/HLayoutItem.h"

class HImage;

// An image inside a one-pixel margin.
class HImageItem : public HLeafItem {
 public:
  // The image may be null; it is deleted with the item only when owned.
  HImageItem(HImage* image, int ownsImage);
  ~HImageItem() override;

  // At (x + 1, y + 1).
  void draw(HCanvas& canvas, const HRect& clip) override;
  // Image width + 2 by height + 2; 0 x 0 without an image.
  void measure(HPaintContext& context, HSize& size) override;

  HImage* image() const { return image_; }

 protected:
  // Where an image that is loaded after the item was made arrives; the item
  // does not own what is put there.
  HImage** imageSlot() { return &image_; }

 private:
  HImage* image_;
  int ownsImage_;
};
