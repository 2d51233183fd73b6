#pragma once

#include <memory>
#include <vector>

#include "dbengine/sql/execution/HRowSource.h"

// Every inner row for each outer row: the first kept outer values, then the
// inner's. The inner side is rewound once per outer row.
class HNestedLoopJoin : public HRowSource {
 public:
  // Takes both sources; kept is cut to the outer's column count.
  HNestedLoopJoin(HRowSource* outer, HRowSource* inner, int kept);

  // The slot of the current outer row that holds column i: inner filters
  // and index keys refer to it, and it keeps its address for the life of
  // the join. Null out of range.
  const std::uint32_t* outerSlot(int i) const;

  int columnCount() const override { return kept_ + inner_->columnCount(); }
  void outputTypes(std::vector<std::int32_t>& types) const override;
  int open(HStorage& storage, const HParameterList& parameters) override;
  int rewind(HStorage& storage) override;
  int fetch(HStorage& storage, HRowValues& row, int& atEnd, const HSessionRecord* session) override;
  void close(HStorage& storage) override;

 private:
  void dropOuterRow(HStorage& storage);

  std::unique_ptr<HRowSource> outer_;
  std::unique_ptr<HRowSource> inner_;
  int kept_;
  // Sized once: its slots never move.
  HRowValues outerRow_;
  HRowValues work_;
  int needOuter_ = 1;
  std::vector<std::int32_t> outerTypes_;
};
