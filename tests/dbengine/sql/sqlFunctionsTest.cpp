/*
 * Checks the table of SQL functions: how a call is matched to an entry by name, argument count and
 * types, and what the entries compute over values kept in storage. A value is handled through an
 * element number, with 0 for NULL, and is freed by the test that stored or received it. A scalar
 * function is called once per result. An aggregate is called to initialise an accumulator, then
 * once for each row, with the last row also finishing the group.
 */
#include "dbengine/sql/execution/sqlFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbengine/sql/HEngineSession.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/text/HLanguage.h"
#include "tests/dbengine/storage/StorageFixture.h"

namespace {

// The name alone is not enough, as SUM, MIN and MAX have one entry for INTEGER and another for
// REAL. Returns -1 when nothing matches; the tests that call an entry check that sqlFunction found
// one.
int numberOf(const char* name, std::int32_t type) {
  for (int i = 0; i < sqlFunctionCount(); ++i) {
    if (std::string(sqlFunction(i)->name) == name && sqlFunction(i)->resultType == type) return i;
  }
  return -1;
}

// A stored value of a test: its type and text form ("" for NULL).
struct Value {
  std::int32_t type;
  const char* text;
};

std::uint32_t store(HStorage& storage, const Value& v) {
  // Since an empty text means NULL here, a test can not store an empty VARCHAR this way. For the
  // other values the caller must free the returned element.
  if (v.text[0] == '\0') return 0;
  switch (v.type) {
    case kTypeInteger: return storeInteger(storage, std::stoi(v.text));
    case kTypeReal: return storeReal(storage, std::stod(v.text));
    default: return storeText(storage, v.text);
  }
}

// The stored result compared with what is expected ("" for NULL).
::testing::AssertionResult holds(HStorage& storage, std::uint32_t element, const Value& expected) {
  // NULL is settled first, because element 0 has no stored value to compare.
  if (expected.text[0] == '\0') {
    return element == 0 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "not NULL";
  }
  if (element == 0) return ::testing::AssertionFailure() << "NULL";
  // Starts as "different", so a comparison that succeeds without setting the result can not pass
  // for equality.
  int result = 1;
  int ok = 0;
  if (expected.type == kTypeInteger) {
    std::int32_t value = std::stoi(expected.text);
    ok = compareIntegerWith(storage, element, &value, result);
  } else if (expected.type == kTypeReal) {
    double value = std::stod(expected.text);
    ok = compareRealWith(storage, element, &value, result);
  } else {
    ok = compareTextWith(storage, element, expected.text, result);
  }
  if (!ok) return ::testing::AssertionFailure() << "unreadable";
  return result == 0 ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "differs";
}

}  // namespace

TEST(checkFunctionCall, MatchesByNameCountAndTypes) {
  constexpr std::int32_t V = kTypeVarchar, I = kTypeInteger, R = kTypeReal, D = kTypeDate;
  struct Case {
    const char* name;
    std::vector<std::int32_t> types;
    int number;  // -1: refused with the message
    const char* message;
  };
  // Wrong types give "Unknown function" with the types listed, while a wrong number of arguments
  // is reported as too few or too many: MIN(VARCHAR) is unknown, but SUBSTR(VARCHAR) lacks
  // arguments. The third argument of SUBSTR is optional. Names are matched by case, so "min" is
  // unknown, and COUNT also takes an argument of type 0.
  const Case cases[] = {
      {"COUNT", {0}, numberOf("COUNT", I), ""},
      {"COUNT", {V}, numberOf("COUNT", I), ""},
      {"MIN", {R}, numberOf("MIN", R), ""},
      {"MIN", {I}, numberOf("MIN", I), ""},
      {"MAX", {I}, numberOf("MAX", I), ""},
      {"SUM", {I}, numberOf("SUM", I), ""},
      {"SUM", {R}, numberOf("SUM", R), ""},
      {"SUBSTR", {V, I}, numberOf("SUBSTR", V), ""},
      {"SUBSTR", {V, I, I}, numberOf("SUBSTR", V), ""},
      {"LEAST", {R, R}, numberOf("LEAST", R), ""},
      {"MIN", {V}, -1, "Unknown function MIN(VARCHAR)\n"},
      {"UPPER", {I}, -1, "Unknown function UPPER(INTEGER)\n"},
      {"LEAST", {I, D}, -1, "Unknown function LEAST(INTEGER,DATE)\n"},
      {"FOO", {}, -1, "Unknown function FOO()\n"},
      {"min", {R}, -1, "Unknown function min(REAL)\n"},
      {"SUBSTR", {V}, -1, "Function SUBSTR lacks some arguments\n"},
      {"SUBSTR", {V, I, I, I}, -1, "Function SUBSTR has extra arguments\n"},
      {"COUNT", {}, -1, "Function COUNT lacks some arguments\n"},
      {"ABS", {R, R}, -1, "Function ABS has extra arguments\n"},
  };
  HEngineSession session;
  for (const Case& c : cases) {
    session.clearMessages();
    std::int32_t number = -1;
    // For a call without arguments the vector is empty and its data pointer may be null; the count
    // of 0 goes with it.
    int ok = checkFunctionCall(session, c.name, c.types.data(), static_cast<int>(c.types.size()), number);
    EXPECT_EQ(ok, c.number >= 0 ? 1 : 0) << c.name;
    if (c.number >= 0) {
      EXPECT_EQ(number, c.number) << c.name;
    }
    EXPECT_STREQ(session.errorText(), c.message) << c.name;
  }
  EXPECT_EQ(isAggregateFunctionName("MIN"), 1);
  EXPECT_EQ(isAggregateFunctionName("SUBSTR"), 0);
  // A name that is in no entry gives 0, the same answer as for a scalar function, so this call can
  // not be used to test whether a function exists.
  EXPECT_EQ(isAggregateFunctionName("NOSUCH"), 0);

  HLanguage* previous = currentLanguage();
  setCurrentLanguage(findLanguage("RUSSIAN"));
  session.clearMessages();
  std::int32_t number = -1;
  const std::int32_t one[] = {V};
  checkFunctionCall(session, "SUBSTR", one, 1, number);
  // Set back before the check, as the language belongs to the whole program and not to the
  // session.
  setCurrentLanguage(previous);
  EXPECT_STREQ(session.errorText(), "В функции SUBSTR отстутствуют необходимые аргументы\n");
}

