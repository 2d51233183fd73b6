/*
 * Holds the defaults of the row source interface and the step that drains a source into a page
 * list. materialiseRows fetches row by row, and storeRecord packs each into a record that takes
 * over the values. Ownership moves only when the cursor has written the record; until then a
 * failure has to free the record and the row's values separately.
 */
#include "dbengine/sql/execution/HRowSource.h"

#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/pageLists.h"
#include "dbengine/storage/typedValues.h"

using dataFile::setWordAt;

void HRowSource::outputTypes(std::vector<std::int32_t>& types) const {
  types.assign(static_cast<std::size_t>(columnCount()), -1);
}

int HRowSource::open(HStorage&, const HParameterList&) {
  status = 0;
  return 1;
}

void HRowSource::close(HStorage&) {}

void freeOwnedValues(HStorage& storage, const HRowValues& row, std::span<const std::int32_t> types) {
  // Words past the shorter of the two, such as trailing row identifiers, are not values and are
  // left alone.
  const std::size_t n = row.size() < types.size() ? row.size() : types.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (types[i] != -1 && row[i] != 0) freeValue(storage, row[i], types[i]);
  }
}

namespace {

// One row as a record that owns its values; 0 when it cannot be made.
std::uint32_t storeRecord(HStorage& storage, const HRowValues& row, std::span<const std::int32_t> types, int rowIds) {
  // With m = 3 the record has 20 bytes: words 0 and 1 for the row identifiers, words 2 to 4 for
  // the values. With rowIds the row must then hold at least 5 words. On failure the values stay
  // with the caller.
  const std::size_t m = types.size();
  if (row.size() < m + (rowIds ? 2 : 0)) return 0;
  const std::uint32_t record = storage.alloc->alloc(kRecordHeaderBytes + 4 * static_cast<int>(m));
  if (record == 0) return 0;
  HLockedElement e(*storage.alloc, record);
  if (!e || !e.markDirty()) {
    e.release();
    storage.alloc->free(record);
    return 0;
  }
  setWordAt(e.bytes(), 0, rowIds ? row[m] : 0);
  setWordAt(e.bytes(), 1, rowIds ? row[m + 1] : 0);
  for (std::size_t i = 0; i < m; ++i) setWordAt(e.bytes(), static_cast<int>(i) + 2, row[i]);
  return record;
}

}  // namespace

int materialiseRows(HStorage& storage, std::uint32_t& firstPage, std::uint32_t& rowCount, HRowSource& source,
                    const HSessionRecord* session, std::span<const std::int32_t> types, int rowIds) {
  firstPage = 0;
  rowCount = 0;
  HPageListCursor cursor;
  if (!cursor.openNew(storage)) return 0;
  int ok = 1;
  HRowValues row;
  for (;;) {
    row.clear();
    int atEnd = 0;
    if (!source.fetch(storage, row, atEnd, session)) {
      ok = 0;
      break;
    }
    if (atEnd) break;
    const std::uint32_t record = storeRecord(storage, row, types, rowIds);
    if (record == 0 || !cursor.write(record)) {
      // This row is not in the list yet, so freeing the list below would miss it.
      if (record != 0) storage.alloc->free(record);
      freeOwnedValues(storage, row, types);
      ok = 0;
      break;
    }
  }
  rowCount = cursor.total();
  const std::uint32_t first = cursor.firstPage();
  cursor.close();
  if (!ok) {
    rowCount = 0;
    // Passing the types frees the values of the records already written, along with the records
    // and pages.
    freePageList(storage, first, &types);
    return 0;
  }
  firstPage = first;
  return 1;
}
