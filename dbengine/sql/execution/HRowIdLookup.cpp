/*
 * Reads one table row directly by its number. open checks the ROWID and keeps the row number,
 * rewind arms pending_ with it, and fetch uses it up, so the next fetch reports the end. The row
 * still has to pass the table source's own test.
 */
#include "dbengine/sql/execution/HRowIdLookup.h"

#include "dbengine/storage/HRowId.h"
#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/engineErrors.h"
#include "dbengine/storage/relations.h"
#include "foundation/text/HTextSink.h"

int HRowIdLookup::open(HStorage& storage, const HParameterList& parameters) {
  pending_ = -1;
  if (!prepareFilter(storage, parameters)) return 0;
  const void* contents = nullptr;
  if (!rowId_.resolve(parameters) || !rowId_.read(storage, contents)) return 0;
  const HRowId* id = static_cast<const HRowId*>(contents);
  // The ROWID must name this very table. Negative numbers are refused, as pending_ uses them to
  // mean that no row is left.
  if (id == nullptr || id->element != table() || id->rowNumber < 0) {
    rowId_.release(storage);
    if (storage.messages) engineMessage(*storage.messages, "Invalid ROWID value\n", "Неверное значение ROWID\n");
    return 0;
  }
  rowNumber_ = id->rowNumber;
  rowId_.release(storage);
  pending_ = rowNumber_;
  return 1;
}

int HRowIdLookup::rewind(HStorage&) {
  pending_ = rowNumber_;
  return 1;
}

int HRowIdLookup::fetch(HStorage& storage, HRowValues& row, int& atEnd, const HSessionRecord* session) {
  atEnd = 0;
  if (pending_ < 0) {
    row.clear();
    atEnd = 1;
    return 1;
  }
  std::uint32_t element = 0;
  if (!getRow(storage, relation_, pending_, element)) return 0;
  int accepted = 0;
  const std::int32_t rowNumber = pending_;
  // Cleared before the test, so the row is not offered twice even when it is rejected or the test
  // fails.
  pending_ = -1;
  if (!testRow(storage, element, rowNumber, session, row, accepted)) return 0;
  if (!accepted) {
    row.clear();
    atEnd = 1;
  }
  return 1;
}
