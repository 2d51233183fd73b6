#pragma once

#include <cstdint>

#include "foundation/geometry/HColor.h"
#include "window/core/HColorArray.h"

// The library's picture: width x height colours in the row order of a 32-bit
// bottom-up device-independent bitmap (pixel (x, y) is element y * width + x,
// row 0 the bottom row), so the storage goes to GDI unconverted. The
// transparent colour is honoured when drawn only when its flag is 0.
//
// Operations that make an image return a new one that the caller deletes.
class HImage {
 public:
  // The most pixels an image may hold (64 MB of storage). Sizes come from
  // file headers and page markup, and a product beyond this would either
  // overflow the 32-bit pixel count or exhaust a 32-bit address space.
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 24;

  // data, when not null, is width x height triples red, green, blue, bottom
  // row first.
  HImage(int width = 0, int height = 0, const std::uint8_t* data = nullptr, HColor transparent = HColor());
  // Every pixel and the transparent colour are the colour.
  HImage(HColor color, int width, int height);
  HImage(const HImage&) = delete;
  HImage& operator=(const HImage&) = delete;

  // Negative sizes become 0. Existing pixels keep their values, new ones are
  // left as the storage holds them (decoders write every pixel). A size of
  // more than kMaxPixels is refused: the image becomes 0 x 0 and the result
  // is 0.
  int setSize(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  HColorArray& pixels() { return pixels_; }
  const HColorArray& pixels() const { return pixels_; }
  // The pixel in column x of storage row y; the default colour outside.
  const HColor& pixel(int x, int y) const;
  void setPixel(int x, int y, HColor color);
  const HColor& transparentColor() const { return transparent_; }
  void setTransparentColor(HColor color) { transparent_ = color; }

  HImage* copy() const;
  // The part at (x, y), y counted from the top of the picture; clipped to
  // the image, empty when it lies outside.
  HImage* crop(int x, int y, int width, int height) const;
  // Area averaging: shrinking averages the source block under each target
  // pixel, enlarging repeats source pixels. A size beyond kMaxPixels gives
  // an empty image.
  HImage* scaled(int width, int height) const;
  // factor < -1 shrinks by -factor (block averages, partial edge blocks
  // dropped), factor > 1 enlarges by factor, -1, 0 and 1 copy.
  HImage* scaledBy(int factor) const;
  // Where the mask's pixel is not the all-zero word, the source pixel is
  // copied; only the part common to all three images, from the bottom left.
  void copyMasked(const HImage& source, const HImage& mask);
  void fill(HColor color);
  // Pixels equal to the transparent colour become the colour, which then is
  // the transparent colour.
  void replaceTransparent(HColor color);
  // The two-colour look of a disabled picture: every qualifying pixel in the
  // face colour over its shadow one pixel down and to the right, on the
  // background, which is the result's transparent colour.
  HImage* etched(HColor face, HColor shadow, HColor background) const;

 private:
  int width_ = 0;
  int height_ = 0;
  HColorArray pixels_;
  HColor transparent_;
};

// Built into the library, opaque (their transparent colour is not set).
extern HImage imageFirst;
extern HImage imagePrevious;
extern HImage imageNext;
extern HImage imageLast;
extern HImage imageFastForward;
extern HImage imagePause;
// The button of drop-down choice and date fields.
extern HImage imageDropDown;
// Check cells take their size from imageCheck and mask it with
// imageCheckInverse, whose black pixels are all-zero words.
extern HImage imageCheck;
extern HImage imageCheckInverse;
