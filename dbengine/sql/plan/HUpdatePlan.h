#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dbengine/sql/compile/HColumnAssignment.h"
#include "dbengine/sql/plan/HQueryPlan.h"

// An UPDATE: the rows to change (the plan yields each one's ROWID and row
// element), the table and what the SET list assigns.
struct HUpdatePlan {
  HUpdatePlan(HQueryPlan* plan, std::uint32_t table) : plan(plan), table(table) {}

  std::unique_ptr<HQueryPlan> plan;
  // The table's DB$TABLES row.
  std::uint32_t table;
  std::vector<HColumnAssignment> assignments;
  // The value types of all the table's columns, index COLUMN_POS - 1.
  std::vector<std::int32_t> columnTypes;
};
