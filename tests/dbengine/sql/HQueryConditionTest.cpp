/*
 * Checks the two predicates a column filter makes from one condition: one that filters a table
 * scan, and a key that exists only for equality. Each condition is run over the same four rows,
 * and the rows that pass are compared with the expected ones.
 */
#include "dbengine/sql/compile/HQueryCondition.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dbengine/sql/compile/HColumnFilter.h"
#include "dbengine/sql/execution/HTableScan.h"
#include "dbengine/storage/relations.h"
#include "dbengine/storage/typedValues.h"
#include "tests/dbengine/sql/RowSourceReading.h"
#include "tests/dbengine/storage/StorageFixture.h"

namespace {

HSqlValue constant(const std::int32_t& value) { return HSqlValue(HTypedValue{kTypeInteger, &value}); }

HInListCondition* inList(std::vector<std::int32_t> values, int negated) {
  auto* condition = new HInListCondition(negated);
  // The address of the loop variable is passed, and that variable holds another value one round
  // later, so the condition must not rely on it after the call.
  for (std::int32_t value : values) condition->addConstant(HTypedValue{kTypeInteger, &value});
  return condition;
}

}  // namespace

TEST(HColumnFilter, ConditionsSelectTheirRowsAndOnlyEqualityIsAKey) {
  TestDatabase db;
  ASSERT_TRUE(db.created);
  const std::uint32_t relation = createRelation(db.storage);
  // The marker kNullInteger is stored as a real NULL and stands for NULL again in the expected
  // rows.
  for (std::int32_t value : {1, 2, 3, kNullInteger}) {
    const HTypedValue values[] = {{kTypeInteger, value == kNullInteger ? nullptr : &value}};
    const std::uint32_t record = createRecord(db.storage, values, 1, 0);
    std::int32_t row = -1;
    ASSERT_EQ(insertRow(db.storage, relation, record, row), 1);
  }
  const std::int32_t two = 2;
  const std::int32_t wanted = 3;
  // Parameter 0 is 3, so the parameter case selects row 3 where the constant selects 2.
  HParameterList parameters = {&wanted};

  struct Case {
    const char* what;
    HQueryCondition* condition;
    std::vector<std::int32_t> rows;
    bool key;
  };
  const Case cases[] = {
      {"= constant", new HEqualsCondition(constant(two)), {2}, true},
      {"= parameter", new HEqualsCondition(HSqlValue::parameter(0, kTypeInteger)), {3}, true},
      {"IN", inList({1, 3}, 0), {1, 3}, false},
      {"NOT IN leaves out NULL", inList({1, 3}, 1), {2}, false},
      {"IS NULL", new HNullCondition(0), {kNullInteger}, false},
      {"IS NOT NULL", new HNullCondition(1), {1, 2, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Column 2 is the first value, because the stamp and the link take words 0 and 1 of a row. The
    // scan's column list counts the same way.
    const HColumnFilter filter(2, kTypeInteger, c.condition);
    // Without equality makeKey gives null, which the unique_ptr holds without harm.
    std::unique_ptr<HPredicate> key(filter.makeKey());
    EXPECT_EQ(key != nullptr, c.key);
    HTableScan scan(1, relation, {2});
    scan.setFilter(filter.makePredicate());
    // The parameters reach the filter when the scan opens, so the filter is set before this call.
    ASSERT_EQ(scan.open(db.storage, parameters), 1);
    const std::vector<std::int32_t> rows = integerColumn(db.storage, scan, 0);
    EXPECT_EQ(rows, c.rows);
  }
}
