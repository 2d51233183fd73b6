/*
 * Checks the label texts of a progress display and the estimate of the time left, both plain
 * functions that need no window.
 */
#include "window/controls/progressTexts.h"

#include <gtest/gtest.h>

#include <string>

TEST(ProgressTexts, CountsAreRightAlignedInElevenCharacters) {
  // The label fills seven characters and the number eleven, so the texts have equal length and the
  // digits line up.
  EXPECT_STREQ(progressCurrentText(250).text(), "Current        250");
  EXPECT_STREQ(progressTotalText(1000).text(), "Total         1000");
  EXPECT_STREQ(progressCurrentText(-1).text(), "Current         -1");
}

TEST(ProgressTexts, TimesAreHoursMinutesSeconds) {
  EXPECT_STREQ(progressElapsedText(30000).text(), "Elapsed   00:00:30");
  // 3723999 ms is 1 h, 2 min, 3 s and 999 ms; the fraction is cut off, not rounded up.
  EXPECT_STREQ(progressEstimatedText(3723999).text(), "Estimated 01:02:03");
  EXPECT_STREQ(progressElapsedText(0).text(), "Elapsed   00:00:00");
}

TEST(ProgressTexts, EstimateFromTheRateSoFar) {
  struct Case {
    long long elapsed;
    int total, current;
    long long remaining;
  };
  // The estimate is elapsed * (total - current) / current, so 1000 * 1 / 2 = 500. A count of 0
  // gives -1, and the last case needs 64 bits.
  const Case cases[] = {{30000, 1000, 250, 90000}, {1000, 3, 2, 500},    {5000, 10, 10, 0},
                        {999, 3, 1, 1998},         {30000, 1000, 0, -1}, {7, 2000000000, 1, 13999999993LL}};
  for (const Case& c : cases) {
    EXPECT_EQ(progressRemainingMilliseconds(c.elapsed, c.total, c.current), c.remaining) << c.current;
  }
  EXPECT_STREQ(progressEstimatedText(progressRemainingMilliseconds(30000, 1000, 250)).text(), "Estimated 00:01:30");
}
