/*
 * Checks the conversion between calendar dates and day numbers against a calendar that is stepped
 * one day at a time, forwards to the year 4000 and back far below year 1. The other tests cover
 * the fallback to 1 January 1900 when the parts form no valid day, arithmetic on months and years,
 * comparison, and the four stored bytes. Helpers turn a date into its three parts or into
 * dd/mm/yyyy text for the comparisons.
 */
#include "foundation/time/HDate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <string>

#include "foundation/text/HString.h"

namespace {
struct Ymd {
  int day, month, year;
};

// A calendar counted day by day, independent of the day-number formulas.
struct CountedDay {
  int day = 1, month = 1, year = 1;
  std::int64_t number = 1721426;  // 1 January of year 1

  static int daysIn(int month, int year) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // This also holds for the years 0 and below that previous() reaches, since the remainder of a
    // negative multiple is 0 as well: -4 is a leap year, -100 is not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
  }
  void next() {
    ++number;
    if (++day > daysIn(month, year)) {
      day = 1;
      if (++month > 12) month = 1, ++year;
    }
  }
  void previous() {
    --number;
    if (--day < 1) {
      if (--month < 1) month = 12, --year;
      // The month and year have already been stepped back here, so the length is that of the
      // earlier month: 1 March 2004 goes to 29 February.
      day = daysIn(month, year);
    }
  }
};

Ymd partsOf(const HDate& date) {
  Ymd parts;
  date.getDayMonthYear(parts.day, parts.month, parts.year);
  return parts;
}

std::string textOf(const HDate& date) {
  HString text;
  date.toText(text);
  return text.text();
}
}  // namespace

TEST(HDate, DayNumbersMatchACountedCalendar) {
  CountedDay counted;
  // The loop covers about 1.46 million days, so the checks are ASSERTs that stop at the first
  // mismatch instead of reporting every later day too.
  while (counted.year <= 4000) {
    ASSERT_EQ(dayNumber(counted.day, counted.month, counted.year), counted.number)
        << counted.day << "." << counted.month << "." << counted.year;
    Ymd parts = partsOf(HDate::fromDayNumber(static_cast<std::int32_t>(counted.number)));
    ASSERT_EQ(parts.day, counted.day) << counted.number;
    ASSERT_EQ(parts.month, counted.month) << counted.number;
    ASSERT_EQ(parts.year, counted.year) << counted.number;
    counted.next();
  }
}

TEST(HDate, DayNumbersBeforeYearOneStillConvertBack) {
  // Unchecked day numbers below year 1 fall into the proleptic years 0, -1, ...
  CountedDay counted;
  // The walk passes day number 0 on its way, so negative numbers are converted as well.
  while (counted.number > -400000) {  // some 5,800 years before year 1
    // Stepping before checking makes 31 December of year 0 the first day tested.
    counted.previous();
    Ymd parts = partsOf(HDate::fromDayNumber(static_cast<std::int32_t>(counted.number)));
    ASSERT_EQ(parts.day, counted.day) << counted.number;
    ASSERT_EQ(parts.month, counted.month) << counted.number;
    ASSERT_EQ(parts.year, counted.year) << counted.number;
  }
}

TEST(HDate, TriplesAreValidatedAsAWhole) {
  struct Case {
    Ymd given;
    Ymd expected;
  };
  // A day past the end of its month, a month outside 1 to 12 or the year 0 gives 1 January 1900. A
  // day of 0 or less is accepted and counts back from the month: day 0 of March 2004 is 29
  // February, and day -365 of January 2001 lies 365 days before 31 December 2000, which in a leap
  // year is 1 January.
  const Case cases[] = {
      {{1, 1, 2000}, {1, 1, 2000}},    {{29, 2, 2000}, {29, 2, 2000}}, {{29, 2, 2001}, {1, 1, 1900}},
      {{29, 2, 1900}, {1, 1, 1900}},   {{1, 13, 2004}, {1, 1, 1900}},  {{1, 0, 2004}, {1, 1, 1900}},
      {{32, 1, 2004}, {1, 1, 1900}},   {{31, 4, 2004}, {1, 1, 1900}},  {{1, 1, 0}, {1, 1, 1900}},
      {{0, 3, 2004}, {29, 2, 2004}},   {{-1, 3, 2003}, {27, 2, 2003}}, {{-365, 1, 2001}, {1, 1, 2000}},
      {{31, 12, 9999}, {31, 12, 9999}}};
  for (const Case& c : cases) {
    Ymd parts = partsOf(HDate(c.given.day, c.given.month, c.given.year));
    EXPECT_EQ(parts.day, c.expected.day) << c.given.day << "." << c.given.month << "." << c.given.year;
    EXPECT_EQ(parts.month, c.expected.month) << c.given.day << "." << c.given.month << "." << c.given.year;
    EXPECT_EQ(parts.year, c.expected.year) << c.given.day << "." << c.given.month << "." << c.given.year;
  }
  EXPECT_EQ(dayNumber(1, 1, 2000), 2451545);
  EXPECT_EQ(dayNumber(31, 12, 1999), 2451544);
  EXPECT_EQ(dayNumber(1, 1, 1900), HDate::kFallbackDayNumber);
}

