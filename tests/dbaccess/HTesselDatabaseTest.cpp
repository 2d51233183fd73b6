#include "dbaccess/engine/HTesselDatabase.h"
#include "dbengine/storage/engineErrors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "dbaccess/engine/HOpenDatabase.h"
#include "dbaccess/schema/RDBDescColumn.h"
#include "foundation/containers/HPtrArray.h"
#include "foundation/io/HFileName.h"
#include "foundation/notify/HNotifyMessage.h"
#include "foundation/process/HProgram.h"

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
  ASSERT_EQ(
      database->executeFormatted(
          "%s",
          "INSERT INTO item (id,name,amount,day,stamp,note,data,blob) VALUES (3,null,null,null,null,null,null,null)"),
      1)
      << reports.text();
  ItemMapping mapping;
  Item back;
  fillItem(back, 1, "old");
  ASSERT_EQ(database->selectOne(&mapping, &back, nullptr, "WHERE id = %d", 3), 1) << reports.text();
  EXPECT_TRUE(back.name == nullptr || back.name[0] == '\0');
  EXPECT_EQ(back.amount, 0.0);
  EXPECT_EQ(back.data.contentSize(), 0);
  EXPECT_EQ(back.blob.contentSize(), 0);
}

namespace {
std::int32_t countOf(HDatabase& database, const char* table) {
  std::int32_t count = -1;
  database.countRows(&count, "FROM %s", table);
  return count;
}
}  // namespace

// The engine keeps at most 250 bytes in a RAW value on 1024-byte pages: a
// longer value is refused whole rather than cut.
TEST_F(DriverTest, RawValueLongerThanTheEngineTakesIsRefused) {
  makeItemTable();
  ItemMapping mapping;
  Item item;
  fillItem(item, 1, "fits");
  setStream(item.data, std::string(250, 'r'));
  ASSERT_EQ(database->insert(&mapping, &item, nullptr), 1) << reports.text();
  fillItem(item, 2, "long");
  setStream(item.data, std::string(251, 'r'));
  EXPECT_EQ(database->insert(&mapping, &item, nullptr), 0);
  EXPECT_NE(std::string(reports.text()).find("Raw data is too long"), std::string::npos) << reports.text();
  EXPECT_EQ(countOf(*database, "item"), 1);
  Item back;
  ASSERT_EQ(database->selectOne(&mapping, &back, nullptr, "WHERE id = %d", 1), 1);
  EXPECT_EQ(streamText(back.data), std::string(250, 'r'));
}

// A parameter that cannot be bound stops the statement before the engine
// sees it, with the reason reported.
TEST_F(DriverTest, FailedBindRunsNothing) {
  makeItemTable();
  ItemMapping mapping;
  Item item;
  fillItem(item, 1, "kept");
  ASSERT_EQ(database->insert(&mapping, &item, nullptr), 1);
  HValueHolderList parameters(HPtrArrayBase::kOwning, 10, 10);
  parameters.add(mapping.binding(0)->newValueHolder());
  parameters.add(mapping.binding(5)->newValueHolder());
  EXPECT_EQ(database->execute("DELETE FROM item", &parameters), 0);
  EXPECT_EQ(database->errorCode(), kErrorFailed);
  std::unique_ptr<char[]> message(database->errorText());
  EXPECT_STREQ(message.get(), "Unsupported input data type\n");
  EXPECT_NE(std::string(reports.text()).find("SQL:\nDELETE FROM item"), std::string::npos) << reports.text();
  EXPECT_EQ(countOf(*database, "item"), 1);
}

// A real holder on an integer column gets the integer, as count(*) is.
TEST_F(DriverTest, OneValueQueries) {
  makeItemTable();
  ItemMapping mapping;
  Item item;
  for (int id = 1; id <= 3; ++id) {
    fillItem(item, id, id == 2 ? "two" : "other");
    ASSERT_EQ(database->insert(&mapping, &item, nullptr), 1);
  }
  double real = 0;
  EXPECT_EQ(database->selectReal(&real, "%s", "SELECT count(*) FROM item"), 1) << reports.text();
  EXPECT_EQ(real, 3.0);
  EXPECT_EQ(database->selectReal(&real, "%s", "SELECT amount FROM item WHERE id = 2"), 1);
  EXPECT_EQ(real, 2.25);
  std::int32_t integer = 0;
  EXPECT_EQ(database->selectInt(&integer, nullptr, "%s", "SELECT id FROM item WHERE name = 'two'"), 1);
  EXPECT_EQ(integer, 2);
  HString text("stale");
  EXPECT_EQ(database->selectString(text, "%s", "SELECT name FROM item WHERE id = 2"), 1);
  EXPECT_STREQ(text.text(), "two");
  HDate day;
  EXPECT_EQ(database->selectDate(day, "%s", "SELECT day FROM item WHERE id = 1"), 1) << reports.text();
  EXPECT_EQ(day.dayNumber(), item.day.dayNumber());
  EXPECT_EQ(database->selectString(text, "%s", "SELECT name FROM nowhere"), 0);
  EXPECT_EQ(text.length(), 0);
}

