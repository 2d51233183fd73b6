/*
 * Checks rounding, integer arithmetic and the conversions between numbers, money, dates and text.
 * Most tests run a table of inputs with expected results, and the round-trip tests feed written
 * text back into the parsers. The edge cases fix what callers may rely on: null text, bases that
 * cannot work, values past 32 bits and text that stops being a number halfway. Parsers answer with
 * what they read up to that point, or 0 if there was nothing.
 */
#include "foundation/math/numbers.h"

#include "foundation/time/HDate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include <climits>
#include <memory>
#include <string>

namespace {
// intToText returns an array that the caller must free with delete[]; the unique_ptr does so after
// the text is copied.
std::string textOf(int value, int base) {
  std::unique_ptr<char[]> text(intToText(value, base));
  return text.get();
}
}  // namespace

TEST(Numbers, Rounding) {
  EXPECT_NEAR(roundTo(2.345, 2), 2.35, 1e-12);
  // Halves go up towards positive infinity, not away from zero: -1.5 gives -1 and -2.5 gives -2,
  // while 2.5 gives 3.
  EXPECT_EQ(roundTo(-1.5, 0), -1.0);
  EXPECT_EQ(roundTo(-2.5, 0), -2.0);
  // A negative number of decimals acts like 0 and does not round to thousands.
  EXPECT_EQ(roundTo(2.4, -3), 2.0);
  EXPECT_EQ(roundToInt(2.5), 3);
  EXPECT_EQ(roundToInt(2.49), 2);
  EXPECT_EQ(roundToInt(-2.5), -2);
  EXPECT_EQ(roundToInt(-2.6), -3);
  // Out of the 32-bit range the result saturates.
  EXPECT_EQ(roundToInt(1e12), 2147483647);
  EXPECT_EQ(roundToInt(-1e12), -2147483647 - 1);
  EXPECT_EQ(roundToInt(std::nan("")), -2147483647 - 1);
}

TEST(Numbers, PowersAndDivision) {
  EXPECT_EQ(power(2.0, -2), 0.25);
  EXPECT_EQ(power(3.0, 3), 27.0);
  EXPECT_EQ(power(7.0, 0), 1.0);
  EXPECT_EQ(divideRoundUp(7, 2), 4);
  EXPECT_EQ(divideRoundUp(6, 2), 3);
  EXPECT_EQ(divideRoundUp(0, 5), 0);
  EXPECT_EQ(divideRoundUp(5, 0), 0);
  // The true quotient, 2147483648, does not fit an int, so the largest int is returned.
  EXPECT_EQ(divideRoundUp(-2147483647 - 1, -1), 2147483647);
  EXPECT_EQ(safeSqrt(9.0), 3.0);
  EXPECT_EQ(safeSqrt(-4.0), 0.0);
  EXPECT_EQ(byteSwap32(0x12345678u), 0x78563412u);
}

TEST(Numbers, HasNoSmallDivisor) {
  struct Case {
    int n;
    int expected;
  };
  // The answer is not the same as being prime: 2 gives 0, while 1 and -7 give 1.
  const Case cases[] = {{2, 0}, {3, 1}, {4, 0}, {5, 1}, {9, 0}, {25, 0}, {29, 1}, {97, 1}, {1, 1}, {-7, 1}};
  for (const Case& c : cases) EXPECT_EQ(hasNoSmallDivisor(c.n), c.expected) << c.n;
}

// Digits run from 0 to 9 and A to Z, so base 40 has digit values 36 to 39 without a character. 39
// * 40 + 1 starts with digit 39 and gives an empty text; -(40 + 39) has the digits 1 and 39, so
// "-1" remains.
TEST(Numbers, IntToTextInEveryBase) {
  struct Case {
    int value;
    int base;
    const char* expected;
  };
  // Worked out by hand and with an independent base converter.
  const Case cases[] = {
      {255, 16, "FF"},
      {-5, 2, "-101"},
      {0, 7, "0"},
      {0, 1, "0"},
      {0, -3, "0"},
      {5, 0, ""},
      {5, -2, ""},
      {5, 1, "************"},
      {-1, 1, "************"},
      {INT_MAX, 2, "1111111111111111111111111111111"},
      {INT_MIN, 2, "-10000000000000000000000000000000"},
      {INT_MAX, 3, "12112122212110202101"},
      {INT_MIN, 7, "-104134211162"},
      {INT_MIN, 8, "-20000000000"},
      {INT_MIN, 10, "-2147483648"},
      {INT_MAX, 10, "2147483647"},
      {INT_MIN, 16, "-80000000"},
      {-1, 16, "-1"},
      {INT_MAX, 35, "15V22UM"},
      {INT_MAX, 36, "ZIK0ZJ"},
      {INT_MIN, 36, "-ZIK0ZK"},
      {123456789, 36, "21I3V9"},
      {35, 36, "Z"},
      {40, 40, "10"},
      // A digit value without a character ends the text.
      {39 * 40 + 1, 40, ""},
      {-(40 + 39), 40, "-1"},
  };
  for (const Case& c : cases) EXPECT_EQ(textOf(c.value, c.base), c.expected) << c.value << " base " << c.base;
}

