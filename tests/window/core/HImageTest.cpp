#include "window/core/HImage.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace {
// A colour unique to each position, so a misplaced pixel shows.
HColor marker(int x, int y) { return HColor(static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10), 7); }

// Pixel (x, y) of the picture as a person sees it: y counted from the top.
const HColor& seen(const HImage& image, int x, int yFromTop) { return image.pixel(x, image.height() - 1 - yFromTop); }

// An image whose pixel at (x, y from the top) is marker(x, y).
std::unique_ptr<HImage> markedImage(int width, int height) {
  auto image = std::make_unique<HImage>(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image->setPixel(x, height - 1 - y, marker(x, y));
  return image;
}

bool sameWord(const HColor& a, const HColor& b) {
  return a.blue == b.blue && a.green == b.green && a.red == b.red && a.flag == b.flag;
}

std::string describe(const HColor& c) {
  return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + "/" +
         std::to_string(c.flag);
}

// Storage row of a 1-high image as text, for the short scaling cases.
std::string rowText(const HImage& image) {
  std::string text;
  for (int x = 0; x < image.width(); ++x) text += (x ? " " : "") + std::to_string(image.pixel(x, 0).red);
  return text;
}

std::unique_ptr<HImage> redRow(std::initializer_list<int> reds) {
  auto image = std::make_unique<HImage>(static_cast<int>(reds.size()), 1);
  int x = 0;
  for (int red : reds) image->setPixel(x++, 0, HColor(static_cast<std::uint8_t>(red), 0, 0));
  return image;
}
}  // namespace

TEST(HColorArray, SetSizeWithinAndBeyondCapacity) {
  HColorArray colors(-1, -1);
  EXPECT_EQ(colors.capacity(), 20);
  EXPECT_EQ(colors.growBy(), 20);
  EXPECT_EQ(colors.count(), 0);
  EXPECT_EQ(colors.flags(), 0u);

  HColor red = colorRed;
  colors.add(&red).add(&red);
  colors.setSize(-3, true);
  EXPECT_EQ(colors.count(), 2);
  colors.setSize(5, true);
  EXPECT_EQ(colors.count(), 5);
  EXPECT_TRUE(sameWord(*colors.at(1), red));
  EXPECT_EQ(colors.at(4)->flag, HColor::kNotSet);

  // Beyond the capacity the storage becomes exactly n long and keeps the
  // old elements.
  colors.setSize(33, false);
  EXPECT_EQ(colors.capacity(), 33);
  EXPECT_EQ(colors.count(), 33);
  EXPECT_TRUE(sameWord(*colors.at(0), red));
  EXPECT_EQ(colors.at(32)->flag, HColor::kNotSet);
}

