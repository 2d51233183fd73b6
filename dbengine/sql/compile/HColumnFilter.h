#pragma once

#include <cstdint>
#include <memory>

#include "dbengine/sql/compile/HQueryCondition.h"

// The target of one WHERE condition: a column of a source (its stored row
// word, COLUMN_POS + 1, or -2 with type kTypeRowId for ROWID) and the
// condition, owned.
struct HColumnFilter {
  HColumnFilter(std::int32_t column, std::int32_t type, HQueryCondition* condition)
      : column(column), type(type), condition(condition) {}

  HPredicate* makePredicate() const { return condition->makePredicate(column, type); }
  HPredicate* makeKey() const { return condition->makeKey(column, type); }

  std::int32_t column;
  std::int32_t type;
  std::unique_ptr<HQueryCondition> condition;
};
