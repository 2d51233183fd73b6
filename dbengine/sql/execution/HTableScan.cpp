#include "dbengine/sql/execution/HTableScan.h"

#include "dbengine/storage/HStorage.h"

int HTableScan::open(HStorage& storage, const HParameterList& parameters) {
  if (!rewind(storage)) return 0;
  return prepareFilter(storage, parameters);
}

int HTableScan::rewind(HStorage& storage) {
  iterator_.reset();
  broken_ = firstRow(storage, relation_, iterator_) ? 0 : 1;
  return broken_ ? 0 : 1;
}

int HTableScan::fetch(HStorage& storage, HRowValues& row, int& atEnd, const HSessionRecord* session) {
  atEnd = 0;
  for (;;) {
    // A step that failed after its row was handed out fails the next fetch
    // rather than ending the scan early.
    if (broken_) return 0;
    if (iterator_.atEnd(storage.wordsPerPage)) {
      atEnd = 1;
      return 1;
    }
    int accepted = 0;
    if (!testRow(storage, iterator_.current(), iterator_.rowNumber(storage.wordsPerPage), session, row, accepted))
      return 0;
    if (!nextRow(storage, iterator_)) broken_ = 1;
    if (accepted) return 1;
  }
}