TEST(HImage, ConstructionAndPixelLayout) {
  // Two columns, two rows, bottom row first.
  const std::uint8_t data[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  HImage image(2, 2, data, colorRed);
  ASSERT_EQ(image.pixels().count(), 4);
  EXPECT_TRUE(sameWord(image.pixel(1, 0), HColor(4, 5, 6)));
  EXPECT_TRUE(sameWord(image.pixel(0, 1), HColor(7, 8, 9)));
  EXPECT_TRUE(sameWord(image.pixels().data()[3], HColor(10, 11, 12)));
  EXPECT_TRUE(sameWord(image.transparentColor(), colorRed));
  EXPECT_TRUE(image.pixels().flags() & HColorArray::kPlainCopy);

  HImage unwritten(3, 1);
  EXPECT_EQ(unwritten.pixel(2, 0).flag, HColor::kNotSet);
  EXPECT_EQ(unwritten.transparentColor().flag, HColor::kNotSet);

  HImage solid(colorTeal, 4, 3);
  for (int i = 0; i < solid.pixels().count(); ++i) EXPECT_TRUE(sameWord(solid.pixels().data()[i], colorTeal));
  EXPECT_TRUE(sameWord(solid.transparentColor(), colorTeal));

  HImage negative(-5, 10);
  EXPECT_EQ(negative.width(), 0);
  EXPECT_EQ(negative.pixels().count(), 0);

  // Growing keeps the pixels already there.
  solid.setSize(4, 5);
  EXPECT_TRUE(sameWord(solid.pixel(3, 2), colorTeal));
}

TEST(HImage, SizesBeyondTheCapAreRefused) {
  struct Case {
    int width, height;
  };
  // 65536 x 65536 wraps to 0 in 32 bits, 65537 x 65537 to 131073.
  const Case cases[] = {{65536, 65536}, {65537, 65537}, {INT_MAX, 2}, {4097, 4096}, {1, (1 << 24) + 1}};
  for (const Case& c : cases) {
    HImage image(3, 3);
    EXPECT_EQ(image.setSize(c.width, c.height), 0) << c.width << "x" << c.height;
    EXPECT_EQ(image.width(), 0);
    EXPECT_EQ(image.height(), 0);
    EXPECT_EQ(image.pixels().count(), 0);
  }
  HImage image;
  EXPECT_EQ(image.setSize(4096, 16), 1);
  EXPECT_EQ(image.pixels().count(), 4096 * 16);
}

TEST(HImage, CropCountsRowsFromTheTop) {
  auto source = markedImage(4, 3);
  source->setTransparentColor(colorGreen);
  struct Case {
    int x, y, width, height;
    int left, top, expectedWidth, expectedHeight;
  };
  const Case cases[] = {
      {0, 0, 4, 1, 0, 0, 4, 1},              // the top row of the picture
      {1, 1, 2, 2, 1, 1, 2, 2},              // inside
      {2, 1, 9, 9, 2, 1, 2, 2},              // clipped at the right and the bottom
      {-3, -1, 2, 2, 0, 0, 2, 2},            // negative origin moves to 0
      {1, 0, INT_MAX, INT_MAX, 1, 0, 3, 3},  // x + width must not wrap
      {4, 0, 2, 2, 0, 0, 0, 0},              // beyond the width
      {0, 3, 2, 2, 0, 0, 0, 0},              // beyond the height
      {0, 0, -2, 2, 0, 0, 0, 0},             // negative width
  };
  for (const Case& c : cases) {
    std::unique_ptr<HImage> part(source->crop(c.x, c.y, c.width, c.height));
    const std::string label = std::to_string(c.x) + "," + std::to_string(c.y);
    ASSERT_EQ(part->width(), c.expectedWidth) << label;
    ASSERT_EQ(part->height(), c.expectedHeight) << label;
    EXPECT_EQ(part->pixels().count(), c.expectedWidth * c.expectedHeight) << label;
    EXPECT_TRUE(sameWord(part->transparentColor(), colorGreen));
    for (int y = 0; y < part->height(); ++y)
      for (int x = 0; x < part->width(); ++x)
        EXPECT_TRUE(sameWord(seen(*part, x, y), marker(c.left + x, c.top + y)))
            << label << " at " << x << "," << y << ": " << describe(seen(*part, x, y));
  }
}

TEST(HImage, ScalingOfOneRow) {
  struct Case {
    std::initializer_list<int> reds;
    int width;
    const char* expected;
  };
  const Case cases[] = {
      {{10, 90}, 4, "10 10 90 90"},         // enlarging repeats
      {{10, 20, 30, 50}, 2, "15 40"},       // shrinking averages pairs
      {{10, 20, 90}, 2, "15 90"},           // uneven blocks
      {{10, 20, 30}, 3, "10 20 30"},        // same size
      {{10, 20, 30, 40, 50, 61}, 1, "35"},  // one block, integer division
      {{10, 20}, 0, ""},
      {{10, 20}, -4, ""},
  };
  for (const Case& c : cases) {
    auto source = redRow(c.reds);
    std::unique_ptr<HImage> result(source->scaled(c.width, 1));
    EXPECT_EQ(rowText(*result), c.expected) << c.width;
  }
}

TEST(HImage, ScaledAveragesBlocksInBothDirections) {
  // 6 x 4 shrunk to 3 x 2: each target pixel is the average of a 2 x 2
  // block, computed here directly from the marker values.
  auto source = markedImage(6, 4);
  source->setTransparentColor(colorBlue);
  std::unique_ptr<HImage> small(source->scaled(3, 2));
  ASSERT_EQ(small->width(), 3);
  ASSERT_EQ(small->height(), 2);
  EXPECT_TRUE(sameWord(small->transparentColor(), colorBlue));
  for (int ty = 0; ty < 2; ++ty) {
    for (int tx = 0; tx < 3; ++tx) {
      int red = 0, green = 0;
      for (int y = 2 * ty; y < 2 * ty + 2; ++y)
        for (int x = 2 * tx; x < 2 * tx + 2; ++x) {
          red += source->pixel(x, y).red;
          green += source->pixel(x, y).green;
        }
      const HColor& got = small->pixel(tx, ty);
      EXPECT_EQ(got.red, red / 4) << tx << "," << ty;
      EXPECT_EQ(got.green, green / 4) << tx << "," << ty;
      EXPECT_EQ(got.blue, 7);
      EXPECT_EQ(got.flag, HColor::kColor);
    }
  }

  // Enlarged three times: each source pixel fills a 3 x 3 block.
  auto tiny = markedImage(2, 2);
  std::unique_ptr<HImage> big(tiny->scaled(6, 6));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_TRUE(sameWord(big->pixel(x, y), tiny->pixel(x / 3, y / 3))) << x << "," << y;
}

TEST(HImage, ScaledEdgesAndOutsideSizes) {
  // A source without pixels gives a zeroed image of the asked size.
  HImage empty;
  std::unique_ptr<HImage> fromEmpty(empty.scaled(2, 3));
  ASSERT_EQ(fromEmpty->pixels().count(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(sameWord(fromEmpty->pixels().data()[i], HColor(0, 0, 0)));

  // Sizes from markup may be anything: too large gives an empty image.
  auto source = markedImage(3, 3);
  const int sizes[][2] = {{INT_MAX, INT_MAX}, {65536, 65536}, {INT_MAX, 1}, {-1, 5}};
  for (const auto& size : sizes) {
    std::unique_ptr<HImage> result(source->scaled(size[0], size[1]));
    EXPECT_EQ(result->pixels().count(), 0) << size[0] << "x" << size[1];
  }
}

TEST(HImage, ScaledByWholeFactors) {
  auto source = markedImage(10, 10);
  for (int factor : {-1, 0, 1}) {
    std::unique_ptr<HImage> same(source->scaledBy(factor));
    ASSERT_EQ(same->width(), 10) << factor;
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(sameWord(same->pixels().data()[i], source->pixels().data()[i]));
  }

  std::unique_ptr<HImage> third(source->scaledBy(-3));
  ASSERT_EQ(third->width(), 3);
  ASSERT_EQ(third->height(), 3);
  for (int ty = 0; ty < 3; ++ty)
    for (int tx = 0; tx < 3; ++tx) {
      int red = 0, green = 0;
      for (int y = 3 * ty; y < 3 * ty + 3; ++y)
        for (int x = 3 * tx; x < 3 * tx + 3; ++x) {
          red += source->pixel(x, y).red;
          green += source->pixel(x, y).green;
        }
      EXPECT_EQ(third->pixel(tx, ty).red, red / 9);
      EXPECT_EQ(third->pixel(tx, ty).green, green / 9);
    }

  std::unique_ptr<HImage> doubled(source->scaledBy(2));
  ASSERT_EQ(doubled->width(), 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) EXPECT_TRUE(sameWord(doubled->pixel(x, y), source->pixel(x / 2, y / 2)));

  const int outside[] = {INT_MAX, 1 << 16, INT_MIN, -11};
  for (int factor : outside) {
    std::unique_ptr<HImage> result(source->scaledBy(factor));
    EXPECT_EQ(result->pixels().count(), 0) << factor;
  }
}

TEST(HImage, FillAndReplaceTransparent) {
  HImage image(2, 2, nullptr, colorRed);
  image.fill(colorNavy);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(sameWord(image.pixels().data()[i], colorNavy));
  EXPECT_TRUE(sameWord(image.transparentColor(), colorRed));

  // A flagged transparent colour matches every pixel with its flag.
  HImage flagged(3, 1, nullptr, colorNone);
  HColor noColorWithChannels(HColor::kNoColor);
  noColorWithChannels.red = 200;
  flagged.setPixel(0, 0, noColorWithChannels);
  flagged.setPixel(1, 0, colorBlack);
  flagged.setPixel(2, 0, colorNone);
  flagged.replaceTransparent(colorWhite);
  EXPECT_TRUE(sameWord(flagged.pixel(0, 0), colorWhite));
  EXPECT_TRUE(sameWord(flagged.pixel(1, 0), colorBlack));
  EXPECT_TRUE(sameWord(flagged.pixel(2, 0), colorWhite));
  EXPECT_TRUE(sameWord(flagged.transparentColor(), colorWhite));

  // A real transparent colour matches only its own channels.
  HImage real(2, 1, nullptr, colorRed);
  real.setPixel(0, 0, colorRed);
  real.setPixel(1, 0, HColor(254, 0, 0));
  real.replaceTransparent(colorGreen);
  EXPECT_TRUE(sameWord(real.pixel(0, 0), colorGreen));
  EXPECT_TRUE(sameWord(real.pixel(1, 0), HColor(254, 0, 0)));
}

TEST(HImage, CopyMaskedTouchesOnlyTheCommonPart) {
  HImage target(colorBlue, 4, 3);
  HImage source(colorRed, 5, 5);
  HImage mask(colorBlack, 3, 2);  // all-zero words copy nothing
  mask.setPixel(0, 0, colorWhite);
  mask.setPixel(2, 1, HColor(HColor::kNoColor));  // a flag byte alone counts
  mask.setPixel(1, 1, HColor());
  target.copyMasked(source, mask);
  const char* expected[] = {"RBBB", "BRRB", "BBBB"};  // storage rows from the bottom
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      const HColor& want = expected[y][x] == 'R' ? colorRed : colorBlue;
      EXPECT_TRUE(sameWord(target.pixel(x, y), want)) << x << "," << y;
    }
}

TEST(HImage, EtchedFaceOverShadow) {
  struct Case {
    HColor color;
    bool qualifies;
  };
  const Case cases[] = {
      {colorWhite, true},
      {colorBlack, false},
      {HColor(100, 0, 0), true},
      {HColor(100, 100, 100), false},
      {HColor(115, 115, 115), true},
      {HColor(0, 0, 60), true},
      {HColor(HColor::kNoColor), false},
  };
  for (const Case& c : cases) {
    HImage one(c.color, 1, 1);
    one.setTransparentColor(colorNone);
    std::unique_ptr<HImage> result(one.etched(colorOrange, colorGrey, colorTeal));
    EXPECT_TRUE(sameWord(result->pixel(0, 0), c.qualifies ? colorOrange : colorTeal)) << describe(c.color);
  }

  // One lit pixel in storage (1, 2) of a 4 x 3 image: face there, shadow one
  // row down and one column right.
  HImage image(colorBlack, 4, 3);
  image.setTransparentColor(colorNone);
  image.setPixel(1, 2, colorWhite);
  // In the last column: its shadow would fall outside, and must not wrap to
  // column 0 of the row below.
  image.setPixel(3, 1, colorWhite);
  // The transparent colour never etches, however bright.
  image.setPixel(0, 0, colorNone);
  std::unique_ptr<HImage> result(image.etched(colorOrange, colorGrey, colorTeal));
  EXPECT_TRUE(sameWord(result->transparentColor(), colorTeal));
  const char* expected[] = {"....", "..SF", ".F.."};  // storage rows from the bottom
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      const char want = expected[y][x];
      const HColor& color = want == 'F' ? colorOrange : want == 'S' ? colorGrey : colorTeal;
      EXPECT_TRUE(sameWord(result->pixel(x, y), color)) << x << "," << y << ": " << describe(result->pixel(x, y));
    }

  // The shadow of the lit pixel in the row above the last column's pixel.
  HImage edge(colorBlack, 3, 2);
  edge.setTransparentColor(colorNone);
  edge.setPixel(1, 1, colorWhite);
  std::unique_ptr<HImage> edged(edge.etched(colorOrange, colorGrey, colorTeal));
  EXPECT_TRUE(sameWord(edged->pixel(2, 0), colorGrey));
}

TEST(HImage, BuiltInImages) {
  struct Case {
    const HImage* image;
    int width, height;
    int markRows;  // rows holding black, white for the inverse check
  };
  const Case cases[] = {
      {&imageFirst, 20, 20, 11},   {&imagePrevious, 20, 20, 11},    {&imageNext, 20, 20, 11},
      {&imageLast, 20, 20, 11},    {&imageFastForward, 20, 20, 11}, {&imagePause, 20, 20, 11},
      {&imageDropDown, 12, 16, 4}, {&imageCheck, 9, 9, 7},          {&imageCheckInverse, 9, 9, 7},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.image->width(), c.width);
    ASSERT_EQ(c.image->height(), c.height);
    EXPECT_EQ(c.image->transparentColor().flag, HColor::kNotSet);
    const HColor mark = c.image == &imageCheckInverse ? colorWhite : colorBlack;
    int rows = 0;
    for (int y = 0; y < c.height; ++y) {
      bool marked = false;
      for (int x = 0; x < c.width; ++x) marked = marked || sameWord(c.image->pixel(x, y), mark);
      rows += marked;
    }
    EXPECT_EQ(rows, c.markRows) << c.width << "x" << c.height;
  }

  // The inverse is the check's mask: non-zero words exactly on the mark.
  for (int i = 0; i < 81; ++i) {
    const HColor& check = imageCheck.pixels().data()[i];
    const HColor& inverse = imageCheckInverse.pixels().data()[i];
    EXPECT_EQ(sameWord(check, colorBlack), sameWord(inverse, colorWhite)) << i;
    EXPECT_TRUE(sameWord(check, colorBlack) || sameWord(check, HColor(192, 192, 192))) << i;
    EXPECT_TRUE(sameWord(inverse, colorWhite) || sameWord(inverse, colorBlack)) << i;
  }
  EXPECT_TRUE(sameWord(imageNext.pixel(0, 0), HColor(191, 191, 191)));
  // The check's border is one pixel.
  for (int x = 0; x < 9; ++x) EXPECT_TRUE(sameWord(imageCheck.pixel(x, 0), HColor(192, 192, 192)));
}

// Every target pixel takes at least one source pixel, whatever the two
// sizes: a solid image scales to the same solid colour, never with gaps
// left black by rounding at block edges.
TEST(HImage, ScaledSolidImagesStaySolid) {
  const HColor solid(90, 160, 230);
  for (int sourceWidth = 1; sourceWidth <= 24; ++sourceWidth) {
    for (int targetWidth = 1; targetWidth <= 40; ++targetWidth) {
      const int sourceHeight = 1 + (sourceWidth * 7) % 13;
      const int targetHeight = 1 + (targetWidth * 5) % 17;
      HImage source(solid, sourceWidth, sourceHeight);
      std::unique_ptr<HImage> result(source.scaled(targetWidth, targetHeight));
      int gaps = 0;
      for (int i = 0; i < result->pixels().count(); ++i) gaps += !sameWord(result->pixels().data()[i], solid);
      EXPECT_EQ(gaps, 0) << sourceWidth << "x" << sourceHeight << " to " << targetWidth << "x" << targetHeight;
    }
  }
}
