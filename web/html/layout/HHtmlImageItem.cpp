/*
 * Builds an image item from an IMG tag and works out the size it is laid out with. The constructor
 * reads the attributes before it asks for the picture, because the picture may be in the slot at
 * once and fitImage then needs the requested size. measure starts from the picture or the
 * alternative text and lets requested sizes override that.
 */
#include "web/html/layout/HHtmlImageItem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/geometry/HSize.h"
#include "foundation/math/numbers.h"
#include "web/html/HHtmlTag.h"
#include "web/html/layout/HHtmlLayoutBuilder.h"
#include "window/core/HImage.h"
#include "window/core/HTextMeasurer.h"
#include "window/views/scene/HPaintContext.h"

namespace {
constexpr int kTextInset = 2;
const char* const kMissingText = "X";

// A page may ask for any size; a copy is never made larger than a picture
// may be, and the size keeps its proportions within that budget.
void fitBudget(int& width, int& height) {
  // Multiplied in 64 bits, as the product of two large sizes would overflow an int.
  const std::int64_t pixels = std::int64_t{width} * height;
  if (pixels <= HImage::kMaxPixels) return;
  // The root spreads the cut over both sides: at four times the budget the factor is 0.5, which
  // halves width and height.
  const double factor = std::sqrt(static_cast<double>(HImage::kMaxPixels) / static_cast<double>(pixels));
  width = std::max(1, static_cast<int>(width * factor));
  height = std::max(1, static_cast<int>(height * factor));
  while (std::int64_t{width} * height > HImage::kMaxPixels) width > height ? --width : --height;
}
}  // namespace

HHtmlImageItem::HHtmlImageItem(const HHtmlTag& tag, HHtmlLayoutBuilder* builder)
    : HImageItem(nullptr, 0), borderColor_(HHtmlLayoutBuilder::kLinkColor) {
  flags |= kFloat;
  if (const char* alt = tag.attribute("ALT")) alternativeText_ = HString(alt);
  if (const char* border = tag.attribute("BORDER")) borderWidth_ = std::clamp(strToInt(border, 10), 0, kMaxBorder);
  if (const char* w = tag.attribute("WIDTH")) requestedWidth_ = strToInt(w, 10);
  if (const char* h = tag.attribute("HEIGHT")) requestedHeight_ = strToInt(h, 10);
  if (const char* align = tag.attribute("ALIGN")) flags = HHtmlLayoutBuilder::parseAlignment(align, flags, false);
  const char* source = tag.attribute("SRC");
  if (source && builder) builder->requestImage(&notifier_, imageSlot(), source);
  if (image()) fitImage();
  if (!image() && alternativeText_.isEmpty()) alternativeText_ = HString(kMissingText);
}

HHtmlImageItem::~HHtmlImageItem() { delete ownedCopy_; }

// Needs a picture in the slot. A side not asked for takes the picture's own length, so WIDTH 50 on
// a picture of 100 by 80 gives 50 by 80.
void HHtmlImageItem::fitImage() {
  HImage* picture = image();
  if (requestedWidth_ <= 0) requestedWidth_ = picture->width();
  if (requestedHeight_ <= 0) requestedHeight_ = picture->height();
  int width = requestedWidth_;
  int height = requestedHeight_;
  fitBudget(width, height);
  requestedWidth_ = width;
  requestedHeight_ = height;
  if (width == picture->width() && height == picture->height()) return;
  ownedCopy_ = picture->scaled(width, height);
  *imageSlot() = ownedCopy_;
}

void HHtmlImageItem::setColor(const HColor*, const HColor*) {}

void HHtmlImageItem::measure(HPaintContext& context, HSize& size) {
  if (const HImage* picture = image()) {
    size = HSize(picture->width() + 2, picture->height() + 2);
  } else if (context.canvas) {
    context.canvas->selectFont(nullptr);
    size = context.canvas->textExtent(alternativeText_.text());
    size.cx += 2 * kTextInset;
    size.cy += 2 * kTextInset;
  } else {
    size = HSize(2 * kTextInset, 2 * kTextInset);
  }
  // An unset size is -1 and keeps the measured one, while 0 counts as a request here.
  if (requestedWidth_ >= 0) size.cx = requestedWidth_;
  if (requestedHeight_ >= 0) size.cy = requestedHeight_;
  // The border is added once per axis, half for each side: 100 wide with a border of 4 measures
  // 104.
  size.cx += borderWidth_;
  size.cy += borderWidth_;
}
