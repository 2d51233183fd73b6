/*
 * Walks a relation's tree of pages in row-number order and skips free slots. indexes_ and pages_
 * hold the path from the root to the leaf, one entry per level; firstRow sets it up one slot
 * before the first row, and nextRow moves it on like a counter with carry. Both return 0 for a
 * failure and 1 otherwise, also at the end, so the caller has to ask atEnd before using a row.
 */
#include "dbengine/storage/HRelationIterator.h"

#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/dataFileFormat.h"

using dataFile::wordAt;

namespace {

constexpr std::uint32_t kFreeBit = 0x80000000u;
// The depth is in the top three bits of the root's word 0, so there can be at most 7 levels below
// the root.
constexpr std::uint32_t kDepthShift = 29;

}  // namespace

void HRelationIterator::reset() {
  current_ = 0;
  indexes_.clear();
  pages_.clear();
  leavesSeen_.clear();
}

// A child page number of 0 counts as the end of the whole relation, not as a gap to step over.
int HRelationIterator::atEnd(int wordsPerPage) const {
  if (indexes_.empty()) return 1;
  for (std::int32_t index : indexes_)
    if (index >= wordsPerPage) return 1;
  for (std::size_t i = 1; i < pages_.size(); ++i)
    if (pages_[i] == 0) return 1;
  return 0;
}

std::int32_t HRelationIterator::rowNumber(int wordsPerPage) const {
  if (indexes_.empty()) return -1;
  // Row slots of the root start at word 2, hence the subtraction; each level below multiplies by
  // the page's words. With 1024 words, the indexes 3 and 5 give 1 * 1024 + 5 = row 1029.
  std::int64_t row = indexes_[0] - 2;
  for (std::size_t i = 1; i < indexes_.size(); ++i) row = row * wordsPerPage + indexes_[i];
  return static_cast<std::int32_t>(row);
}

int firstRow(HStorage& storage, std::uint32_t relation, HRelationIterator& iterator) {
  iterator.reset();
  if (storage.alloc == nullptr) return 0;
  HAllocManager& a = *storage.alloc;
  HLockedPage root(a, relation);
  if (!root) return 0;
  const int depth = static_cast<int>(wordAt(root.bytes(), 0) >> kDepthShift);
  iterator.indexes_.assign(static_cast<std::size_t>(depth + 1), 0);
  iterator.pages_.assign(static_cast<std::size_t>(depth + 1), 0);
  iterator.indexes_[0] = 2;
  iterator.pages_[0] = relation;
  // At depth 0 the root is itself the leaf and nothing is read here.
  for (int level = 0; level < depth; ++level) {
    HLockedPage page(a, iterator.pages_[static_cast<std::size_t>(level)]);
    if (!page) {
      iterator.reset();
      return 0;
    }
    iterator.pages_[static_cast<std::size_t>(level + 1)] =
        wordAt(page.bytes(), iterator.indexes_[static_cast<std::size_t>(level)]);
  }
  // nextRow steps forward before it reads, so the path starts one slot early: at 1 in a root that
  // is the leaf, at -1 in a leaf below it.
  iterator.indexes_[static_cast<std::size_t>(depth)] -= 1;
  root.release();
  // nextRow notes a leaf only when it moves to another one, so the first leaf is noted here.
  if (depth > 0 && iterator.pages_[static_cast<std::size_t>(depth)] != 0)
    iterator.leavesSeen_.insert(iterator.pages_[static_cast<std::size_t>(depth)]);
  return nextRow(storage, iterator);
}

int nextRow(HStorage& storage, HRelationIterator& iterator) {
  if (storage.alloc == nullptr) return 0;
  HAllocManager& a = *storage.alloc;
  const int w = storage.wordsPerPage;
  auto& indexes = iterator.indexes_;
  auto& pages = iterator.pages_;
  if (indexes.empty()) return 1;
  const int leafLevel = static_cast<int>(indexes.size()) - 1;
  for (;;) {
    // Finds the deepest level that still has a slot to go to. With 1024 words the indexes 2 and
    // 1023 become 3 and 0.
    int level = leafLevel;
    while (level >= 0 && indexes[static_cast<std::size_t>(level)] >= w - 1) --level;
    if (level < 0) {
      // All levels stand on their last slot; an index of w is what atEnd recognises as the end.
      indexes[0] = w;
    } else {
      ++indexes[static_cast<std::size_t>(level)];
      for (int deeper = level + 1; deeper <= leafLevel; ++deeper) indexes[static_cast<std::size_t>(deeper)] = 0;
      if (level < leafLevel) {
        // Goes from the top down, as each page number is read from the page above it. A 0 stops
        // the descent.
        for (int l = level; l < leafLevel && pages[static_cast<std::size_t>(l)] != 0; ++l) {
          HLockedPage page(a, pages[static_cast<std::size_t>(l)]);
          if (!page) return 0;
          pages[static_cast<std::size_t>(l + 1)] = wordAt(page.bytes(), indexes[static_cast<std::size_t>(l)]);
        }
        // After a descent that met a 0, the leaf entry may still be the old one; atEnd is asked
        // first so that this is taken as the end and not as a repeated leaf.
        const std::uint32_t leaf = pages[static_cast<std::size_t>(leafLevel)];
        if (leaf != 0 && iterator.atEnd(w) == 0 && !iterator.leavesSeen_.insert(leaf).second) return 0;
      }
    }
    if (iterator.atEnd(w) != 0) return 1;
    HLockedPage leaf(a, pages[static_cast<std::size_t>(leafLevel)]);
    if (!leaf) return 0;
    iterator.current_ = wordAt(leaf.bytes(), indexes[static_cast<std::size_t>(leafLevel)]);
    if ((iterator.current_ & kFreeBit) == 0) return 1;
  }
}