TEST(Numbers, IntTextRoundTripsInEveryBase) {
  const int values[] = {0, 1, -1, 7, -36, 1000, 65535, -65536, 123456789, INT_MAX, INT_MIN, INT_MIN + 1};
  for (int base = 2; base <= 36; ++base) {
    for (int value : values) {
      std::string text = textOf(value, base);
      EXPECT_EQ(strToInt(text.c_str(), base), value) << text << " base " << base;
      // A start value found nowhere in the table shows up if parseIntAt fails to store its result.
      int parsed = 12345;
      EXPECT_EQ(parseIntAt(text.c_str(), 0, parsed, base), static_cast<int>(text.size())) << text;
      EXPECT_EQ(parsed, value) << text << " base " << base;
    }
  }
}

TEST(Numbers, ParseIntAt) {
  struct Case {
    const char* s;
    int start;
    int base;
    int value;
    // Index of the first character not used. " -0x1F" in base 16 is read to its end at 6; in base
    // 10 the prefix is not recognised, so the 0 is read and parsing stops at the x, index 3.
    int end;
  };
  const Case cases[] = {
      {" -0x1F", 0, 16, -31, 6},
      {" -0x1F", 0, 10, 0, 3},
      {"0X1f", 0, 16, 31, 4},
      {"\t\r\n 42 ", 0, 10, 42, 6},
      {"ab12", 2, 10, 12, 4},
      {"-", 0, 10, 0, 1},
      {"", 0, 10, 0, 0},
      {"xyz", 0, 10, 0, 0},
      {"777", 0, 0, 0, 0},
      {"777", 1, -5, 0, 1},
      {"102", 0, 2, 2, 2},
      {"zZ", 0, 36, 35 * 36 + 35, 2},
      // Digits past 32 bits wrap around.
      {"2147483647", 0, 10, INT_MAX, 10},
      {"2147483648", 0, 10, INT_MIN, 10},
      {"-2147483648", 0, 10, INT_MIN, 11},
      {"4294967295", 0, 10, -1, 10},
      {"4294967296", 0, 10, 0, 10},
      {"99999999999999999999", 0, 10, 1661992959, 20},
      {"FFFFFFFF", 0, 16, -1, 8},
      {"-80000000", 0, 16, INT_MIN, 9},
      {"1111111111111111111111111111111111", 0, 2, -1, 34},
  };
  for (const Case& c : cases) {
    int value = 99;
    EXPECT_EQ(parseIntAt(c.s, c.start, value, c.base), c.end) << c.s << " base " << c.base;
    EXPECT_EQ(value, c.value) << c.s << " base " << c.base;
  }
  int value = 99;
  // No text has no characters to step over, wherever the caller meant to
  // start: the index is 0, not the start handed in.
  EXPECT_EQ(parseIntAt(nullptr, 3, value, 10), 0);
  EXPECT_EQ(value, 0);
  value = 99;
  // Base 0 has no digits, so the index stays at the start and the value is still set to 0.
  EXPECT_EQ(parseIntAt("12", 1, value, 0), 1);
  EXPECT_EQ(value, 0);
}

TEST(Numbers, StrToIntAndDigits) {
  EXPECT_EQ(strToInt("12abc", 10), 12);
  EXPECT_EQ(strToInt("z", 36), 35);
  EXPECT_EQ(strToInt("abc", 10), 0);
  EXPECT_EQ(strToInt(nullptr, 10), 0);
  EXPECT_EQ(parseIntDigits("1aF", 16), 0x1AF);
  // Unlike strToInt, parseIntDigits skips neither blanks nor a sign, so both texts stop at their
  // first character.
  EXPECT_EQ(parseIntDigits(" 12", 10), 0);
  EXPECT_EQ(parseIntDigits("-12", 10), 0);
  // 9 is no octal digit, so only "12" counts: 1 * 8 + 2 = 10.
  EXPECT_EQ(parseIntDigits("129", 8), 10);
  // 4294967297 is 2^32 + 1 and wraps around to 1.
  EXPECT_EQ(parseIntDigits("4294967297", 10), 1);
  EXPECT_EQ(parseIntDigits(nullptr, 10), 0);
}