TEST(HDate, SettingPartsKeepsTheOthers) {
  HDate date(15, 2, 2004);
  date.setDay(29);
  EXPECT_EQ(textOf(date), "29/02/2004");
  date.setYear(2001);  // 29 February 2001 does not exist
  EXPECT_EQ(textOf(date), "01/01/1900");
  // The fallback replaced all three parts, so a full date is set again before the next setters are
  // tried.
  date.setDate(10, 5, 2010);
  date.setMonth(12);
  EXPECT_EQ(textOf(date), "10/12/2010");
  date.setDayMonth(31, 1);
  EXPECT_EQ(textOf(date), "31/01/2010");
  // 31 April does not exist, and the day is not clamped to 30: the whole date falls back.
  date.setMonth(4);
  EXPECT_EQ(textOf(date), "01/01/1900");
}

TEST(HDate, AddMonthsAndYears) {
  struct Case {
    Ymd start;
    int months;
    int years;
    const char* expected;
  };
  // Months carry into years in both directions: 13 months back from January 2004 is December 2002.
  // The day is kept, so 31 January plus one month has no valid day and falls back. The INT_MIN and
  // INT_MAX rows demand the fallback for sums that do not fit an int, and a result in year 0 falls
  // back too.
  const Case cases[] = {{{31, 1, 2004}, 1, 0, "01/01/1900"},      {{15, 12, 2004}, 1, 0, "15/01/2005"},
                        {{15, 1, 2004}, 24, 0, "15/01/2006"},     {{15, 3, 2004}, -2, 0, "15/01/2004"},
                        {{15, 1, 2004}, -1, 0, "15/12/2003"},     {{15, 1, 2004}, -12, 0, "15/01/2003"},
                        {{15, 1, 2004}, -13, 0, "15/12/2002"},    {{15, 6, 2004}, -30, 0, "15/12/2001"},
                        {{15, 1, 1}, -1, 0, "01/01/1900"},        {{15, 1, 2004}, INT_MIN, 0, "01/01/1900"},
                        {{29, 2, 2004}, 0, 1, "01/01/1900"},      {{29, 2, 2004}, 0, 4, "29/02/2008"},
                        {{10, 7, 2004}, 0, -4, "10/07/2000"},     {{10, 7, 2004}, 0, -2004, "01/01/1900"},
                        {{10, 7, 2004}, 0, INT_MAX, "01/01/1900"}};
  for (const Case& c : cases) {
    HDate date(c.start.day, c.start.month, c.start.year);
    // A zero amount skips its call, so each row tries just one of the two operations.
    if (c.months) date.addMonths(c.months);
    if (c.years) date.addYears(c.years);
    EXPECT_EQ(textOf(date), c.expected) << textOf(HDate(c.start.day, c.start.month, c.start.year)) << " + " << c.months
                                        << " months + " << c.years << " years";
  }
}

TEST(HDate, CompareAndDifference) {
  HDate a(1, 3, 2004), b(28, 2, 2004);
  // 2004 is a leap year, so 29 February lies between the two dates.
  EXPECT_EQ(a.difference(b), 2);
  EXPECT_EQ(b.difference(a), -2);
  EXPECT_EQ(HDate::compare(&a, &b), 1);
  EXPECT_EQ(HDate::compare(&b, &a), -1);
  EXPECT_EQ(HDate::compare(&a, &a), 0);
  EXPECT_EQ(textOf(HDate(5, 3, 2004)), "05/03/2004");
}

TEST(HDate, StoredFormIsTheDayNumber) {
  std::uint8_t little[HDate::kStoredSize], big[HDate::kStoredSize];
  HDate date(1, 1, 2000);
  date.store(little);
  date.storeBigEndian(big);
  // 2451545 is 0x00256859; the same four bytes appear in opposite order in the two forms.
  const std::uint8_t expectedLittle[] = {0x59, 0x68, 0x25, 0x00}, expectedBig[] = {0x00, 0x25, 0x68, 0x59};
  for (int i = 0; i < HDate::kStoredSize; ++i) {
    EXPECT_EQ(little[i], expectedLittle[i]) << i;
    EXPECT_EQ(big[i], expectedBig[i]) << i;
  }
  EXPECT_EQ(HDate::load(little).dayNumber(), 2451545);
  // The stored number is signed and is loaded without a range check, so 0xFFFFFFFE comes back as
  // -2.
  const std::uint8_t negative[] = {0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(HDate::load(negative).dayNumber(), -2);
}

TEST(HDate, TodayIsTheClocksDate) {
  // The local zone is at most a day away from the universal date.
  auto universal = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  // The system clock counts from 1 January 1970, which lies 10957 days before 1 January 2000:
  // 2451545 - 10957 = 2440588.
  std::int32_t universalDay = static_cast<std::int32_t>(universal.time_since_epoch().count()) + 2440588;
  HDate today;
  EXPECT_LE(today.difference(HDate::fromDayNumber(universalDay)), 1);
  EXPECT_GE(today.difference(HDate::fromDayNumber(universalDay)), -1);
}
