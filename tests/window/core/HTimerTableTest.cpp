#include "window/core/HTimerTable.h"

#include <gtest/gtest.h>

namespace {
// Stand-ins for timers: the table only stores and compares them.
HTimer* fake(int n) { return reinterpret_cast<HTimer*>(static_cast<std::uintptr_t>(0x1000 * n)); }
}  // namespace

TEST(HTimerTable, HandsOutTheLowestFreeIdFromOne) {
  HTimerTable table;
  EXPECT_EQ(table.allocate(fake(1)), 1);
  EXPECT_EQ(table.allocate(fake(2)), 2);
  EXPECT_EQ(table.allocate(fake(3)), 3);
  table.release(2, fake(2));
  EXPECT_EQ(table.at(2), nullptr);
  EXPECT_EQ(table.allocate(fake(4)), 2);
  EXPECT_EQ(table.at(2), fake(4));
  EXPECT_EQ(table.allocate(fake(5)), 4);
  EXPECT_EQ(table.at(1), fake(1));
  EXPECT_EQ(table.at(3), fake(3));
}

TEST(HTimerTable, UnknownIdsFindNothing) {
  HTimerTable table;
  EXPECT_EQ(table.at(0), nullptr);
  EXPECT_EQ(table.at(1), nullptr);
  table.allocate(fake(1));
  for (int id : {0, -1, 2, 1000}) EXPECT_EQ(table.at(id), nullptr) << id;
}

TEST(HTimerTable, ReleaseByAnotherTimerKeepsTheId) {
  HTimerTable table;
  int id = table.allocate(fake(1));
  // A timer that no longer holds the id (its slot was taken again) must not
  // free the new holder's id.
  table.release(id, fake(2));
  EXPECT_EQ(table.at(id), fake(1));
  table.release(0, nullptr);
  table.release(-3, fake(1));
  EXPECT_EQ(table.at(id), fake(1));
}
