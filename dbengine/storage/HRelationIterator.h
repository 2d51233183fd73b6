#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

class HStorage;

// A position in a relation: the path of slot indexes and pages from the root
// to the current row slot. Used as: firstRow; while it succeeded and atEnd
// gives 0, read rowNumber and current, then nextRow.
class HRelationIterator {
 public:
  HRelationIterator() = default;
  void reset();

  int atEnd(int wordsPerPage) const;
  std::int32_t rowNumber(int wordsPerPage) const;
  // The current row's record element (bit 31 set while on a free slot).
  std::uint32_t current() const { return current_; }

 private:
  friend int firstRow(HStorage& storage, std::uint32_t relation, HRelationIterator& iterator);
  friend int nextRow(HStorage& storage, HRelationIterator& iterator);

  std::uint32_t current_ = 0;
  std::vector<std::int32_t> indexes_;
  std::vector<std::uint32_t> pages_;
  // Leaf pages met so far: a damaged tree whose entries lead back to a page
  // already walked would otherwise be walked without end.
  std::unordered_set<std::uint32_t> leavesSeen_;
};

int firstRow(HStorage& storage, std::uint32_t relation, HRelationIterator& iterator);
int nextRow(HStorage& storage, HRelationIterator& iterator);
