/*
 * Tests the counting behind a progress display with a recorder that stores a percentage whenever
 * storeTotal or storeCurrent says that one is due. show() calls markShown() each time, so the next
 * answer is measured against what is on display.
 */
#include "foundation/io/HProgress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {
// A display that records the percentages it was asked to show.
class RecordingProgress : public HProgress {
 public:
  RecordingProgress(std::int32_t total, std::int32_t current) : HProgress(total, current) {}
  void setTotal(std::int32_t total) override {
    if (storeTotal(total)) show();
  }
  void setCurrent(std::int32_t current) override {
    if (storeCurrent(current)) show();
  }
  std::vector<std::int32_t> shown;

 private:
  void show() {
    markShown();
    shown.push_back(percent());
  }
};
}  // namespace

TEST(HProgress, DisplayIsDueOnlyWhenTheWholePercentageChanges) {
  RecordingProgress progress(1000, 0);
  // One step is a tenth of a percent, so the percentage changes at every tenth step: 100 displays,
  // from 1 to 100.
  for (int i = 0; i < 1000; ++i) progress.step();
  ASSERT_EQ(progress.shown.size(), 100u);
  EXPECT_EQ(progress.shown.front(), 1);
  EXPECT_EQ(progress.shown.back(), 100);
  EXPECT_EQ(progress.current(), 1000);
}

TEST(HProgress, OutOfRangeNumbersAreClamped) {
  RecordingProgress fromStart(0, -5);
  EXPECT_EQ(fromStart.total(), 1);
  EXPECT_EQ(fromStart.current(), 0);
  EXPECT_EQ(fromStart.percent(), 0);

  RecordingProgress progress(10, 5);
  EXPECT_EQ(progress.percent(), 50);
  progress.setTotal(0);  // 5 of 1
  EXPECT_EQ(progress.total(), 1);
  EXPECT_EQ(progress.percent(), 500);
  progress.setCurrent(-5);
  EXPECT_EQ(progress.current(), 0);
  EXPECT_EQ(progress.percent(), 0);
}

TEST(HProgress, PercentagesOfLargeCountsDoNotOverflow) {
  struct Case {
    std::int32_t current;
    std::int32_t total;
    std::int32_t percent;
  };
  // 21474837 * 100 is 2147483700, just above the 32-bit limit of 2147483647. Results are cut, not
  // rounded, so a fraction below 100 gives 99, and a total of 0 counts as 1.
  const Case cases[] = {
      {21474837, 100000000, 21}, {2000000000, 2000000000, 100}, {1999999999, 2000000000, 99}, {7, 0, 700}, {1, 3, 33},
  };
  for (const Case& c : cases) EXPECT_EQ(HProgress::percentOf(c.current, c.total), c.percent) << c.current;
}
