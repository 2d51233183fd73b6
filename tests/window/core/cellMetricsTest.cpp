/*
 * Checks the integer arithmetic that turns a font extent into cell sizes, and pixels into dialog
 * units, against small tables. The short cell is computed from the standard cell, not from the
 * extent, so an error in the first step shows up in both.
 */
#include "window/core/cellMetrics.h"

#include <gtest/gtest.h>

TEST(CellMetrics, StandardAndShortCellFromTheExtentOfZero) {
  struct Case {
    HSize extent;
    HSize standard;
    HSize shortCell;
  };
  // The expected heights fit height * 3 / 2 - 4, then standard * 3 / 5, both truncated: 13 gives
  // 19 - 4 = 15, then 9.
  const Case cases[] = {
      {{6, 13}, {6, 15}, {6, 9}},
      {{7, 16}, {7, 20}, {7, 12}},
      // Odd heights truncate: 11 * 3 / 2 = 16.
      {{5, 11}, {5, 12}, {5, 7}},
  };
  for (const Case& c : cases) {
    HSize standard = standardCellFrom(c.extent);
    HSize shortCell = shortCellFrom(standard);
    EXPECT_EQ(standard.cx, c.standard.cx) << c.extent.cy;
    EXPECT_EQ(standard.cy, c.standard.cy) << c.extent.cy;
    EXPECT_EQ(shortCell.cx, c.shortCell.cx) << c.extent.cy;
    EXPECT_EQ(shortCell.cy, c.shortCell.cy) << c.extent.cy;
  }
}

TEST(CellMetrics, DialogBaseUnitsFromTheirWordsAndSpacing) {
  HDialogBaseUnits units = dialogBaseUnitsFrom((16u << 16) | 8u);
  EXPECT_EQ(units.base.cx, 8);
  EXPECT_EQ(units.base.cy, 16);
  EXPECT_EQ(units.spacing, 4);  // 16 * 2 / 7
  // The high word is read unsigned: 0xFFFF stays 65535 instead of becoming -1.
  HDialogBaseUnits wide = dialogBaseUnitsFrom(0xFFFF0007u);
  EXPECT_EQ(wide.base.cx, 7);
  EXPECT_EQ(wide.base.cy, 0xFFFF);
}

TEST(CellMetrics, PixelsToDialogUnitsTruncateTowardZero) {
  HDialogBaseUnits units = dialogBaseUnitsFrom((16u << 16) | 8u);
  struct Case {
    int x, y, dialogX, dialogY;
  };
  // With units of 8 by 16, 200 * 4 / 8 = 100 and 100 * 8 / 16 = 50. -3 * 4 / 8 is -1.5 and must
  // give -1; a right shift would give -2.
  const Case cases[] = {{10, 10, 5, 5}, {200, 100, 100, 50}, {3, 3, 1, 1}, {-3, -3, -1, -1}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    HSize dialog = dialogUnitsFromPixels(units, c.x, c.y);
    EXPECT_EQ(dialog.cx, c.dialogX) << c.x;
    EXPECT_EQ(dialog.cy, c.dialogY) << c.y;
  }
  HSize none = dialogUnitsFromPixels(HDialogBaseUnits(), 10, 10);
  EXPECT_EQ(none.cx, 0);
  EXPECT_EQ(none.cy, 0);
}