TEST(Numbers, ParseCInt) {
  struct Case {
    const char* s;
    int expected;
  };
  // A leading 0 selects octal and a lower-case 0x selects hexadecimal. "0X1F" is therefore read as
  // octal and stops at the X, and "08" stops at the 8; both give 0.
  const Case cases[] = {{"017", 15}, {"0x1f", 31}, {"0x1F", 31}, {"19", 19},         {"0X1F", 0},
                        {"0", 0},    {"08", 0},    {"", 0},      {"0xFFFFFFFF", -1}, {"-5", 0}};
  for (const Case& c : cases) EXPECT_EQ(parseCInt(c.s), c.expected) << c.s;
  EXPECT_EQ(parseCInt(nullptr), 0);
}

TEST(Numbers, StrToReal) {
  struct Case {
    const char* s;
    double expected;
  };
  // Exponents are not read: "1e5" stops at the e and gives 1.
  const Case cases[] = {{"  -12.25x", -12.25}, {"3", 3.0}, {".5", 0.5}, {"7.", 7.0},     {"1e5", 1.0},
                        {"abc", 0.0},          {"-", 0.0}, {"", 0.0},   {"0.001", 0.001}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(strToReal(c.s), c.expected) << c.s;
  EXPECT_EQ(strToReal(nullptr), 0.0);
}

TEST(Numbers, StrToRealReadsFixedTextsBackExactly) {
  // What the SQL literals write must read back as the same double, however
  // many digits it has.
  const double values[] = {std::numeric_limits<double>::max(),        -1e300,  0.1, 1e-7, 123456789.123456789,
                           std::numeric_limits<double>::denorm_min(), 2.5e-300};
  for (double value : values) {
    char text[1500];
    // The smallest double is 2^-1074 and needs 1074 decimals to be written exactly. The largest
    // has 309 digits before the point, so the longest text takes 1385 bytes with its NUL and fits
    // the buffer.
    std::snprintf(text, sizeof text, "%.*f", 1074, value);
    EXPECT_EQ(strToReal(text), value) << text;
  }
}

TEST(Numbers, ParseMoney) {
  struct Case {
    const char* s;
    double expected;
  };
  // Apostrophes group digits and are dropped, a blank after the digits ends the number, and
  // leading words are skipped. With several points the last one is the decimal point, so "1.2.3"
  // gives 12.3.
  const Case cases[] = {
      {"1'234.50", 1234.5},
      {"-12.5", -12.5},
      {"abc", 0.0},
      {"", 0.0},
      {"   1'234'567.89 RUB", 1234567.89},
      {"sum: -1'000.00", -1000.0},
      {".25", 0.25},
      {"1.2.3", 12.3},
      {"12'", 12.0},
      {"12 345", 12.0},
      {"99'999'999'999.99", 99999999999.99},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(parseMoney(c.s), c.expected) << c.s;
  EXPECT_EQ(parseMoney(nullptr), 0.0);
}

TEST(Numbers, ParseDate) {
  struct Case {
    const char* s;
    int day, month, year;  // 0: today's
  };
  // Years are taken literally, so "04" is the year 4, and a day that does not exist gives
  // 1.1.1900.
  const Case cases[] = {
      {"5.3.2004", 5, 3, 2004},
      {"on 05/03/2004", 5, 3, 2004},
      {"5.3.04", 5, 3, 4},
      {"31.02.2004", 1, 1, 1900},
      {"5.3.", 5, 3, 0},
      {"5.3", 5, 3, 0},
      {"5.", 5, 0, 0},
      {"5", 5, 0, 0},
      {"5.3.2004 12:00", 5, 3, 2004},
  };
  for (const Case& c : cases) {
    HDate today;
    std::unique_ptr<HDate> date(parseDate(c.s));
    // The rows with missing parts all use day 5, which exists in every month, so filling in
    // today's month or year always gives a valid date.
    HDate expected(c.day, c.month != 0 ? c.month : today.month(), c.year != 0 ? c.year : today.year());
    // Around midnight the clock may have moved on between the two readings.
    if (HDate().dayNumber() != today.dayNumber()) GTEST_SKIP() << "the date changed during the test";
    EXPECT_EQ(date->dayNumber(), expected.dayNumber()) << c.s;
  }
  // Null text gives today's date; reading the clock before and after the call lets either day pass
  // around midnight.
  HDate before;
  std::unique_ptr<HDate> none(parseDate(nullptr));
  HDate after;
  EXPECT_TRUE(none->dayNumber() == before.dayNumber() || none->dayNumber() == after.dayNumber());
}
