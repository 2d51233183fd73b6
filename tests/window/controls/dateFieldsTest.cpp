/*
 * Checks how separate day, month and year fields become a date, and how a year is cut while being
 * typed. A refused combination has to leave the caller's date untouched.
 */
#include "window/controls/dateFields.h"

#include <gtest/gtest.h>

#include "foundation/time/HDate.h"

TEST(dateFields, OnlyRealDatesComeOutOfTheFields) {
  struct Case {
    int day;
    int month;
    int year;
    bool valid;
  };
  // 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000 has one. Years
  // run from 1 to 9999, with both ends and their outer neighbours tried.
  const Case cases[] = {
      {29, 2, 2004, true},  {29, 2, 2003, false}, {29, 2, 1900, false}, {29, 2, 2000, true},
      {31, 2, 2004, false}, {30, 4, 2004, true},  {31, 4, 2004, false}, {31, 12, 9999, true},
      {1, 1, 1, true},      {0, 1, 2004, false},  {-3, 1, 2004, false}, {1, 0, 2004, false},
      {1, 13, 2004, false}, {1, 1, 0, false},     {1, 1, 10000, false}, {0, 0, 0, false},
  };
  for (const Case& c : cases) {
    // A fresh, recognizable day number for each case shows whether a refused date wrote to its
    // target.
    HDate out = HDate::fromDayNumber(12345);
    EXPECT_EQ(dateFromFields(c.day, c.month, c.year, out), c.valid) << c.day << "/" << c.month << "/" << c.year;
    if (c.valid) {
      EXPECT_EQ(out.day(), c.day);
      EXPECT_EQ(out.month(), c.month);
      EXPECT_EQ(out.year(), c.year);
    } else {
      // Never the 1 January 1900 of the date rule: the target stays.
      EXPECT_EQ(out.dayNumber(), 12345) << c.day << "/" << c.month << "/" << c.year;
    }
  }
  // Day numbers counted independently: 1 January 2000 is 2451545, and
  // 2000 is a leap year of 366 days.
  HDate date;
  ASSERT_TRUE(dateFromFields(1, 1, 2000, date));
  EXPECT_EQ(date.dayNumber(), 2451545);
  ASSERT_TRUE(dateFromFields(1, 1, 2001, date));
  EXPECT_EQ(date.dayNumber(), 2451545 + 366);
  ASSERT_TRUE(dateFromFields(1, 3, 2000, date));
  // 1 March follows the 31 days of January and the 29 of a leap February.
  EXPECT_EQ(date.dayNumber(), 2451545 + 31 + 29);
}

TEST(dateFields, AFifthYearDigitIsDropped) {
  struct Case {
    int typed;
    int kept;
  };
  // The last digit goes: 20041 / 10 is 2004 and 10000 / 10 is 1000. Up to 9999 the year stays, 0
  // included.
  const Case cases[] = {{2004, 2004}, {9999, 9999}, {20041, 2004}, {10000, 1000}, {7, 7}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(yearAfterTyping(c.typed), c.kept) << c.typed;
}
