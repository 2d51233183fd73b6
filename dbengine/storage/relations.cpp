/*
 * Stores a relation as a tree of pages that maps row numbers to record addresses. The root holds
 * the depth and row count in word 0 and the first free row in word 1; its other words are row
 * slots at depth 0 and child pages at greater depths. Free slots form a chain by row number:
 * inserting takes the head, deleting puts the row back there, and an empty chain makes the tree
 * grow without renumbering rows. The functions that take a catalog row look up the relation first,
 * then create or free the record together with its row.
 */
#include "dbengine/storage/relations.h"

#include <array>
#include <unordered_set>
#include <vector>

#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/typedValues.h"

using dataFile::setWordAt;
using dataFile::wordAt;

namespace {

// A slot with this bit holds the next free row in its low 31 bits; without it the slot is a record
// address, so addresses must have the top bit clear.
constexpr std::uint32_t kFreeBit = 0x80000000u;
constexpr std::uint32_t kChainEnd = 0x7FFFFFFFu;
// Word 0 of the root keeps the depth in its top 3 bits, hence 7 as the greatest depth, and the row
// count in the low 29.
constexpr std::uint32_t kDepthShift = 29;
constexpr std::uint32_t kCountMask = 0x1FFFFFFFu;
constexpr int kMaxDepth = 7;
constexpr int kRootFirstChild = 2;
// Row numbers are signed 32-bit and 0x7FFFFFFF ends the free chain, so a
// relation never hands out a row at or past it, whatever W and the depth
// would allow.
constexpr std::uint64_t kRowLimit = 0x7FFFFFFFu;

int depthOf(const std::uint8_t* root) { return static_cast<int>(wordAt(root, 0) >> kDepthShift); }

// With W = 10 this gives 8 rows at depth 0, 80 at depth 1 and 800 at depth 2. Stopping at the
// limit keeps the product within 64 bits.
std::uint64_t capacityOf(int w, int depth) {
  std::uint64_t capacity = static_cast<std::uint64_t>(w - 2);
  for (int i = 0; i < depth && capacity < kRowLimit; ++i) capacity *= static_cast<std::uint64_t>(w);
  return capacity < kRowLimit ? capacity : kRowLimit;
}

bool chainIsEmpty(std::uint32_t head) { return (head & kChainEnd) == kChainEnd; }

// The locked leaf page and the word of a row's slot; the caller unlocks the
// leaf.
std::uint8_t* findRowSlot(HStorage& storage, std::uint32_t relation, std::int64_t row, std::uint32_t& leaf, int& word) {
  HAllocManager& a = *storage.alloc;
  const int w = storage.wordsPerPage;
  HLockedPage root(a, relation);
  if (!root) return nullptr;
  const int depth = depthOf(root.bytes());
  if (row < 0 || static_cast<std::uint64_t>(row) >= capacityOf(w, depth)) return nullptr;
  // The row number is split into base-W digits, one a level, the topmost shifted past the root's
  // two header words. With W = 10 and depth 1, row 37 gives root word 5 and leaf word 7.
  std::array<int, kMaxDepth + 1> digits{};
  std::uint64_t rest = static_cast<std::uint64_t>(row);
  for (int level = depth; level >= 0; --level) {
    digits[static_cast<std::size_t>(level)] = static_cast<int>(level > 0 ? rest % static_cast<std::uint64_t>(w) : rest);
    rest /= static_cast<std::uint64_t>(w);
  }
  digits[0] += kRootFirstChild;
  std::uint32_t page = relation;
  for (int level = 0; level < depth; ++level) {
    HLockedPage inner(a, page);
    if (!inner) return nullptr;
    page = wordAt(inner.bytes(), digits[static_cast<std::size_t>(level)]);
    if (page == 0) return nullptr;
  }
  leaf = page;
  word = digits[static_cast<std::size_t>(depth)];
  return a.lockPage(page);
}

// Adds a chain of new pages below level n of the rightmost path, whose leaf
// holds the next W free rows.
bool addSubtree(HStorage& storage, int treeDepth, int n, const std::vector<int>& path,
                const std::vector<std::uint32_t>& pages, std::uint8_t* root) {
  HAllocManager& a = *storage.alloc;
  const int w = storage.wordsPerPage;
  // The first row under the new pages: the path's digits down to level n, one more at n, and zeros
  // below. With W = 10, depth 1, n = 0 and path[0] = 4, that is (4 - 2 + 1) * 10 = 30.
  std::uint64_t first = 0;
  for (int level = 0; level <= treeDepth; ++level) {
    std::uint64_t digit = 0;
    if (level <= n) {
      digit = static_cast<std::uint64_t>(path[static_cast<std::size_t>(level)] - (level == 0 ? kRootFirstChild : 0));
      if (level == n) ++digit;
    }
    first = first * static_cast<std::uint64_t>(w) + digit;
  }
  if (first + static_cast<std::uint64_t>(w) > kRowLimit) return false;
  std::vector<std::uint32_t> fresh;
  auto giveBack = [&] {
    for (std::uint32_t page : fresh) a.freePage(page);
  };
  for (int i = 0; i < treeDepth - n; ++i) {
    const std::uint32_t page = a.newPage();
    if (page == 0) {
      giveBack();
      return false;
    }
    fresh.push_back(page);
  }
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    HLockedPage page(a, fresh[i]);
    if (!page) {
      giveBack();
      return false;
    }
    if (i + 1 < fresh.size()) {
      for (int k = 0; k < w; ++k) setWordAt(page.bytes(), k, 0);
      setWordAt(page.bytes(), 0, fresh[i + 1]);
    } else {
      // Word 0 ends the free chain and each later word points to the row before it, so a leaf for
      // rows 30 to 39 hands out 39 first and 30 last.
      setWordAt(page.bytes(), 0, 0xFFFFFFFFu);
      for (int j = 1; j < w; ++j)
        setWordAt(page.bytes(), j, static_cast<std::uint32_t>(first + static_cast<std::uint64_t>(j) - 1) | kFreeBit);
    }
    page.markDirty();
  }
  // The new pages are filled before the parent points to them, and the chain head changes last, so
  // a failure leaves both as they were.
  HLockedPage parent(a, pages[static_cast<std::size_t>(n)]);
  if (!parent) {
    giveBack();
    return false;
  }
  setWordAt(parent.bytes(), path[static_cast<std::size_t>(n)] + 1, fresh.front());
  parent.markDirty();
  setWordAt(root, 1, static_cast<std::uint32_t>(first + static_cast<std::uint64_t>(w) - 1));
  return true;
}