TEST(sqlFunctions, ScalarFunctionsOverStoredValues) {
  constexpr std::int32_t V = kTypeVarchar, I = kTypeInteger, R = kTypeReal;
  struct Case {
    const char* name;
    std::int32_t result;
    std::vector<Value> arguments;
    Value expected;  // "" text: NULL
  };
  // SUBSTR counts from 1, and a start of 0 or -7 is read as 1. With start 2 and length 2147483647
  // the sum would not fit 32 bits, yet the rest of the text, "bc", must come back. A NULL argument
  // makes the result NULL in each function tried with one. UPPER changes "z" but leaves the
  // Cyrillic letter as it is.
  const Case cases[] = {
      {"SUBSTR", V, {{V, "abcdef"}, {I, "2"}, {I, "3"}}, {V, "bcd"}},
      {"SUBSTR", V, {{V, "abcdef"}, {I, "0"}, {I, "2"}}, {V, "ab"}},
      {"SUBSTR", V, {{V, "abcdef"}, {I, "-7"}, {I, "2"}}, {V, "ab"}},
      {"SUBSTR", V, {{V, "abc"}, {I, "2"}}, {V, "bc"}},
      {"SUBSTR", V, {{V, "abc"}, {I, "2"}, {I, "2147483647"}}, {V, "bc"}},
      // Nothing collected is an empty value, not a failure.
      {"SUBSTR", V, {{V, "abc"}, {I, "4"}}, {V, ""}},
      {"SUBSTR", V, {{V, "abc"}, {I, "1"}, {I, "0"}}, {V, ""}},
      {"SUBSTR", V, {{V, "abc"}, {I, "1"}, {I, "-1"}}, {V, ""}},
      {"SUBSTR", V, {{V, ""}, {I, "1"}}, {V, ""}},
      {"SUBSTR", V, {{V, "abc"}, {I, ""}}, {V, ""}},
      {"SUBSTR", V, {{V, "abc"}, {I, "1"}, {I, ""}}, {V, ""}},
      {"ABS", R, {{R, "-2.5"}}, {R, "2.5"}},
      {"ABS", R, {{R, "3"}}, {R, "3"}},
      {"ABS", R, {{R, ""}}, {R, ""}},
      {"LEAST", R, {{R, "1.0"}, {R, "1.0"}}, {R, "1.0"}},
      {"LEAST", R, {{R, "2"}, {R, "-1"}}, {R, "-1"}},
      {"GREATEST", R, {{R, "1.0"}, {R, "1.0"}}, {R, "1.0"}},
      {"GREATEST", R, {{R, "2"}, {R, "-1"}}, {R, "2"}},
      {"LEAST", R, {{R, ""}, {R, "1"}}, {R, ""}},
      {"GREATEST", R, {{R, "1"}, {R, ""}}, {R, ""}},
      {"UPPER", V, {{V, "aBc-1 x"}}, {V, "ABC-1 X"}},
      {"LOWER", V, {{V, "aBc-1 X"}}, {V, "abc-1 x"}},
      {"UPPER", V, {{V, "яz"}}, {V, "яZ"}},
      {"UPPER", V, {{V, ""}}, {V, ""}},
  };
  TestDatabase db;
  ASSERT_TRUE(db.created);
  for (const Case& c : cases) {
    const HSqlFunctionEntry* f = sqlFunction(numberOf(c.name, c.result));
    ASSERT_TRUE(f) << c.name;
    std::vector<std::uint32_t> arguments;
    for (const Value& v : c.arguments) arguments.push_back(store(db.storage, v));
    // Starts as a number other than 0, so a function that returns NULL has to write the 0 itself;
    // leaving the element alone would fail the check.
    std::uint32_t element = 12345;
    // The entry's operation is passed back to its implementation, which is how it learns what to
    // compute.
    EXPECT_EQ(f->implementation(db.storage, f->operation, element, arguments.data(), static_cast<int>(arguments.size()),
                                kFunctionAccumulate),
              1)
        << c.name << " " << c.arguments[0].text;
    EXPECT_TRUE(holds(db.storage, element, c.expected)) << c.name << " " << c.arguments[0].text;
    freeValue(db.storage, element, c.result);
    // The function does not take over its arguments: they are freed here, each by its own type,
    // after the result has been compared.
    for (std::size_t i = 0; i < arguments.size(); ++i) freeValue(db.storage, arguments[i], c.arguments[i].type);
  }
}

