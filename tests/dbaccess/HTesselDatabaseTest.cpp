#include "dbaccess/engine/HTesselDatabase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "dbaccess/engine/HOpenDatabase.h"
#include "foundation/containers/HPtrArray.h"

namespace {

void fillItem(Item& item, std::int32_t id, const char* name) {
  item.id = id;
  delete[] item.name;
  item.name = new char[std::strlen(name) + 1];
  std::strcpy(item.name, name);
  item.amount = id + 0.25;
  item.day.setDate(3, 4, 2001);
  item.stamp = HDateTime(2002, 5, 6, 7, 8, 9, 10);
  delete[] item.note;
  const std::string note = std::string("note of ") + name + std::string(40, 'n');
  item.note = new char[note.size() + 1];
  std::strcpy(item.note, note.c_str());
  setStream(item.data, std::string("\x01\x00\x02raw", 6));
  setStream(item.blob, std::string(50, 'b') + name);
}

std::vector<std::int32_t> idsOf(ItemArray* items) {
  std::vector<std::int32_t> ids;
  for (int i = 0; items && i < items->count(); ++i) ids.push_back(items->at(i)->id);
  return ids;
}

}  // namespace

// Every kind of value goes in as a literal or a parameter and comes back
// unchanged: texts, integers, reals, dates with and without the time, long
// texts and long bytes longer than one chunk, raw bytes with a NUL.
TEST_F(DriverTest, EveryKindOfValueComesBack) {
  makeItemTable();
  ItemMapping mapping;
  Item item;
  fillItem(item, 7, "seven");
  ASSERT_EQ(database->insert(&mapping, &item, nullptr), 1) << reports.text();
  Item back;
  ASSERT_EQ(database->selectOne(&mapping, &back, nullptr, "WHERE id = %d", 7), 1) << reports.text();
  EXPECT_EQ(back.id, 7);
  EXPECT_STREQ(back.name, "seven");
  EXPECT_DOUBLE_EQ(back.amount, 7.25);
  EXPECT_EQ(back.day.dayNumber(), item.day.dayNumber());
  EXPECT_EQ(HDateTime::compare(&back.stamp, &item.stamp), 0);
  EXPECT_STREQ(back.note, item.note);
  EXPECT_EQ(streamText(back.data), streamText(item.data));
  EXPECT_EQ(streamText(back.blob), streamText(item.blob));
  EXPECT_EQ(reports.length(), 0) << reports.text();
}

// NULLs come back as the empty form of each kind.
TEST_F(DriverTest, NullsComeBackEmpty) {
  makeItemTable();
  ASSERT_EQ(database->executeFormatted("%s", "INSERT INTO item (id,name,amount,day,stamp,note,data,blob) VALUES (3,null,null,null,null,null,null,null)"), 1) << reports.text();
  ItemMapping mapping;
  Item back;
  fillItem(back, 1, "old");
  ASSERT_EQ(database->selectOne(&mapping, &back, nullptr, "WHERE id = %d", 3), 1) << reports.text();
  EXPECT_TRUE(back.name == nullptr || back.name[0] == '\0');
  EXPECT_EQ(back.amount, 0.0);
  EXPECT_EQ(back.data.contentSize(), 0);
  EXPECT_EQ(back.blob.contentSize(), 0);
}
