/*
 * Tests the ordered index on a database in memory, from single nodes up to random changes and a
 * failing insert. The index stores row numbers and not keys: it is a tree in which inner nodes
 * have two or three children and leaves stand at one depth. The fixture stores rows first and
 * indexes them in a separate step, remembering each key so that the order can be worked out
 * independently. Most checks read the raw node words, so they depend on the node layout as well as
 * on the results.
 */
#include "dbengine/storage/orderedIndexes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "StorageFixture.h"
#include "dbengine/storage/HKeyValues.h"
#include "dbengine/storage/dataFileFormat.h"
#include "dbengine/storage/relations.h"
#include "dbengine/storage/typedValues.h"
#include "foundation/time/HDateTime.h"

namespace {

using dataFile::wordAt;

const HColumnDesc kIntKey[] = {{HString(), kTypeInteger, 1, 1}};

// A table of rows with one INTEGER column (NULL allowed) and its index.
struct IndexDb : TestDatabase {
  explicit IndexDb(int exponent = 10) : TestDatabase(exponent) {
    const HTypedValue catalog[] = {{kTypeVarchar, "T"}, {kTypeRelation, nullptr}};
    tableRow = createRecord(storage, catalog, 2, 0);
    std::uint8_t* bytes = alloc().lock(tableRow);
    relation = wordAt(bytes, 3);
    alloc().unlock(tableRow);
    // A handle of one word. It reads as 0 while the index is empty and otherwise holds the address
    // of the root node.
    handle = alloc().alloc(4);
  }

  // Stores a row without indexing it; insert does that with the number returned here.
  std::int32_t addRow(const std::int32_t* key) {
    const HTypedValue values[] = {{kTypeInteger, key}};
    std::int32_t row = -1;
    std::uint32_t record = 0;
    EXPECT_EQ(storeRow(storage, tableRow, values, 1, 0, row, record), 1);
    // NULL is remembered as the smallest integer because the index sorts NULL before the numbers.
    // A test must therefore not use INT_MIN as a real key.
    keys[row] = key != nullptr ? *key : INT_MIN;
    return row;
  }
  bool insert(std::int32_t row) { return indexInsert(storage, handle, relation, row, kIntKey) == 1; }
  bool remove(std::int32_t row) { return indexRemove(storage, handle, relation, row, kIntKey) == 1; }
  std::uint32_t root() {
    std::uint8_t* bytes = alloc().lock(handle);
    const std::uint32_t r = wordAt(bytes, 0);
    alloc().unlock(handle);
    return r;
  }
  // Copies the eight words of a node so that no lock stays behind. Word 0 is the row number in a
  // leaf and 0xFFFFFFFF in an inner node; words 1 to 3 are the children, word 4 is the parent, and
  // words 5 to 7 are the smallest row under each child.
  std::vector<std::uint32_t> node(std::uint32_t address) {
    std::uint8_t* bytes = alloc().lock(address);
    std::vector<std::uint32_t> w;
    for (int k = 0; k < 8; ++k) w.push_back(wordAt(bytes, k));
    alloc().unlock(address);
    return w;
  }

