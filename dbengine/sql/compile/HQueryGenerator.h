#pragma once

#include "dbengine/sql/compile/HQueryTable.h"

// A generator used as a source: one row with a new value for every
// NEXT_VALUE the statement reads.
class HQueryGenerator : public HQueryTable {
 public:
  using HQueryTable::HQueryTable;
  HTableSource* makeRowSource(HSqlContext& session, HStatementDescription& description) override;
};