// Called with the free chain empty. Adds pages at the deepest inner level of the rightmost path
// that has a spare word, or else puts a new level under the root. It writes to the root through
// the caller's lock, and the caller marks that page dirty.
bool growRelation(HStorage& storage, std::uint32_t relation, std::uint8_t* root) {
  HAllocManager& a = *storage.alloc;
  const int w = storage.wordsPerPage;
  const int depth = depthOf(root);
  const std::uint32_t count = wordAt(root, 0) & kCountMask;
  if (depth == 0) {
    const std::uint32_t c = a.newPage();
    if (c == 0) return false;
    HLockedPage child(a, c);
    if (!child) {
      a.freePage(c);
      return false;
    }
    // Row r moves from root word r + 2 to child word r, where depth 1 looks for it. The child's
    // last two words become free rows; with W = 10 these are 8 and 9, and 9 is handed out first.
    for (int k = 0; k <= w - 3; ++k) setWordAt(child.bytes(), k, wordAt(root, k + 2));
    setWordAt(child.bytes(), w - 2, 0xFFFFFFFFu);
    setWordAt(child.bytes(), w - 1, static_cast<std::uint32_t>(w - 2) | kFreeBit);
    for (int k = 2; k < w; ++k) setWordAt(root, k, 0);
    setWordAt(root, 2, c);
    setWordAt(root, 1, static_cast<std::uint32_t>(w - 1));
    setWordAt(root, 0, (1u << kDepthShift) | count);
    child.markDirty();
    return true;
  }
  std::vector<int> path(static_cast<std::size_t>(depth));
  std::vector<std::uint32_t> pages(static_cast<std::size_t>(depth));
  std::uint32_t page = relation;
  for (int level = 0; level < depth; ++level) {
    HLockedPage inner(a, page);
    if (!inner) return false;
    const int start = level == 0 ? kRootFirstChild : 0;
    int last = w - 1;
    // Children are filled from left to right, so the first 0 word ends the used ones.
    for (int k = start; k < w; ++k) {
      if (wordAt(inner.bytes(), k) == 0) {
        last = k - 1;
        break;
      }
    }
    // A page without a first child is damage: there is no rightmost path.
    if (last < start) return false;
    path[static_cast<std::size_t>(level)] = last;
    pages[static_cast<std::size_t>(level)] = page;
    page = wordAt(inner.bytes(), last);
  }
  for (int level = depth - 1; level >= 0; --level)
    if (path[static_cast<std::size_t>(level)] < w - 1) return addSubtree(storage, depth, level, path, pages, root);
  if (depth == kMaxDepth) return false;
  const std::uint32_t c = a.newPage();
  if (c == 0) return false;
  {
    HLockedPage child(a, c);
    if (!child) {
      a.freePage(c);
      return false;
    }
    // The root's W - 2 children go to the front of the new page, which becomes the root's first
    // child. Existing rows gain a leading digit 0 and keep their numbers.
    for (int k = 0; k <= w - 3; ++k) setWordAt(child.bytes(), k, wordAt(root, k + 2));
    setWordAt(child.bytes(), w - 2, 0);
    setWordAt(child.bytes(), w - 1, 0);
    child.markDirty();
  }
  for (int k = 2; k < w; ++k) setWordAt(root, k, 0);
  setWordAt(root, 2, c);
  // The last used child in the grown tree. From depth 1 with W = 10, the next digit in c is 7 + 1
  // = 8, so the new leaf begins at row 80, right after rows 0 to 79.
  std::vector<int> grownPath{kRootFirstChild, w - 3};
  std::vector<std::uint32_t> grownPages{relation, c};
  for (int level = 1; level < depth; ++level) {
    grownPath.push_back(path[static_cast<std::size_t>(level)]);
    grownPages.push_back(pages[static_cast<std::size_t>(level)]);
  }
  if (addSubtree(storage, depth + 1, 1, grownPath, grownPages, root)) {
    setWordAt(root, 0, (static_cast<std::uint32_t>(depth + 1) << kDepthShift) | count);
    return true;
  }
  // Word 0 still has the old depth, so the root needs its former children back.
  HLockedPage child(a, c);
  if (child) {
    for (int k = 0; k <= w - 3; ++k) setWordAt(root, k + 2, wordAt(child.bytes(), k));
    child.release();
  }
  a.freePage(c);
  return false;
}