  // Checks the tree's shape and returns its rows in leaf order.
  std::vector<std::int32_t> checkedRows() {
    std::vector<std::int32_t> rows;
    int leafDepth = -1;
    if (root() != 0) {
      EXPECT_EQ(node(root())[4], 0u) << "the root has no parent";
      check(root(), 0, 0, leafDepth, rows);
    }
    return rows;
  }
  // Walks down from left to right and returns the first row of the subtree, which the caller
  // compares with the word it keeps for that child. The first leaf reached sets leafDepth, and
  // later leaves must match it.
  std::uint32_t check(std::uint32_t address, std::uint32_t parent, int depth, int& leafDepth,
                      std::vector<std::int32_t>& rows) {
    const std::vector<std::uint32_t> w = node(address);
    EXPECT_EQ(w[4], parent) << "parent word of " << address;
    if (w[0] != 0xFFFFFFFFu) {
      if (leafDepth < 0) leafDepth = depth;
      EXPECT_EQ(depth, leafDepth) << "all leaves at one depth";
      rows.push_back(static_cast<std::int32_t>(w[0]));
      return w[0];
    }
    EXPECT_NE(w[1], 0u);
    EXPECT_NE(w[2], 0u);
    // A third child is optional. When it is missing, its row word must hold 0xFFFFFFFF and not an
    // old row number.
    const int kids = w[3] != 0 ? 3 : 2;
    if (kids == 2) {
      EXPECT_EQ(w[7], 0xFFFFFFFFu);
    }
    std::uint32_t smallest = 0;
    for (int i = 0; i < kids; ++i) {
      const std::uint32_t s = check(w[static_cast<std::size_t>(1 + i)], address, depth + 1, leafDepth, rows);
      EXPECT_EQ(w[static_cast<std::size_t>(5 + i)], s) << "smallest row of child " << i;
      if (i == 0) smallest = s;
    }
    return smallest;
  }
  std::vector<std::int32_t> expected(const std::set<std::int32_t>& indexed) {
    std::vector<std::int32_t> rows(indexed.begin(), indexed.end());
    // The set gives the rows in ascending order and a stable sort keeps that order among equal
    // keys, which is the order the index must have.
    std::stable_sort(rows.begin(), rows.end(), [&](std::int32_t a, std::int32_t b) { return keys[a] < keys[b]; });
    return rows;
  }
  // Every node's words, to tell whether a failed change touched the tree.
  std::map<std::uint32_t, std::vector<std::uint32_t>> snapshot() {
    std::map<std::uint32_t, std::vector<std::uint32_t>> nodes;
    std::vector<std::uint32_t> todo;
    if (root() != 0) todo.push_back(root());
    while (!todo.empty()) {
      const std::uint32_t a = todo.back();
      todo.pop_back();
      nodes[a] = node(a);
      if (nodes[a][0] == 0xFFFFFFFFu)
        for (int i = 1; i <= 3; ++i)
          if (nodes[a][static_cast<std::size_t>(i)] != 0) todo.push_back(nodes[a][static_cast<std::size_t>(i)]);
    }
    // No node has address 0, so that entry is free to hold the root address; a moved root then
    // shows up in the comparison too.
    nodes[0] = {root()};
    return nodes;
  }

  std::uint32_t tableRow = 0;
  std::uint32_t relation = 0;
  std::uint32_t handle = 0;
  std::map<std::int32_t, std::int32_t> keys;
};

// Follows a cursor from the first match to the end and returns the rows in the order met. At each
// stop the record address in the cursor must agree with a lookup by row number; at the end the row
// number is -1 and the address is 0.
std::vector<std::int32_t> seekAll(IndexDb& db, const HKeyValues& key) {
  HIndexCursor cursor(db.relation, &key, kIntKey);
  std::vector<std::int32_t> rows;
  EXPECT_EQ(indexSeek(db.storage, db.handle, cursor), 1);
  while (cursor.rowNumber >= 0) {
    std::uint32_t record = 0;
    EXPECT_EQ(getRow(db.storage, db.relation, cursor.rowNumber, record), 1);
    EXPECT_EQ(cursor.rowElement, record);
    rows.push_back(cursor.rowNumber);
    EXPECT_EQ(indexNext(db.storage, cursor), 1);
  }
  EXPECT_EQ(cursor.rowElement, 0u);
  EXPECT_EQ(indexNext(db.storage, cursor), 1) << "the end stays the end";
  EXPECT_EQ(cursor.rowNumber, -1);
  return rows;
}

}  // namespace

TEST(orderedIndexes, FirstRowsShapeTheTree) {
  IndexDb db;
  const std::int32_t k[] = {40, 10, 30, 20};
  for (const std::int32_t& key : k) db.addRow(&key);
  ASSERT_TRUE(db.insert(0));
  const std::uint32_t leaf = db.root();
  // A lone leaf: row 0 in word 0, no children, no parent, and the three row words unused.
  EXPECT_EQ(db.node(leaf), (std::vector<std::uint32_t>{0, 0, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}));
  ASSERT_TRUE(db.insert(1));
  EXPECT_EQ(db.root(), leaf) << "the root turns into an inner node";
  std::vector<std::uint32_t> root = db.node(leaf);
  EXPECT_EQ(root[0], 0xFFFFFFFFu);
  EXPECT_EQ(root[3], 0u);
  // Row 1 has key 10 and row 0 has key 40, so row 1 becomes the left child.
  EXPECT_EQ(root[5], 1u);
  EXPECT_EQ(root[6], 0u);
  ASSERT_TRUE(db.insert(2));
  EXPECT_EQ(db.node(db.root())[7], 0u) << "row 0 (key 40) is the largest";
  ASSERT_TRUE(db.insert(3));
  EXPECT_NE(db.root(), leaf) << "the fourth row splits";
  // A node has room for three children, so the fourth row needs a second node and a new root above
  // both. Keys 10, 20, 30 and 40 belong to rows 1, 3, 2 and 0.
  EXPECT_EQ(db.checkedRows(), (std::vector<std::int32_t>{1, 3, 2, 0}));
  EXPECT_FALSE(db.insert(3)) << "a row stands once";
}

