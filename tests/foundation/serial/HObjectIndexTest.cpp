/*
 * Fills the index in ascending, descending and shuffled order, because the order of insertion
 * decides where the tree splits. Lookups go through a key entry that carries just an id, compared
 * by byId.
 */
#include "foundation/serial/HObjectIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "foundation/containers/comparators.h"
#include "foundation/serial/HTypeRegistry.h"

namespace {
int byId(const HObjectEntry* a, const HObjectEntry* b) { return compareInts(a->id, b->id); }

HObjectEntry* entryOf(int id) {
  HObjectEntry* entry = new HObjectEntry;
  entry->id = id;
  return entry;
}

// Compares the id of the result too, so a lookup that lands on a neighbouring entry counts as a
// miss.
bool contains(const HObjectIndex& index, int id) {
  HObjectEntry key;
  key.id = id;
  HObjectEntry* found = index.find(&key);
  return found && found->id == id;
}
}  // namespace

TEST(HObjectIndex, FindsEveryInsertedEntry) {
  std::vector<int> ascending, descending, shuffled;
  // The ids are the even numbers 2 to 600, which leaves odd gaps such as 301 and 599 for the
  // lookups that must fail, besides ids below and above the range.
  for (int i = 1; i <= 300; ++i) ascending.push_back(i * 2);
  descending.assign(ascending.rbegin(), ascending.rend());
  shuffled = ascending;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  for (const std::vector<int>* order : {&ascending, &descending, &shuffled}) {
    // The test does not delete what entryOf allocates; this flag hands the entries to the index.
    HObjectIndex index(byId, HObjectIndex::kOwnsEntries);
    EXPECT_FALSE(contains(index, 2));
    std::vector<int> inserted;
    for (int id : *order) {
      index.insert(entryOf(id));
      inserted.push_back(id);
      // Each new entry and every earlier one stays reachable as the tree
      // splits, also an entry smaller than all before it.
      if (inserted.size() % 37 == 0 || inserted.size() < 12) {
        for (int known : inserted) ASSERT_TRUE(contains(index, known)) << known;
      }
    }
    for (int id : *order) EXPECT_TRUE(contains(index, id)) << id;
    for (int absent : {0, 1, 3, 301, 599, 601, -5}) EXPECT_FALSE(contains(index, absent)) << absent;
  }
}
