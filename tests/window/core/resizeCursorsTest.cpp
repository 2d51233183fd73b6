#include "window/core/resizeCursors.h"

#include <gtest/gtest.h>

#include "tests/window/core/cursorPixels.h"
#include "window/core/cursorPlanes.h"

TEST(resizeCursors, DrawingsBuildWithBarsBesideTheHotSpotAndArrowsAcross) {
  struct Case {
    const char* const* rows;
    int count;
    bool vertical;  // the bars stand upright
  };
  const Case cases[] = {{kColumnResizeRows, kColumnResizeRowCount, true}, {kRowResizeRows, kRowResizeRowCount, false}};
  for (const Case& c : cases) {
    std::uint8_t andPlane[kCursorPlaneBytes];
    std::uint8_t xorPlane[kCursorPlaneBytes];
    ASSERT_TRUE(buildCursorPlanes(c.rows, c.count, andPlane, xorPlane)) << c.vertical;
    auto black = [&](int along, int across) {
      return c.vertical ? isBlackPixel(andPlane, xorPlane, across, along)
                        : isBlackPixel(andPlane, xorPlane, along, across);
    };
    // The hot spot sits in the gap between the two bars.
    EXPECT_FALSE(black(kResizeHotSpot, kResizeHotSpot)) << c.vertical;
    EXPECT_TRUE(black(kResizeHotSpot - 4, kResizeHotSpot - 1)) << c.vertical;
    EXPECT_TRUE(black(kResizeHotSpot + 4, kResizeHotSpot + 1)) << c.vertical;
    // The arrow shafts run out of both sides along the hot spot's line.
    EXPECT_TRUE(black(kResizeHotSpot, 6)) << c.vertical;
    EXPECT_TRUE(black(kResizeHotSpot, 25)) << c.vertical;
    // The corners stay transparent.
    EXPECT_FALSE(black(0, 0)) << c.vertical;
    EXPECT_FALSE(black(31, 31)) << c.vertical;
  }
}
