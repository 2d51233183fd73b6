/*
 * Runs the row predicates against one fixed row of typed values. Rows::test prepares a predicate
 * with the parameters, evaluates it, and folds the outcome into one number: 0 or 1 for the answer,
 * -2 when prepare fails and -3 when evaluate fails. A comparison that meets NULL answers 0 and not
 * a third value, which matters wherever answers are negated. The last test leaves rows aside and
 * checks who owns the data of a constant.
 */
#include "dbengine/sql/execution/HPredicate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dbengine/storage/typedValues.h"
#include "foundation/time/HDateTime.h"
#include "tests/dbengine/storage/StorageFixture.h"

namespace {

// Row words as the row sources hand them over: stamp, link, then values.
constexpr int kA = 2;  // INTEGER
constexpr int kB = 3;  // VARCHAR
constexpr int kC = 4;  // REAL
constexpr int kD = 5;  // DATE
constexpr int kE = 6;  // INTEGER, NULL
constexpr int kF = 7;  // RAW

// The row holds element numbers, and the values behind them lie in the storage of the TestDatabase
// base. Words 0 and 1 stay 0, as the predicates here address only the value columns.
struct Rows : TestDatabase {
  Rows() {
    const HDateTime date(2005, 1, 8, 1, 0, 0, 0);
    const std::uint8_t raw[] = {1, 2, 3};
    row[kA] = storeInteger(storage, 7);
    row[kB] = storeText(storage, "it's");
    row[kC] = storeReal(storage, 2.5);
    row[kD] = storeDate(storage, date);
    row[kE] = 0;
    row[kF] = storeRaw(storage, HRawBytes{raw, 3});
  }
  int test(HPredicate& p, const HParameterList& parameters = {}) {
    // Starts at -1, so an evaluate that reports success without setting an answer matches none of
    // the expected numbers.
    int result = -1;
    if (!p.prepare(storage, parameters)) return -2;
    if (!p.evaluate(storage, row, result)) return -3;
    return result;
  }
  std::uint32_t row[8] = {};
};

// The value takes its own copy of the data, as OwnedConstantsAreCopiedDeeply shows, so locals and
// literals may be passed.
HSqlValue owned(std::int32_t type, const void* data) { return HSqlValue(HTypedValue{type, data}); }

// A child that counts its evaluations and gives a set answer.
struct Probe : HPredicate {
  Probe(int answer, int* calls) : answer(answer), calls(calls) {}
  int evaluate(HStorage&, const std::uint32_t*, int& result) override {
    // Counted before the failure check, so a failing call is counted as well.
    ++*calls;
    // A negative answer stands for a failing child, and the result is left untouched.
    if (answer < 0) return 0;
    result = answer;
    return 1;
  }
  int answer;
  int* calls;
};

}  // namespace

TEST(HComparePredicate, EqualityByTypeAndNulls) {
  Rows db;
  ASSERT_TRUE(db.created);
  const std::int32_t seven = 7, eight = 8;
  const double twoAndAHalf = 2.5;
  // The two dates differ only in the hour, which shows that equality covers the time of day too.
  const HDateTime sameDate(2005, 1, 8, 1, 0, 0, 0), otherTime(2005, 1, 8, 2, 0, 0, 0);
  const char* text = "it's";
  struct Case {
    const char* what;
    int column;
    std::int32_t type;
    HSqlValue operand;
    int expected;
  };
  const Case cases[] = {
      {"integer equal", kA, kTypeInteger, owned(kTypeInteger, &seven), 1},
      {"integer differs", kA, kTypeInteger, owned(kTypeInteger, &eight), 0},
      {"text equal", kB, kTypeVarchar, owned(kTypeVarchar, text), 1},
      {"text differs", kB, kTypeVarchar, owned(kTypeVarchar, "its"), 0},
      {"real equal", kC, kTypeReal, owned(kTypeReal, &twoAndAHalf), 1},
      {"date equal", kD, kTypeDate, owned(kTypeDate, &sameDate), 1},
      {"date, other time", kD, kTypeDate, owned(kTypeDate, &otherTime), 0},
      {"NULL column", kE, kTypeInteger, owned(kTypeInteger, &seven), 0},
      {"NULL operand", kA, kTypeInteger, HSqlValue(kTypeInteger), 0},
      {"parameter", kA, kTypeInteger, HSqlValue::parameter(0, kTypeInteger), 1},
      {"text parameter", kB, kTypeVarchar, HSqlValue::parameter(1, kTypeVarchar), 1},
      {"unbound parameter", kA, kTypeInteger, HSqlValue::parameter(5, kTypeInteger), -2},
      {"reference", kA, kTypeInteger, HSqlValue::reference(&db.row[kA], kTypeInteger), 1},
      // A join whose outer value is NULL matches nothing.
      {"NULL reference", kA, kTypeInteger, HSqlValue::reference(&db.row[kE], kTypeInteger), 0},
  };
  // Entry 0 is the address of an integer and entry 1 the address of a char pointer. Index 5 lies
  // beyond both, so that case ends with -2 from prepare.
  const HParameterList parameters = {&seven, &text};
  for (const Case& c : cases) {
    HComparePredicate p(c.column, c.type, c.operand);
    EXPECT_EQ(db.test(p, parameters), c.expected) << c.what;
  }
}

