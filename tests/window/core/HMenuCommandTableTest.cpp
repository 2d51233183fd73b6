/*
 * Checks that a command table hands out ids, runs the command behind an id, and stays in step with
 * its commands whichever side is destroyed first. Each command counts its runs in the test's own
 * variable.
 */
#include "window/core/HMenuCommandTable.h"

#include <gtest/gtest.h>

#include "foundation/notify/HCallback.h"
#include "window/core/HCommandItem.h"

namespace {
class Command : public HCommandItem {
 public:
  explicit Command(int* runs)
      : HCommandItem(new HMethodCallback(runs, [](void* r) { return ++*static_cast<int*>(r); })) {}
  void setDisabled(int) override {}
};
}  // namespace

TEST(HMenuCommandTable, IdsCountFromOneAndAreNeverReused) {
  int runs[3] = {};
  HMenuCommandTable table;
  Command* first = new Command(&runs[0]);
  Command* second = new Command(&runs[1]);
  EXPECT_EQ(table.add(first), 1);
  EXPECT_EQ(table.add(second), 2);
  delete second;  // the table hears of it and drops the command
  EXPECT_EQ(table.count(), 1);
  EXPECT_EQ(table.find(2), nullptr);
  EXPECT_EQ(table.dispatch(2), 0);
  Command* third = new Command(&runs[2]);
  // The id 2 stays retired although its command is gone, so an old id cannot reach a new command.
  EXPECT_EQ(table.add(third), 3);
  EXPECT_EQ(table.find(1), first);
  delete first;
  delete third;
  EXPECT_EQ(table.count(), 0);
}

TEST(HMenuCommandTable, DispatchRunsTheCommandOfTheId) {
  int runs[2] = {};
  HMenuCommandTable table;
  Command a(&runs[0]);
  Command b(&runs[1]);
  table.add(&a);
  table.add(&b);
  struct Case {
    int id;
    int result;
    int runsA;
    int runsB;
  };
  // The run counts add up from row to row, so the order matters. In the last row the callback
  // returns 2 but dispatch() still gives 1: it reports that a command was found.
  const Case cases[] = {{2, 1, 0, 1}, {1, 1, 1, 1}, {0, 0, 1, 1}, {3, 0, 1, 1}, {-1, 0, 1, 1}, {2, 1, 1, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(table.dispatch(c.id), c.result) << c.id;
    EXPECT_EQ(runs[0], c.runsA) << c.id;
    EXPECT_EQ(runs[1], c.runsB) << c.id;
  }
}

TEST(HMenuCommandTable, OutlivedByItsCommands) {
  int runs = 0;
  Command command(&runs);
  {
    HMenuCommandTable table;
    table.add(&command);
  }
  // The table left the command's listeners when it went.
  EXPECT_EQ(command.listeners().count(), 0);
}
