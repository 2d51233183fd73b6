#pragma once

#include "dbengine/sql/execution/HTableSource.h"

// A generator as a source: one row of consecutive values, one per column
// the statement reads (NEXT_VALUE twice gives two), and the generator keeps
// the next value. The increments are not undone by a rollback.
class HSingleRowSource : public HTableSource {
 public:
  // generator: the DB$GENERATORS row; its CUR_VALUE value is word 3.
  HSingleRowSource(std::uint32_t generator, std::vector<std::int32_t> codes)
      : HTableSource(generator, std::move(codes)) {}

  void outputTypes(std::vector<std::int32_t>& types) const override;
  int open(HStorage& storage, const HParameterList& parameters) override;
  int rewind(HStorage& storage) override;
  int fetch(HStorage& storage, HRowValues& row, int& atEnd, const HSessionRecord* session) override;

 private:
  std::uint32_t currentValue_ = 0;
};
