#include "window/core/dragCursors.h"

#include <gtest/gtest.h>

#include "tests/window/core/cursorPixels.h"
#include "window/core/cursorPlanes.h"

TEST(dragCursors, DrawingsBuildWithTheirHotSpotsOnTheDrawing) {
  std::uint8_t andPlane[kCursorPlaneBytes];
  std::uint8_t xorPlane[kCursorPlaneBytes];
  ASSERT_TRUE(buildCursorPlanes(kDropCursorRows, kDropCursorRowCount, andPlane, xorPlane));
  // The arrow's tip is the hot spot; the dotted box lies below the arrow.
  EXPECT_TRUE(isBlackPixel(andPlane, xorPlane, kDropHotSpot, kDropHotSpot));
  EXPECT_TRUE(isBlackPixel(andPlane, xorPlane, 6, 18));
  EXPECT_FALSE(isBlackPixel(andPlane, xorPlane, 7, 18));
  EXPECT_FALSE(isBlackPixel(andPlane, xorPlane, 31, 31));

  ASSERT_TRUE(buildCursorPlanes(kNoDropCursorRows, kNoDropCursorRowCount, andPlane, xorPlane));
  // The bar crosses the centre; the ring surrounds it, the corners show
  // the screen.
  EXPECT_TRUE(isBlackPixel(andPlane, xorPlane, kNoDropHotSpot, kNoDropHotSpot));
  EXPECT_TRUE(isBlackPixel(andPlane, xorPlane, kNoDropHotSpot, kNoDropHotSpot - 9));
  EXPECT_TRUE(isBlackPixel(andPlane, xorPlane, kNoDropHotSpot + 9, kNoDropHotSpot));
  EXPECT_FALSE(isBlackPixel(andPlane, xorPlane, kNoDropHotSpot + 4, kNoDropHotSpot - 4));
  EXPECT_FALSE(isBlackPixel(andPlane, xorPlane, 0, 0));
  EXPECT_FALSE(isBlackPixel(andPlane, xorPlane, 31, 31));
}
