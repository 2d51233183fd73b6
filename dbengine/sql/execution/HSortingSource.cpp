#include "dbengine/sql/execution/HSortingSource.h"

#include <algorithm>

#include "dbengine/storage/HDecodedRecordKeys.h"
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

// Decoded keys of a sort held in memory at most; a larger input is sorted in
// its page lists.
constexpr std::size_t kInMemorySortBudget = 64u << 20;

// The merge sort of the page lists, step for step, on positions in memory:
// the same runs of a page each, the same splits and the same choice between
// equal keys, so the order (of equal keys too) is the one the stored sort
// gives.
class MemorySort {
 public:
  MemorySort(const HDecodedRecordKeys& keys, std::uint32_t perPage) : keys_(keys), perPage_(perPage) {}

  void sort(std::uint32_t* order, std::uint32_t count) {
    scratch_.reserve(count);
    sortList(order, count);
  }

 private:
  bool less(std::uint32_t a, std::uint32_t b) const { return keys_.compare(a, b) < 0; }

  void sortList(std::uint32_t* order, std::uint32_t count) {
    if (count <= 1) return;
    if (count <= perPage_) {
      sortRun(order, static_cast<int>(count));
      return;
    }
    const std::uint32_t pages = (count + perPage_ - 1) / perPage_;
    const std::uint32_t first = pages / 2 * perPage_;
    sortList(order, first);
    sortList(order + first, count - first);
    merge(order, first, count);
  }

  void sortRun(std::uint32_t* order, int n) {
    if (n <= 4) {
      for (int end = n - 1; end > 0; --end) {
        for (int i = 0; i < end; ++i) {
          if (keys_.compare(order[i], order[i + 1]) > 0) std::swap(order[i], order[i + 1]);
        }
      }
      return;
    }
    const int half = n / 2;
    sortRun(order, half);
    sortRun(order + half, n - half);
    merge(order, static_cast<std::uint32_t>(half), static_cast<std::uint32_t>(n));
  }

  // Merges [0, half) and [half, n); on equal keys the second run's record
  // comes first.
  void merge(std::uint32_t* order, std::uint32_t half, std::uint32_t n) {
    scratch_.clear();
    std::uint32_t i = 0;
    std::uint32_t j = half;
    while (i < half && j < n) scratch_.push_back(less(order[i], order[j]) ? order[i++] : order[j++]);
    while (i < half) scratch_.push_back(order[i++]);
    while (j < n) scratch_.push_back(order[j++]);
    std::copy(scratch_.begin(), scratch_.end(), order);
  }

  const HDecodedRecordKeys& keys_;
  std::uint32_t perPage_;
  std::vector<std::uint32_t> scratch_;
};

// Sorts the list in memory and writes the records back into its own pages;
// 0 when the keys cannot be held in memory (nothing changed), -1 on a
// failure that the stored sort would also meet.
int sortInMemory(HStorage& storage, std::uint32_t firstPage, std::uint32_t count, HKeyList keys) {
  std::vector<std::uint32_t> records;
  records.reserve(count);
  {
    HPageListCursor cursor;
    if (!cursor.open(storage, firstPage, count)) return 0;
    for (;;) {
      std::uint32_t record = 0;
      int atEnd = 0;
      if (!cursor.read(record, atEnd)) return 0;
      if (atEnd) break;
      records.push_back(record);
    }
  }
  HDecodedRecordKeys decoded;
  if (!decoded.decode(storage, records, keys, kInMemorySortBudget)) return 0;
  bool ordered = true;
  for (std::size_t i = 1; i < records.size() && ordered; ++i) ordered = decoded.compare(i - 1, i) <= 0;
  if (ordered) return 1;
  std::vector<std::uint32_t> order(records.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  MemorySort(decoded, static_cast<std::uint32_t>(storage.wordsPerPage - 2)).sort(order.data(), count);
  std::size_t next = 0;
  for (std::uint32_t page = firstPage; page != 0 && next < order.size();) {
    HLockedPage locked(*storage.alloc, page);
    if (!locked) return -1;
    for (int k = 2; k < storage.wordsPerPage && next < order.size(); ++k)
      dataFile::setWordAt(locked.bytes(), k, records[order[next++]]);
    locked.markDirty();
    page = wordAt(locked.bytes(), 1);
  }
  return next == order.size() ? 1 : -1;
}

}  // namespace

int sortPageList(HStorage& storage, std::uint32_t& firstPage, std::uint32_t count, HKeyList keys,
                 std::span<const std::int32_t> types) {
  if (keys.empty()) return 1;
  const int inMemory = sortInMemory(storage, firstPage, count, keys);
  if (inMemory == 1) return 1;
  if (inMemory < 0) {
    freePageList(storage, firstPage, &types);
    firstPage = 0;
    return 0;
  }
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
