/*
 * Tests growable arrays of plain values: single ints, pairs and triples. Each array copies
 * elements into its own storage and gives a default element for an index outside the count. The
 * tests follow growth, resizing, insertion and removal, and check that an element can be added
 * from the array's own storage even when growth replaces it.
 */
#include "foundation/containers/HValueArray.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/containers/HPairArray.h"
#include "foundation/containers/HTripleArray.h"
#include "foundation/containers/arrayClear.h"

namespace {
// Copies just the counted elements, so slots kept beyond the count do not show up in comparisons.
std::vector<int> valuesOf(const HValueArray& array) {
  std::vector<int> values;
  for (int i = 0; i < array.count(); ++i) values.push_back(*array.at(i));
  return values;
}
}  // namespace

TEST(HValueArray, GrowsByExactlyGrowBy) {
  struct Case {
    int capacity, growBy;
    int start, afterFirst, afterSecond;
  };
  // A negative size means 20; a grow-by of 0 still makes room.
  const Case cases[] = {{-1, -1, 20, 40, 60}, {0, 5, 0, 5, 10}, {3, 0, 3, 23, 43}, {0, 0, 0, 20, 40}};
  for (const Case& c : cases) {
    HValueArray array(c.capacity, c.growBy);
    EXPECT_EQ(array.capacity(), c.start);
    for (int i = 0; i <= c.start; ++i) array.addValue(i);
    EXPECT_EQ(array.capacity(), c.afterFirst) << c.capacity << "/" << c.growBy;
    while (array.count() <= c.afterFirst) array.addValue(array.count());
    EXPECT_EQ(array.capacity(), c.afterSecond) << c.capacity << "/" << c.growBy;
    // Reading everything back shows that both growths carried the old elements over.
    for (int i = 0; i < array.count(); ++i) ASSERT_EQ(*array.at(i), i);
  }
}

TEST(HValueArray, OutOfRangeGivesTheDefaultElement) {
  HValueArray array(2, 2);
  EXPECT_EQ(*array.at(0), 0);  // the default starts at zero
  array.setDefaultValue(-1);
  array.addValue(5);
  // Both bad indexes give the address of the same default element. Index 1 is within the capacity
  // of 2 but not within the count of 1, and the count decides.
  EXPECT_EQ(array.at(-1), array.at(1));
  EXPECT_NE(array.at(-1), nullptr);
  EXPECT_EQ(*array.at(-1), -1);
  EXPECT_EQ(*array.at(0), 5);
  EXPECT_EQ(array.removeAt(1), 0);
  EXPECT_EQ(array.removeAt(-1), 0);
}

TEST(HValueArray, SetSizeAndFill) {
  HValueArray array(-1, -1);
  array.setDefaultValue(7);
  array.setSize(5, true);
  EXPECT_EQ(valuesOf(array), (std::vector<int>{7, 7, 7, 7, 7}));
  array.setSize(2, false);
  EXPECT_EQ(valuesOf(array), (std::vector<int>{7, 7}));
  array.setSize(-3, true);  // ignored
  EXPECT_EQ(array.count(), 2);
  *array.at(1) = 9;
  array.setSize(30, true);  // past the capacity: exactly n
  EXPECT_EQ(array.capacity(), 30);
  // Only the slots from 2 to 29 are filled with the default. Elements that were already counted
  // keep their values.
  EXPECT_EQ(*array.at(1), 9);
  EXPECT_EQ(*array.at(29), 7);
  int three = 3;
  array.fill(&three);
  EXPECT_EQ(*array.at(0), 3);
  EXPECT_EQ(*array.at(29), 3);
  EXPECT_EQ(*array.at(30), 7);  // the default is not filled
}

TEST(HValueArray, InsertRemoveAndClear) {
  HValueArray array(1, 1);
  int values[] = {1, 2, 3};
  // The contents go from {2} to {1, 2}, then {1, 2, 3}, and the last insertion moves the tail up
  // to give {1, 3, 2, 3}.
  array.insertAt(5, &values[1]);   // past the end appends
  array.insertAt(-2, &values[0]);  // before the start inserts at 0
  array.insertAt(2, &values[2]);
  array.insertAt(1, &values[2]);
  EXPECT_EQ(valuesOf(array), (std::vector<int>{1, 3, 2, 3}));
  EXPECT_EQ(array.removeAt(0), 1);
  EXPECT_EQ(valuesOf(array), (std::vector<int>{3, 2, 3}));
  int* first = array.at(0);
  int capacity = array.capacity();
  arrayClear(array);
  EXPECT_EQ(array.count(), 0);
  EXPECT_EQ(array.capacity(), capacity);
  array.addValue(8);
  EXPECT_EQ(array.at(0), first);  // the storage was kept
}

TEST(HValueArray, AddsItsOwnElementAcrossGrowth) {
  HValueArray array(1, 1);
  array.addValue(42);
  array.add(array.at(0));  // the source slot is freed by the growth
  // This insertion grows the array and also shifts its elements, so the source value has to be
  // secured before either happens.
  array.insertAt(0, array.at(1));
  EXPECT_EQ(valuesOf(array), (std::vector<int>{42, 42, 42}));
}

TEST(HPairArray, DefaultPairAndStorageAreZero) {
  HPairArray pairs(-5, -5);
  EXPECT_EQ(pairs.capacity(), 20);
  // The array is still empty, so all three indexes are out of range and give the zero pair.
  for (int i : {-1, 0, 20}) {
    EXPECT_EQ(pairs.at(i)->first, 0);
    EXPECT_EQ(pairs.at(i)->second, 0);
  }
  // addPair returns the array, which allows the calls to be chained.
  pairs.addPair(1, 2).addPair(3, 4);
  HPair middle(5, 6);
  pairs.insertAt(1, &middle);
  EXPECT_EQ(pairs.count(), 3);
  EXPECT_EQ(pairs.at(1)->first, 5);
  EXPECT_EQ(pairs.at(2)->second, 4);
  EXPECT_EQ(pairs.removeAt(0), 1);
  EXPECT_EQ(pairs.at(0)->second, 6);
  // Two pairs are left after the removal, so index 2 gives the zero pair and not the old {3, 4}.
  EXPECT_EQ(pairs.at(2)->first, 0);
}

TEST(HPairArray, Distance) {
  struct Case {
    int first, second, distance;
  };
  // The distance is the absolute difference, so the order of the two values does not matter: {10,
  // 4} and {4, 10} both give 6.
  const Case cases[] = {{10, 4, 6}, {4, 10, 6}, {-3, 3, 6}, {7, 7, 0}};
  for (const Case& c : cases) EXPECT_EQ(HPair(c.first, c.second).distance(), c.distance) << c.first << "," << c.second;
}

TEST(HTripleArray, KeepsTriplesInOrderAcrossGrowth) {
  HTripleArray triples(1, 0);
  EXPECT_EQ(triples.at(0)->third, 0);
  // With a grow-by of 0 the capacity goes from 1 to 21 and then to 41, so the 25 triples live
  // through two growths.
  for (int i = 0; i < 25; ++i) triples.addTriple(i, i * 2, i * 3);
  EXPECT_EQ(triples.count(), 25);
  EXPECT_EQ(triples.capacity(), 41);
  for (int i = 0; i < 25; ++i) {
    const HTriple* t = triples.at(i);
    ASSERT_EQ(t->first, i);
    ASSERT_EQ(t->second, i * 2);
    ASSERT_EQ(t->third, i * 3);
  }
  EXPECT_EQ(triples.at(25)->second, 0);
}
