/*
 * Checks a table's rows kept as a tree of pages, from handing out row numbers to dropping the
 * tree. The root keeps its depth in the top three bits of word 0 and its slots from word 2 on,
 * while lower pages use their full W words, so W-2 rows fit at depth 0 and (W-2) x W at depth 1.
 * RelationDb creates one relation and wraps insertion and a full walk, whose results are compared
 * with expected numbers or a model map. The last tests reach a relation through its catalog row
 * and forge a full tree.
 */
#include "dbengine/storage/relations.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "StorageFixture.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/typedValues.h"

namespace {

// Rows are stood for by small distinct elements; their addresses are only
// compared here.
struct RelationDb : TestDatabase {
  // TestDatabase is constructed first, so storage is ready when the body creates the relation.
  explicit RelationDb(int exponent = 7) : TestDatabase(exponent) { relation = createRelation(storage); }

  std::int32_t insert(std::uint32_t record) {
    // -2 is neither a row number nor the -1 that a refused insert leaves, so an untouched result
    // shows.
    std::int32_t row = -2;
    EXPECT_EQ(insertRow(storage, relation, record, row), 1) << messages.text();
    return row;
  }
  std::map<std::int32_t, std::uint32_t> walk() {
    std::map<std::int32_t, std::uint32_t> rows;
    HRelationIterator it;
    int ok = firstRow(storage, relation, it);
    // The loop ends at the last row or on a failed step, and the check after it tells the two
    // apart. emplace fails if a row number is delivered twice.
    while (ok != 0 && it.atEnd(w()) == 0) {
      EXPECT_TRUE(rows.emplace(it.rowNumber(w()), it.current()).second);
      ok = nextRow(storage, it);
    }
    EXPECT_EQ(ok, 1);
    return rows;
  }
  std::uint32_t relation = 0;
};

}  // namespace

TEST(relations, RowNumbersAreHandedOutAsTheTreeGrows) {
  RelationDb db(7);
  const int w = db.w();
  ASSERT_NE(db.relation, 0u);
  // With W = 32 this fills rows 0 to 29, the root's whole capacity at depth 0.
  for (int r = 0; r <= w - 3; ++r) ASSERT_EQ(db.insert(100 + r), r);
  // Growth to depth 1 keeps rows 0..W-3 and frees W-1, then W-2.
  EXPECT_EQ(db.insert(1), w - 1);
  EXPECT_EQ(db.insert(2), w - 2);
  // The next leaf gives 2W-1 down to W.
  for (int r = 2 * w - 1; r >= w; --r) ASSERT_EQ(db.insert(3), r);
  std::uint32_t record = 0;
  ASSERT_EQ(getRow(db.storage, db.relation, 5, record), 1);
  EXPECT_EQ(record, 105u);

  // Row W+7 lives in the root's word 3, its leaf's word 7.
  std::uint32_t marker = 0;
  {
    std::uint8_t* root = db.alloc().lockPage(db.relation);
    // Row 39 is 32 + 7: quotient 1 picks the second child, which is word 3 because children start
    // at word 2, and remainder 7 is the word in the leaf.
    const std::uint32_t leaf = dataFile::wordAt(root, 3);
    std::uint8_t* leafBytes = db.alloc().lockPage(leaf);
    dataFile::setWordAt(leafBytes, 7, 777);
    marker = 777;
    db.alloc().setPageDirty(leaf);
    db.alloc().unlockPage(leaf);
    db.alloc().unlockPage(db.relation);
  }
  ASSERT_EQ(getRow(db.storage, db.relation, w + 7, record), 1);
  EXPECT_EQ(record, marker);
}

TEST(relations, DeletedRowsAreReusedAndFreeRowsRead0) {
  RelationDb db(7);
  for (int r = 0; r < 10; ++r) db.insert(50 + r);
  ASSERT_EQ(deleteRow(db.storage, db.relation, 5, nullptr), 1);
  // Starts non-zero so that the check below shows getRow cleared it.
  std::uint32_t record = 9;
  EXPECT_EQ(getRow(db.storage, db.relation, 5, record), 0);
  EXPECT_EQ(record, 0u);
  EXPECT_EQ(deleteRow(db.storage, db.relation, 5, nullptr), 0) << "a free row is not deleted twice";
  EXPECT_EQ(db.insert(99), 5);
  // Past (W-2) x W^0 rows at depth 0 there is no slot.
  EXPECT_EQ(getRow(db.storage, db.relation, db.w() - 2, record), 0);
  EXPECT_EQ(getRow(db.storage, db.relation, -1, record), 0);
  EXPECT_EQ(getRow(db.storage, db.relation, 0x7FFFFFFF, record), 0);
}

TEST(relations, IterationVisitsRowsInOrderThroughSeveralLevels) {
  RelationDb db(7);
  std::mt19937 random(14);
  std::map<std::int32_t, std::uint32_t> model;
  // Beyond 30 x 32 rows the tree has depth 2.
  for (std::uint32_t i = 1; i <= 2500; ++i) {
    const std::int32_t row = db.insert(i);
    // emplace fails if a number is handed out while its row is still live.
    ASSERT_TRUE(model.emplace(row, i).second) << row;
    if (random() % 3 == 0) {
      auto victim = model.begin();
      std::advance(victim, static_cast<long>(random() % model.size()));
      ASSERT_EQ(deleteRow(db.storage, db.relation, victim->first, nullptr), 1);
      model.erase(victim);
    }
  }
  EXPECT_EQ(db.walk(), model);
  // Changes are flushed before the reopen, so the second walk has to find the same rows in what
  // was stored.
  ASSERT_EQ(db.alloc().flush(), 1);
  db.reopen();
  EXPECT_EQ(db.walk(), model);
  for (const auto& [row, record] : model) ASSERT_EQ(deleteRow(db.storage, db.relation, row, nullptr), 1);
  EXPECT_TRUE(db.walk().empty());
}

