/*
 * Checks the mapping of the project_option table and the selectAll template that fetches its rows.
 * Values move between a row object and the database through the value holder of each column's
 * binding, and the tests use that path in both directions. For the fetches, TestDatabase plays
 * back rows built by optionRow and counts deleted cursors, which shows who has to dispose of the
 * array and the cursor in each outcome.
 */
#include "dbaccess/HProjectOptionMapping.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "TestDatabase.h"
#include "foundation/datamodel/HIntegerColumnValue.h"
#include "foundation/datamodel/HMemberBinding.h"
#include "foundation/datamodel/HProjectOptionRow.h"
#include "foundation/text/HString.h"
#include "foundation/text/heapStrings.h"

namespace {

// Fills a row the way a fetch does: through each column's value holder.
TestCursor::Fill optionRow(HSqlTableMapping& mapping, std::int32_t id, std::int32_t parent, const char* name) {
  // The returned function keeps a reference to the mapping and the bare name pointer, so both must
  // outlive the fetch that calls it.
  return [&mapping, id, parent, name](void* object) {
    std::int32_t ids[] = {id, parent};
    for (int i = 0; i < 2; ++i) {
      std::unique_ptr<HValueHolder> holder(mapping.binding(i)->newValueHolder());
      // An id of 0 travels as a null column, so the holder is cleared instead of being given the
      // number 0.
      if (ids[i] == 0)
        holder->clear();
      else
        holder->setValue(&ids[i]);
      // The last argument gives the direction: 1 moves the holder's value into the object, 0 moves
      // the object's value into the holder.
      mapping.binding(i)->transferValue(object, holder.get(), 1);
    }
    std::unique_ptr<HValueHolder> text(mapping.binding(2)->newValueHolder());
    // The holder is given the address of the value, which for a text is the address of the
    // pointer.
    text->setValue(&name);
    mapping.binding(2)->transferValue(object, text.get(), 1);
  };
}

}  // namespace

TEST(HProjectOptionMapping, ColumnsInTableOrder) {
  HProjectOptionMapping mapping;
  const char* expected[] = {"ID object_id", "ID parent_id", "String option_name", "Raw option_data"};
  ASSERT_EQ(mapping.count(), 4);
  for (int i = 0; i < 4; ++i) {
    HString text;
    EXPECT_STREQ(mapping.binding(i)->describe(text).text(), expected[i]);
  }
  EXPECT_STREQ(mapping.tableName(), "project_option");
  TestDatabase database;
  EXPECT_EQ(database.select(&mapping, 0, "WHERE parent_id = %d", 3),
            "SELECT object_id,parent_id,option_name,option_data FROM project_option WHERE parent_id = 3");
}

TEST(HProjectOptionMapping, RootParentTravelsAsNull) {
  HProjectOptionMapping mapping;
  HProjectOptionRow row;
  row.objectId = 12;
  TestDatabase database;
  std::string values;
  for (int i = 0; i < mapping.count(); ++i) {
    std::unique_ptr<HValueHolder> holder(mapping.binding(i)->newValueHolder());
    mapping.binding(i)->transferValue(&row, holder.get(), 0);
    HStringBuilder sink;
    // A false result means the value has no SQL literal and must be bound; the test writes :1 in
    // its place.
    if (!holder->writeSqlLiteral(sink, &database)) sink.printf("%s", ":1");
    values += std::string(i ? "," : "") + sink.text();
  }
  // objectId 12 gives 12, the parent 0 and the unset name give null, and the raw data has no
  // literal and gives :1.
  EXPECT_EQ(values, "12,null,null,:1");

  // A null column comes back as 0.
  row.parentId = 5;
  std::unique_ptr<HValueHolder> parent(mapping.binding(1)->newValueHolder());
  parent->clear();
  mapping.binding(1)->transferValue(&row, parent.get(), 1);
  EXPECT_EQ(row.parentId, 0);
}

