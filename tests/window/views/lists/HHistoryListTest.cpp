/*
 * Exercises a list of recent texts, newest first and held to a maximum, and its form in the
 * registry. There the entries are values named "1", "2" and so on under a "history" subkey, with
 * the maximum stored beside that subkey. Loading has to cope with gaps, stray names and a negative
 * maximum, and saving has to remove values left behind by a longer history.
 */
#include "window/views/lists/HHistoryList.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/io/HRegistry.h"
#include "foundation/process/HProgram.h"
#include "tests/support/registryTestArea.h"

namespace {
std::string entriesOf(const HHistoryList& list) {
  std::string out;
  for (int i = 0; i < list.entries.count(); ++i) out += std::string(out.empty() ? "" : ",") + list.entries.at(i);
  return out;
}

struct Stored {
  HRegistry registry;
  HRegistryKey* root = registry.openRoot(HRegistry::kCurrentUser, true);
  HRegistryKey* key = registry.openKey(root, RegistryTestArea::kTestKey);
};
}  // namespace

TEST(HHistoryList, RecordingPutsTheTextFirstOnceAndKeepsTheMaximum) {
  HHistoryList list(3);
  for (const char* text : {"c", "b", "a"}) list.record(text);
  ASSERT_EQ(entriesOf(list), "a,b,c");
  // A repeated text moves to the front instead of being added twice; the next new one, "d", pushes
  // out the oldest, "c".
  list.record("b");
  EXPECT_EQ(entriesOf(list), "b,a,c");
  list.record("d");
  EXPECT_EQ(entriesOf(list), "d,b,a");
  list.record(nullptr);
  EXPECT_EQ(entriesOf(list), "d,b,a");
  HHistoryList none(0);
  none.record("x");
  EXPECT_EQ(entriesOf(none), "");
}

TEST(HHistoryList, LoadKeepsNumberedValuesWithinTheMaximumInOrder) {
  HProgram program("history list test");
  RegistryTestArea area;
  Stored stored;
  ASSERT_NE(stored.key, nullptr);
  stored.registry.setInt(stored.key, "maxhistory", 5);
  HRegistryKey* history = stored.registry.openKey(stored.key, "history");
  stored.registry.setString(history, "7", "seven");
  stored.registry.setString(history, "3", "three");
  stored.registry.setString(history, "1", "one");
  stored.registry.setString(history, "x", "not a number");
  stored.registry.setString(history, "0", "zero");
  HHistoryList list(10);
  list.load(stored.registry, stored.key);
  EXPECT_EQ(list.maxhistory, 5);
  // With a maximum of 5, "7" is too high, "0" is too low and "x" is no number. The gap at "2"
  // closes up, and the order follows the numbers, not the order of writing.
  EXPECT_EQ(entriesOf(list), "one,three");

  stored.registry.setInt(stored.key, "maxhistory", -4);
  list.load(stored.registry, stored.key);
  EXPECT_EQ(list.maxhistory, 0) << "a negative maximum is none";
  EXPECT_EQ(entriesOf(list), "");
}

TEST(HHistoryList, SaveWritesNewestFirstAndDropsValuesBeyondTheEntries) {
  HProgram program("history list test");
  RegistryTestArea area;
  Stored stored;
  ASSERT_NE(stored.key, nullptr);
  HHistoryList list(4);
  for (const char* text : {"d", "c", "b", "a"}) list.record(text);
  list.save(stored.registry, stored.key);
  // The key now holds a,b,c,d. With the maximum lowered to 2, recording "e" leaves e,a, so the
  // second save has to delete "3" and "4".
  list.maxhistory = 2;
  list.record("e");
  list.save(stored.registry, stored.key);

  HRegistryKey* history = stored.registry.openKey(stored.key, "history");
  EXPECT_EQ(stored.registry.getInt(stored.key, "maxhistory", 0), 2);
  EXPECT_EQ(stored.registry.getStringTo(history, "1", "").text(), std::string("e"));
  EXPECT_EQ(stored.registry.getStringTo(history, "2", "").text(), std::string("a"));
  EXPECT_EQ(stored.registry.getStringTo(history, "3", "gone").text(), std::string("gone"))
      << "a shorter history must not read back longer";
  HHistoryList back(9);
  back.load(stored.registry, stored.key);
  EXPECT_EQ(entriesOf(back), "e,a");
}
