/*
 * Checks that entries written to a chain of database pages come back in order, that pages and
 * records are released separately, and that sorting loses no record. Entries start at word 2 of a
 * page and word 1 links to the next page, so a page of W words holds W-2 entries. The tests pass
 * the entry count to readAll, which reads through a cursor until its end flag. makeRecords builds
 * records with a key and an index tag, and valueAt reads them back to judge the sorted order.
 */
#include "dbengine/storage/pageLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "StorageFixture.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/typedValues.h"

namespace {

// The caller's total bounds the read, not the length of the chain: with 31 entries stored, a total
// of 3 returns the first three and 0 returns none. The end flag arrives with a successful return.
std::vector<std::uint32_t> readAll(HStorage& storage, std::uint32_t first, std::uint32_t total) {
  HPageListCursor cursor;
  std::vector<std::uint32_t> values;
  EXPECT_EQ(cursor.open(storage, first, total), 1);
  for (;;) {
    std::uint32_t value = 0;
    int end = 0;
    EXPECT_EQ(cursor.read(value, end), 1);
    if (end != 0) break;
    values.push_back(value);
  }
  return values;
}

int pagesOf(TestDatabase& db, std::uint32_t first) {
  int pages = 0;
  for (std::uint32_t page = first; page != 0; ++pages) {
    std::uint8_t* bytes = db.alloc().lockPage(page);
    const std::uint32_t next = dataFile::wordAt(bytes, 1);
    db.alloc().unlockPage(page);
    page = next;
  }
  return pages;
}

// Records of one INTEGER key (null for NULL) and a tag to tell equal keys apart.
std::vector<std::uint32_t> makeRecords(HStorage& storage, const std::vector<const std::int32_t*>& keys) {
  std::vector<std::uint32_t> records;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::int32_t tag = static_cast<std::int32_t>(i);
    // The tag becomes column 2 and equals the record's index in keys, so a sorted result can be
    // mapped back to input positions.
    const HTypedValue values[] = {{kTypeInteger, keys[i]}, {kTypeInteger, &tag}};
    records.push_back(createRecord(storage, values, 2, 0));
  }
  return records;
}

std::int32_t valueAt(TestDatabase& db, std::uint32_t record, int position) {
  std::uint8_t* bytes = db.alloc().lock(record);
  // Columns count from 1 and column 1 sits in word 2, hence position + 1. The word is the address
  // of the value's own element, or 0 for NULL, which comes back as INT32_MIN and so compares below
  // the test keys.
  const std::uint32_t element = dataFile::wordAt(bytes, position + 1);
  db.alloc().unlock(record);
  if (element == 0) return INT32_MIN;
  std::uint8_t* value = db.alloc().lock(element);
  const std::int32_t v = static_cast<std::int32_t>(dataFile::wordAt(value, 0));
  db.alloc().unlock(element);
  return v;
}

const HColumnDesc kKey[] = {{HString(), kTypeInteger, 1, 1}};

}  // namespace

TEST(pageLists, CursorWritesAcrossPagesAndStopsAtTheTotal) {
  TestDatabase db(7);
  // With exponent 7 a page has 32 words, so perPage is 30 and the 31st write has to link a second
  // page.
  const int perPage = db.w() - 2;
  HPageListCursor writer;
  ASSERT_EQ(writer.openNew(db.storage), 1);
  std::vector<std::uint32_t> written;
  for (int i = 0; i < perPage; ++i) written.push_back(1000u + static_cast<std::uint32_t>(i));
  for (std::uint32_t v : written) ASSERT_EQ(writer.write(v), 1);
  const std::uint32_t first = writer.firstPage();
  EXPECT_EQ(pagesOf(db, first), 1);
  written.push_back(7);
  ASSERT_EQ(writer.write(7), 1);
  EXPECT_EQ(pagesOf(db, first), 2) << "the (W-1)-th entry opens a second page";
  EXPECT_EQ(writer.total(), static_cast<std::uint32_t>(perPage + 1));
  writer.close();
  EXPECT_EQ(readAll(db.storage, first, static_cast<std::uint32_t>(perPage + 1)), written);
  EXPECT_EQ(readAll(db.storage, first, 3), std::vector<std::uint32_t>(written.begin(), written.begin() + 3));
  EXPECT_TRUE(readAll(db.storage, first, 0).empty());
  ASSERT_EQ(freePageList(db.storage, first, nullptr), 1);
  EXPECT_EQ(db.alloc().lockPage(first), nullptr) << "the pages are free";
}

TEST(pageLists, AppendFillsTheFirstEmptyEntry) {
  TestDatabase db(7);
  const std::uint32_t list = createPageList(db.storage);
  ASSERT_NE(list, 0u);
  const int n = 2 * (db.w() - 2) + 3;
  for (int i = 1; i <= n; ++i) ASSERT_EQ(appendToPageList(db.storage, list, static_cast<std::uint32_t>(i)), 1);
  EXPECT_EQ(pagesOf(db, list), 3);
  // An entry that its owner cleared is taken by the next append.
  std::uint8_t* bytes = db.alloc().lockPage(list);
  // Word 5 is entry 3, because entries start at word 2; hence 999 is expected in values[3]. Append
  // takes a stored 0 for an empty entry.
  dataFile::setWordAt(bytes, 5, 0);
  db.alloc().setPageDirty(list);
  db.alloc().unlockPage(list);
  ASSERT_EQ(appendToPageList(db.storage, list, 999), 1);
  std::vector<std::uint32_t> values = readAll(db.storage, list, static_cast<std::uint32_t>(n));
  EXPECT_EQ(values[3], 999u);
  EXPECT_EQ(values.back(), static_cast<std::uint32_t>(n));
}

