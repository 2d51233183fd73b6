/*
 * Checks how value expressions and function calls turn the words of an input row into a result.
 * Results are storage element numbers, with 0 for NULL, while the return value tells success from
 * failure. A result belongs to the caller, so the tests compare it and then free it. Constants and
 * parameters go through prepare before evaluate, which is also where a parameter without a value
 * is caught.
 */
#include "dbengine/sql/execution/HExpression.h"

#include <gtest/gtest.h>

#include "dbengine/sql/execution/sqlFunctions.h"
#include "dbengine/storage/typedValues.h"
#include "tests/dbengine/storage/StorageFixture.h"

namespace {

// A name may stand in the function table several times with different result types, so a type
// other than 0 picks among them and 0 takes the first entry. Gives -1 when nothing matches.
int functionNumber(const char* name, std::int32_t type) {
  for (int i = 0; i < sqlFunctionCount(); ++i) {
    const HSqlFunctionEntry* f = sqlFunction(i);
    if (std::string(f->name) == name && (type == 0 || f->resultType == type)) return i;
  }
  return -1;
}

bool isInteger(HStorage& storage, std::uint32_t element, std::int32_t value) {
  // Starts at 1, unequal, so a comparison that leaves it alone cannot pass as a match; 0 means
  // equal.
  int result = 1;
  return element != 0 && compareIntegerWith(storage, element, &value, result) && result == 0;
}

bool isText(HStorage& storage, std::uint32_t element, const char* text) {
  int result = 1;
  // The test for 0 comes first, so a NULL element counts as unequal without reaching the
  // comparison.
  return element != 0 && compareTextWith(storage, element, text, result) && result == 0;
}

// An argument that gives a value it stored, or fails.
struct Stored : HExpression {
  Stored(std::int32_t type, std::uint32_t value, bool fails = false) : HExpression(type), value(value), fails(fails) {}
  int evaluate(HStorage&, std::uint32_t& element, const std::uint32_t*) override {
    // Hands out the stored element itself and not a copy. Once a caller has freed it, a second
    // evaluation would give a dead element.
    element = fails ? 0 : value;
    return fails ? 0 : 1;
  }
  std::uint32_t value;
  bool fails;
};

}  // namespace

TEST(HExpression, ColumnsConstantsAndNull) {
  TestDatabase db;
  ASSERT_TRUE(db.created);
  // Three row words: the integer 41, a NULL, and a text. The column expressions below pick them by
  // index.
  std::uint32_t input[] = {storeInteger(db.storage, 41), 0, storeText(db.storage, "abc")};
  std::uint32_t element = 99;

  HColumnExpression column(kTypeInteger, 0);
  ASSERT_EQ(column.evaluate(db.storage, element, input), 1);
  EXPECT_TRUE(isInteger(db.storage, element, 41));
  EXPECT_NE(element, input[0]);  // a copy, owned by the caller
  freeValue(db.storage, element, kTypeInteger);
  HColumnExpression nullColumn(kTypeInteger, 1);
  ASSERT_EQ(nullColumn.evaluate(db.storage, element, input), 1);
  EXPECT_EQ(element, 0u);

  const std::int32_t five = 5;
  HConstantExpression constant(kTypeInteger, HSqlValue(HTypedValue{kTypeInteger, &five}));
  ASSERT_EQ(constant.prepare(db.storage, {}), 1);
  ASSERT_EQ(constant.evaluate(db.storage, element, input), 1);
  EXPECT_TRUE(isInteger(db.storage, element, 5));
  freeValue(db.storage, element, kTypeInteger);

  const char* text = "from a parameter";
  HConstantExpression parameter(kTypeVarchar, HSqlValue::parameter(0, kTypeVarchar));
  // The parameter list holds addresses of values, so a text is passed as the address of its char
  // pointer.
  ASSERT_EQ(parameter.prepare(db.storage, {&text}), 1);
  ASSERT_EQ(parameter.evaluate(db.storage, element, input), 1);
  EXPECT_TRUE(isText(db.storage, element, "from a parameter"));
  freeValue(db.storage, element, kTypeVarchar);
  // Parameter 0 has no entry in an empty list, and prepare already fails.
  EXPECT_EQ(parameter.prepare(db.storage, {}), 0);

  // Follows the address of a row word when evaluated, which lets it give whatever that word refers
  // to at that moment.
  HConstantExpression reference(kTypeVarchar, HSqlValue::reference(&input[2], kTypeVarchar));
  ASSERT_EQ(reference.evaluate(db.storage, element, input), 1);
  EXPECT_TRUE(isText(db.storage, element, "abc"));
  freeValue(db.storage, element, kTypeVarchar);

  HNullExpression none;
  // Set to a value other than 0, so the 0 found afterwards must have been written by evaluate.
  element = 99;
  ASSERT_EQ(none.evaluate(db.storage, element, input), 1);
  EXPECT_EQ(element, 0u);
}

