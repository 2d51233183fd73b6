#include "dbengine/sql/execution/HSortingSource.h"

#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/typedValues.h"

using dataFile::wordAt;

namespace {

// 1 with ordered set when no record compares greater than its successor.
int isOrdered(HStorage& storage, std::uint32_t firstPage, std::uint32_t count, HKeyList keys, int& ordered) {
  ordered = 1;
  HPageListCursor cursor;
  if (!cursor.open(storage, firstPage, count)) return 0;
  std::uint32_t previous = 0;
  for (;;) {
    std::uint32_t record = 0;
    int atEnd = 0;
    if (!cursor.read(record, atEnd)) return 0;
    if (atEnd) return 1;
    if (previous != 0) {
      int result = 0;
      if (!compareRecords(storage, result, previous, record, keys)) return 0;
      if (result > 0) {
        ordered = 0;
        return 1;
      }
    }
    previous = record;
  }
}

}  // namespace

int sortPageList(HStorage& storage, std::uint32_t& firstPage, std::uint32_t count, HKeyList keys,
                 std::span<const std::int32_t> types) {
  if (keys.empty()) return 1;
  int ordered = 0;
  const int checked = isOrdered(storage, firstPage, count, keys, ordered);
  if (checked && ordered) return 1;
  std::uint32_t sorted = 0;
  if (!checked || !mergeSortPageList(storage, firstPage, sorted, count, keys)) {
    freePageList(storage, firstPage, &types);
    firstPage = 0;
    return 0;
  }
  // The records moved to the new list; only the old pages go.
  if (sorted != firstPage) freePageList(storage, firstPage, nullptr);
  firstPage = sorted;
  return 1;
}

HSortingSource::~HSortingSource() {
  if (storage_ != nullptr) release(*storage_);
}

int HSortingSource::open(HStorage& storage, const HParameterList& parameters) {
  close(storage);
  status = 0;
  return child_->open(storage, parameters);
}

int HSortingSource::rewind(HStorage& storage) {
  close(storage);
  return child_->rewind(storage);
}

void HSortingSource::close(HStorage& storage) {
  release(storage);
  child_->close(storage);
}

void HSortingSource::release(HStorage& storage) {
  cursor_.close();
  if (firstPage_ != 0) {
    const std::span<const std::int32_t> types(types_);
    freePageList(storage, firstPage_, &types);
  }
  firstPage_ = 0;
  current_ = 0;
  storage_ = nullptr;
}

int HSortingSource::storeAndSort(HStorage& storage, const HSessionRecord* session) {
  release(storage);
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  if (!materialiseRows(storage, first, count, *child_, session, types_, lock)) {
    status = child_->status;
    return 0;
  }
  if (!sortPageList(storage, first, count, keys_, types_)) return 0;
  firstPage_ = first;
  storage_ = &storage;
  if (!cursor_.open(storage, firstPage_, count)) {
    release(storage);
    return 0;
  }
  return 1;
}

int HSortingSource::readNext() {
  int atEnd = 0;
  current_ = 0;
  if (!cursor_.read(current_, atEnd)) return 0;
  if (atEnd) current_ = 0;
  return 1;
}

int HSortingSource::recordWords(HStorage& storage, std::uint32_t record, std::vector<std::uint32_t>& words) const {
  HLockedElement e(*storage.alloc, record);
  const int count = kRecordHeaderBytes / 4 + static_cast<int>(types_.size());
  if (!e || e.size() < 4 * count) return 0;
  words.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) words[static_cast<std::size_t>(i)] = wordAt(e.bytes(), i);
  return 1;
}