TEST(relations, EmptyRelationEndsAtOnce) {
  RelationDb db(8);
  EXPECT_TRUE(db.walk().empty());
  db.insert(1);
  ASSERT_EQ(deleteRow(db.storage, db.relation, 0, nullptr), 1);
  EXPECT_TRUE(db.walk().empty());
  HRelationIterator it;
  EXPECT_EQ(it.atEnd(db.w()), 1);
}

TEST(relations, DropFreesPagesAndRowRecords) {
  RelationDb db(7);
  std::vector<std::uint32_t> records;
  // 100 rows exceed the 30 of a lone root, so the drop has leaves to free as well.
  for (int i = 0; i < 100; ++i) records.push_back(db.alloc().alloc(8));
  for (std::uint32_t r : records) db.insert(r);
  const std::uint32_t root = db.relation;
  ASSERT_EQ(dropRelation(db.storage, db.relation), 1);
  // The root goes last, so it is the next page handed out; the records are free.
  EXPECT_EQ(db.alloc().newPage(), root);
  for (std::uint32_t r : records) EXPECT_EQ(db.alloc().free(r), 0) << "freed with the relation already";
}

TEST(relations, StoreRowAndRemoveRowGoThroughTheCatalogRow) {
  RelationDb db(10);
  const char* name = "T";
  const HTypedValue catalog[] = {{kTypeVarchar, name}, {kTypeRelation, nullptr}};
  const std::uint32_t tableRow = createRecord(db.storage, catalog, 2, 0);
  ASSERT_NE(tableRow, 0u);
  const std::int32_t value = 42;
  const HTypedValue row[] = {{kTypeInteger, &value}, {kTypeVarchar, "abc"}};
  std::int32_t number = -2;
  std::uint32_t record = 0;
  ASSERT_EQ(storeRow(db.storage, tableRow, row, 2, 0x1234, number, record), 1) << db.messages.text();
  EXPECT_EQ(number, 0);
  std::uint8_t* bytes = db.alloc().lock(record);
  EXPECT_EQ(dataFile::wordAt(bytes, 0), 0x1234u);
  // Word 2 leads to the value of column 1. The address is kept to check, after removeRow, that the
  // value was freed too.
  const std::uint32_t integer = dataFile::wordAt(bytes, 2);
  db.alloc().unlock(record);
  int c = 1;
  ASSERT_EQ(compareIntegerWith(db.storage, integer, &value, c), 1);
  EXPECT_EQ(c, 0);

  const HTypedValue bad[] = {{kTypeInteger, &value}, {99, nullptr}};
  EXPECT_EQ(storeRow(db.storage, tableRow, bad, 2, 0, number, record), 0);
  EXPECT_EQ(number, -1);
  EXPECT_EQ(record, 0u);
  EXPECT_TRUE(db.said("Unknown type 99 of column\n"));

  const std::int32_t types[] = {kTypeInteger, kTypeVarchar};
  // Row 0 is named directly, because the refused storeRow set number to -1.
  ASSERT_EQ(removeRow(db.storage, tableRow, 0, types), 1);
  EXPECT_EQ(db.alloc().free(integer), 0) << "the row's values went with it";
}

TEST(relations, AFullTreeRefusesTheNextRow) {
  // A tree whose every inner entry is in use, forged with one page standing
  // for every page below the root. At depth 7 there is no deeper tree; at
  // depth 6 with 128-byte pages the next rows would pass 2^31.
  for (std::uint32_t depth : {7u, 6u}) {
    RelationDb db(7);
    const int w = db.w();
    const std::uint32_t filler = db.alloc().newPage();
    std::uint8_t* bytes = db.alloc().lockPage(filler);
    // Each word of the page leads back to the page itself, so a descent of any depth keeps finding
    // used entries.
    for (int k = 0; k < w; ++k) dataFile::setWordAt(bytes, k, filler);
    db.alloc().setPageDirty(filler);
    db.alloc().unlockPage(filler);
    bytes = db.alloc().lockPage(db.relation);
    // Three bits hold the depth, so 7 is the largest, and 7 << 29 | 5 is 0xE0000005. At depth 6
    // the slots number 30 x 32^6, well above 2^31, so there the row number is the limit.
    dataFile::setWordAt(bytes, 0, depth << 29 | 5);
    dataFile::setWordAt(bytes, 1, 0xFFFFFFFFu);
    for (int k = 2; k < w; ++k) dataFile::setWordAt(bytes, k, filler);
    db.alloc().setPageDirty(db.relation);
    db.alloc().unlockPage(db.relation);
    std::int32_t row = 0;
    EXPECT_EQ(insertRow(db.storage, db.relation, 1234, row), 0) << depth;
    EXPECT_EQ(row, -1);
    bytes = db.alloc().lockPage(db.relation);
    EXPECT_EQ(dataFile::wordAt(bytes, 0), depth << 29 | 5) << "the relation is as it was";
    EXPECT_EQ(dataFile::wordAt(bytes, 2), filler);
    db.alloc().unlockPage(db.relation);
  }
}
