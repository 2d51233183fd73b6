#pragma once

#include "dbengine/sql/execution/HTableSource.h"

// The one row a ROWID value names (WHERE ROWID = :0), again after each rewind.
class HRowIdLookup : public HTableSource {
 public:
  // rowId is of type kTypeRowId: its data is an HRowId.
  HRowIdLookup(std::uint32_t table, std::uint32_t relation, std::vector<std::int32_t> codes, const HSqlValue& rowId)
      : HTableSource(table, std::move(codes)), relation_(relation), rowId_(rowId) {}

  int open(HStorage& storage, const HParameterList& parameters) override;
  int rewind(HStorage& storage) override;
  int fetch(HStorage& storage, HRowValues& row, int& atEnd, const HSessionRecord* session) override;

 private:
  std::uint32_t relation_;
  HSqlValue rowId_;
  std::int32_t rowNumber_ = -1;
  std::int32_t pending_ = -1;
};
