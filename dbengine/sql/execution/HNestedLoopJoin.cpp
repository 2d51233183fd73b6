/*
 * Joins two sources by holding one outer row in fixed slots while the inner source runs against
 * it. A fetch with needOuter_ set loads the next outer row and rewinds the inner; each call then
 * gives one joined row until the inner ends, which frees the outer row and sets needOuter_ again.
 * Inner filters and keys read the slots through addresses from outerSlot, so the slots are
 * overwritten in place and the vector is not resized.
 */
#include "dbengine/sql/execution/HNestedLoopJoin.h"

#include <algorithm>

#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/typedValues.h"

HNestedLoopJoin::HNestedLoopJoin(HRowSource* outer, HRowSource* inner, int kept)
    : outer_(outer),
      inner_(inner),
      kept_(std::clamp(kept, 0, outer->columnCount())),
      outerRow_(static_cast<std::size_t>(outer->columnCount()), 0) {
  outer_->outputTypes(outerTypes_);
}

const std::uint32_t* HNestedLoopJoin::outerSlot(int i) const {
  return i >= 0 && i < static_cast<int>(outerRow_.size()) ? &outerRow_[static_cast<std::size_t>(i)] : nullptr;
}

void HNestedLoopJoin::outputTypes(std::vector<std::int32_t>& types) const {
  std::vector<std::int32_t> outer;
  outer_->outputTypes(outer);
  inner_->outputTypes(types);
  types.insert(types.begin(), outer.begin(), outer.begin() + kept_);
}

int HNestedLoopJoin::open(HStorage& storage, const HParameterList& parameters) {
  status = 0;
  std::fill(outerRow_.begin(), outerRow_.end(), 0);
  if (!outer_->open(storage, parameters) || !inner_->open(storage, parameters)) return 0;
  needOuter_ = 1;
  // Types are read again once the outer is open, because copying and freeing the held row both go
  // by them.
  outer_->outputTypes(outerTypes_);
  return 1;
}

int HNestedLoopJoin::rewind(HStorage& storage) {
  dropOuterRow(storage);
  needOuter_ = 1;
  return outer_->rewind(storage);
}

void HNestedLoopJoin::dropOuterRow(HStorage& storage) {
  freeOwnedValues(storage, outerRow_, outerTypes_);
  std::fill(outerRow_.begin(), outerRow_.end(), 0);
}

int HNestedLoopJoin::fetch(HStorage& storage, HRowValues& row, int& atEnd, const HSessionRecord* session) {
  atEnd = 0;
  for (;;) {
    if (needOuter_) {
      work_.clear();
      int outerEnd = 0;
      if (!outer_->fetch(storage, work_, outerEnd, session)) {
        status = outer_->status;
        return 0;
      }
      if (outerEnd) {
        atEnd = 1;
        return 1;
      }
      // Copied into the fixed slots, which the inner side reads.
      for (std::size_t i = 0; i < outerRow_.size(); ++i) outerRow_[i] = i < work_.size() ? work_[i] : 0;
      needOuter_ = 0;
      // Must follow the copy: a rewind may read its keys from the slots.
      if (!inner_->rewind(storage)) return 0;
    }
    work_.clear();
    int innerEnd = 0;
    if (!inner_->fetch(storage, work_, innerEnd, session)) {
      status = inner_->status;
      return 0;
    }
    if (!innerEnd) {
      row.clear();
      for (int i = 0; i < kept_; ++i) {
        const std::uint32_t value = outerRow_[static_cast<std::size_t>(i)];
        const std::int32_t type = outerTypes_[static_cast<std::size_t>(i)];
        std::uint32_t copy = value;
        // An owned outer value serves every inner row: each output gets its own.
        if (type != -1 && value != 0 && !copyValue(storage, copy, value, type)) {
          freeOwnedValues(storage, row, outerTypes_);
          row.clear();
          return 0;
        }
        row.push_back(copy);
      }
      // Inner values are handed on without a copy, so their ownership passes to the receiver as
      // the inner's types say.
      row.insert(row.end(), work_.begin(), work_.end());
      return 1;
    }
    // An outer row with no inner match gives no output; the loop simply goes on to the next one.
    dropOuterRow(storage);
    needOuter_ = 1;
  }
}

void HNestedLoopJoin::close(HStorage& storage) {
  dropOuterRow(storage);
  outer_->close(storage);
  inner_->close(storage);
}
