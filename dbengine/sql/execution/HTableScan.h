/*
 * Keeps its iterator one row ahead: fetch tests the current row and steps on before handing the
 * row out.
 */
#pragma once

#include "dbengine/sql/execution/HTableSource.h"
#include "dbengine/storage/HRelationIterator.h"

// Every row of a relation in row-number order.
class HTableScan : public HTableSource {
 public:
  HTableScan(std::uint32_t table, std::uint32_t relation, std::vector<std::int32_t> codes)
      : HTableSource(table, std::move(codes)), relation_(relation) {}

  int open(HStorage& storage, const HParameterList& parameters) override;
  int rewind(HStorage& storage) override;
  int fetch(HStorage& storage, HRowValues& row, int& atEnd, const HSessionRecord* session) override;

 private:
  std::uint32_t relation_;
  HRelationIterator iterator_;
  // Starts set, so a fetch before a successful open or rewind fails.
  int broken_ = 1;
};