TEST(pageLists, FreeingWithTypesFreesTheRecords) {
  TestDatabase db(8);
  const std::int32_t k = 4;
  std::vector<std::uint32_t> records = makeRecords(db.storage, {&k, nullptr, &k});
  const std::uint32_t list = createPageList(db.storage);
  for (std::uint32_t r : records) appendToPageList(db.storage, list, r);
  const std::uint32_t kept = createPageList(db.storage);
  // records[0] is now in both lists, so freeing this one without types must leave it usable for
  // the other.
  appendToPageList(db.storage, kept, records[0]);
  ASSERT_EQ(freePageList(db.storage, kept, nullptr), 1);
  EXPECT_NE(db.alloc().lock(records[0]), nullptr) << "without types only the pages go";
  db.alloc().unlock(records[0]);
  const std::int32_t types[] = {kTypeInteger, kTypeInteger};
  const std::span<const std::int32_t> typeList(types);
  ASSERT_EQ(freePageList(db.storage, list, &typeList), 1);
  for (std::uint32_t r : records) EXPECT_EQ(db.alloc().free(r), 0);
}

TEST(pageLists, MergeSortOrdersRecordsOfAnyCount) {
  for (int e : {7, 8}) {
    TestDatabase db(e);
    const int perPage = db.w() - 2;
    for (int n : {0, 1, 4, 5, perPage, perPage + 1, 3 * perPage + 5, 700}) {
      std::mt19937 random(static_cast<unsigned>(n));
      std::vector<std::int32_t> pool(static_cast<std::size_t>(n));
      std::vector<const std::int32_t*> keys;
      for (int i = 0; i < n; ++i) {
        // Keys run from -25 to 24, so the larger counts hold many duplicates. pool has its full
        // size beforehand, because keys keeps pointers into it.
        pool[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(random() % 50) - 25;
        keys.push_back(random() % 10 == 0 ? nullptr : &pool[static_cast<std::size_t>(i)]);
      }
      std::vector<std::uint32_t> records = makeRecords(db.storage, keys);
      HPageListCursor writer;
      ASSERT_EQ(writer.openNew(db.storage), 1);
      for (std::uint32_t r : records) writer.write(r);
      const std::uint32_t list = writer.firstPage();
      writer.close();
      std::uint32_t sorted = 0;
      ASSERT_EQ(mergeSortPageList(db.storage, list, sorted, static_cast<std::uint32_t>(n), kKey), 1) << n;
      EXPECT_EQ(sorted == list, n <= perPage) << "in place exactly when the records fit one page, n=" << n;
      std::vector<std::uint32_t> out = readAll(db.storage, sorted, static_cast<std::uint32_t>(n));
      ASSERT_EQ(out.size(), records.size());
      // Sorted copies compare the two sets of addresses regardless of order; the loop below then
      // checks order by neighbouring keys.
      std::vector<std::uint32_t> a = out, b = records;
      std::sort(a.begin(), a.end());
      std::sort(b.begin(), b.end());
      EXPECT_EQ(a, b) << "every record once, n=" << n;
      for (std::size_t i = 1; i < out.size(); ++i)
        ASSERT_LE(valueAt(db, out[i - 1], 1), valueAt(db, out[i], 1)) << "NULL first, then ascending; n=" << n;
      // A one-page sort returns the list itself, and freeing both would release the same pages
      // twice.
      if (sorted != list) freePageList(db.storage, list, nullptr);
      freePageList(db.storage, sorted, nullptr);
    }
  }
}

TEST(pageLists, EqualKeysComeOutInTheMergeOrder) {
  TestDatabase db(8);
  struct Case {
    std::vector<std::int32_t> keys;
    std::vector<int> order;
  };
  const Case cases[] = {
      {{2, 1, 2}, {1, 0, 2}},
      {{5, 5, 5, 5, 5}, {2, 3, 4, 0, 1}},
      {{1, 1, 1, 1}, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    std::vector<const std::int32_t*> keys;
    for (const std::int32_t& k : c.keys) keys.push_back(&k);
    std::vector<std::uint32_t> records = makeRecords(db.storage, keys);
    std::vector<std::uint32_t> words = records;
    // Ties do not always keep their input order: four equal keys stay 0 1 2 3, but five come out
    // as 2 3 4 0 1. A change in how runs are merged fails here even if the keys are still
    // ascending.
    ASSERT_EQ(sortRecordArray(db.storage, words.data(), static_cast<int>(words.size()), kKey), 1);
    std::vector<int> order;
    for (std::uint32_t r : words) order.push_back(valueAt(db, r, 2));
    EXPECT_EQ(order, c.order);
  }
}
