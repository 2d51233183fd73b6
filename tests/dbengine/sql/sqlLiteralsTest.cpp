/*
 * Runs tables of SQL literal tokens through the readers for strings, integers, dates and parameter
 * numbers. Tokens are passed as written in the statement, with quotes or colon still on, and each
 * table includes a null token. Refusal shows as a zero result or a null pointer, while an empty
 * string reads as a value with null text. Only the parameter reader takes a session, because it
 * reports its errors there.
 */
#include "dbengine/sql/parse/sqlLiterals.h"

#include <gtest/gtest.h>

#include <memory>

#include "dbengine/sql/HEngineSession.h"
#include "foundation/time/HDateTime.h"

TEST(sqlLiterals, StringValueReadsADoubledQuoteAsOne) {
  struct Case {
    const char* token;
    const char* value;  // null: the empty value
  };
  // With the outer quotes off, "''''" leaves two quotes, which read as one; the four inside
  // 'a''''b' read as two.
  const Case cases[] = {
      {"'abc'", "abc"}, {"'it''s'", "it's"}, {"''''", "'"},          {"'a''''b'", "a''b"},
      {"''", nullptr},  {"' '", " "},        {"'Привет'", "Привет"}, {nullptr, nullptr},
  };
  for (const Case& c : cases) {
    HString value = sqlStringValue(c.token);
    if (c.value) {
      EXPECT_STREQ(value.text(), c.value) << c.token;
    } else {
      EXPECT_EQ(value.text(), nullptr) << (c.token ? c.token : "null");
    }
  }
}

TEST(sqlLiterals, IntegersWithinThirtyTwoBits) {
  struct Case {
    const char* token;
    int ok;
    std::int32_t value;
  };
  // The cases sit on both sides of the 32-bit limits. 4294967295 would turn into -1 if it wrapped.
  // The lowest value is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int.
  const Case cases[] = {
      {"0", 1, 0},
      {"12", 1, 12},
      {"-12", 1, -12},
      {"007", 1, 7},
      {"2147483647", 1, 2147483647},
      {"-2147483648", 1, -2147483647 - 1},
      {"2147483648", 0, 0},
      {"-2147483649", 0, 0},
      {"4294967295", 0, 0},
      {"99999999999999999999", 0, 0},
      {"-", 0, 0},
      {"", 0, 0},
      {"1.5", 0, 0},
      {nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    std::int32_t value = 0;
    EXPECT_EQ(readSqlInteger(c.token, value), c.ok) << (c.token ? c.token : "null");
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.token;
    }
  }
}

TEST(sqlLiterals, DateLiterals) {
  struct Case {
    const char* token;
    int day, month, year;  // day 0: refused
    std::int32_t milliseconds;
  };
  // The part after the colon is milliseconds into the day, so the last one accepted is 24 * 3600 *
  // 1000 - 1 = 86399999. 29 February passes for 2004, a leap year, and fails for 2005.
  const Case cases[] = {
      {"'20050108'", 8, 1, 2005, 0},
      {"'20050108:3600000'", 8, 1, 2005, 3600000},
      {"'20050108:0'", 8, 1, 2005, 0},
      {"'20050108:86399999'", 8, 1, 2005, 86399999},
      {"'20040229'", 29, 2, 2004, 0},
      {"'20050108:86400000'", 0, 0, 0, 0},
      {"'20050108:99999999999999'", 0, 0, 0, 0},
      {"'20050100'", 0, 0, 0, 0},
      {"'20050229'", 0, 0, 0, 0},
      {"'20051308'", 0, 0, 0, 0},
      {"'00000108'", 0, 0, 0, 0},
      {"'2005010'", 0, 0, 0, 0},
      {"'20050108:'", 0, 0, 0, 0},
      {"'20050108:12x'", 0, 0, 0, 0},
      {"'20050108''x'", 0, 0, 0, 0},
      {"'20050108'x", 0, 0, 0, 0},
      {"'2005O108'", 0, 0, 0, 0},
      {"20050108", 0, 0, 0, 0},
      {"'20050108", 0, 0, 0, 0},
      {"", 0, 0, 0, 0},
      {nullptr, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<HDateTime> value(parseDateLiteral(c.token));
    const char* name = c.token ? c.token : "null";
    if (c.day == 0) {
      // A refused literal gives no object, so the field checks below must be skipped.
      EXPECT_FALSE(value) << name;
      continue;
    }
    ASSERT_TRUE(value) << name;
    EXPECT_EQ(value->date().day(), c.day) << name;
    EXPECT_EQ(value->date().month(), c.month) << name;
    EXPECT_EQ(value->date().year(), c.year) << name;
    EXPECT_EQ(value->time().milliseconds(), c.milliseconds) << name;
  }
}

TEST(sqlLiterals, ParameterNumbersFromZeroToOneHundred) {
  struct Case {
    const char* token;
    int ok;
    std::int32_t number;
    const char* message;
  };
  // 4294967296 is 2^32 and would wrap to 0, a valid number; the expected message shows it held at
  // 2147483647 instead.
  const Case cases[] = {
      {":0", 1, 0, ""},
      {":7", 1, 7, ""},
      {":007", 1, 7, ""},
      {":100", 1, 100, ""},
      {":101", 0, 0, "Parameter no 101 is invalid\n"},
      // Digits past 32 bits do not wrap around to a small number.
      {":4294967296", 0, 0, "Parameter no 2147483647 is invalid\n"},
      {":", 0, 0, "Undefined parameter\n"},
      {nullptr, 0, 0, "Undefined parameter\n"},
  };
  HEngineSession session;
  for (const Case& c : cases) {
    session.clearMessages();
    // Starting from -1, which no case expects, shows that a success really writes the number, even
    // for ":0".
    std::int32_t number = -1;
    EXPECT_EQ(parseParameterNumber(session, number, c.token), c.ok) << (c.token ? c.token : "null");
    if (c.ok) {
      EXPECT_EQ(number, c.number) << c.token;
    }
    EXPECT_STREQ(session.errorText(), c.message) << (c.token ? c.token : "null");
  }
}
