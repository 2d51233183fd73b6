/*
 * Turns the child's rows, stored and sorted by the keys, into one output row per run of equal
 * keys. The first fetch does the sorting; each fetch then walks the records of one group, feeding
 * them to the accumulators, and emit finishes the group with its last record and builds the row.
 * Between fetches current_ holds the first record of the next group, while the accumulators never
 * outlive the fetch that filled them.
 */
#include "dbengine/sql/execution/HGroupingSource.h"

#include "dbengine/sql/execution/sqlFunctions.h"
#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/typedValues.h"

int HGroupingSource::open(HStorage& storage, const HParameterList& parameters) {
  emptyDone_ = 0;
  for (auto& call : aggregates_) {
    if (!call->prepare(storage, parameters)) return 0;
  }
  for (auto& item : items_) {
    if (!item->prepare(storage, parameters)) return 0;
  }
  return HSortingSource::open(storage, parameters);
}

int HGroupingSource::rewind(HStorage& storage) {
  // Cleared so that an empty input without keys gives its one row again after a rewind.
  emptyDone_ = 0;
  return HSortingSource::rewind(storage);
}

void HGroupingSource::freeAccumulators(HStorage& storage) {
  for (std::size_t j = 0; j < accumulators_.size(); ++j) {
    if (accumulators_[j] != 0) freeValue(storage, accumulators_[j], aggregates_[j]->resultType());
    // Zeroed after freeing, so a second call finds nothing left to free.
    accumulators_[j] = 0;
  }
}

int HGroupingSource::accumulate(HStorage& storage, std::uint32_t record, int lastRow) {
  if (!recordWords(storage, record, words_)) return 0;
  // The record's values follow its header, so the calls see value 0 at index 0.
  const std::uint32_t* values = words_.data() + kRecordHeaderBytes / 4;
  for (std::size_t j = 0; j < aggregates_.size(); ++j) {
    if (!aggregates_[j]->evaluate(storage, accumulators_[j], values, lastRow)) return 0;
  }
  return 1;
}

int HGroupingSource::emit(HStorage& storage, std::uint32_t record, HRowValues& row) {
  int ok = 1;
  // Record 0 stands for a group without rows: the aggregates are finished from their initialised
  // state, and no keys are copied.
  if (record != 0) {
    ok = accumulate(storage, record, 1);
  } else {
    for (std::size_t j = 0; ok && j < aggregates_.size(); ++j)
      ok = aggregates_[j]->callWithoutRow(storage, accumulators_[j], kFunctionFinish);
  }
  row.assign(static_cast<std::size_t>(columnCount()), 0);
  // Remembers the type of each value put into the row, since a failure further down has to free
  // them by type.
  std::vector<std::int32_t> placed(row.size(), kNoValueType);
  if (ok && record != 0) {
    // accumulate read the record's words.
    const std::uint32_t* values = words_.data() + kRecordHeaderBytes / 4;
    for (std::size_t k = 0; ok && k < keys_.size(); ++k) {
      const int position = keys_[k].position;
      const int output = keyOutputs_[k];
      // Key positions count from 1 and output positions from 0: position 1 reads values[0], and
      // output 0 is the row's first column.
      if (position < 1 || position > static_cast<int>(types_.size()) || output < 0 || output >= columnCount()) {
        ok = 0;
        break;
      }
      ok = copyValue(storage, row[static_cast<std::size_t>(output)], values[position - 1], keys_[k].type);
      placed[static_cast<std::size_t>(output)] = keys_[k].type;
    }
  }
  for (std::size_t i = 0; ok && i < items_.size(); ++i) {
    const int output = items_[i]->outputPosition;
    std::uint32_t value = 0;
    // The accumulators serve as the items' input row, so a column expression at position 2 reads
    // the result of aggregate 2, counting from 0.
    if (output < 0 || output >= columnCount() || !items_[i]->evaluate(storage, value, accumulators_.data(), 1)) {
      ok = 0;
      break;
    }
    row[static_cast<std::size_t>(output)] = value;
    placed[static_cast<std::size_t>(output)] = items_[i]->resultType();
  }
  if (!ok) {
    // Everything placed in the row so far was made for it.
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (row[i] != 0) freeValue(storage, row[i], placed[i]);
    }
    row.clear();
  }
  // Done on success too: the row holds values of its own, not the accumulators.
  freeAccumulators(storage);
  return ok;
}

int HGroupingSource::fetch(HStorage& storage, HRowValues& row, int& atEnd, const HSessionRecord* session) {
  atEnd = 0;
  accumulators_.assign(aggregates_.size(), 0);
  if (!stored()) {
    if (emptyDone_) {
      atEnd = 1;
      return 1;
    }
    if (!storeAndSort(storage, session) || !readNext()) return 0;
    // With keys, an empty input has no groups and falls through to the end instead.
    if (current_ == 0 && keys_.empty()) {
      // An aggregate over no rows still answers: COUNT 0, the others NULL.
      emptyDone_ = 1;
      for (std::size_t j = 0; j < aggregates_.size(); ++j) {
        if (!aggregates_[j]->callWithoutRow(storage, accumulators_[j], kFunctionInitialise)) {
          freeAccumulators(storage);
          return 0;
        }
      }
      return emit(storage, 0, row);
    }
  }
  if (current_ == 0) {
    atEnd = 1;
    return 1;
  }
  std::uint32_t first = current_;
  // A record is accumulated only once its successor is known, because the group's last one needs
  // the last-row flag. For keys A, A, B the first A goes through accumulate with 0, the second
  // through emit with 1, and B stays in current_ for the next fetch.
  for (;;) {
    if (!readNext()) {
      freeAccumulators(storage);
      return 0;
    }
    int result = 1;
    // Comparing neighbours is enough, as sorting has put equal keys side by side.
    if (current_ != 0 && !compareRecords(storage, result, first, current_, keys_)) {
      freeAccumulators(storage);
      return 0;
    }
    if (current_ == 0 || result != 0) return emit(storage, first, row);
    if (!accumulate(storage, first, 0)) {
      freeAccumulators(storage);
      return 0;
    }
    first = current_;
  }
}