TEST(sqlFunctions, AggregatesOverAGroup) {
  constexpr std::int32_t I = kTypeInteger, R = kTypeReal;
  struct Case {
    const char* name;
    std::int32_t type;              // of the entry's result
    std::vector<const char*> rows;  // "" for NULL
    Value expected;
  };
  // One NULL row makes a SUM or MAX NULL, even if it comes first, but COUNT counts it: 2, NULL and
  // 3 give 3. Without any row, MIN and SUM are NULL and COUNT is 0.
  const Case cases[] = {
      {"MIN", I, {"-5", "3"}, {I, "-5"}},
      {"MAX", I, {"-5", "3"}, {I, "3"}},
      {"SUM", I, {"2", "3"}, {I, "5"}},
      {"SUM", I, {"2", "", "3"}, {I, ""}},
      {"COUNT", I, {"2", "", "3"}, {I, "3"}},
      {"MIN", I, {"7"}, {I, "7"}},
      // INTEGER sums wrap as 32-bit words do.
      {"SUM", I, {"2147483647", "1"}, {I, "-2147483648"}},
      {"SUM", I, {"-2147483648", "-1"}, {I, "2147483647"}},
      {"MIN", R, {"1.5", "-0.25", "8"}, {R, "-0.25"}},
      {"MAX", R, {"1.5", "-0.25", "8"}, {R, "8"}},
      {"SUM", R, {"1.5", "2.25"}, {R, "3.75"}},
      {"MAX", R, {"", "1"}, {R, ""}},
      // A group finished without a row.
      {"MIN", I, {}, {I, ""}},
      {"SUM", R, {}, {R, ""}},
      {"COUNT", I, {}, {I, "0"}},
  };
  TestDatabase db;
  ASSERT_TRUE(db.created);
  for (const Case& c : cases) {
    const HSqlFunctionEntry* f = sqlFunction(numberOf(c.name, c.type));
    ASSERT_TRUE(f) << c.name;
    const std::int32_t argumentType = c.type;
    std::uint32_t accumulator = 0;
    ASSERT_EQ(f->implementation(db.storage, f->operation, accumulator, nullptr, 0, kFunctionInitialise), 1);
    // Even before the first row the accumulator is a stored element, though the finished result
    // may be NULL.
    EXPECT_NE(accumulator, 0u) << c.name;
    if (c.rows.empty()) {
      // With no last row to carry the finish, the group is closed by a call without arguments.
      EXPECT_EQ(f->implementation(db.storage, f->operation, accumulator, nullptr, 0, kFunctionFinish), 1);
    }
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      std::uint32_t argument = store(db.storage, {argumentType, c.rows[i]});
      // The last row is accumulated and finishes the group in the same call: for 2 and 3, the 2
      // goes in with kFunctionAccumulate and the 3 with kFunctionFinish, giving 5. A separate
      // finishing call is made only for an empty group.
      int mode = i + 1 == c.rows.size() ? kFunctionFinish : kFunctionAccumulate;
      EXPECT_EQ(f->implementation(db.storage, f->operation, accumulator, &argument, 1, mode), 1) << c.name;
      // Each argument is freed before the next row comes, so the accumulator must hold its own
      // copy of a value it keeps, such as the -5 of MIN over -5 and 3.
      freeValue(db.storage, argument, argumentType);
    }
    EXPECT_TRUE(holds(db.storage, accumulator, c.expected)) << c.name << " over " << c.rows.size() << " rows";
    freeValue(db.storage, accumulator, c.type);
  }
}

TEST(sqlFunctions, AnAggregateOfAnUnknownTypeFailsAndKeepsNoAccumulator) {
  TestDatabase db;
  ASSERT_TRUE(db.created);
  // The entry is used for its implementation only; the call below passes an operation of its own
  // in place of the entry's.
  const HSqlFunctionEntry* sum = sqlFunction(numberOf("SUM", kTypeInteger));
  ASSERT_TRUE(sum);
  std::uint32_t accumulator = 0;
  // Low four bits 1: a VARCHAR value, which no MIN, MAX or SUM keeps.
  EXPECT_EQ(sum->implementation(db.storage, 0x31, accumulator, nullptr, 0, kFunctionInitialise), 0);
  // The failed call must leave the element at 0, so the caller has nothing to free.
  EXPECT_EQ(accumulator, 0u);
}
