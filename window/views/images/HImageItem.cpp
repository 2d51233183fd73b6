/*
 * Reserves room for an image and its margin, and deletes the image only if it is owned.
 */
#include "window/views/images/HImageItem.h"

#include "foundation/geometry/HSize.h"
#include "window/core/HImage.h"

namespace {
// The margin on each side of the image.
constexpr int kMargin = 1;
}  // namespace

HImageItem::HImageItem(HImage* image, int ownsImage) : image_(image), ownsImage_(ownsImage) {}

HImageItem::~HImageItem() {
  if (ownsImage_) delete image_;
}

void HImageItem::measure(HPaintContext&, HSize& size) {
  // A 16 x 16 image measures 18 x 18.
  size = image_ ? HSize(image_->width() + 2 * kMargin, image_->height() + 2 * kMargin) : HSize();
}
