/*
 * Sorts records by key, given as addresses in an array or a page list. A list that fits on one
 * page is copied to memory, sorted and written back in place; a longer one is split at a page
 * boundary, its parts are sorted by recursion, and the two are merged into a new list through
 * three cursors. Only addresses move, so intermediate lists are freed without their records. A
 * failed comparison or page operation ends the sort with 0.
 */
#include <vector>

#include "dbengine/storage/HLockedPage.h"
#include "dbengine/storage/HStorage.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/pageLists.h"
#include "dbengine/storage/typedValues.h"

using dataFile::setWordAt;
using dataFile::wordAt;

namespace {

// Merges two sorted lists into a new one; on equal keys the record of the
// second list comes first.
int mergePageLists(HStorage& storage, std::uint32_t listA, std::uint32_t a, std::uint32_t listB, std::uint32_t b,
                   HKeyList keys, std::uint32_t& merged) {
  merged = 0;
  HPageListCursor out;
  HPageListCursor inA;
  HPageListCursor inB;
  if (out.openNew(storage) == 0) return 0;
  bool ok = inA.open(storage, listA, a) != 0 && inB.open(storage, listB, b) != 0;
  std::uint32_t recordA = 0;
  std::uint32_t recordB = 0;
  int endA = 0;
  int endB = 0;
  ok = ok && inA.read(recordA, endA) != 0 && inB.read(recordB, endB) != 0;
  // Each step writes one record, so a + b steps empty both inputs. Once one list has ended the
  // other is taken without a comparison, so the 0 read at an end is not written.
  for (std::uint32_t step = 0; ok && step < a + b; ++step) {
    bool takeA = endB != 0;
    if (endA == 0 && endB == 0) {
      int c = 0;
      ok = compareRecords(storage, c, recordA, recordB, keys) != 0;
      takeA = c < 0;
    }
    if (!ok) break;
    if (takeA) {
      ok = out.write(recordA) != 0 && inA.read(recordA, endA) != 0;
    } else {
      ok = out.write(recordB) != 0 && inB.read(recordB, endB) != 0;
    }
  }
  const std::uint32_t first = out.firstPage();
  out.close();
  inA.close();
  inB.close();
  if (!ok) {
    freePageList(storage, first, nullptr);
    return 0;
  }
  merged = first;
  return 1;
}

// Sorts two halves by recursion, then merges them through scratch, which both calls have finished
// with by then. With n = 5 the runs are 2 and 3 long. On equal keys the merge takes the right half
// first, so from 5 records up equal keys may change order. A failure still leaves all the records
// in the array, because a merge is copied back after it is complete.
int sortRun(HStorage& storage, std::uint32_t* records, int n, HKeyList keys, std::vector<std::uint32_t>& scratch) {
  if (n <= 4) {
    // Bubble passes keep records with equal keys in their order.
    for (int end = n - 1; end > 0; --end) {
      for (int i = 0; i < end; ++i) {
        int c = 0;
        if (compareRecords(storage, c, records[i], records[i + 1], keys) == 0) return 0;
        if (c > 0) std::swap(records[i], records[i + 1]);
      }
    }
    return 1;
  }
  const int half = n / 2;
  if (sortRun(storage, records, half, keys, scratch) == 0) return 0;
  if (sortRun(storage, records + half, n - half, keys, scratch) == 0) return 0;
  scratch.clear();
  int i = 0;
  int j = half;
  while (i < half && j < n) {
    int c = 0;
    if (compareRecords(storage, c, records[i], records[j], keys) == 0) return 0;
    scratch.push_back(c < 0 ? records[i++] : records[j++]);
  }
  while (i < half) scratch.push_back(records[i++]);
  while (j < n) scratch.push_back(records[j++]);
  std::copy(scratch.begin(), scratch.end(), records);
  return 1;
}

}  // namespace

int sortRecordArray(HStorage& storage, std::uint32_t* records, int n, HKeyList keys) {
  std::vector<std::uint32_t> scratch;
  scratch.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
  return sortRun(storage, records, n, keys, scratch);
}

int mergeSortPageList(HStorage& storage, std::uint32_t in, std::uint32_t& out, std::uint32_t count, HKeyList keys) {
  out = 0;
  if (storage.alloc == nullptr) return 0;
  HAllocManager& a = *storage.alloc;
  const std::uint32_t perPage = static_cast<std::uint32_t>(storage.wordsPerPage - 2);
  if (count <= 1) {
    out = in;
    return 1;
  }
  if (count <= perPage) {
    HLockedPage page(a, in);
    if (!page) return 0;
    std::vector<std::uint32_t> records(count);
    for (std::uint32_t i = 0; i < count; ++i) records[i] = wordAt(page.bytes(), static_cast<int>(i) + 2);
    const int sorted = sortRecordArray(storage, records.data(), static_cast<int>(count), keys);
    // What the sort reached is kept, as the words would be after a failed
    // in-place sort.
    for (std::uint32_t i = 0; i < count; ++i) setWordAt(page.bytes(), static_cast<int>(i) + 2, records[i]);
    page.markDirty();
    if (sorted == 0) return 0;
    out = in;
    return 1;
  }
  // With 8 entries a page and count = 20, pages is 3, h is 1 and the parts hold 8 and 12. The
  // first part fills its pages exactly, so the second starts at a page's first entry.
  const std::uint32_t pages = (count + perPage - 1) / perPage;
  const std::uint32_t h = pages / 2;
  const std::uint32_t firstCount = h * perPage;
  std::uint32_t second = in;
  for (std::uint32_t i = 0; i < h; ++i) {
    HLockedPage page(a, second);
    if (!page) return 0;
    second = wordAt(page.bytes(), 1);
    if (second == 0) return 0;
  }
  std::uint32_t sortedA = 0;
  std::uint32_t sortedB = 0;
  if (mergeSortPageList(storage, in, sortedA, firstCount, keys) == 0) return 0;
  if (mergeSortPageList(storage, second, sortedB, count - firstCount, keys) == 0) {
    if (sortedA != in) freePageList(storage, sortedA, nullptr);
    return 0;
  }
  const int merged = mergePageLists(storage, sortedA, firstCount, sortedB, count - firstCount, keys, out);
  // A part sorted in place still lies in the caller's pages, and its chain may run on into the
  // rest of the input, so it must not be freed here.
  if (sortedA != in) freePageList(storage, sortedA, nullptr);
  if (sortedB != second) freePageList(storage, sortedB, nullptr);
  return merged;
}
