/*
 * Checks the two-way map between a row's index in the data and its position on screen. A rebuild
 * sorts the rows by a list of keys, reading the values through a table mapping, while inserts and
 * removals change the map in place without sorting again. After each step the shown order is
 * compared with one worked out by hand.
 */
#include "window/views/grid/HGridRowOrder.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/datamodel/HDataType.h"
#include "foundation/datamodel/HMemberLocator.h"
#include "foundation/datamodel/HTableMapping.h"

namespace {
// The mapping reaches these members by byte offset, 0 and 4, so their order and size must stay as
// they are.
struct Row {
  std::int32_t group;
  std::int32_t value;
};

// Lists the row at each position and checks on the way that looking the row up gives the position
// back.
std::vector<int> shown(const HGridRowOrder& order) {
  std::vector<int> rows;
  for (int p = 0; p < order.count(); ++p) {
    rows.push_back(order.rowAt(p));
    EXPECT_EQ(order.positionOf(order.rowAt(p)), p) << "the maps must stay inverse";
  }
  return rows;
}

// The rows are pointers into the vector, so it must not grow or move once they are taken.
struct Fixture {
  std::vector<Row> objects{{1, 5}, {0, 9}, {1, 2}, {0, 9}, {1, 5}};
  HPtrArray<void> rows;
  HTableMapping mapping;
  HPtrArray<HGridSortKey> keys{HPtrArrayBase::kOwning};
  Fixture() {
    for (Row& row : objects) rows.add(&row);
    mapping.addColumn("group", 0, 1);
    mapping.addColumn("value", 4, 1);
  }
};
}  // namespace

TEST(HGridRowOrder, SortKeysDecideAndEqualRowsKeepTheirOrder) {
  struct Case {
    std::vector<HGridSortKey> keys;
    std::vector<int> expected;
  };
  // A key is a column and whether it ascends. Values 5, 9, 2, 9, 5 ascending give rows 2, 0, 4, 1,
  // 3. Descending gives 1, 3, 0, 4, 2: equal rows keep their order and are not reversed. A second
  // key decides only within equal groups.
  const Case cases[] = {
      {{}, {0, 1, 2, 3, 4}},
      {{{1, 1}}, {2, 0, 4, 1, 3}},
      {{{1, 0}}, {1, 3, 0, 4, 2}},
      {{{0, 1}, {1, 0}}, {1, 3, 0, 4, 2}},
      {{{0, 0}, {1, 1}}, {2, 0, 4, 1, 3}},
  };
  for (const Case& c : cases) {
    // A new fixture for each case, because keys would otherwise pile up.
    Fixture f;
    for (const HGridSortKey& key : c.keys) f.keys.add(new HGridSortKey(key));
    HGridRowOrder order;
    order.rebuild(&f.rows, &f.mapping, f.keys);
    EXPECT_EQ(shown(order), c.expected) << c.keys.size();
  }
}

TEST(HGridRowOrder, InsertAndRemoveKeepThePermutation) {
  Fixture f;
  f.keys.add(new HGridSortKey{1, 1});
  HGridRowOrder order;
  order.rebuild(&f.rows, &f.mapping, f.keys);  // 2 0 4 1 3
  order.insertRow(1);                          // row 5 below position 0
  EXPECT_EQ(shown(order), (std::vector<int>{2, 5, 0, 4, 1, 3}));
  // insertRow takes a position but removeRow takes a row index. Row 0 leaves position 2, and 2, 5,
  // 4, 1, 3 each drop by one.
  order.removeRow(0);  // row 0 goes; later row indexes move down
  EXPECT_EQ(shown(order), (std::vector<int>{1, 4, 3, 0, 2}));
  order.removeRow(7);
  order.removeRow(-1);
  EXPECT_EQ(order.count(), 5);
  EXPECT_EQ(order.rowAt(5), -1);
  EXPECT_EQ(order.positionOf(-1), -1);
  HGridRowOrder empty;
  empty.rebuild(nullptr, &f.mapping, f.keys);
  EXPECT_EQ(empty.count(), 0);
  // The first row put into an empty order gets index 0.
  empty.insertRow(0);
  EXPECT_EQ(shown(empty), std::vector<int>{0});
}

TEST(HGridRowOrder, MembersThatCannotBeReachedOrderFirst) {
  struct Target {
    std::int32_t value;
  };
  struct Holder {
    Target* target;
  };
  Target three{3};
  Target one{1};
  std::vector<Holder> objects{{&three}, {nullptr}, {&one}, {nullptr}};
  HPtrArray<void> rows;
  for (Holder& holder : objects) rows.add(&holder);
  HTableMapping mapping;
  // Through the pointer to the target's value: no target, no member.
  HMemberPath* path = new HMemberPath(0);
  // The first offset finds the pointer in the holder, the second the value behind it.
  path->addOffset(0);
  mapping.addColumn("value", path, dataTypeForCode(1));
  HPtrArray<HGridSortKey> keys(HPtrArrayBase::kOwning);
  keys.add(new HGridSortKey{0, 1});
  HGridRowOrder order;
  order.rebuild(&rows, &mapping, keys);
  EXPECT_EQ(shown(order), (std::vector<int>{1, 3, 2, 0}));
  keys.at(0)->ascending = 0;
  order.rebuild(&rows, &mapping, keys);
  // Descending moves the unreachable rows to the end, with 1 still before 3.
  EXPECT_EQ(shown(order), (std::vector<int>{0, 2, 1, 3}));
}