TEST_F(DriverTest, VersionIsZeroWithoutItsTableAndNothingIsReported) {
  EXPECT_EQ(database->queryVersion(), 0);
  EXPECT_EQ(reports.length(), 0) << reports.text();
  ASSERT_EQ(database->executeFormatted("%s", "CREATE TABLE version_info (version INTEGER)"), 1);
  ASSERT_EQ(database->executeFormatted("%s", "INSERT INTO version_info (version) VALUES (42)"), 1);
  EXPECT_EQ(database->queryVersion(), 42);
  EXPECT_NE(database->errorSink(), nullptr);
}

TEST_F(DriverTest, UnsupportedOptionIsReported) {
  std::unique_ptr<char[]> none(database->errorText());
  ASSERT_NE(none, nullptr);
  EXPECT_STREQ(none.get(), "");
  EXPECT_EQ(database->option(1, 2), 0);
  EXPECT_EQ(database->errorCode(), kErrorFailed);
  EXPECT_NE(std::string(reports.text()).find("Unsupported option"), std::string::npos);
}

// An updated row is a new row version: a second update through the same
// cursor finds it by the identifier of the first.
TEST_F(DriverTest, CurrentRowUpdatedTwiceAndDeleted) {
  makeItemTable();
  ItemMapping mapping;
  Item item;
  fillItem(item, 1, "one");
  ASSERT_EQ(database->insert(&mapping, &item, nullptr), 1);
  HCursor* cursor = nullptr;
  std::unique_ptr<ItemArray> items(database->selectAll<ItemArray>(&mapping, &cursor, "WHERE id = %d", 1));
  std::unique_ptr<HCursor> owned(cursor);
  ASSERT_TRUE(items && cursor && items->count() == 1) << reports.text();
  Item* row = items->at(0);
  fillItem(*row, 1, "first");
  ASSERT_EQ(database->updateCurrent(&mapping, row, cursor), 1) << reports.text();
  fillItem(*row, 1, "second");
  ASSERT_EQ(database->updateCurrent(&mapping, row, cursor), 1) << reports.text();
  HString name;
  database->selectString(name, "%s", "SELECT name FROM item");
  EXPECT_STREQ(name.text(), "second");
  EXPECT_EQ(countOf(*database, "item"), 1);
  // An inserted object can be deleted through the cursor it went in by.
  Item added;
  fillItem(added, 2, "added");
  ASSERT_EQ(database->insert(&mapping, &added, cursor), 1);
  EXPECT_EQ(database->deleteCurrent(&mapping, &added, cursor), 1) << reports.text();
  EXPECT_EQ(database->deleteCurrent(&mapping, &added, cursor), 0);
  EXPECT_NE(std::string(reports.text()).find("Row has not been found among previously selected rows"),
            std::string::npos);
  EXPECT_EQ(countOf(*database, "item"), 1);
}

// One file opened under two spellings of its path is one engine object;
// the file closes with its last connection.
TEST_F(DriverTest, TwoSpellingsOfOnePathShareTheFile) {
  makeItemTable();
  const std::string other = folder.path() + "/./sub/../driver.mvd";
  std::unique_ptr<HDatabase> second(desktop.open(nullptr, nullptr, other.c_str()));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(HTesselDesktop::openDatabases().count(), 1);
  ItemMapping mapping;
  Item item;
  fillItem(item, 9, "nine");
  ASSERT_EQ(database->insert(&mapping, &item, nullptr), 1);
  ASSERT_EQ(database->commit(), 1);
  EXPECT_EQ(countOf(*second, "item"), 1);
  database.reset();
  EXPECT_EQ(HTesselDesktop::openDatabases().count(), 1);
  EXPECT_EQ(countOf(*second, "item"), 1);
  second.reset();
  EXPECT_EQ(HTesselDesktop::openDatabases().count(), 0);
}

// Two connections are two sessions: each sees the other's work once it is
// committed, and a rollback takes back only its own.
TEST_F(DriverTest, TwoConnectionsInOneProcess) {
  makeItemTable();
  std::unique_ptr<HDatabase> second(connect());
  ASSERT_NE(second, nullptr);
  ItemMapping mapping;
  Item a, b;
  fillItem(a, 1, "first");
  fillItem(b, 2, "second");
  ASSERT_EQ(database->insert(&mapping, &a, nullptr), 1);
  ASSERT_EQ(second->insert(&mapping, &b, nullptr), 1) << reports.text();
  EXPECT_EQ(database->transactionOpen(), 1);
  ASSERT_EQ(database->commit(), 1);
  EXPECT_EQ(database->transactionOpen(), 0);
  ASSERT_EQ(second->rollback(), 1);
  EXPECT_EQ(countOf(*second, "item"), 1);
  EXPECT_EQ(countOf(*database, "item"), 1);
}