TEST(orderedIndexes, RandomInsertsAndRemovesKeepTheTreeSound) {
  // Exponent 8 gives pages of 256 bytes, so the rows and nodes are spread over many pages.
  IndexDb db(8);
  std::mt19937 random(26);
  std::vector<std::int32_t> pool(600);
  std::set<std::int32_t> indexed;
  for (std::size_t i = 0; i < pool.size(); ++i) {
    // With 40 different keys for 600 rows, and about one row in eight NULL, equal keys are common
    // and the row number has to settle their order.
    pool[i] = static_cast<std::int32_t>(random() % 40);
    const std::int32_t row = db.addRow(random() % 8 == 0 ? nullptr : &pool[i]);
    ASSERT_TRUE(db.insert(row)) << db.messages.text();
    indexed.insert(row);
    if (random() % 4 == 0) {
      auto victim = indexed.begin();
      std::advance(victim, static_cast<long>(random() % indexed.size()));
      ASSERT_TRUE(db.remove(*victim));
      indexed.erase(victim);
    }
    // The full check visits the whole tree, so it runs at intervals and once more after the loop.
    if (i % 97 == 0) {
      ASSERT_EQ(db.checkedRows(), db.expected(indexed)) << i;
    }
  }
  ASSERT_EQ(db.checkedRows(), db.expected(indexed));
  std::vector<std::int32_t> order(indexed.begin(), indexed.end());
  std::shuffle(order.begin(), order.end(), random);
  for (std::size_t i = 0; i < order.size(); ++i) {
    ASSERT_TRUE(db.remove(order[i])) << order[i];
    indexed.erase(order[i]);
    EXPECT_FALSE(db.remove(order[i])) << "removed already";
    if (i % 53 == 0) {
      ASSERT_EQ(db.checkedRows(), db.expected(indexed)) << i;
    }
  }
  // Removing the last row must clear the handle, not leave an empty node behind.
  EXPECT_EQ(db.root(), 0u) << "empty again";
}

TEST(orderedIndexes, SeekFindsEqualRowsInRowOrder) {
  IndexDb db;
  const std::int32_t five = 5, seven = 7;
  for (int i = 0; i < 40; ++i) db.addRow(i % 3 == 0 ? &five : &seven);
  db.addRow(nullptr);
  // Builds the index from the rows already stored and returns a new handle, which replaces the
  // fixture's empty one. The NULL row is included, which makes 41 entries.
  const std::uint32_t built = buildIndex(db.storage, db.tableRow, kIntKey);
  ASSERT_NE(built, 0u) << db.messages.text();
  db.handle = built;
  EXPECT_EQ(db.checkedRows().size(), 41u);
  struct Case {
    const std::int32_t* key;
    std::vector<std::int32_t> rows;
  };
  std::vector<std::int32_t> fives, sevens;
  for (int i = 0; i < 40; ++i) (i % 3 == 0 ? fives : sevens).push_back(i);
  const std::int32_t six = 6, zero = 0;
  // Six lies between the stored keys and zero below them, so both the middle and the front of the
  // tree are searched without a match. The NULL key finds nothing, although a NULL row is indexed.
  const Case cases[] = {{&five, fives}, {&seven, sevens}, {&six, {}}, {&zero, {}}, {nullptr, {}}};
  for (const Case& c : cases) {
    HKeyValues key;
    key.addBorrowed(c.key);
    EXPECT_EQ(seekAll(db, key), c.rows) << (c.key != nullptr ? *c.key : -999);
    // Starts at a value that is neither a stored row nor -1, so a call that leaves it unset is
    // noticed.
    std::int32_t row = 99;
    ASSERT_EQ(indexFindRow(db.storage, db.handle, db.relation, key, kIntKey, row), 1);
    if (c.rows.empty()) {
      EXPECT_EQ(row, -1);
    } else {
      // The search may stop at whichever of the equal rows it meets first, so membership is tested
      // and not one number.
      EXPECT_TRUE(std::find(c.rows.begin(), c.rows.end(), row) != c.rows.end());
    }
  }
  // With the extra row number the search names one entry among equal keys.
  for (std::int32_t wanted : {sevens.front(), sevens[7], sevens.back(), 3}) {
    HKeyValues key;
    key.addBorrowed(&seven);
    key.addBorrowed(&wanted);
    std::int32_t row = 99;
    ASSERT_EQ(indexFindRow(db.storage, db.handle, db.relation, key, kIntKey, row), 1);
    // Row 3 has key 5, so the pair of key 7 and row 3 matches no entry.
    EXPECT_EQ(row, wanted == 3 ? -1 : wanted) << wanted;
  }
  // The NULL row is indexed and removable, just never found by a key.
  EXPECT_EQ(db.checkedRows().front(), 40);
  EXPECT_TRUE(db.remove(40));
  ASSERT_EQ(dropIndex(db.storage, db.handle), 1);
  // Handle 0 stands for no index, and dropping it counts as success.
  EXPECT_EQ(dropIndex(db.storage, 0), 1);
}

