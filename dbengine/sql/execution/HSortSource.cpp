/*
 * Returns the stored rows in sorted order. The first fetch drains and sorts the whole child, and
 * later calls step through the resulting list one record at a time.
 */
#include "dbengine/sql/execution/HSortSource.h"

#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/typedValues.h"

using dataFile::setWordAt;
using dataFile::wordAt;

int HSortSource::fetch(HStorage& storage, HRowValues& row, int& atEnd, const HSessionRecord* session) {
  atEnd = 0;
  if (!stored() && !storeAndSort(storage, session)) return 0;
  if (!readNext()) return 0;
  if (current_ == 0) {
    atEnd = 1;
    return 1;
  }
  HLockedElement e(*storage.alloc, current_);
  const int values = static_cast<int>(types_.size());
  // Marked dirty before the value words are cleared below.
  if (!e || e.size() < kRecordHeaderBytes + 4 * values || !e.markDirty()) return 0;
  row.clear();
  // The values move into the output: the record keeps none of them, so the
  // list's release does not free them again.
  for (int i = 0; i < values; ++i) {
    const std::uint32_t value = wordAt(e.bytes(), i + 2);
    setWordAt(e.bytes(), i + 2, 0);
    // With 3 stored values and visible_ 2, words 2 and 3 are handed over and word 4 is freed here.
    if (i < visible_) {
      row.push_back(value);
    } else if (value != 0) {
      freeValue(storage, value, types_[static_cast<std::size_t>(i)]);
    }
  }
  // Passes on the two identifier words that storing with lock set put at the record's front.
  if (lock) {
    row.push_back(wordAt(e.bytes(), 0));
    row.push_back(wordAt(e.bytes(), 1));
  }
  return 1;
}
