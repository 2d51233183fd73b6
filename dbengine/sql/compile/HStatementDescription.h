#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dbengine/sql/compile/HJoinLink.h"
#include "dbengine/sql/compile/HQueryColumn.h"
#include "dbengine/sql/compile/HQueryGenerator.h"
#include "dbengine/sql/compile/HQueryTable.h"

class HSqlContext;

// One resolved side of a WHERE equality between two columns.
struct HJoinSide {
  // The source's position in the statement's tables.
  std::int32_t source = -1;
  // The stored row word (COLUMN_POS + 1); below 1 for ROWID and NEXT_VALUE.
  std::int32_t column = 0;
  std::int32_t type = 0;
  const char* name = "";
};

// What the compiler makes of a statement, for the plan builder and the
// executors; it lives for one statement.
class HStatementDescription {
 public:
  // The stored tables and the generators, each in FROM order.
  std::vector<std::unique_ptr<HQueryTable>> tables;
  std::vector<std::unique_ptr<HQueryGenerator>> generators;
  // All tables, then all generators; not owned.
  std::vector<HQueryTable*> sources;
  std::vector<std::unique_ptr<HJoinLink>> joins;
  // The function and literal items; column items belong to their source.
  std::vector<std::unique_ptr<HQueryColumn>> expressionItems;
  // The lists below only point at items.
  std::vector<HQueryColumn*> selectItems;
  // Column items inside the arguments of an aggregate function call.
  std::vector<HQueryColumn*> aggregateColumns;
  // Aggregate function calls whose arguments are not aggregated.
  std::vector<HQueryColumn*> aggregateItems;
  // ORDER BY items in order.
  std::vector<HQueryColumn*> sortItems;
  // Value type codes by parameter number, 0 where a number is not used.
  std::vector<std::int32_t> parameterTypes;
  int hasAggregates = 0;
  // UPDATE and DELETE: the target table's own rows, without a projection.
  int rawRows = 0;
  int forUpdate = 0;

  // The source's place among the tables, -1 for a generator or a stranger.
  int tablePosition(const HQueryTable* source) const {
    for (std::size_t i = 0; i < tables.size(); ++i)
      if (tables[i].get() == source) return static_cast<int>(i);
    return -1;
  }

  // Records first = second as a column pair of the join of the two sources
  // (created on first use; the lower position is the left side) and gives
  // 1, or 0 with the reason in the engine's messages: ROWID or NEXT_VALUE
  // on either side, columns of different types, or two columns of the same
  // source, which no join or filter can compare.
  int recordJoinCondition(HSqlContext& session, HJoinSide first, HJoinSide second);
};
