/*
 * The tests check the calculations behind drawing: clip boxes, edges, colours, font sizes and the
 * parts of large images. The functions take plain numbers, boxes and pixel arrays, so no window or
 * device context is needed. For images, reducedImagePart picks the columns and rows that matter on
 * a screen of a given size, and copyImagePart takes such a part out of pixels stored with the
 * bottom row first.
 */
#include "window/core/canvasGeometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {
std::vector<int> edges(const HBox& box) { return {box.left, box.top, box.right, box.bottom}; }
}  // namespace

TEST(CanvasGeometry, NoClipIsKnownByItsLeftEdgeAlone) {
  EXPECT_EQ(edges(noClipBox()), (std::vector<int>{-1000000000, -1000000000, 1000000000, 1000000000}));
  // The other edges are those of an ordinary small box and make no difference; one step away from
  // the left value, as in the next line, it is a real clip.
  EXPECT_TRUE(isNoClipBox(HBox(-1000000000, 0, 5, 5)));
  EXPECT_FALSE(isNoClipBox(HBox(-999999999, -1000000000, 1000000000, 1000000000)));
  // An empty box is a clip too, and must not pass for the absence of one.
  EXPECT_FALSE(isNoClipBox(HBox(0, 0, 0, 0)));
}

TEST(CanvasGeometry, DeviceClipIsMovedByTheOrigin) {
  // The origin is added to both corners: 0 and 5 across become 10 and 15, 0 and 5 down become 20
  // and 25.
  EXPECT_EQ(edges(deviceClipBox(HBox(0, 0, 5, 5), HPoint(10, 20))), (std::vector<int>{10, 20, 15, 25}));
  EXPECT_EQ(edges(deviceClipBox(HBox(-3, 4, 7, 9), HPoint(-2, -4))), (std::vector<int>{-5, 0, 5, 5}));
}

TEST(CanvasGeometry, EdgeStylesAndThinBoxes) {
  struct Case {
    int style;
    std::uint32_t type;
  };
  // Style 4 and the tested values outside 1 to 4 give 0.
  const Case styles[] = {{1, 5}, {2, 10}, {3, 4}, {4, 0}, {0, 0}, {-1, 0}};
  for (const Case& c : styles) EXPECT_EQ(edgeTypeForStyle(c.style), c.type) << c.style;
  EXPECT_EQ(edgeFlags(false), 15u);
  EXPECT_EQ(edgeFlags(true), 0x200Fu);

  struct Box {
    int left, top, right, bottom;
    bool thin;
    bool drawn;
  };
  // A thin edge needs more than 2 in both directions, so 3 by 3 is drawn and 2 by 10 is not.
  // Corners may be swapped: from 10 to 7 counts as 3. Without thin, even 2 by 2 is drawn.
  const Box boxes[] = {
      {0, 0, 2, 10, true, false}, {0, 0, 10, 2, true, false},  {0, 0, 3, 3, true, true},
      {10, 10, 7, 7, true, true}, {10, 0, 8, 10, true, false}, {0, 0, 2, 2, false, true},
  };
  for (const Box& b : boxes)
    EXPECT_EQ(edgeIsDrawn(b.left, b.top, b.right, b.bottom, b.thin), b.drawn)
        << b.left << "," << b.top << "," << b.right << "," << b.bottom << " thin " << b.thin;
}

TEST(CanvasGeometry, ColoursForPensAndBrushes) {
  EXPECT_TRUE(colorPaints(HColor(1, 2, 3)));
  EXPECT_FALSE(colorPaints(colorNone));
  EXPECT_FALSE(colorPaints(HColor()));
  HColor red(255, 0, 0);
  HColor blueish(1, 2, 200);
  // No colour at all gives 0, which is black.
  EXPECT_EQ(penColorRef(nullptr), 0u);
  EXPECT_EQ(penColorRef(&red), 0x0000FFu);
  // A Windows colour value holds blue in the high byte and red in the low one: 200, 2, 1 become
  // C8, 02, 01.
  EXPECT_EQ(penColorRef(&blueish), 0xC80201u);
}

