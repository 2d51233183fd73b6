/*
 * Checks how a date that may be known only to the month or the year prints, copies and names its
 * precision. The texts are read through textOf, which takes the plain HDate by reference, so they
 * also show that toText reaches the partial date's own form.
 */
#include "foundation/time/HPartialDate.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/text/HString.h"

namespace {
std::string textOf(const HDate& date) {
  HString text;
  date.toText(text);
  // Null counts as empty here, since a std::string must not be built from a null pointer.
  return text.text() != nullptr ? text.text() : "";
}
}  // namespace

TEST(HPartialDate, StartsUnknownOnTheFallbackDate) {
  HPartialDate date;
  EXPECT_EQ(date.dayNumber(), HDate::kFallbackDayNumber);
  EXPECT_EQ(date.precision(), HPartialDate::kUnknown);
  EXPECT_EQ(textOf(date), "");
}

TEST(HPartialDate, TextByPrecision) {
  struct Case {
    std::int32_t precision;
    const char* expected;
  };
  // Only the low four bits count; codes past the seven precisions print
  // nothing rather than reading beyond the forms.
  const Case cases[] = {{0, "05/03/2004"},
                        {1, "MAR 2004"},
                        {2, "2004"},
                        {3, ""},
                        {4, ""},
                        {5, ""},
                        {6, ""},
                        {7, ""},
                        {15, ""},
                        {0x10, "05/03/2004"},
                        {0x21, "MAR 2004"},
                        {-1, ""},
                        {INT32_MIN + 2, "2004"}};
  HPartialDate date;
  date.setDate(5, 3, 2004);
  for (const Case& c : cases) {
    // For example, 0x21 leaves 1 and prints the month, INT32_MIN + 2 leaves 2 and prints the year,
    // and -1 leaves 15, which has no form.
    date.setPrecision(c.precision);
    const HDate& asDate = date;
    EXPECT_EQ(textOf(asDate), c.expected) << c.precision;
  }
  date.setDate(9, 12, 812);
  date.setPrecision(HPartialDate::kMonth);
  // The year is padded to four digits, so 812 prints as 0812.
  EXPECT_EQ(textOf(date), "DEC 0812");
}

TEST(HPartialDate, AssignCopiesDateAndPrecision) {
  HPartialDate source;
  source.setDate(1, 1, 2000);
  source.setPrecision(HPartialDate::kYear);
  HPartialDate target;
  target = source;
  // Day numbers are Julian day numbers: 1 January 2000 is 2451545.
  EXPECT_EQ(target.dayNumber(), 2451545);
  EXPECT_EQ(target.precision(), HPartialDate::kYear);
  // Assigned a plain date, a partial date keeps its precision and its form.
  target.HDate::assign(HDate(5, 3, 2004));
  EXPECT_EQ(textOf(target), "2004");
}

TEST(HPartialDate, PrecisionNames) {
  const char* const expected[] = {"Exact", "Month", "Year", "Decade", "Century", "Millenium", "Unknown"};
  // The loop runs to kPrecisionCount but expected holds seven names, so a new precision needs its
  // name added above.
  for (int i = 0; i < HPartialDate::kPrecisionCount; ++i) EXPECT_STREQ(HPartialDate::precisionName(i), expected[i]);
  EXPECT_EQ(HPartialDate::precisionName(7), nullptr);
  EXPECT_EQ(HPartialDate::precisionName(-1), nullptr);
}
