#pragma once

#include <memory>
#include <vector>

#include "dbengine/sql/HExpression.h"
#include "dbengine/sql/HFunctionCall.h"
#include "dbengine/sql/HRowSource.h"

// The select list over a child's rows: one new value per item. The values
// are handed over to the receiver (a materialising parent takes them).
class HProjection : public HRowSource {
 public:
  explicit HProjection(HRowSource* child) : child_(child) {}

  // Takes the item; items are evaluated in the order they are added.
  void addItem(HFunctionCall* item) { items_.emplace_back(item); }

  int columnCount() const override { return static_cast<int>(items_.size()); }
  int open(HStorage& storage, const HParameterList& parameters) override;
  int rewind(HStorage& storage) override { return child_->rewind(storage); }
  int fetch(HStorage& storage, HRowValues& row, int& atEnd, const HSessionRecord* session) override;
  void close(HStorage& storage) override { child_->close(storage); }

 private:
  std::unique_ptr<HRowSource> child_;
  std::vector<std::unique_ptr<HFunctionCall>> items_;
  std::vector<std::int32_t> childTypes_;
  HRowValues work_;
};
