#include "window/core/dragCursors.h"

#include <gtest/gtest.h>

#include "window/core/cursorPlanes.h"

namespace {
bool isBlack(const std::uint8_t* andPlane, const std::uint8_t* xorPlane, int x, int y) {
  int byte = y * (kCursorSide / 8) + x / 8;
  std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (x % 8));
  return !(andPlane[byte] & mask) && !(xorPlane[byte] & mask);
}
}  // namespace

TEST(dragCursors, DrawingsBuildWithTheirHotSpotsOnTheDrawing) {
  std::uint8_t andPlane[kCursorPlaneBytes];
  std::uint8_t xorPlane[kCursorPlaneBytes];
  ASSERT_TRUE(buildCursorPlanes(kDropCursorRows, kDropCursorRowCount, andPlane, xorPlane));
  // The arrow's tip is the hot spot; the dotted box lies below the arrow.
  EXPECT_TRUE(isBlack(andPlane, xorPlane, kDropHotSpot, kDropHotSpot));
  EXPECT_TRUE(isBlack(andPlane, xorPlane, 6, 18));
  EXPECT_FALSE(isBlack(andPlane, xorPlane, 7, 18));
  EXPECT_FALSE(isBlack(andPlane, xorPlane, 31, 31));

  ASSERT_TRUE(buildCursorPlanes(kNoDropCursorRows, kNoDropCursorRowCount, andPlane, xorPlane));
  // The bar crosses the centre; the ring surrounds it, the corners show
  // the screen.
  EXPECT_TRUE(isBlack(andPlane, xorPlane, kNoDropHotSpot, kNoDropHotSpot));
  EXPECT_TRUE(isBlack(andPlane, xorPlane, kNoDropHotSpot, kNoDropHotSpot - 9));
  EXPECT_TRUE(isBlack(andPlane, xorPlane, kNoDropHotSpot + 9, kNoDropHotSpot));
  EXPECT_FALSE(isBlack(andPlane, xorPlane, kNoDropHotSpot + 4, kNoDropHotSpot - 4));
  EXPECT_FALSE(isBlack(andPlane, xorPlane, 0, 0));
  EXPECT_FALSE(isBlack(andPlane, xorPlane, 31, 31));
}