TEST(HProjectOptionMapping, ObjectsAndResultsAreDisposedOf) {
  HProjectOptionMapping mapping;
  // Both disposal methods must accept null and do nothing.
  mapping.deleteObject(nullptr);
  mapping.deleteResults(nullptr);
  void* object = mapping.newObject();
  ASSERT_NE(object, nullptr);
  static_cast<HProjectOptionRow*>(object)->optionName = strDup("x");
  mapping.deleteObject(object);
}

TEST(HDatabase, SelectAllWithoutRowsGivesAnEmptyArray) {
  HProjectOptionMapping mapping;
  TestDatabase database;
  // With no place for a cursor, selectAll deletes its cursor itself, even when no row comes back.
  // The caller gets an empty owning array, not null.
  HProjectOptionRowArray* rows = database.selectAll<HProjectOptionRowArray>(&mapping, nullptr);
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->count(), 0);
  EXPECT_TRUE(rows->isOwning());
  EXPECT_EQ(database.cursorsDeleted, 1);
  HProjectOptionRowArray::destroy(rows, 1);
}

TEST(HDatabase, SelectAllFetchesEveryRow) {
  HProjectOptionMapping mapping;
  TestDatabase database;
  // The first row's parent 0 goes in as null and must come out as 0 again; the second row is a
  // child of the first.
  database.rows = {optionRow(mapping, 1, 0, "window"), optionRow(mapping, 2, 1, "width")};
  HProjectOptionRowArray* rows = database.selectAll<HProjectOptionRowArray>(&mapping, nullptr, "WHERE %s", "1 = 1");
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->count(), 2);
  EXPECT_EQ(rows->at(0)->parentId, 0);
  EXPECT_EQ(rows->at(1)->objectId, 2);
  EXPECT_EQ(rows->at(1)->parentId, 1);
  EXPECT_STREQ(rows->at(1)->optionName, "width");
  EXPECT_EQ(database.statements.back(),
            "SELECT object_id,parent_id,option_name,option_data FROM project_option WHERE 1 = 1");
  HProjectOptionRowArray::destroy(rows, 1);
}

TEST(HDatabase, SelectAllStoppedEarlyGivesNull) {
  HProjectOptionMapping mapping;
  TestDatabase database;
  database.rows = {optionRow(mapping, 1, 0, "window")};
  // One row arrives and then the fetch fails. A partial result is not handed out: the array is
  // null, the cursor is deleted and the caller's pointer stays null, although a cursor was asked
  // for.
  database.failAfterRows = true;
  HCursor* cursor = nullptr;
  // The rows fetched so far go with the abandoned array (ASan checks).
  EXPECT_EQ(database.selectAll<HProjectOptionRowArray>(&mapping, &cursor), nullptr);
  EXPECT_EQ(cursor, nullptr);
  EXPECT_EQ(database.cursorsDeleted, 1);
}

TEST(HDatabase, SelectForUpdateHandsOverTheCursor) {
  HProjectOptionMapping mapping;
  TestDatabase database;
  HCursor* cursor = nullptr;
  // Passing the address of a cursor pointer asks for a select for update, which adds FOR UPDATE OF
  // with the first column.
  HProjectOptionRowArray* rows = database.selectAll<HProjectOptionRowArray>(&mapping, &cursor, "WHERE a = %d", 5);
  ASSERT_NE(rows, nullptr);
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(database.forUpdateFlags.back(), 1);
  EXPECT_EQ(database.cursorsDeleted, 0);
  EXPECT_EQ(
      database.statements.back(),
      "SELECT object_id,parent_id,option_name,option_data FROM project_option WHERE a = 5 FOR UPDATE OF object_id");
  // On success the cursor now belongs to the caller; selectAll has not deleted it, as the count of
  // 0 shows.
  delete cursor;
  HProjectOptionRowArray::destroy(rows, 1);
}