TEST_F(DriverTest, ReadOnlyModesAndMissingFiles) {
  makeItemTable();
  ASSERT_EQ(database->commit(), 1);
  database.reset();
  const std::string missing = folder.file("missing.mvd");
  EXPECT_EQ(desktop.open("readonly", nullptr, missing.c_str()), nullptr);
  EXPECT_EQ(std::string(desktop.errorText()), "File " + missing + " not found");
  EXPECT_FALSE(HFileName(missing.c_str()).exists());
  // The first open's mode holds for the file while it is open: a read-only
  // file takes changes in memory and never writes them.
  database.reset(connect("ReadOnly"));
  ASSERT_NE(database, nullptr);
  std::unique_ptr<HDatabase> writer(connect("usual"));
  ASSERT_NE(writer, nullptr);
  EXPECT_EQ(writer->executeFormatted("%s", "CREATE TABLE other (a INTEGER)"), 1);
  EXPECT_EQ(writer->commit(), 1);
  writer.reset();
  database.reset();
  ASSERT_EQ(HTesselDesktop::openDatabases().count(), 0);
  database.reset(connect());
  EXPECT_EQ(countOf(*database, "item"), 0);
  EXPECT_EQ(countOf(*database, "other"), -1);
}

// A cursor may outlive its connection object: it is detached and fetches
// nothing; a connection detached by the program's closing notice fails
// every call without reaching the engine.
TEST_F(DriverTest, CursorOutlivesItsConnection) {
  makeItemTable();
  ItemMapping mapping;
  Item item;
  fillItem(item, 1, "one");
  ASSERT_EQ(database->insert(&mapping, &item, nullptr), 1);
  std::unique_ptr<HCursor> cursor(database->selectWhere(&mapping, 1, nullptr, nullptr));
  ASSERT_NE(cursor, nullptr);
  database.reset();
  Item back;
  EXPECT_EQ(cursor->fetch(&back), 0);
  EXPECT_EQ(cursor->isEof(), 0);
  EXPECT_EQ(cursor->errorText(), nullptr);
  cursor.reset();
  EXPECT_EQ(HTesselDesktop::openDatabases().count(), 0);
}

TEST_F(DriverTest, ClosingNoticeDetachesTheConnection) {
  database.reset();
  {
    HProgram program("closing");
    database.reset(connect());
    ASSERT_NE(database, nullptr);
    makeItemTable();
    HNotifyMessage closing(kNotifyClosing, &program);
    program.broadcast(&closing);
    EXPECT_EQ(HTesselDesktop::openDatabases().count(), 0);
    EXPECT_EQ(database->executeFormatted("%s", "CREATE TABLE t (a INTEGER)"), 0);
    std::unique_ptr<char[]> message(database->errorText());
    EXPECT_STREQ(message.get(), "Database is not open\n");
  }
  database.reset();
}

TEST_F(DriverTest, ColumnDefinitionsAndLiterals) {
  auto* connection = static_cast<HTesselDatabase*>(database.get());
  struct DefinitionCase {
    const char* name;
    int kind;
    int isnull;
    const char* expected;
  };
  const DefinitionCase cases[] = {
      {"a", kColumnText, 1, "a VARCHAR"},     {"b", kColumnObjectId, 0, "b INTEGER NOT NULL"},
      {"c", kColumnReal, 1, "c REAL"},        {"d", kColumnTimestamp, 0, "d DATE NOT NULL"},
      {"e", kColumnLongText, 1, "e TEXT"},    {"f", kColumnLongRaw, 1, "f BLOB"},
      {"g", kColumnRaw, 0, "g RAW NOT NULL"}, {"h", 0, 1, ""}};
  for (const DefinitionCase& c : cases) {
    RDBDescColumn column(c.name, c.kind, 0, 0);
    column.isnull = c.isnull;
    HString out("x");
    connection->columnDefinition(out, &column);
    EXPECT_EQ(std::string(out.length() ? out.text() : ""), c.expected) << c.name;
  }
  HString out;
  EXPECT_STREQ(connection->dateLiteral(out, HDate(5, 6, 2007)).text(), "'20070605:0'");
  EXPECT_STREQ(connection->dateTimeLiteral(out, HDateTime(2007, 6, 5, 1, 2, 3, 4)).text(), "'20070605:3723004'");
  EXPECT_STREQ(connection->placeholder(out, 3).text(), ":3");
  EXPECT_EQ(connection->describeQuery("SELECT 1 FROM t"), nullptr);
}
