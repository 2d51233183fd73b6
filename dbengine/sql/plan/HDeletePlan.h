#pragma once

#include <cstdint>
#include <memory>

#include "dbengine/sql/plan/HQueryPlan.h"

// A DELETE: the rows to delete (the plan yields each one's ROWID and row
// element) and the table's DB$TABLES row.
struct HDeletePlan {
  HDeletePlan(HQueryPlan* plan, std::uint32_t table) : plan(plan), table(table) {}

  std::unique_ptr<HQueryPlan> plan;
  std::uint32_t table;
};
