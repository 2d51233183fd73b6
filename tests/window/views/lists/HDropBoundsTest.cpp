/*
 * Checks that unset drop-down bounds are filled in from a cell size and that widths are held
 * within the shown range.
 */
#include "window/views/lists/HDropBounds.h"

#include <gtest/gtest.h>

TEST(HDropBounds, CompletingFillsWhatIsUnset) {
  struct Case {
    HDropBounds given;
    HDropBounds expected;
  };
  const HSize cell(7, 20);
  // A negative minimum unsets both shown bounds, and a maximum of 10 below a minimum of 30 is
  // raised to 30. With a 7 by 20 cell, unset popup limits become 300 high and 560 wide.
  const Case cases[] = {
      {{}, {-1, -1, 300, 560}},
      {{-5, 40, 10, 11}, {-1, -1, 10, 11}},
      {{30, 10, -1, -1}, {30, 30, 300, 560}},
      {{0, 640, 100, -7}, {0, 640, 100, 560}},
  };
  for (const Case& c : cases) {
    HDropBounds bounds = c.given;
    bounds.complete(cell);
    EXPECT_EQ(bounds.shownMinimum, c.expected.shownMinimum);
    EXPECT_EQ(bounds.shownMaximum, c.expected.shownMaximum);
    EXPECT_EQ(bounds.popupMaximumHeight, c.expected.popupMaximumHeight);
    EXPECT_EQ(bounds.popupMaximumWidth, c.expected.popupMaximumWidth);
  }
}

TEST(HDropBounds, ClampingRaisesFirstThenLowers) {
  HDropBounds bounds{0, 640, -1, -1};
  EXPECT_EQ(bounds.clampShownWidth(-3), 0);
  EXPECT_EQ(bounds.clampShownWidth(200), 200);
  EXPECT_EQ(bounds.clampShownWidth(900), 640);
}