// `seen` holds the pages met so far: entries of a damaged tree that lead to a
// page twice are not followed again.
void freeSubtree(HStorage& storage, std::uint32_t page, int level, int depth, bool isRoot,
                 std::unordered_set<std::uint32_t>& seen) {
  HAllocManager& a = *storage.alloc;
  const int w = storage.wordsPerPage;
  HLockedPage locked(a, page);
  if (!locked) return;
  const int start = isRoot ? kRootFirstChild : 0;
  for (int k = start; k < w; ++k) {
    const std::uint32_t entry = wordAt(locked.bytes(), k);
    // Above the leaf level an entry is a page, freed after its own entries; on a leaf it is a
    // record unless the free bit is set. The page passed in is still locked here and is left for
    // the caller to free.
    if (level < depth) {
      if (entry == 0 || !seen.insert(entry).second) continue;
      freeSubtree(storage, entry, level + 1, depth, false, seen);
      a.freePage(entry);
    } else if ((entry & kFreeBit) == 0 && entry != 0) {
      freeValue(storage, entry, kNoValueType);
    }
  }
}

// Word 3 of a catalog row names the relation's root page. A row that cannot be locked gives 0,
// which the callers treat as failure.
std::uint32_t relationOfCatalogRow(HStorage& storage, std::uint32_t catalogRow) {
  HLockedElement row(*storage.alloc, catalogRow);
  return row ? wordAt(row.bytes(), 3) : 0;
}

}  // namespace

std::uint32_t createRelation(HStorage& storage) {
  if (storage.alloc == nullptr) return 0;
  storage.keyCache.forgetAll();
  HAllocManager& a = *storage.alloc;
  const int w = storage.wordsPerPage;
  const std::uint32_t page = a.newPage();
  if (page == 0) return 0;
  HLockedPage root(a, page);
  if (!root) {
    a.freePage(page);
    return 0;
  }
  setWordAt(root.bytes(), 0, 0);
  setWordAt(root.bytes(), 1, 0);
  // Row k - 2 links to row k - 1, so a new relation hands out rows 0, 1, 2 and so on; with W = 10
  // it has 8 before it must grow.
  for (int k = 2; k <= w - 2; ++k) setWordAt(root.bytes(), k, static_cast<std::uint32_t>(k - 1) | kFreeBit);
  setWordAt(root.bytes(), w - 1, 0xFFFFFFFFu);
  root.markDirty();
  return page;
}

int dropRelation(HStorage& storage, std::uint32_t relation) {
  if (storage.alloc == nullptr) return 0;
  // Its logical page may name another relation later.
  storage.keyCache.forgetAll();
  {
    HLockedPage root(*storage.alloc, relation);
    if (!root) return 0;
    std::unordered_set<std::uint32_t> seen{relation};
    freeSubtree(storage, relation, 0, depthOf(root.bytes()), true, seen);
  }
  return storage.alloc->freePage(relation);
}

