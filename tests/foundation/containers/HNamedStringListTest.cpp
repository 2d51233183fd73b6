#include "foundation/containers/HNamedStringList.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/text/heapStrings.h"

TEST(HNamedStringList, SetReplacesOrKeepsTheValueOfAName) {
  HNamedStringList list(HNamedListBase::kOwning, 10, 10);
  EXPECT_EQ(list.set("$PROGRAMDIR", strDup("C:\\old"), 0), 1);
  EXPECT_EQ(list.set("$PROGRAMDIR", strDup("C:\\new"), 0), 1);
  EXPECT_EQ(list.count(), 1);
  EXPECT_STREQ(list.find("$PROGRAMDIR"), "C:\\new");

  char* refused = strDup("C:\\kept?");
  EXPECT_EQ(list.set("$PROGRAMDIR", refused, 1), 0);
  EXPECT_STREQ(list.find("$PROGRAMDIR"), "C:\\new");
  delete[] refused;  // a value that was not stored stays the caller's

  // Names are case-sensitive: another case is another macro.
  EXPECT_EQ(list.set("$programdir", strDup("x"), 1), 1);
  EXPECT_EQ(list.count(), 2);
}

TEST(HNamedStringList, NullValueIsNotStored) {
  HNamedStringList list(HNamedListBase::kOwning, 10, 10);
  EXPECT_EQ(list.set("a", nullptr, 0), 0);
  EXPECT_EQ(list.count(), 0);
}

TEST(HNamedStringList, SettingTheHeldValueAgainKeepsItAlive) {
  HNamedStringList list(HNamedListBase::kOwning, 10, 10);
  char* value = strDup("same");
  list.set("a", value, 0);
  EXPECT_EQ(list.set("a", value, 0), 1);
  // Under ASan a freed value would fault here and again in the destructor.
  EXPECT_STREQ(list.find("a"), "same");
}

TEST(HNamedStringList, ListThatDoesNotOwnLeavesValuesAlone) {
  char first[] = "one";
  char second[] = "two";
  {
    HNamedStringList list(0, 10, 10);
    list.set("a", first, 0);
    list.set("a", second, 0);
    EXPECT_EQ(list.find("a"), second);
  }
  EXPECT_STREQ(first, "one");
}