TEST(HComparePredicate, RawValuesAreNotCompared) {
  Rows db;
  ASSERT_TRUE(db.created);
  const std::uint8_t raw[] = {1, 2, 3};
  HRawBytes bytes{raw, 3};
  HComparePredicate p(kF, kTypeRaw, owned(kTypeRaw, &bytes));
  // The bytes equal those in the row, so the failure comes from the type and not from a
  // difference.
  EXPECT_EQ(db.test(p), -3);
  EXPECT_TRUE(db.said("Unsupported data type\n"));
  // Without a value in the row there is nothing to compare.
  db.row[kF] = 0;
  // An absent value is noticed before the type is looked at: the same predicate now answers 0
  // instead of failing.
  EXPECT_EQ(db.test(p), 0);
}

TEST(HNullPredicate, IsNullAndIsNotNull) {
  Rows db;
  ASSERT_TRUE(db.created);
  struct Case {
    int column, negate, expected;
  };
  // The word kE is empty and kA holds 7, so IS NULL gives 1 and 0, and negate turns both answers
  // round.
  const Case cases[] = {{kE, 0, 1}, {kE, 1, 0}, {kA, 0, 0}, {kA, 1, 1}};
  for (const Case& c : cases) {
    HNullPredicate p(c.column, c.negate);
    EXPECT_EQ(db.test(p), c.expected) << c.column << " " << c.negate;
  }
}

TEST(HPredicateList, EveryChildIsEvaluated) {
  Rows db;
  ASSERT_TRUE(db.created);
  struct Case {
    std::int32_t kind;
    int first, second;  // -1 fails
    int expected;       // -3 the list fails
  };
  // There is no short cut: an OR whose first child gives 1 still runs the second, and when that
  // one fails the whole list fails with -3 instead of answering 1.
  const Case cases[] = {
      {HPredicateList::kOr, 1, 0, 1},  {HPredicateList::kOr, 0, 0, 0},   {HPredicateList::kAnd, 1, 1, 1},
      {HPredicateList::kAnd, 0, 1, 0}, {HPredicateList::kOr, 1, -1, -3}, {HPredicateList::kAnd, 0, -1, -3},
  };
  for (const Case& c : cases) {
    int calls = 0;
    // Both probes add to the same counter, so 2 means that each child ran once.
    HPredicateList list(c.kind, new Probe(c.first, &calls), new Probe(c.second, &calls));
    EXPECT_EQ(db.test(list), c.expected) << c.kind << " " << c.first << " " << c.second;
    EXPECT_EQ(calls, 2);
  }
  // A list without children is refused on evaluation; it does not count as true, even for AND.
  HPredicateList empty(HPredicateList::kAnd);
  EXPECT_EQ(db.test(empty), -3);
}

TEST(HNotPredicate, NotInOverAnOrOfComparisons) {
  Rows db;
  ASSERT_TRUE(db.created);
  const std::int32_t values[] = {1, 7, 9};
  // Builds NOT over an OR of equalities. The picks are indexes into values, not the values
  // themselves.
  auto notIn = [&](std::initializer_list<int> picks) {
    HPredicateList* any = new HPredicateList(HPredicateList::kOr);
    for (int i : picks) any->add(new HComparePredicate(kA, kTypeInteger, owned(kTypeInteger, &values[i])));
    return HNotPredicate(any);
  };
  // The column holds 7. With 7 among the values the OR gives 1 and NOT makes it 0; with only 1 and
  // 9 the OR gives 0 and the answer is 1.
  HNotPredicate withEqual = notIn({0, 1, 2});
  EXPECT_EQ(db.test(withEqual), 0);
  HNotPredicate allDiffer = notIn({0, 2});
  EXPECT_EQ(db.test(allDiffer), 1);
}

