/*
 * Implements the pixel operations of a picture: sizing, cropping, scaling, masking, filling and
 * the etched look. Most of them work directly on the flat array, where the pixel in column x of
 * storage row y is element y * width_ + x. Results are allocated through the constructors, which
 * call setSize, so the pixel cap holds for them too and a refused size comes back as 0 x 0.
 */
#include "window/core/HImage.h"

#include <algorithm>

namespace {
constexpr int kPixelStep = 20;

// Each side is checked first, so that the product cannot overflow.
bool fitsPixelCap(std::int64_t width, std::int64_t height) {
  if (width > HImage::kMaxPixels || height > HImage::kMaxPixels) return false;
  return width * height <= HImage::kMaxPixels;
}

// The flag counts as well: a black pixel with a non-zero flag is not an all-zero word.
bool isAllZeroWord(const HColor& color) {
  return color.blue == 0 && color.green == 0 && color.red == 0 && color.flag == 0;
}

// The pixels the etched look draws: bright or saturated ones, never the
// transparent background.
bool qualifiesForEtching(const HColor& pixel, const HColor& transparent) {
  if (pixel.equals(transparent)) return false;
  HHsv hsv;
  pixel.toHsv(hsv);
  // Either test is enough, so a dark but strongly coloured pixel passes on saturation and a light
  // grey one on value.
  return hsv.saturation >= 0.5 || hsv.value >= 0.45;
}
}  // namespace

HImage::HImage(int width, int height, const std::uint8_t* data, HColor transparent)
    : pixels_(kPixelStep, kPixelStep), transparent_(transparent) {
  setSize(width, height);
  if (data == nullptr) return;
  HColor* out = pixels_.data();
  // Pixel i starts at byte 3 * i, so pixel 2 reads bytes 6, 7 and 8. The loop runs over the pixels
  // actually held, so a refused size reads no data.
  for (int i = 0; i < pixels_.count(); ++i) out[i] = HColor(data[3 * i], data[3 * i + 1], data[3 * i + 2]);
}

HImage::HImage(HColor color, int width, int height) : pixels_(kPixelStep, kPixelStep), transparent_(color) {
  setSize(width, height);
  fill(color);
}

int HImage::setSize(int width, int height) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  pixels_.setFlags(pixels_.flags() | HColorArray::kPlainCopy);
  if (!fitsPixelCap(width, height)) {
    width_ = 0;
    height_ = 0;
    pixels_.clear();
    return 0;
  }
  width_ = width;
  height_ = height;
  // The cap checked above keeps this product within int. Rows are not rearranged: growing the
  // width from 4 to 5 turns element 4 from pixel (0, 1) into pixel (4, 0).
  pixels_.setSize(width * height, false);
  return 1;
}

const HColor& HImage::pixel(int x, int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return pixels_.defaultValue();
  return pixels_.data()[y * width_ + x];
}

void HImage::setPixel(int x, int y, HColor color) {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return;
  pixels_.data()[y * width_ + x] = color;
}

HImage* HImage::copy() const {
  HImage* result = new HImage(width_, height_, nullptr, transparent_);
  std::copy(pixels_.data(), pixels_.data() + pixels_.count(), result->pixels_.data());
  return result;
}

HImage* HImage::crop(int x, int y, int width, int height) const {
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  if (x >= width_ || y >= height_ || width < 0 || height < 0) return new HImage(0, 0, nullptr, transparent_);
  // Summed in 64 bits: a caller's huge width must not wrap to a small one.
  if (std::int64_t{x} + width > width_) width = width_ - x;
  if (std::int64_t{y} + height > height_) height = height_ - y;
  HImage* result = new HImage(width, height, nullptr, transparent_);
  // Rows are stored bottom-up but y counts from the top.
  for (int i = 0; i < height; ++i) {
    // With height_ 10, y 2 and height 3, the first pass copies storage row 7 to result row 2 and
    // the last copies row 5 to row 0.
    const HColor* from = pixels_.data() + static_cast<std::size_t>(height_ - y - i - 1) * width_ + x;
    std::copy(from, from + width, result->pixels_.data() + static_cast<std::size_t>(height - 1 - i) * width);
  }
  return result;
}