TEST(orderedIndexes, DateNullMatchesNoDate) {
  IndexDb db;
  const HColumnDesc dateKey[] = {{HString(), kTypeDate, 1, 1}};
  HDateTime when(2020, 2, 29, 12, 0, 0, 0), other(2021, 1, 1, 0, 0, 0, 0);
  const HDateTime* dates[] = {&when, nullptr, &other};
  for (const HDateTime* d : dates) {
    const HTypedValue values[] = {{kTypeDate, d}};
    std::int32_t row = -1;
    std::uint32_t record = 0;
    ASSERT_EQ(storeRow(db.storage, db.tableRow, values, 1, 0, row, record), 1);
    ASSERT_EQ(indexInsert(db.storage, db.handle, db.relation, row, dateKey), 1);
  }
  struct Case {
    const HDateTime* key;
    std::int32_t row;
  };
  // Row 1 holds the NULL date, yet a NULL key gives -1 and not 1.
  const Case cases[] = {{&when, 0}, {&other, 2}, {nullptr, -1}};
  for (const Case& c : cases) {
    HKeyValues key;
    key.addBorrowed(c.key);
    std::int32_t row = 99;
    ASSERT_EQ(indexFindRow(db.storage, db.handle, db.relation, key, dateKey, row), 1);
    EXPECT_EQ(row, c.row);
  }
}

TEST(orderedIndexes, AFailedInsertLeavesTheTreeAsItWas) {
  IndexDb db;
  std::vector<std::int32_t> keys(3);
  for (int i = 0; i < 3; ++i) {
    keys[static_cast<std::size_t>(i)] = i * 10;
    // Three rows fill the root, so the insert of key 15 further down cannot avoid a split.
    ASSERT_TRUE(db.insert(db.addRow(&keys[static_cast<std::size_t>(i)])));
  }
  const std::int32_t key = 15;
  const std::int32_t row = db.addRow(&key);
  // The next free node's link leads nowhere: the new leaf can be had, the
  // split's second node cannot.
  const std::uint32_t spare = db.alloc().alloc(32);
  ASSERT_EQ(db.alloc().free(spare), 1);
  std::uint8_t* bytes = db.alloc().lock(spare);
  dataFile::setWordAt(bytes, 0, 0x7FFFFF00u);
  db.alloc().setDirty(spare);
  db.alloc().unlock(spare);
  const auto before = db.snapshot();
  EXPECT_FALSE(db.insert(row));
  EXPECT_EQ(db.snapshot(), before);
  // The comparison of words shows that nothing was written to the nodes; this confirms that the
  // tree can still be walked in order.
  EXPECT_EQ(db.checkedRows(), (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_FALSE(db.remove(row)) << "a row that is not indexed";
  EXPECT_EQ(db.snapshot(), before);
}
