#pragma once

#include <memory>
#include <vector>

#include "dbengine/sql/execution/HExpression.h"
#include "dbengine/sql/execution/HFunctionCall.h"
#include "dbengine/sql/execution/HSortingSource.h"

// One row per group of equal GROUP BY keys: the keys' values and what the
// post-aggregate items make of the aggregates' results. Without keys the
// whole input is one group, and an empty input still gives one row.
class HGroupingSource : public HSortingSource {
 public:
  // keyOutputs: per key the output position of its value.
  HGroupingSource(HRowSource* child, std::vector<HColumnDesc> keys, std::vector<int> keyOutputs,
                  std::vector<std::int32_t> types)
      : HSortingSource(child, std::move(keys), std::move(types)), keyOutputs_(std::move(keyOutputs)) {}

  // Call j works on accumulator j over the stored values.
  void addAggregate(HFunctionCall* call) { aggregates_.emplace_back(call); }
  // Reads the accumulators; its value goes to its outputPosition.
  void addItem(HFunctionCall* item) { items_.emplace_back(item); }

  int columnCount() const override { return static_cast<int>(keys_.size() + aggregates_.size()); }
  int open(HStorage& storage, const HParameterList& parameters) override;
  int rewind(HStorage& storage) override;
  int fetch(HStorage& storage, HRowValues& row, int& atEnd, const HSessionRecord* session) override;

 private:
  int accumulate(HStorage& storage, std::uint32_t record, int lastRow);
  int emit(HStorage& storage, std::uint32_t record, HRowValues& row);
  void freeAccumulators(HStorage& storage);

  std::vector<int> keyOutputs_;
  std::vector<std::unique_ptr<HFunctionCall>> aggregates_;
  std::vector<std::unique_ptr<HFunctionCall>> items_;
  std::vector<std::uint32_t> accumulators_;
  std::vector<std::uint32_t> words_;
  // The one row of an empty input without keys has been given.
  int emptyDone_ = 0;
};