int insertRow(HStorage& storage, std::uint32_t relation, std::uint32_t record, std::int32_t& rowNumber) {
  rowNumber = -1;
  if (storage.alloc == nullptr) return 0;
  HAllocManager& a = *storage.alloc;
  HLockedPage root(a, relation);
  if (!root) return 0;
  if (chainIsEmpty(wordAt(root.bytes(), 1))) {
    if (!growRelation(storage, relation, root.bytes())) return 0;
    // Marked at once, since the steps below can still return 0 and the growth has to be kept.
    root.markDirty();
  }
  const std::uint32_t r = wordAt(root.bytes(), 1);
  std::uint32_t leaf = 0;
  int word = 0;
  std::uint8_t* slotPage = findRowSlot(storage, relation, r, leaf, word);
  if (slotPage == nullptr) return 0;
  // Takes over the lock left by findRowSlot. At depth 0 the leaf is the root page itself, locked a
  // second time.
  HLockedPage leafPage(a, leaf, slotPage);
  const std::uint32_t slot = wordAt(leafPage.bytes(), word);
  // A chain that leads to a row in use is damage; taking it would lose that row.
  if ((slot & kFreeBit) == 0) return 0;
  setWordAt(root.bytes(), 1, slot & ~kFreeBit);
  setWordAt(leafPage.bytes(), word, record);
  storage.keyCache.forgetRow(relation, static_cast<std::int32_t>(r));
  const std::uint32_t head = wordAt(root.bytes(), 0);
  setWordAt(root.bytes(), 0, (head & ~kCountMask) | (((head & kCountMask) + 1) & kCountMask));
  leafPage.markDirty();
  root.markDirty();
  rowNumber = static_cast<std::int32_t>(r);
  return 1;
}

int deleteRow(HStorage& storage, std::uint32_t relation, std::int32_t rowNumber,
              const std::span<const std::int32_t>* columnTypes) {
  if (storage.alloc == nullptr) return 0;
  HAllocManager& a = *storage.alloc;
  HLockedPage root(a, relation);
  if (!root) return 0;
  std::uint32_t leaf = 0;
  int word = 0;
  std::uint8_t* slotPage = findRowSlot(storage, relation, rowNumber, leaf, word);
  if (slotPage == nullptr) return 0;
  HLockedPage leafPage(a, leaf, slotPage);
  const std::uint32_t old = wordAt(leafPage.bytes(), word);
  // Deleting a free row would link the chain into itself and count the row
  // twice.
  if ((old & kFreeBit) != 0) return 0;
  // The freed row becomes the chain head: with head 5, deleting row 3 makes its slot point to 5
  // and the head 3, so the next insert reuses 3.
  setWordAt(leafPage.bytes(), word, wordAt(root.bytes(), 1) | kFreeBit);
  setWordAt(root.bytes(), 1, static_cast<std::uint32_t>(rowNumber));
  storage.keyCache.forgetRow(relation, rowNumber);
  const std::uint32_t head = wordAt(root.bytes(), 0);
  setWordAt(root.bytes(), 0, (head & ~kCountMask) | (((head & kCountMask) - 1) & kCountMask));
  leafPage.markDirty();
  root.markDirty();
  // The row is already out of the tree when its record is freed, so a failure there returns 0 with
  // the row gone. Without column types the record is left to the caller.
  leafPage.release();
  root.release();
  if (columnTypes != nullptr) return freeRecord(storage, old, *columnTypes);
  return 1;
}

int getRow(HStorage& storage, std::uint32_t relation, std::int32_t rowNumber, std::uint32_t& record) {
  record = 0;
  if (storage.alloc == nullptr) return 0;
  std::uint32_t leaf = 0;
  int word = 0;
  std::uint8_t* slotPage = findRowSlot(storage, relation, rowNumber, leaf, word);
  if (slotPage == nullptr) return 0;
  HLockedPage leafPage(*storage.alloc, leaf, slotPage);
  const std::uint32_t slot = wordAt(leafPage.bytes(), word);
  if ((slot & kFreeBit) != 0) return 0;
  record = slot;
  return 1;
}

// The record is made first because the slot stores its address. If no row can be had, it is freed
// again with the types taken from the values.
int storeRow(HStorage& storage, std::uint32_t catalogRow, const HTypedValue* values, int count, std::uint32_t stamp,
             std::int32_t& rowNumber, std::uint32_t& record) {
  rowNumber = -1;
  record = 0;
  if (storage.alloc == nullptr) return 0;
  const std::uint32_t relation = relationOfCatalogRow(storage, catalogRow);
  if (relation == 0) return 0;
  const std::uint32_t made = createRecord(storage, values, count, stamp);
  if (made == 0) return 0;
  if (insertRow(storage, relation, made, rowNumber) == 0) {
    std::vector<std::int32_t> types;
    for (int i = 0; i < count; ++i) types.push_back(values[i].type);
    freeRecord(storage, made, types);
    rowNumber = -1;
    return 0;
  }
  record = made;
  return 1;
}

int removeRow(HStorage& storage, std::uint32_t catalogRow, std::int32_t rowNumber,
              std::span<const std::int32_t> columnTypes) {
  if (storage.alloc == nullptr) return 0;
  const std::uint32_t relation = relationOfCatalogRow(storage, catalogRow);
  if (relation == 0) return 0;
  return deleteRow(storage, relation, rowNumber, &columnTypes);
}