HImage* HImage::scaled(int width, int height) const {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  HImage* result = new HImage(width, height, nullptr, transparent_);
  HColor* out = result->pixels_.data();
  const int count = result->pixels_.count();
  std::fill(out, out + count, HColor(0, 0, 0));
  // An empty source would make the ratios below divide by zero, so the result stays black.
  if (count == 0 || pixels_.count() == 0) return result;

  const int targetWidth = result->width_;
  const int targetHeight = result->height_;
  const double sx = static_cast<double>(targetWidth) / width_;
  const double sy = static_cast<double>(targetHeight) / height_;
  const HColor* in = pixels_.data();
  int r = 0;
  for (int i = 0; i < targetHeight; ++i) {
    int c = 0;
    int rowStop = r;
    for (int j = 0; j < targetWidth; ++j) {
      std::int64_t red = 0, green = 0, blue = 0, summed = 0;
      int q = r;
      int columnStop = c;
      // Source row q belongs to target row i while q * sy is below i + 1. Shrinking 4 rows to 2
      // gives sy 0.5, so target row 0 averages source rows 0 and 1, and target row 1 averages rows
      // 2 and 3. Columns work the same way.
      for (; q < height_ && q * sy < i + 1; ++q) {
        int m = c;
        for (; m < width_ && m * sx < j + 1; ++m) {
          const HColor& p = in[static_cast<std::size_t>(q) * width_ + m];
          red += p.red;
          green += p.green;
          blue += p.blue;
          ++summed;
        }
        columnStop = m;
      }
      rowStop = q;
      // A single pixel needs no division, and an empty block must not divide by zero.
      if (summed > 1) {
        red /= summed;
        green /= summed;
        blue /= summed;
      }
      out[static_cast<std::size_t>(i) * targetWidth + j] =
          HColor(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue));
      // When enlarging, the next start is computed from the target column, so that source columns
      // repeat: 2 columns to 4 takes columns 0, 0, 1, 1. Otherwise it continues where this block
      // stopped, so that no column is averaged twice.
      c = sx > 1 ? static_cast<int>((j + 1) / sx) : columnStop;
    }
    r = sy > 1 ? static_cast<int>((i + 1) / sy) : rowStop;
  }
  return result;
}

HImage* HImage::scaledBy(int factor) const {
  if (factor == -1 || factor == 1 || factor == 0) return copy();
  const HColor* in = pixels_.data();
  if (factor < -1) {
    // Widened before negating, because the smallest int has no positive counterpart in 32 bits.
    const std::int64_t k = -std::int64_t{factor};
    // Only whole blocks count: width 10 with factor -3 gives 3 columns, and source column 9 is
    // left out.
    const int width = static_cast<int>(width_ / k);
    const int height = static_cast<int>(height_ / k);
    HImage* result = new HImage(width, height, nullptr, transparent_);
    HColor* out = result->pixels_.data();
    const std::int64_t block = k * k;
    for (int ty = 0; ty < height; ++ty) {
      for (int tx = 0; tx < width; ++tx) {
        std::int64_t red = 0, green = 0, blue = 0;
        for (std::int64_t sy = ty * k; sy < (ty + 1) * k; ++sy) {
          for (std::int64_t sx = tx * k; sx < (tx + 1) * k; ++sx) {
            const HColor& p = in[sy * width_ + sx];
            red += p.red;
            green += p.green;
            blue += p.blue;
          }
        }
        out[static_cast<std::size_t>(ty) * width + tx] =
            HColor(static_cast<std::uint8_t>(red / block), static_cast<std::uint8_t>(green / block),
                   static_cast<std::uint8_t>(blue / block));
      }
    }
    return result;
  }
  const std::int64_t width = std::int64_t{width_} * factor;
  const std::int64_t height = std::int64_t{height_} * factor;
  // Refused before the int narrowing below could wrap.
  if (!fitsPixelCap(width, height)) return new HImage(0, 0, nullptr, transparent_);
  HImage* result = new HImage(static_cast<int>(width), static_cast<int>(height), nullptr, transparent_);
  HColor* out = result->pixels_.data();
  for (int ty = 0; ty < result->height_; ++ty) {
    // Integer division repeats each source row factor times: with factor 3, target rows 0 to 2
    // read source row 0 and rows 3 to 5 read row 1. Columns repeat the same way.
    const HColor* row = in + static_cast<std::size_t>(ty / factor) * width_;
    for (int tx = 0; tx < result->width_; ++tx)
      out[static_cast<std::size_t>(ty) * result->width_ + tx] = row[tx / factor];
  }
  return result;
}

void HImage::copyMasked(const HImage& source, const HImage& mask) {
  const int width = std::min({width_, source.width_, mask.width_});
  const int height = std::min({height_, source.height_, mask.height_});
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (isAllZeroWord(mask.pixels_.data()[static_cast<std::size_t>(y) * mask.width_ + x])) continue;
      pixels_.data()[static_cast<std::size_t>(y) * width_ + x] =
          source.pixels_.data()[static_cast<std::size_t>(y) * source.width_ + x];
    }
  }
}

void HImage::fill(HColor color) { pixels_.fill(&color); }

void HImage::replaceTransparent(HColor color) {
  HColor* p = pixels_.data();
  for (int i = 0; i < pixels_.count(); ++i)
    if (p[i].equals(transparent_)) p[i] = color;
  // Updated only after the loop, which still compares against the old transparent colour.
  transparent_ = color;
}

HImage* HImage::etched(HColor face, HColor shadow, HColor background) const {
  HImage* result = new HImage(background, width_, height_);
  const HColor* in = pixels_.data();
  HColor* out = result->pixels_.data();
  // The shadow of the pixel one row up (in storage) and one column left.
  // Column 0 has no left neighbour; indexing past it would take the last
  // pixel of the row below instead.
  for (int y = 0; y + 1 < height_; ++y) {
    for (int x = 1; x < width_; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
      // With width 10, pixel (3, 2) is element 23 and looks at element 32, which is pixel (2, 3).
      if (qualifiesForEtching(in[i + width_ - 1], transparent_)) out[i] = shadow;
    }
  }
  // Drawn after the shadows, so that the face colour wins where both fall on the same pixel.
  for (int i = 0; i < pixels_.count(); ++i)
    if (qualifiesForEtching(in[i], transparent_)) out[i] = face;
  return result;
}