TEST(makeInListPredicate, NullFailsInAndNotIn) {
  Rows db;
  ASSERT_TRUE(db.created);
  const std::int32_t values[] = {1, 7, 9};
  struct Case {
    int column;
    std::vector<int> picks;
    int negated;
    int expected;
  };
  // The last case separates this from a plain NOT over an OR. For the NULL column every comparison
  // gives 0, which NOT would turn into 1, yet NOT IN must answer 0 here.
  const Case cases[] = {
      {kA, {0, 1, 2}, 0, 1}, {kA, {0, 2}, 0, 0}, {kA, {0, 1, 2}, 1, 0},
      {kA, {0, 2}, 1, 1},    {kE, {0, 2}, 0, 0}, {kE, {0, 2}, 1, 0},
  };
  for (const Case& c : cases) {
    std::vector<HSqlValue> list;
    for (int i : c.picks) list.push_back(owned(kTypeInteger, &values[i]));
    // The predicate is made on the heap and belongs to the caller.
    std::unique_ptr<HPredicate> p(makeInListPredicate(c.column, kTypeInteger, list, c.negated));
    EXPECT_EQ(db.test(*p), c.expected) << c.column << " " << c.picks.size() << " " << c.negated;
  }
}

TEST(HAnyOfPredicate, MatchesAnEntryOfTheListParameter) {
  Rows db;
  ASSERT_TRUE(db.created);
  // Inside a list parameter an integer is carried in the pointer itself, unlike a plain parameter,
  // which is the address of the integer.
  auto integer = [](std::intptr_t v) { return reinterpret_cast<const void*>(v); };
  const HParameterList integers = {integer(3), integer(7)};
  // The -7 shares its magnitude with the column's 7 and must still not match.
  const HParameterList others = {integer(3), integer(-7)};
  const HParameterList texts = {"x", "it's"};
  // An empty list is valid and matches nothing, so the answer is 0 and not a failure.
  const HParameterList none;
  struct Case {
    int column;
    std::int32_t type;
    const HParameterList* list;
    int expected;
  };
  const Case cases[] = {
      {kA, kTypeInteger, &integers, 1}, {kA, kTypeInteger, &others, 0},   {kB, kTypeVarchar, &texts, 1},
      {kA, kTypeInteger, &none, 0},     {kE, kTypeInteger, &integers, 0},
  };
  for (const Case& c : cases) {
    HAnyOfPredicate p(HSqlValue::parameter(0, c.type), c.column, c.type);
    // Parameter 0 is not a value but the address of another parameter list, whose entries are
    // tried one after the other.
    EXPECT_EQ(db.test(p, {c.list}), c.expected) << c.column;
  }
}

TEST(HSqlValue, OwnedConstantsAreCopiedDeeply) {
  TestDatabase db;
  ASSERT_TRUE(db.created);
  std::string text = "abc";
  HSqlValue* original = new HSqlValue(HTypedValue{kTypeVarchar, text.c_str()});
  // Changing the text after the constant was built, and deleting the original after it was copied,
  // leaves the copy correct only if both steps duplicated the characters.
  text = "xyz";
  HSqlValue copy(*original);
  delete original;
  const void* contents = nullptr;
  ASSERT_TRUE(copy.read(db.storage, contents));
  EXPECT_STREQ(static_cast<const char*>(contents), "abc");
  HTypedValue pair;
  ASSERT_TRUE(copy.pair(pair));
  EXPECT_EQ(pair.type, kTypeVarchar);
  EXPECT_STREQ(static_cast<const char*>(pair.data), "abc");

  // A null data pointer makes a NULL of the given type. Reading it succeeds and sets the contents
  // to null, replacing the pointer to abc from before.
  HSqlValue none(HTypedValue{kTypeInteger, nullptr});
  EXPECT_TRUE(none.isNull());
  ASSERT_TRUE(none.read(db.storage, contents));
  EXPECT_EQ(contents, nullptr);
}