TEST(CanvasGeometry, PointsToPixelsTruncates) {
  struct Case {
    int points, dpi, pixels;
  };
  // Pixels are points * dpi / 72, cut towards zero: 8 * 96 / 72 is 10.67 and gives 10, and -13.33
  // gives -13.
  const Case cases[] = {{10, 96, 13}, {8, 96, 10}, {9, 96, 12}, {72, 120, 120}, {0, 96, 0}, {-10, 96, -13}, {10, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(pointsToPixels(c.points, c.dpi), c.pixels) << c.points << "pt at " << c.dpi;
}

TEST(CanvasGeometry, MergeKeepsBackgroundOnlyUnderTheExactTransparentColour) {
  const HColor transparent(10, 20, 30);
  HColor almost = transparent;
  almost.flag = HColor::kNotSet;
  // Only the first pixel equals the transparent colour in full, so only there does the white stay.
  // The last one differs by 1 in blue and is copied.
  const HColor image[] = {transparent, HColor(1, 1, 1), almost, HColor(10, 20, 31)};
  HColor background[] = {colorWhite, colorWhite, colorWhite, colorWhite};
  mergeOpaquePixels(image, background, 4, transparent);
  EXPECT_TRUE(background[0].equals(colorWhite));
  EXPECT_TRUE(background[1].equals(HColor(1, 1, 1)));
  // Same channels, other flag byte: all four bytes are compared.
  EXPECT_EQ(background[2].flag, HColor::kNotSet);
  EXPECT_TRUE(background[3].equals(HColor(10, 20, 31)));
}

TEST(CanvasGeometry, ReducedImagePartKeepsVisiblePixelsInPlace) {
  struct Case {
    const char* what;
    int width, height, x, y, screenWidth, screenHeight;
    HImagePart expected;
  };
  // A negative position means that many columns or rows are off screen: at -50, column 50 is drawn
  // at 0. At -250 only 50 of 300 columns remain, fewer than 100, so the part starts at 200 and is
  // drawn at -50, which still puts column 250 at 0.
  const Case cases[] = {
      // Not both wider and taller than the screen: nothing is reduced.
      {"narrow", 50, 500, -5, -5, 100, 100, {0, 0, 50, 500, -5, -5, false}},
      {"short", 500, 50, 0, 0, 100, 100, {0, 0, 500, 50, 0, 0, false}},
      {"at origin", 300, 200, 0, 0, 100, 80, {0, 0, 100, 80, 0, 0, true}},
      {"scrolled", 300, 200, -50, -30, 100, 80, {50, 30, 100, 80, 0, 0, true}},
      // Near the end too few remain: the last columns and rows are taken and
      // drawn further left and up, where they would have been.
      {"near the end", 300, 200, -250, -150, 100, 80, {200, 120, 100, 80, -50, -30, true}},
      {"right of origin", 300, 200, 20, 10, 100, 80, {0, 0, 100, 80, 20, 10, true}},
  };
  for (const Case& c : cases) {
    HImagePart part = reducedImagePart(c.width, c.height, c.x, c.y, c.screenWidth, c.screenHeight);
    EXPECT_EQ(part.reduced, c.expected.reduced) << c.what;
    EXPECT_EQ((std::vector<int>{part.column, part.row, part.width, part.height, part.x, part.y}),
              (std::vector<int>{c.expected.column, c.expected.row, c.expected.width, c.expected.height, c.expected.x,
                                c.expected.y}))
        << c.what;
  }
}

TEST(CanvasGeometry, ReducedImagePartStaysInsideTheImageWhereverItIsDrawn) {
  // The values lie around 0 and the width of 300, where the choice of columns changes. INT_MIN is
  // the hard one, since its negative does not fit an int.
  const int positions[] = {INT_MIN, -1000000, -301, -300, -299, -1, 0, 1, 299, 1000000, INT_MAX};
  for (int x : positions)
    for (int y : positions) {
      HImagePart part = reducedImagePart(300, 200, x, y, 100, 80);
      ASSERT_TRUE(part.reduced);
      EXPECT_GE(part.column, 0) << x;
      EXPECT_LE(part.column + part.width, 300) << x;
      EXPECT_GE(part.row, 0) << y;
      EXPECT_LE(part.row + part.height, 200) << y;
      // From 0 on nothing is cut off at the left, so the drawing position must come back
      // unchanged.
      if (x >= 0) {
        EXPECT_EQ(part.x, x);
      }
      if (y >= 0) {
        EXPECT_EQ(part.y, y);
      }
    }
}

TEST(CanvasGeometry, CopyImagePartTakesRowsCountedFromTheTop) {
  // 4 x 3 image, bottom-up; pixel value = 10 * top row + column.
  const int width = 4;
  const int height = 3;
  // Top row 0 is stored last, from index 8, and top row 2 first, from index 0 with reds 20 to 23.
  std::vector<HColor> image(width * height);
  for (int topRow = 0; topRow < height; ++topRow)
    for (int column = 0; column < width; ++column)
      image[(height - 1 - topRow) * width + column] = HColor(static_cast<std::uint8_t>(10 * topRow + column), 0, 0);
  HImagePart part;
  part.column = 1;
  part.row = 1;
  part.width = 2;
  part.height = 2;
  std::vector<HColor> out(4);
  copyImagePart(image.data(), width, height, part, out.data());
  // Bottom-up too: the part's bottom row is the picture's row 2.
  std::vector<int> reds;
  for (const HColor& pixel : out) reds.push_back(pixel.red);
  // The part covers columns 1 and 2 of rows 1 and 2, so row 2 gives 21, 22 and row 1 follows with
  // 11, 12.
  EXPECT_EQ(reds, (std::vector<int>{21, 22, 11, 12}));
}
