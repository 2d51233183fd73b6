#pragma once

#include <cstdint>
#include <span>

#include "dbengine/storage/HColumnDesc.h"

class HStorage;

// A page list is an ordered list of 32-bit words (usually element addresses)
// in a chain of logical pages: word 0 the previous page, word 1 the next,
// words 2 to W-1 the entries, 0 marking an empty one. It is named by its
// first page. Long values keep their bytes in chains of the same layout.

std::uint32_t createPageList(HStorage& storage);
// With a type list every entry is first freed as a record of those types.
int freePageList(HStorage& storage, std::uint32_t firstPage, const std::span<const std::int32_t>* recordTypes);
int appendToPageList(HStorage& storage, std::uint32_t firstPage, std::uint32_t value);

// Reads or writes a list word by word, holding exactly one page locked.
class HPageListCursor {
 public:
  HPageListCursor() = default;
  ~HPageListCursor();
  HPageListCursor(const HPageListCursor&) = delete;
  HPageListCursor& operator=(const HPageListCursor&) = delete;

  int open(HStorage& storage, std::uint32_t firstPage, std::uint32_t total);
  // A new empty list with total 0.
  int openNew(HStorage& storage);
  // At the total: value 0 and the end flag, result 1.
  int read(std::uint32_t& value, int& atEnd);
  int write(std::uint32_t value);
  void close();

  std::uint32_t firstPage() const { return firstPage_; }
  std::uint32_t total() const { return total_; }
  std::uint32_t position() const { return position_; }

 private:
  int nextPage();

  HStorage* storage_ = nullptr;
  std::uint32_t firstPage_ = 0;
  std::uint32_t currentPage_ = 0;
  std::uint8_t* words_ = nullptr;
  int index_ = 0;
  std::uint32_t total_ = 0;
  std::uint32_t position_ = 0;
};

// Sorts a list of n records by the keys; out is the same list sorted in
// place or a new list, in which case the caller frees the old pages (the
// records belong to the new list).
int mergeSortPageList(HStorage& storage, std::uint32_t in, std::uint32_t& out, std::uint32_t count, HKeyList keys);
// Sorts n record addresses in memory by the keys.
int sortRecordArray(HStorage& storage, std::uint32_t* records, int n, HKeyList keys);
