/*
 * Keeps lists of 32-bit words in chains of locked logical pages: it makes a chain, grows it at the
 * tail, frees it with or without the records it names, and walks it with a cursor. Appending a
 * single value looks for a 0 entry, while the cursor goes by a total its caller supplies, since
 * the pages hold no count. Both grow the chain through the same helper, which zeroes a new page
 * before linking it in.
 */
#include "dbengine/storage/pageLists.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/typedValues.h"

using dataFile::setWordAt;
using dataFile::wordAt;

namespace {

constexpr int kFirstEntry = 2;

void zeroPage(std::uint8_t* bytes, const HStorage& storage) {
  std::memset(bytes, 0, static_cast<std::size_t>(4 * storage.wordsPerPage));
}

// A new page linked after `page` (whose words are locked).
std::uint32_t appendPage(HStorage& storage, std::uint32_t page, std::uint8_t* words) {
  HAllocManager& a = *storage.alloc;
  const std::uint32_t next = a.newPage();
  if (next == 0) return 0;
  HLockedPage fresh(a, next);
  if (!fresh) {
    a.freePage(next);
    return 0;
  }
  zeroPage(fresh.bytes(), storage);
  setWordAt(fresh.bytes(), 0, page);
  fresh.markDirty();
  // The link is written after the new page is ready, so a failure above leaves the old chain as it
  // was. The old page is marked through the allocator because the caller holds its lock.
  setWordAt(words, 1, next);
  a.setPageDirty(page);
  return next;
}

}  // namespace

std::uint32_t createPageList(HStorage& storage) {
  if (storage.alloc == nullptr) return 0;
  const std::uint32_t page = storage.alloc->newPage();
  if (page == 0) return 0;
  HLockedPage locked(*storage.alloc, page);
  if (!locked) {
    storage.alloc->freePage(page);
    return 0;
  }
  zeroPage(locked.bytes(), storage);
  locked.markDirty();
  return page;
}

// Walks the whole chain before freeing anything, so a loop or a page that cannot be locked returns
// 0 with the list untouched. Records go before pages; if one fails to free, the list pages stay.
int freePageList(HStorage& storage, std::uint32_t firstPage, const std::span<const std::int32_t>* recordTypes) {
  if (storage.alloc == nullptr) return 0;
  HAllocManager& a = *storage.alloc;
  // A damaged chain that loops must end, not free its pages again.
  std::unordered_set<std::uint32_t> seen;
  std::vector<std::uint32_t> pages;
  std::vector<std::uint32_t> records;
  for (std::uint32_t page = firstPage; page != 0;) {
    if (!seen.insert(page).second) return 0;
    HLockedPage locked(a, page);
    if (!locked) return 0;
    if (recordTypes != nullptr) {
      for (int k = kFirstEntry; k < storage.wordsPerPage; ++k) {
        const std::uint32_t record = wordAt(locked.bytes(), k);
        if (record != 0) records.push_back(record);
      }
    }
    pages.push_back(page);
    page = wordAt(locked.bytes(), 1);
  }
  // In the order of their object pages, not of the list (a sorted list
  // visits them at random): each object page is then loaded once.
  std::sort(records.begin(), records.end());
  for (std::uint32_t record : records) {
    if (freeRecord(storage, record, *recordTypes) == 0) return 0;
  }
  for (std::uint32_t page : pages) {
    if (a.freePage(page) == 0) return 0;
  }
  return 1;
}

// Fills the first 0 entry found from the front, so a stored 0 leaves its slot looking empty and a
// later call takes it.
int appendToPageList(HStorage& storage, std::uint32_t firstPage, std::uint32_t value) {
  if (storage.alloc == nullptr) return 0;
  HAllocManager& a = *storage.alloc;
  std::unordered_set<std::uint32_t> seen;
  for (std::uint32_t page = firstPage; page != 0;) {
    if (!seen.insert(page).second) return 0;
    HLockedPage locked(a, page);
    if (!locked) return 0;
    for (int k = kFirstEntry; k < storage.wordsPerPage; ++k) {
      if (wordAt(locked.bytes(), k) == 0) {
        setWordAt(locked.bytes(), k, value);
        locked.markDirty();
        return 1;
      }
    }
    std::uint32_t next = wordAt(locked.bytes(), 1);
    if (next == 0) next = appendPage(storage, page, locked.bytes());
    if (next == 0) return 0;
    page = next;
  }
  return 0;
}

HPageListCursor::~HPageListCursor() { close(); }

int HPageListCursor::open(HStorage& storage, std::uint32_t firstPage, std::uint32_t total) {
  close();
  storage_ = &storage;
  firstPage_ = firstPage;
  currentPage_ = firstPage;
  index_ = kFirstEntry;
  total_ = total;
  position_ = 0;
  words_ = storage.alloc != nullptr ? storage.alloc->lockPage(firstPage) : nullptr;
  if (words_ == nullptr) {
    close();
    return 0;
  }
  return 1;
}

int HPageListCursor::openNew(HStorage& storage) {
  const std::uint32_t page = createPageList(storage);
  if (page == 0) return 0;
  if (open(storage, page, 0) == 0) {
    storage.alloc->freePage(page);
    return 0;
  }
  return 1;
}

// Moves to the following page, adding one when the chain ends, which is how write grows a list. If
// locking the new page fails, words_ is null, so later calls return 0 and close has nothing to
// unlock.
int HPageListCursor::nextPage() {
  if (words_ == nullptr) return 0;
  HAllocManager& a = *storage_->alloc;
  std::uint32_t next = wordAt(words_, 1);
  if (next == 0) next = appendPage(*storage_, currentPage_, words_);
  if (next == 0) return 0;
  a.unlockPage(currentPage_);
  words_ = a.lockPage(next);
  currentPage_ = next;
  index_ = kFirstEntry;
  return words_ != nullptr ? 1 : 0;
}

int HPageListCursor::read(std::uint32_t& value, int& atEnd) {
  value = 0;
  atEnd = 0;
  // The end is judged by the total, not by a 0 entry, so 0 words inside the total are returned as
  // values.
  if (position_ >= total_) {
    atEnd = 1;
    return 1;
  }
  if (words_ == nullptr) return 0;
  if (index_ >= storage_->wordsPerPage && nextPage() == 0) return 0;
  value = wordAt(words_, index_++);
  ++position_;
  return 1;
}

int HPageListCursor::write(std::uint32_t value) {
  if (words_ == nullptr) return 0;
  if (index_ >= storage_->wordsPerPage && nextPage() == 0) return 0;
  setWordAt(words_, index_++, value);
  ++position_;
  // Overwriting inside the list keeps the total; with total 5, a write at position 5 makes it 6.
  if (total_ < position_) total_ = position_;
  return storage_->alloc->setPageDirty(currentPage_) != 0 ? 1 : 0;
}

void HPageListCursor::close() {
  if (words_ != nullptr && storage_ != nullptr && storage_->alloc != nullptr) storage_->alloc->unlockPage(currentPage_);
  words_ = nullptr;
}
