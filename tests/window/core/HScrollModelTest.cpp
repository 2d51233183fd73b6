/*
 * The tests check the scroll arithmetic on its own, without a window. setRange first makes
 * minimum, maximum and page agree, and the position is then held between the minimum and the last
 * place where a full page fits. Each table case gets a fresh model, and expectInvariants checks
 * after it the rules that hold whatever the input was.
 */
#include "window/core/HScrollModel.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {
void expectInvariants(const HScrollModel& model) {
  EXPECT_LE(model.min(), model.max());
  EXPECT_GE(model.page(), 0);
  // A page is at most the number of positions. The sum is done in 64 bits because 0..2147483647
  // has one position more than a 32-bit integer can hold.
  EXPECT_LE(static_cast<std::int64_t>(model.page()), static_cast<std::int64_t>(model.max()) - model.min() + 1);
  // The range 0..0 needs its own check: with a page of 0 the general limit would be 0 - 0 + 1 = 1,
  // but the position must be 0.
  if (model.min() == 0 && model.max() == 0) {
    EXPECT_EQ(model.position(), 0);
  } else {
    EXPECT_GE(model.position(), model.min());
    EXPECT_LE(static_cast<std::int64_t>(model.position()), static_cast<std::int64_t>(model.max()) - model.page() + 1);
  }
}
}  // namespace

TEST(HScrollModel, RangesAreMadeConsistent) {
  struct Case {
    std::int32_t min, max, page;
    std::int32_t wantMin, wantMax, wantPage;
    bool allVisible;
  };
  // A maximum below the minimum pulls the minimum down, so 5..3 becomes 3..3, and a negative page
  // becomes 0. From -10 to 10 there are 21 positions: a page of 21 shows everything, one of 20
  // does not.
  const Case cases[] = {
      {0, 99, 10, 0, 99, 10, false},     {0, 9, 20, 0, 9, 10, true}, {5, 3, 1, 3, 3, 1, true},
      {0, 99, -4, 0, 99, 0, false},      {0, 0, 0, 0, 0, 0, false},  {-10, 10, 21, -10, 10, 21, true},
      {-10, 10, 20, -10, 10, 20, false},
  };
  for (const Case& c : cases) {
    HScrollModel model;
    model.setRange(c.min, c.max, c.page);
    EXPECT_EQ(model.min(), c.wantMin) << c.min << ".." << c.max;
    EXPECT_EQ(model.max(), c.wantMax) << c.min << ".." << c.max;
    EXPECT_EQ(model.page(), c.wantPage) << c.min << ".." << c.max;
    EXPECT_EQ(model.allVisible(), c.allVisible) << c.min << ".." << c.max;
    expectInvariants(model);
  }
}

TEST(HScrollModel, StepsStayWithinTheRange) {
  enum Step { kTop, kBottom, kLineUp, kLineDown, kPageUp, kPageDown, kSet };
  // The start goes through setPosition and is clamped like any other; argument counts only for
  // kSet.
  struct Case {
    std::int32_t min, max, page, start;
    Step step;
    std::int32_t argument;
    std::int32_t position;
  };
  // Page steps move by the page less one: 50 goes to 59, while 85 would reach 94 and stops at 90.
  // The bottom of 0..200000 with a page of 100 is 200000 - 100 + 1 = 199901. The lowest 32-bit
  // number is written as -2147483647 - 1 because 2147483648 does not fit an int.
  const Case cases[] = {
      {0, 99, 10, 0, kBottom, 0, 90},
      {0, 99, 10, 85, kPageDown, 0, 90},
      {0, 99, 10, 50, kPageDown, 0, 59},
      {0, 99, 10, 50, kPageUp, 0, 41},
      {0, 99, 10, 5, kPageUp, 0, 0},
      {0, 99, 10, 0, kLineUp, 0, 0},
      {0, 99, 10, 3, kLineDown, 0, 4},
      {0, 99, 10, 90, kLineDown, 0, 90},
      {0, 99, 10, 40, kTop, 0, 0},
      {0, 99, 10, 0, kSet, -5, 0},
      {0, 0, 0, 0, kSet, 7, 0},
      {5, 50, 10, 20, kTop, 0, 5},
      // A page of 0 or 1 never moves a page step against its direction.
      {0, 99, 0, 50, kPageDown, 0, 50},
      {0, 99, 0, 50, kPageUp, 0, 50},
      {0, 99, 1, 50, kPageDown, 0, 50},
      // Positions beyond 16 bits.
      {0, 200000, 100, 0, kSet, 70000, 70000},
      {0, 200000, 100, 0, kBottom, 0, 199901},
      {0, 200000, 100, 70000, kPageDown, 0, 70099},
      // Extreme numbers neither wrap nor leave the range.
      {0, 2147483647, 10, 2147483600, kLineDown, 0, 2147483601},
      {-2147483647 - 1, 0, 1, -2147483647 - 1, kLineUp, 0, -2147483647 - 1},
  };
  for (const Case& c : cases) {
    HScrollModel model;
    // The range comes first, since setPosition clamps to the range in force.
    model.setRange(c.min, c.max, c.page);
    model.setPosition(c.start);
    switch (c.step) {
      case kTop: model.toTop(); break;
      case kBottom: model.toBottom(); break;
      case kLineUp: model.lineUp(); break;
      case kLineDown: model.lineDown(); break;
      case kPageUp: model.pageUp(); break;
      case kPageDown: model.pageDown(); break;
      case kSet: model.setPosition(c.argument); break;
    }
    EXPECT_EQ(model.position(), c.position)
        << c.min << ".." << c.max << " page " << c.page << " from " << c.start << " step " << c.step;
    expectInvariants(model);
  }
}

TEST(HScrollModel, LineStepAndNarrowedRangeReclampThePosition) {
  HScrollModel model;
  model.setRange(0, 99, 10);
  model.setLineStep(7);
  model.setPosition(20);
  model.lineDown();
  EXPECT_EQ(model.position(), 27);
  // The line step of 7 led from 20 to 27. The new range ends at 30 - 10 + 1 = 21, so setRange
  // itself pulls the position back.
  model.setRange(0, 30, 10);
  EXPECT_EQ(model.position(), 21);
}