TEST(HFunctionCall, ScalarCallsAndAggregatesOverRows) {
  TestDatabase db;
  ASSERT_TRUE(db.created);
  std::uint32_t input[] = {storeText(db.storage, "mIxEd"), storeInteger(db.storage, 2)};

  HFunctionCall* upper = new HFunctionCall(functionNumber("UPPER", 0));
  // The argument is handed to the call and the call to the expression; neither is deleted here.
  upper->addArgument(new HColumnExpression(kTypeVarchar, 0));
  HFunctionExpression expression(kTypeVarchar, upper);
  std::uint32_t element = 0;
  ASSERT_EQ(expression.evaluate(db.storage, element, input), 1);
  EXPECT_TRUE(isText(db.storage, element, "MIXED"));
  freeValue(db.storage, element, kTypeVarchar);

  // SUBSTR(x, 2) of the column.
  HFunctionCall substring(functionNumber("SUBSTR", 0));
  substring.addArgument(new HColumnExpression(kTypeVarchar, 0));
  // The start position is read from the row too, as 2. Positions count from 1, so mIxEd gives
  // IxEd, and without a length the rest of the text is taken.
  substring.addArgument(new HColumnExpression(kTypeInteger, 1));
  ASSERT_EQ(substring.evaluate(db.storage, element, input, 0), 1);
  EXPECT_TRUE(isText(db.storage, element, "IxEd"));
  freeValue(db.storage, element, kTypeVarchar);

  // SUM over three rows: the last one finishes the group.
  HFunctionCall sum(functionNumber("SUM", kTypeInteger));
  sum.addArgument(new HColumnExpression(kTypeInteger, 1));
  // Starts at 0, no value yet, and is passed back in for each row, so the sum grows as 2, 4, 6.
  // The last argument is true only for row 2, which ends the group.
  std::uint32_t accumulator = 0;
  for (int row = 0; row < 3; ++row) ASSERT_EQ(sum.evaluate(db.storage, accumulator, input, row == 2), 1);
  EXPECT_TRUE(isInteger(db.storage, accumulator, 6));
  freeValue(db.storage, accumulator, kTypeInteger);

  // Without a function, the value of the only argument.
  HFunctionCall plain;
  plain.addArgument(new HColumnExpression(kTypeInteger, 1));
  ASSERT_EQ(plain.evaluate(db.storage, element, input, 0), 1);
  EXPECT_TRUE(isInteger(db.storage, element, 2));
  freeValue(db.storage, element, kTypeInteger);
}

TEST(HFunctionCall, AFailingArgumentFreesTheOthersAndYieldsNothing) {
  TestDatabase db;
  ASSERT_TRUE(db.created);
  const std::uint32_t first = storeReal(db.storage, 1.5);
  HFunctionCall least(functionNumber("LEAST", 0));
  // The first argument yields a stored value before the second fails, so there is something to
  // free.
  least.addArgument(new Stored(kTypeReal, first));
  least.addArgument(new Stored(kTypeReal, 0, true));
  // The 77 has to be replaced by 0, or a caller would take it for a result and free it.
  std::uint32_t element = 77;
  EXPECT_EQ(least.evaluate(db.storage, element, nullptr, 0), 0);
  EXPECT_EQ(element, 0u);
  // The call freed the first value: a second free is refused.
  EXPECT_EQ(db.alloc().free(first), 0);
}
